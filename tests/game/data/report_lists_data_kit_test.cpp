// The data kit's part of the report's list tab: every picture its three
// pages draw, in its own layout and the shared one, with the pictures'
// files; its texts in words of their own, the ordinals and the criteria;
// its help topics, among them one for every thought type it lists; advice
// behind every listed thought; a diet for every subspecies; and the animal
// models' own preview distances.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/data/thought_bubble_res.h"
#include "game/flow/game_resources.h"
#include "game/screens/report/report_list_panel.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/layout_part_check.h"
#include "tests/support/temp_root.h"

namespace {

void expect_pictures() {
  for (const char* stem : {"star", "rank", "Cloud", "BList", "Cam"})
    expect_states(layout_repolist, stem, {"U", "D", "O", "Di"});
  for (const char* stem : {"last", "next"}) expect_states(layout_repolist, stem, {"U", "D", "O"});
  for (const char* stem : {"SAL_", "SAR_"}) expect_states(layout_repolist, stem, {"DG", "LG", "D", "O", "DI", "Ti"});
  for (const char* part : {"SABg", "MaleL", "FemaleL", "PowerM", "PowerR", "PowerW", "Vballon", "Aballon", "BU_title",
                           "BUL_LG", "BUL_DG", "RBox", "YBox", "WBox"})
    expect_part(layout_repolist, part);
  for (const char* frame : {"StBarLi", "StBarDa", "TextBg", "screen", "BU_DG", "BU_LG", "BU_D", "BU_O"})
    expect_frame(layout_repolist, frame);
  for (int t = 1; t <= ReportListPanel::THOUGHT_TYPES; ++t) {
    expect_part(layout_repolist, "bub" + std::to_string(t));
    expect_part(layout_repolist, "SBub" + std::to_string(t));
  }
  for (const char* frame : {"PreBg", "InBg", "PwrBgM"}) expect_frame(layout_common, frame);
  expect_part(layout_common, "PwrBarM");
}

// The types a side of the thought page lists, as it builds them.
std::vector<std::int16_t> listed_types() {
  ReportListPanel& tab = report_list_panel;
  tab.build_thought_types();
  std::vector<std::int16_t> all = tab.thought_sides[0].types;
  all.insert(all.end(), tab.thought_sides[1].types.begin(), tab.thought_sides[1].types.end());
  return all;
}

TEST(ReportListsDataKit, TheListTabFindsItsPicturesTextsHelpThoughtsAndDiets) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  expect_pictures();

  // Both sides list thoughts, each with advice of its side that can raise it.
  const std::vector<std::int16_t> types = listed_types();
  ASSERT_GE(report_list_panel.thought_sides[0].types.size(), 3u);
  ASSERT_GE(report_list_panel.thought_sides[1].types.size(), 3u);
  for (std::int16_t t : types) {
    if (t == 2 || t == 3) continue;  // the animals' hunger (type 1), split by diet
    bool advised = false;
    for (int i = 1; i <= advice_res.count(); ++i) {
      const AdviceRecord& r = advice_res.record(i);
      advised |= r.bubble == t && r.condition_count >= 1 && !r.text.empty();
    }
    EXPECT_TRUE(advised) << "thought type " << t;
  }
  // Each subspecies' hunger counts under exactly one of meat, greens and ants.
  for (std::int16_t s = 1; s <= species_res.subspecies_count(); ++s) {
    UnitAnimal animal;
    animal.type = s;
    int diets = 0;
    for (std::int16_t asked : {1, 2, 3}) diets += ReportListPanel::diet_split(animal, asked) != 0;
    EXPECT_EQ(diets, 1) << species_res.subspecies(s).code;
  }
  // A model's own preview distance, when it has one, stands outside the model's nearest view.
  for (int m = 1; m <= model_species_res.count(); ++m) {
    const float d = model_species_res.record(m).preview_distance;
    EXPECT_TRUE(d == 0.0f || d >= 75.0f) << model_species_res.record(m).model_name;
  }
  release_game_resources();

  load_text_tables();
  const std::regex stand_in(R"(Report \d+.*)");
  std::vector<int> ids = {111, 112, 114, 115, 116, 117, 118, 131, 132, 133, 141, 142, 143};
  for (std::int16_t t : types) ids.push_back(143 + t);
  for (int id : ids) {
    const std::string text = t_report.text(static_cast<std::int16_t>(id));
    EXPECT_FALSE(text.empty()) << "T_REPORT " << id;
    EXPECT_FALSE(std::regex_match(text, stand_in)) << "T_REPORT " << id << " is a stand-in: " << text;
  }
  for (int n = 1; n <= ReportListPanel::CRITERION_COUNT; ++n)
    for (const char* key : {"RANK", "ATTR"}) {
      const std::string text = t_report.keyed_text(key, n);
      EXPECT_FALSE(text.empty() || text.find('#') != std::string::npos) << key << " " << n << ": " << text;
    }
  const struct {
    std::int16_t rank;
    const char* ordinal;
  } ordinals[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"}, {20, "20th"}};
  for (const auto& o : ordinals)
    EXPECT_STREQ(t_basic.suffix_1(o.rank, ReportListPanel::rank_suffix(o.rank)), o.ordinal);
  const std::string line = t_report.text(133, "1st", t_report.keyed_text("RANK", 1));
  EXPECT_NE(line.find("1st"), std::string::npos) << line;
  EXPECT_NE(line.find(t_report.keyed_text("RANK", 1)), std::string::npos) << line;
  free_text_tables();

  help_text.load("HELP.RES");
  std::vector<std::string> keys = {"ReStarA", "ReAniRan", "ReThoBal", "LRank", "NRank", "RDrop", "TbVist",
                                   "TbAnim", "TbRedBar", "TbYelBar", "TbWhtBar", "TbBack", "TbCamV", "TbCamA", "RepoList"};
  for (std::int16_t t : types) {
    const char* key = ReportListPanel::thought_tooltip_key(t);
    EXPECT_NE(key, nullptr) << "thought type " << t << " has no help topic";
    if (key) keys.emplace_back(key);
  }
  for (const std::string& key : keys) {
    const HelpEntry* e = help_text.find_topic(key.c_str());
    ASSERT_NE(e, nullptr) << key;
    EXPECT_NE(e->title[0], 0) << key;
    EXPECT_GT(e->text_length, 1) << key;
  }
  help_text.free();
}

}  // namespace
