// The report's goals tab over a scenario read from a script built here: the
// goal table's sections, the goal value texts, the award rows by type, the
// time share and the note button, with scripted clicks.
#include "game/screens/report/report_goal_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/award_res.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/kit/goal_table.h"
#include "game/screens/report/report_panel.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/table_image.h"

namespace {

// Two award types, GOLD (1) and SILVER (2); awards A1-A4 gold, B1 silver.
constexpr const char* AWARD_CLASSES = "GROUP:C:8,CODE:C:8,NAME:C:32\n,CLS1,First\n,CLS2,Second\n";
constexpr const char* AWARD_TYPES = "CODE:C:8,NAME:C:48\nGOLD,Gold Award\nSILVER,Silver Award\n";
constexpr const char* AWARDS =
    "CLASS:C:8,TYPE:C:8,CODE:C:8,NAME:C:48,VALUE:N:10.2\n"
    "CLS1,GOLD,A1,a,1\nCLS2,GOLD,A2,b,1\nCLS1,GOLD,A3,c,1\nCLS2,GOLD,A4,d,1\nCLS1,SILVER,B1,e,1\n";

// Returns one goal's script lines with GOAL_STR first. Goals joined one after another are numbered
// from 0 in the script's order. The operator is fixed, so a goal is met from its target upwards.
std::string goal(const char* text, const char* value, const char* target, const char* type,
                 const char* format = "int") {
  return std::string("GOAL_STR ") + text + "\nGOAL_VALUE " + value + "\nGOAL_CMP_OPERATOR >=\nGOAL_TARGET " +
         target + "\nGOAL_FORMAT " + format + "\nGOAL_TYPE " + type + "\n";
}

std::string award(const char* code, const char* reward) {
  return std::string("AWARD_COND 1\nAWARD_COND_DISP_NAME For ") + code + "\nAWARD_REWARD " + code + " " +
         reward + "\n";
}

class GoalsTab : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    scripted::reset();
    load_kit_layout(layout_repogoal, "repogoal");
    load_kit_layout(layout_common, "commonin");
    TableImage classes(AWARD_CLASSES), types(AWARD_TYPES), awards(AWARDS);
    // Classes and types go in before the awards, whose rows name both by code.
    award_res.load_classes(classes.table);
    award_res.load_types(types.table);
    award_res.load_awards(awards.table);
    make_zoo(8, {});
    ASSERT_EQ(tab.init(), 1);
  }
  void TearDown() override {
    // The list's element type has to be written out, because the panels are of different classes
    // and a plain braced list of their addresses would not compile.
    for (Panel* p : std::initializer_list<Panel*>{&tab, &report_panel, &note_goal_panel}) {
      p->Panel::hide();
      p->slide_state = 0;
    }
    tab.deinit();
    report_panel.deinit();
    note_goal_panel.deinit();
    scenario_res.release();
    award_res.release();
    game.scenario_number = 0;
    ZooEditFixture::TearDown();
    layout_repogoal.free();
    layout_common.free();
    scripted::reset();
    screen_layout = saved_layout;
  }
  void run_scenario(const std::string& script) {
    std::string error;
    // A test may call this twice, so the scenario of the call before is dropped first. The number
    // in SCENARIO2 has to agree with game.scenario_number below, or running_scenario() finds
    // nothing. A failed ASSERT here leaves only this helper, not the test that called it.
    scenario_res.release();
    ASSERT_TRUE(scenario_res.add_script("SCENARIO2", "NAME Test Bend\n" + script, error)) << error;
    scenario_res.finish_scripts();
    game.scenario_number = 2;
    ASSERT_NE(running_scenario(), nullptr);
  }
  void open() {
    tab.show();
    tab.slide_state = 0;
    tab.draw();
  }
  // Without a device the pictures do not show; the button counts as drawn all the same.
  void click(Button& b) {
    b.drawn = 1;
    click_panel_button(tab, b, [this] { tab.draw(); });
  }

  ReportGoalPanel& tab = report_goal_panel;
  ScreenLayout saved_layout;
};

