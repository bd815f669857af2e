// The data kit's part of the scenario goal window and the scenario preview:
// every picture they draw with its file (the goal window's in MONTHRPT, the
// preview's in SCENPATH, a zoo picture for every scenario whose zoo file
// names one, the award icons), their texts in words of their own, their help
// topics, and scenarios with goals in all three formats, awards of two
// types, a difficulty and the scenario types.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/core/resource_sets.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/award_res.h"
#include "game/flow/game_resources.h"
#include "game/flow/scenario_res.h"
#include "game/screens/setup/scenario_preview_panel.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/layout_part_check.h"
#include "tests/support/temp_root.h"

namespace {

void expect_goal_window_pictures() {
  for (const char* part : {"goalHead", "TimeP", "infoBar", "goalDa", "goalLi", "GtitleLG", "GtitleDG", "congrats",
                           "failed", "fm0", "fm1", "fm2", "fm3", "fm4"})
    expect_part(layout_monthrpt, part);
  for (const char* frame : {"TimeBg", "GTitle"}) expect_frame(layout_monthrpt, frame);
  expect_states(layout_monthrpt, "okay", {"U", "D", "O"});
  for (const char* frame : {"inBg", "PreBg"}) expect_frame(layout_common, frame);
  for (const char* part : {"arrow_u", "arrow_d"}) expect_part(layout_common, part);
}

void expect_preview_pictures() {
  for (const char* frame : {"dg", "lg", "bb", "db", "lb"}) expect_frame(layout_scenpath, frame);
  for (const char* part : {"lg9", "arrow_u", "arrow_d", "i_anim", "i_econ"}) expect_part(layout_scenpath, part);
  expect_states(layout_common, "close", {"U", "D", "O", "Di"});
  int pictures = 0;
  for (int i = 1; i <= scenario_res.count(); ++i) {
    const std::string name = ScenarioPreviewPanel::zoo_picture_name(scenario_res.scenario(i));
    if (name.empty()) continue;
    ++pictures;
    expect_part(layout_spreview.find_part(name.c_str()) ? layout_spreview : layout_sprevie2, name);
  }
  EXPECT_EQ(pictures, scenario_res.count()) << "every scenario's zoo has its picture, the tutorials' too";
  EXPECT_GT(layout_spreview.part_count(), 0);
  EXPECT_GT(layout_sprevie2.part_count(), 0);
  for (int c = 1; c <= award_res.class_count(); ++c) expect_part(layout_awardres, "icon" + std::to_string(c));
}

// Goals in three formats (yes-or-no, health, numbers), awards of two types,
// a difficulty on every scenario shown with icons, and scenarios of all three types.
void expect_scenarios_for_the_preview() {
  std::set<int> formats, award_types, types;
  for (int i = 1; i <= scenario_res.count(); ++i) {
    const Scenario& s = scenario_res.scenario(i);
    types.insert(s.type);
    if (s.type != SCENARIO_TYPE_GENERAL) {
      EXPECT_GE(s.difficulty, 1) << s.name;
    }
    for (const ScenarioGoal& g : s.goals) formats.insert(g.flags & GOAL_YES_NO ? -1 : g.format());
    for (const ScenarioAward& a : s.awards) {
      ASSERT_GE(a.award, 1) << s.name;
      ASSERT_LE(a.award, award_res.award_count()) << s.name;
      award_types.insert(award_res.award(a.award).type);
    }
  }
  EXPECT_EQ(formats, (std::set<int>{-1, 0, 2}));
  EXPECT_GE(award_types.size(), 2u);
  EXPECT_EQ(types, (std::set<int>{SCENARIO_TYPE_GENERAL, SCENARIO_TYPE_ANIMAL, SCENARIO_TYPE_ECONOMIC}));
}

TEST(ScenarioGoalWindowsDataKit, TheGoalWindowAndThePreviewFindTheirContent) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  expect_goal_window_pictures();
  expect_preview_pictures();
  expect_scenarios_for_the_preview();
  release_game_resources();

  load_text_tables();
  const std::regex stand_in(R"((Report|Scenario|Goals winlosin) \d+.*)");
  const auto own_words = [&](const std::string& text, const std::string& what) {
    EXPECT_FALSE(text.empty()) << what;
    EXPECT_FALSE(std::regex_match(text, stand_in)) << what << " is a stand-in: " << text;
  };
  for (int id : {1, 3, 4, 5, 69, 70}) own_words(t_scenar.text(static_cast<std::int16_t>(id)), "T_SCENAR");
  own_words(t_scenar.text_2(12), "T_SCENAR 2");
  for (std::int16_t d = 1; d <= 4; ++d) own_words(t_scenar.text_71(d), "T_SCENAR 71");
  EXPECT_NE(std::string(t_scenar.text_71(1)), t_scenar.text_71(4));
  for (const char* text : {t_winlos.winlosin_1(), t_winlos.winlosin_2(), t_winlos.winlosin_3(),
                           t_winlos.winlosin_4(7), t_winlos.winlosin_5(), t_winlos.winlosin_6(1, 2),
                           t_winlos.winlosin_7(), t_winlos.winlosin_8(), t_winlos.winlosin_9(),
                           t_winlos.winlosin_10(), t_winlos.winlosin_11(3), t_winlos.winlosin_12(),
                           t_winlos.winlosin_13(), t_winlos.winlosin_14(), t_winlos.winlosin_15(),
                           t_winlos.winlosin_16(),
                           t_winlos.winlosin_17(), t_winlos.winlosin_18()})
    own_words(text, "WINLOSIN");
  for (int id : {95, 96, 97, 98, 99, 100, 101, 102, 105, 106, 107, 108, 174, 175})
    own_words(t_report.text(static_cast<std::int16_t>(id)), "T_REPORT " + std::to_string(id));
  free_text_tables();

  help_text.load("HELP.RES");
  for (const char* key : {"WinLosOK", "Expand", "Retract"}) {
    const HelpEntry* e = help_text.find_topic(key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_GT(e->text_length, 1) << key;
  }
  help_text.free();
}

}  // namespace
