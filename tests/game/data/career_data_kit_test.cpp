// The data kit's part of the career screens: every picture the career
// panel, its cash, animals and awards pages and the new career's profile
// screen name, cut from a picture that is there; a class picture for every
// award class, eight classes or more; their texts in words, the default
// player name, and their help topics.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/core/file.h"
#include "engine/core/resource_sets.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/award_res.h"
#include "game/flow/game_resources.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// Uses EXPECT, so one run reports every missing part; the table name serves the message alone.
void expect_career_parts(const InterfaceLayout& layout, const char* table, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) EXPECT_NE(layout.find_part(part.c_str()), nullptr) << table << " " << part;
}

// The stem with the four button states, or the nine frame pieces.
std::vector<std::string> career_states(std::initializer_list<const char*> stems) {
  std::vector<std::string> names;
  // The stem "star" gives starU, starD, starO and starDi, in that order.
  for (const char* stem : stems)
    for (const char* s : {"U", "D", "O", "Di"}) names.push_back(std::string(stem) + s);
  return names;
}
std::vector<std::string> career_frame(const char* stem) {
  std::vector<std::string> names;
  // The stem "frame" gives frame0 up to frame8.
  for (int k = 0; k <= 8; ++k) names.push_back(stem + std::to_string(k));
  return names;
}

// Every part of the layout lies inside its picture.
void expect_pictures_hold(const InterfaceLayout& layout) {
  std::string found;
  for (std::int32_t n = 1; n <= layout.part_count(); ++n) {
    const LayoutPart& part = *layout.part(n);
    // A failed ASSERT leaves this helper but not the calling test: the layout's remaining parts go
    // unchecked, while the caller goes on to its next layout.
    ASSERT_TRUE(TextureManager::locate(part.texture_name, &found)) << part.texture_name;
    File tga;
    unsigned char header[18] = {};
    ASSERT_TRUE(tga.open_read(found) && tga.read(header, sizeof header)) << found;
    // A TGA header is 18 bytes long and keeps the width in bytes 12 and 13 and the height in 14
    // and 15, low byte first: 0x80 and 0x02 make 640.
    const int width = header[12] | header[13] << 8, height = header[14] | header[15] << 8;
    // The right and bottom edges are inclusive, hence the strict comparison: in a picture 256 wide
    // the last column a part may use is 255.
    EXPECT_TRUE(part.src_x2 < width && part.src_y2 < height) << part.name << " in " << part.texture_name;
  }
}