TEST_F(GoalsTab, SectionsHaveAHeaderOnlyWithGoalsAndKeepTheirCountsWhenCollapsed) {
  run_scenario(goal("m1", "1", "1", "MAIN") + goal("m2", "1", "1", "MAIN"));
  GoalRows rows = build_goal_rows(running_scenario(), false, false);
  EXPECT_EQ(rows.rows, (std::vector<std::int16_t>{GOAL_HEADER_ROW, 0, 1})) << "one header, no side header";
  // The second argument collapses the main section, the third the side section.
  rows = build_goal_rows(running_scenario(), true, false);
  EXPECT_EQ(rows.rows, (std::vector<std::int16_t>{GOAL_HEADER_ROW}))
      << "the header stays; four rows stay empty";
  EXPECT_EQ(rows.main_count, 2);

  // The goals get the indices 0, 1 and 2 in script order. The main section comes first whatever
  // the script's order, so the rows read header, 1, header, 0, 2.
  run_scenario(goal("s1", "1", "1", "SIDE") + goal("m1", "1", "1", "MAIN") + goal("s2", "1", "1", "SIDE"));
  open();
  EXPECT_EQ(tab.goal_rows, (std::vector<std::int16_t>{GOAL_HEADER_ROW, 1, GOAL_HEADER_ROW, 0, 2}));
  EXPECT_EQ(tab.main_goal_count, 1);
  EXPECT_EQ(tab.side_goal_count, 2);
  // The side header's arrow collapses its section and rebuilds the rows.
  ASSERT_TRUE(tab.section_arrows[1].enabled);
  click(tab.section_arrows[1]);
  EXPECT_EQ(tab.goal_rows, (std::vector<std::int16_t>{GOAL_HEADER_ROW, 1, GOAL_HEADER_ROW}));
  EXPECT_EQ(tab.side_goal_count, 2);
}

TEST_F(GoalsTab, GoalValuesReadAsYesOrNoHealthWordsOrWholeNumbers) {
  // The first goal is written out because goal() has no yes-or-no line.
  run_scenario("GOAL_STR y\nGOAL_IS_YES_OR_NO yes\nGOAL_VALUE 1\n" + goal("h", "1", "3", "MAIN", "health") +
               goal("n", "1", "1", "MAIN"));
  const Scenario& s = *running_scenario();
  const std::string yes_no = t_winlos.winlosin_16(), few = t_winlos.winlosin_17(),
                    many = t_winlos.winlosin_18();
  // If the two health words were equal, the cases below could not tell them apart.
  ASSERT_NE(few, many);
  struct Case {
    int goal;
    float value;
    std::string text;
  };
  // A yes-or-no goal gives the same text for 0 and 1. The health word changes just above 2: 2.0
  // gives few, 2.01 gives many. Whole numbers drop the fraction, so 12345.9 reads 12,345 and -5.5
  // reads as 5 in brackets, and a value too large for 32 bits stops at 2,147,483,647.
  const Case cases[] = {{0, 0.0f, yes_no}, {0, 1.0f, yes_no},          {1, 3.0f, many},
                        {1, 2.0f, few},    {1, 2.01f, many},           {2, 12345.9f, "12,345"},
                        {2, -5.5f, "(5)"}, {2, 3e12f, "2,147,483,647"}};
  for (const Case& c : cases)
    EXPECT_EQ(goal_value_text(s.goals[static_cast<std::size_t>(c.goal)], c.value), c.text)
        << c.goal << " " << c.value;
}

