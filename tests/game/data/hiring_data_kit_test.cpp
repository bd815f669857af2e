// The data kit's part of hiring: every picture the hiring panel and its
// applicant list name, cut from a picture that is there; their texts in
// words and their help topics; two or more applicants of every staff kind
// with a name, a look with a model, skills and a salary, for every country
// drawn; and a scenario that lets the zoo hire only some kinds.
#include <gtest/gtest.h>

#include <cstring>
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
#include "game/data/country_res.h"
#include "game/data/human_res.h"
#include "game/data/job_applicant.h"
#include "game/data/model_human_res.h"
#include "game/flow/game_resources.h"
#include "game/flow/scenario_res.h"
#include "game/units/unit_name_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// Checks the hiring data in one long test, from the pictures to the help topics. Three small
// helpers build lists of part names and look them up in the loaded layouts, reporting each missing
// name without stopping. The test then follows the parts of three layouts to their picture files,
// generates applicants of each staff kind, and goes through the countries and scenarios. Text
// tables and help topics are loaded only for the last checks and freed after them. The game data
// must be copied and loaded before any of this.
void expect_parts(const InterfaceLayout& layout, const char* table, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) EXPECT_NE(layout.find_part(part.c_str()), nullptr) << table << " " << part;
}

// Joins the stem with each suffix: "tick" with U, D, O and Di gives tickU, tickD, tickO and
// tickDi.
std::vector<std::string> with_states(const char* stem, std::initializer_list<const char*> states) {
  std::vector<std::string> names;
  for (const char* s : states) names.push_back(std::string(stem) + s);
  return names;
}

// Gives nine names, the stem followed by 0 to 8, such as TextBg0 to TextBg8.
std::vector<std::string> frame_pieces(const char* stem) {
  std::vector<std::string> names;
  for (int k = 0; k <= 8; ++k) names.push_back(stem + std::to_string(k));
  return names;
}