TEST(CareerDataKit, TheCareerScreensFindTheirPicturesClassesTextsAndHelp) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  expect_career_parts(layout_careerin, "CAREERIN",
                      {"FmTop", "FmMid", "FmBot", "CBg", "BgBot", "bnSkTop", "bnSkDG", "bnSkLG", "IcDilig", "IcSkill",
                       "icSubdu", "icClean", "icFeed", "icHeal", "Fm0", "Fm1", "Fm2", "FmCash3", "FmCash4", "FmCash5",
                       "Fm6", "Fm7", "Fm8", "TWbg"});
  // Seven stems with four states each ask for 28 parts.
  expect_career_parts(layout_careerin, "CAREERIN", career_states({"bonus", "star", "award", "Scen", "skill", "stats", "Yes"}));
  expect_career_parts(layout_cpanelin, "CPANELIN", {"Fm0", "Fm1", "Fm2", "Fm3", "Fm4", "leaf", "sABg"});
  expect_career_parts(layout_cpanelin, "CPANELIN", career_states({"bnPlac"}));
  expect_career_parts(layout_createin, "CREATEIN",
                      {"IcSubdu", "IcClean", "IcFeed", "IcHeal", "hSubdue", "hClean", "hFeed", "hHeal", "starS", "starO"});
  expect_career_parts(layout_createin, "CREATEIN", career_states({"male", "female"}));
  expect_career_parts(layout_createin, "CREATEIN", career_frame("frame"));
  // These names are written out because career_states would ask for all four states, while Prev
  // and Next are checked for U and Di alone.
  expect_career_parts(layout_common, "COMMONIN",
                      {"closeU", "CloseD", "closeO", "closeDi", "PrevU", "PrevDi", "NextU", "NextDi", "PwrBarM",
                       "PwrBarL", "icMale", "icFema", "ListLG", "ListDG", "ListD", "ListO"});
  // Six frames of nine pieces each, from PreBg0 to screen8.
  for (const char* frame : {"PreBg", "InBg", "TxtBgDG", "PwrBgM", "PwrBgL", "screen"})
    expect_career_parts(layout_common, "COMMONIN", career_frame(frame));
  ASSERT_GE(award_res.class_count(), 8) << "the class buttons step through eight classes";
  // Pictures are numbered from 1 without gaps and follow the award table's count, so adding a
  // ninth class there also calls for a part named class9.
  for (int c = 1; c <= award_res.class_count(); ++c) {
    // Sixteen bytes hold "class", the ten digits of the largest 32-bit int and the terminator.
    char name[16];
    std::snprintf(name, sizeof name, "class%d", c);
    EXPECT_NE(layout_awardres.find_part(name), nullptr) << name;
  }
  // The config is shared with other tests, so the level is fixed for the picture check and put
  // back after it. The restoring line runs even when a picture is missing, because the helper's
  // ASSERT returns only from the helper.
  const std::uint8_t saved_level = config.texture_level;
  config.texture_level = 1;
  for (const InterfaceLayout* layout : {&layout_careerin, &layout_cpanelin, &layout_createin, &layout_awardres})
    expect_pictures_hold(*layout);
  config.texture_level = saved_level;

  load_text_tables();
  // The texts are copied into strings, so they don't depend on the tables staying loaded.
  std::vector<std::string> texts;
  for (int id = 1; id <= 34; ++id) texts.push_back(t_career.text(id));
  for (int id : {7, 8, 9, 10, 12, 13, 14, 15}) texts.push_back(t_scenar.text(id));
  // regex_match has to cover the whole text, and the trailing .* lets more words follow the
  // number. "Career 12" and "Career 12 cash" both count as filler, while "Career" alone passes.
  const std::regex filler("(Career|Scenario) [0-9]+.*");
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_match(text, filler)) << text;
  }
  // Has to come before free_text_tables, as the name is read straight from the table.
  EXPECT_STRNE(t_basic.name_1(), "") << "the new career's default name";
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key : {"CaCash", "CaProf", "CaAward", "CaSenDes", "CaStatus", "CaSkill", "GeDili", "GeOver", "GeSubd",
                          "GeClea", "GeFeed", "GeHeal", "CaSubCas", "CaAddCas", "CaTrFund", "CaPrAnTy", "CaNxAnTy",
                          "CaPlace", "CaAnDetl", "CaPrAwTy", "CaNxAwTy", "CaAwDetl", "SenName", "SenMale", "SenFema",
                          "SenSub", "SenAdd", "SenSubu", "SenCle", "SenFeed", "SenHeal"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  release_game_resources();
}

// The scenario screen's frame, splashes, buttons and backdrop, the texts it
// draws and asks, and its buttons' tooltips.
TEST(CareerDataKit, TheScenarioScreenFindsItsFramePicturesTextsAndHelp) {
  // Starts from a new root and loads everything again, so this test doesn't lean on the one before
  // it.
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  expect_career_parts(layout_scenfgin, "SCENFGIN",
                      {"green_bg", "DBrwnTop", "LBrwnTop", "grassTop", "DBrwnBot", "LBrwnBot", "grassBot", "sc", "scc",
                       "sf", "sfc"});
  // Three stems in four states, so twelve buttons from bntickU to legendDi.
  expect_career_parts(layout_scenfgin, "SCENFGIN", career_states({"bntick", "bnback", "legend"}));
  expect_career_parts(layout_scenbgin, "SCENBGIN", {"scenBg"});
  const std::uint8_t saved_level = config.texture_level;
  config.texture_level = 1;
  for (const InterfaceLayout* layout : {&layout_scenfgin, &layout_scenbgin}) expect_pictures_hold(*layout);
  config.texture_level = saved_level;

  load_text_tables();
  // The three texts below all come from t_scenar, so the Career form of the filler isn't needed
  // here.
  const std::regex filler("Scenario [0-9]+.*");
  for (int id : {6, 16, 59}) {
    EXPECT_STRNE(t_scenar.text(id), "") << id;
    EXPECT_FALSE(std::regex_match(std::string(t_scenar.text(id)), filler)) << id;
  }
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key : {"ScenGo", "ScenGoD1", "ScenGoD2", "ScenGoD3", "ScenBack", "ScenBacD", "ScenLeg", "ScenLeD2",
                          "ScenLegD"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  // Help topics and game resources are released at the end, so that tests run later in the same
  // process can load their own.
  help_text.free();
  release_game_resources();
}

}  // namespace