TEST_F(GoalsTab, AwardsOfOneTypeShareARowAndAFourthTakesTheThirdSlot) {
  // The entries are award numbers from 1 in script order: A1 is 1, B1 2, A2 3, A3 4, NOSUCH 5 and
  // A4 6. A row has three slots, so 4 was in gold's third until 6 replaced it; 0 marks an empty
  // slot. NOSUCH keeps its number though it gets no row.
  run_scenario(award("A1", "100") + award("B1", "ZEBRA") + award("A2", "200") + award("A3", "300") +
               award("NOSUCH", "5") + award("A4", "400"));
  open();
  ASSERT_EQ(tab.award_rows.size(), 2u) << "the unknown award has no row";
  EXPECT_EQ(tab.award_rows[0].entries[0], 1);
  EXPECT_EQ(tab.award_rows[0].entries[1], 3);
  EXPECT_EQ(tab.award_rows[0].entries[2], 6) << "the fourth gold award overwrote the third";
  EXPECT_EQ(tab.award_rows[1].entries[0], 2);
  EXPECT_EQ(tab.award_rows[1].entries[1], 0);
  EXPECT_EQ(ReportGoalPanel::award_icon_name(1), "icon1");
  EXPECT_EQ(ReportGoalPanel::award_icon_name(3), "icon2");
  EXPECT_EQ(ReportGoalPanel::award_icon_name(5), "") << "an award outside the table has no icon";
  EXPECT_EQ(ReportGoalPanel::award_icon_name(7), "");
  const Scenario& s = *running_scenario();
  // The scenario's own list counts from 0, so awards[0] is the award that the rows enter as 1.
  EXPECT_EQ(ReportGoalPanel::award_reward_text(s.awards[0]), std::string(t_report.text_174()) + " : 100");
  EXPECT_EQ(ReportGoalPanel::award_condition_text(s.awards[0]), "For A1");
}

TEST_F(GoalsTab, TheTimeShareIsUnclampedAndEmptyWithoutATimeLimit) {
  // The share is the time since the start over the whole span: 150 gives 50 / 100, and 250 gives
  // 150 / 100. Start and end both at 100 would divide by 0, so that case returns 0.
  EXPECT_FLOAT_EQ(goal_time_fraction(100, 100, 100), 0.0f) << "no span to divide by";
  EXPECT_FLOAT_EQ(goal_time_fraction(100, 100, 200), 0.0f);
  EXPECT_FLOAT_EQ(goal_time_fraction(100, 150, 200), 0.5f);
  EXPECT_FLOAT_EQ(goal_time_fraction(100, 250, 200), 1.5f);
}

TEST_F(GoalsTab, TheNoteButtonWorksOnTheGoalsPageOnlyAndClosesTheReport) {
  run_scenario(goal("m1", "1", "1", "MAIN"));
  // These two panels are set up here because no other test opens them.
  ASSERT_EQ(report_panel.init(), 1);
  ASSERT_EQ(note_goal_panel.init_at(100, 100, NotePanel::GOAL_WIDTH), 1);
  // The qualified call opens the report as a plain panel and passes by any show() of its own
  // class.
  report_panel.Panel::show();
  tab.page = ReportGoalPanel::PAGE_AWARDS;
  open();
  EXPECT_TRUE(tab.page_buttons[ReportGoalPanel::PAGE_AWARDS].pressed);
  click(tab.note_button);
  EXPECT_FALSE(note_goal_panel.is_open()) << "not drawn, not active on the awards page";
  click(tab.page_buttons[ReportGoalPanel::PAGE_GOALS]);
  ASSERT_EQ(tab.page, ReportGoalPanel::PAGE_GOALS);
  EXPECT_TRUE(tab.page_buttons[ReportGoalPanel::PAGE_GOALS].pressed);
  EXPECT_FALSE(tab.page_buttons[ReportGoalPanel::PAGE_AWARDS].pressed);
  click(tab.note_button);
  EXPECT_TRUE(note_goal_panel.is_open());
  EXPECT_EQ(note_goal_panel.kind, NotePanel::GOAL);
  EXPECT_FALSE(report_panel.is_open());
}

}  // namespace