TEST(HiringDataKit, TheHiringScreensFindTheirPicturesTextsHelpApplicantsAndAScenarioOfSomeKinds) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  expect_parts(layout_hirein, "HIREIN",
               {"hlBarDa", "hlBarLi", "hlBarD", "hlBarO", "hlBarHe", "MALE_S", "FEMALE_S", "PowerS", "Arrow_D",
                "Arrow_U", "staff", "Diligen", "punch", "money"});
  expect_parts(layout_adoptin, "ADOPTIN", {"bg0", "bg1", "bg2", "bg3", "bg4", "leaf01", "ChoseABg"});
  expect_parts(layout_adoptin, "ADOPTIN", with_states("tick", {"U", "D", "O", "Di"}));
  expect_parts(layout_adoptin, "ADOPTIN", frame_pieces("TextBg"));
  expect_parts(layout_adoptin, "ADOPTIN", frame_pieces("choseBg"));
  expect_parts(layout_staffin, "STAFFIN",
               {"STitle", "SBarD", "SbarL", "Diligen", "punch", "Power", "SBg", "skillU", "infoU", "infoD", "infoO",
                "infoDi"});
  for (const char* stem : {"minus", "trans"})
    expect_parts(layout_animalin, "ANIMALIN", with_states(stem, {"U", "D", "O", "Di"}));
  expect_parts(layout_animalin, "ANIMALIN", frame_pieces("AdTitle"));
  expect_parts(layout_common, "COMMONIN",
               {"prevU", "prevD", "prevO", "nextU", "nextD", "nextO", "closeU", "closeD", "closeO", "closeDi"});
  // Three frames of nine pieces each, so 27 names are looked up.
  for (const char* frame : {"PreBg", "InBg", "screen"}) expect_parts(layout_common, "COMMONIN", frame_pieces(frame));
  std::string found;
  // The configuration is global, so the level is kept here and put back after the loop. Level 1
  // holds for all the pictures checked in between.
  const std::uint8_t saved_level = config.texture_level;
  config.texture_level = 1;
  for (const InterfaceLayout* layout : {&layout_hirein, &layout_adoptin, &layout_staffin})
    for (std::int32_t n = 1; n <= layout->part_count(); ++n) {
      // Parts are numbered from 1 to the count, so the pointer is used without a null check.
      const LayoutPart& part = *layout->part(n);
      ASSERT_TRUE(TextureManager::locate(part.texture_name, &found)) << part.texture_name;
      File tga;
      // A TGA header is 18 bytes long, and the picture's size can be read from it without loading
      // any pixels.
      unsigned char header[18] = {};
      ASSERT_TRUE(tga.open_read(found) && tga.read(header, sizeof header)) << found;
      // Width and height are 16-bit values with the low byte first: bytes 0 and 1 give 0 | 1 << 8
      // = 256. The shift binds tighter than the bitwise or.
      const int width = header[12] | header[13] << 8, height = header[14] | header[15] << 8;
      // The right and bottom edges are compared as the last pixel used, so in a picture 256 wide
      // src_x2 may be 255 at most.
      EXPECT_TRUE(part.src_x2 < width && part.src_y2 < height) << part.name << " in " << part.texture_name;
    }
  config.texture_level = saved_level;

  // Two or more applicants of every kind, each a person of the kind with a
  // name, a model to show, skills within 0 to 100 and a salary; every country
  // has names of both sexes.
  for (int kind = 2; kind <= 10; ++kind) {
    const PersonType& type = human_res.record(kind);
    EXPECT_GE(type.applicants_offered, 2) << type.code;
    EXPECT_LE(type.applicants_offered, 9) << type.code;
    // Six applicants are generated for each of the nine kinds, 54 in all, so the checks do not
    // rest on a single one.
    for (int i = 0; i < 6; ++i) {
      JobApplicant a;
      a.generate(kind);
      // Stops the test on a model number out of range, because the lines below use it to fetch a
      // record.
      ASSERT_TRUE(a.model >= 1 && a.model <= model_human_res.count()) << type.code;
      EXPECT_EQ(model_human_res.record(a.model).person_type, kind) << type.code;
      EXPECT_NE(model_human_res.record(a.model).model(), nullptr) << type.code;
      EXPECT_NE(a.first_name, 0) << type.code;
      EXPECT_NE(a.last_name, 0) << type.code;
      // The full name must have at least four characters.
      EXPECT_GT(std::strlen(a.full_name()), 3u) << type.code;
      EXPECT_GT(a.salary, 0.0f) << type.code;
      EXPECT_GT(a.rating(), 0.0f) << type.code;
      for (float skill : a.skills) EXPECT_TRUE(skill >= 0.0f && skill <= 100.0f) << type.code << " " << skill;
    }
  }
  // An empty country table would let the loop below pass without checking a name.
  ASSERT_GT(country_res.count(), 0);
  for (std::int16_t country = 1; country <= country_res.count(); ++country)
    for (std::uint8_t gender : {'M', 'F'}) {
      // Both start at zero, so a name that pick does not fill in shows up as a failure.
      std::int16_t first = 0, last = 0;
      unit_name_res.pick(country, gender, first, last);
      EXPECT_NE(first, 0) << "country " << country << " " << gender;
      EXPECT_NE(last, 0) << "country " << country;
    }

  // A scenario that allows some staff kinds, not all.
  bool some_kinds = false;
  for (int i = 1; i <= scenario_res.count(); ++i) {
    const Scenario& s = scenario_res.scenario(i);
    int allowed = 0;
    for (int kind = 2; kind <= 10; ++kind) allowed += s.staff_available(static_cast<std::int16_t>(kind)) ? 1 : 0;
    // From 1 to 8 of the nine kinds counts as some. A scenario allowing none or all nine does not,
    // and one fitting scenario is enough.
    some_kinds = some_kinds || (allowed > 0 && allowed < 9);
  }
  EXPECT_TRUE(some_kinds);

  load_text_tables();
  // Each text is copied into a string of its own, so the loop below works on the copies.
  const std::vector<std::string> texts = {
      t_stafin.text_7(),  t_stafin.text_8(),  t_stafin.text_10(), t_stafin.text_16(), t_stafin.text_18(),
      t_stafin.text_19(), t_stafin.text_20(), t_stafin.text_21(), t_stafin.text_22(), t_stafin.text_23(),
      t_stafin.text_24(), t_stafin.text_25(), t_stafin.text_26(), t_stafin.text_34(), t_stafin.text_35(),
      t_stafin.text_36(), t_stafin.text_37(), t_stafin.text_38(), t_stafin.text_39(), t_stafin.text_40(),
      t_stafin.text_41(), t_stafin.text_44("Zoo Keeper"),      t_stafin.text_45(), t_stafin.text_49()};
  // The whole text has to match: "Staff 12" or "Staff 12 abc" is refused as filler, while "Staff
  // list" passes because no digit follows.
  const std::regex filler("Staff [0-9]+.*");
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_match(text, filler)) << text;
  }
  // The name passed in must appear in the finished text, so a line that drops its argument fails
  // here.
  EXPECT_NE(std::string(t_stafin.text_44("Zoo Keeper")).find("Zoo Keeper"), std::string::npos);
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key : {"PGB", "HList", "HConfirm", "HLast", "HNext", "SFire", "SAdj", "SInfo", "SDili", "SOver",
                          "SSubd", "SCare", "SFeed", "SCure", "SClea", "STech", "SComm", "SMana", "SKnow"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  release_game_resources();
}

}  // namespace
