// The data kit's part of the report's management tab: every picture its four
// pages draw, in its own layout and the shared one, with the pictures'
// files; three advertising media with their maximum budgets; fee, animal
// advertising and training settings that fit the page's steps; its texts in
// words of their own, not stand-ins; and every help topic it names.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "engine/core/resource_sets.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/media_res.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game_resources.h"
#include "game/units/unit_constants.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// Looks the part up in the layout by name, then looks for its texture among the files under
// TEXTURE. The assertion returns from this helper alone, so a missing part does not keep the
// calling test from trying the next one.
void expect_management_part(const InterfaceLayout& layout, const std::string& name) {
  const LayoutPart* part = layout.find_part(name.c_str());
  ASSERT_NE(part, nullptr) << name;
  std::string file;
  // The file is looked for by the texture name the part holds, which need not equal the part's own
  // name. The path found is dropped, as finding one is enough.
  EXPECT_TRUE(TextureManager::find_file(part->texture_name, "TEXTURE\\", &file)) << name;
}

TEST(ReportManagementDataKit, TheManagementTabFindsItsPicturesMediaSettingsTextsAndHelp) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  // The state is appended as it stands, so a base that needs an underscore brings its own: next_
  // with Di asks for next_Di, while plus with Di asks for plusDi.
  for (const char* base : {"policy", "StaffT", "advert", "loan", "plus", "minus", "AAdd", "ARem", "rename",
                           "Dopen", "Dclose", "tickA", "next_", "yes"})
    for (const char* state : {"U", "D", "O", "Di"})
      expect_management_part(layout_repomana, std::string(base) + state);
  // The state suffixes of ok_ are spelled in lower case, so this button can't join the loop above.
  for (const char* state : {"u", "d", "o", "di"})
    expect_management_part(layout_repomana, std::string("ok_") + state);
  for (const char* part :
       {"SaBarDG", "SaBarLG", "SaBarD",  "SaBarO",  "SaBarDi", "VolBg",    "Vol",    "HSBar0",
        "HSBar1",  "HSBar2",  "circleU", "circleD", "circleO", "mstitle",  "adv_tv", "adv_m",
        "adv_r",   "adv_a",   "ORBarT",  "ORBarDG", "ORBarLG", "expand",   "Power",  "Diligen",
        "punch",   "SABg",    "SBg",     "ID_0",    "AdFee",   "VSBarBg0", "vsbarTu"})
    expect_management_part(layout_repomana, part);
  // Each frame is nine parts numbered 0 to 8, so one missing piece is reported by its own name,
  // such as InBg4.
  for (int i = 0; i <= 8; ++i) {
    expect_management_part(layout_repomana, "TextBg" + std::to_string(i));
    expect_management_part(layout_common, "PreBg" + std::to_string(i));
    expect_management_part(layout_common, "InBg" + std::to_string(i));
  }

  // The page is laid out for three media, each with a budget it can take.
  ASSERT_EQ(media_res.count(), 3);
  // Runs only when the count above is three, as that check ends the test otherwise. Records are
  // numbered from 1.
  for (int m = 1; m <= 3; ++m)
    EXPECT_GE(media_res.record(static_cast<std::uint8_t>(m)).daily_cost, 50.0f) << m;
  // The slider moves the fee by 5 a step: FEESTEP 5 puts its thumb at the fee.
  EXPECT_FLOAT_EQ(firm_constants.fee_step, 5.0f);
  // A strict comparison: a standard fee equal to the maximum would leave the slider no way up from
  // it.
  EXPECT_LT(firm_constants.standard_fee, firm_constants.max_fee);
  // The standard fee must be a whole number of slider steps. A fee of 20 leaves remainder 0 and
  // passes, while 22 leaves 2 and fails.
  EXPECT_FLOAT_EQ(std::fmod(firm_constants.standard_fee, 5.0f), 0.0f);
  EXPECT_GT(unit_constants.animal.maxadver, 0.0f);
  EXPECT_GT(unit_constants.animal.adstep, 0.0f);
  // With both values above zero, this makes at least one full step fit between no advertising and
  // the maximum.
  EXPECT_LE(unit_constants.animal.adstep, unit_constants.animal.maxadver);
  EXPECT_GE(unit_constants.staff.trainmax, 100.0f) << "a left click on all plus adds 100";
  // The constants and media records are read before this point; the text and help checks below
  // load their own data.
  release_game_resources();

  load_text_tables();
  const std::regex stand_in(R"((Report|Staff) \d+.*)");
  for (int id : {22, 30, 31, 32,  33,  34,  35,  80,  81,  82,  83,  84,
                 85, 86, 87, 134, 135, 136, 137, 138, 139, 168, 169, 173}) {
    const std::string text = t_report.text(id);
    EXPECT_FALSE(text.empty()) << "T_REPORT " << id;
    EXPECT_FALSE(std::regex_match(text, stand_in)) << "T_REPORT " << id << " is a stand-in: " << text;
  }
  EXPECT_FALSE(std::string(t_report.keyed_text("HELP", 1)).empty());
  // The worker's kind goes in as an argument, so finding it in the result shows that the text has
  // a place for it and that the place was filled.
  EXPECT_NE(std::string(t_report.keyed_text("HELP", 2, "zoo keeper")).find("zoo keeper"), std::string::npos)
      << "the help text names the worker's kind";
  for (int id : {4, 5, 6, 7, 8, 20, 21, 22, 23, 24, 25, 26, 36, 37, 38, 47}) {
    const std::string text = t_stafin.text(id);
    EXPECT_FALSE(text.empty()) << "T_STAFIN " << id;
    EXPECT_FALSE(std::regex_match(text, stand_in)) << "T_STAFIN " << id << " is a stand-in: " << text;
  }
  // The text must print the number it is given; a text without a place for it would lose the 7.
  EXPECT_NE(std::string(t_stafin.text(43, 7)).find('7'), std::string::npos);
  for (int id : {1, 2, 3}) EXPECT_FALSE(std::string(t_botbar.text(id)).empty()) << "T_BOTBAR " << id;
  free_text_tables();

  help_text.load("HELP.RES");
  for (const char* key :
       {"RePolicy", "ReTrain",  "ReAdvert", "ReLoan",   "ReMaRena", "ROpenZoo", "RClosZoo", "AdFeeSli",
        "RAdFee",   "AdvertP",  "AdvertM",  "AnimAdve", "AnimAdvY", "AniAddA",  "AniAddAD", "RATv",
        "RAMa",     "RARa",     "RAAn",     "AABar",    "AniAdvAU", "AniAdvAD", "AAup",     "AAdown",
        "ORepu",    "ARepu",    "SRepu",    "TRepu",    "AnRepu",   "RTraSBar", "StaTraAU", "StaTraAD",
        "TTup",     "TTdown",   "RTraOveA", "RTraClea", "RTraTech", "RTraComm", "RTraSubd", "RTraZKCL",
        "RTraFeed", "RTraHeal", "BorrowP",  "BorowM",   "RepayP",   "RepayM",   "LoanConf"}) {
    const HelpEntry* e = help_text.find_topic(key);
    // Ends the test on a missing topic, because the next two lines read through the pointer.
    ASSERT_NE(e, nullptr) << key;
    EXPECT_NE(e->title[0], 0) << key;
    // A length of 0 or 1 counts as having no help text, so a topic with a title alone fails.
    EXPECT_GT(e->text_length, 1) << key;
  }
  help_text.free();
}

}  // namespace
