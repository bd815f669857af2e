// The scenario goal window and the scenario preview over scenarios read from
// scripts built here, with scripted input and a fake real clock: the goal
// window's one opening, its rows and sections, months-left texts, time bar
// share and idle close; the preview's opening, list range, sections and
// award groups, its zoo picture name and difficulty.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/award_res.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/top_menu_bar.h"
#include "game/screens/kit/goal_table.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/setup/scenario_preview_panel.h"
#include "game/screens/win_lose_screen.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

// Award types GOLD (1) and SILVER (2); G1-G5 gold, S1 silver.
constexpr const char* GOAL_WINDOW_CLASSES = "GROUP:C:8,CODE:C:8,NAME:C:32\n,CLS1,First\n,CLS2,Second\n";
constexpr const char* GOAL_WINDOW_TYPES = "CODE:C:8,NAME:C:48\nGOLD,Gold Award\nSILVER,Silver Award\n";
// Awards of type GOLD come from both classes, so a list grouped by class would not match the
// groups by type that the award test expects.
constexpr const char* GOAL_WINDOW_AWARDS =
    "CLASS:C:8,TYPE:C:8,CODE:C:8,NAME:C:48,VALUE:N:10.2\n"
    "CLS1,GOLD,G1,a,1\nCLS2,GOLD,G2,b,1\nCLS1,GOLD,G3,c,1\nCLS2,GOLD,G4,d,1\nCLS1,GOLD,G5,e,1\n"
    "CLS2,SILVER,S1,f,1\n";

// Builds one complete goal block ending in a newline, so blocks can be joined with plus. A goal's
// index in the scenario is its place in the script, counted from 0 whatever its type, and the
// window's row lists hold these indices.
std::string goal_lines(const char* text, const char* type) {
  return std::string("GOAL_STR ") + text + "\nGOAL_VALUE 1\nGOAL_CMP_OPERATOR >=\nGOAL_TARGET 1\nGOAL_FORMAT int\n" +
         "GOAL_TYPE " + type + "\n";
}

// Builds one award condition with a single reward. The code must be one of the awards in the table
// above, because the preview groups conditions by the type of the rewarded award.
std::string award_lines(const char* code) {
  return std::string("AWARD_COND 1\nAWARD_COND_DISP_NAME For ") + code + "\nAWARD_REWARD " + code + " 100\n";
}

// The kit's text tables, loaded for one test and let go after it.
struct GoalWindowKitTexts {
  // The root member is constructed before this body runs, so the directory is there for the copy,
  // and the copy must be complete before the tables are read from it.
  GoalWindowKitTexts() {
    copy_game_data_tree(root.path());
    load_text_tables();
  }
  // The body runs before the members are destroyed, so the tables are freed while the directory
  // still exists.
  ~GoalWindowKitTexts() { free_text_tables(); }
  TempRoot root;
};

// Gives each test the global goal window, a preview of its own, a small award table and a clock it
// sets by hand. No scenario runs until a test calls run_scenario. Globals changed here are saved
// first and put back in TearDown, since later tests in the same process share them.
class ScenarioGoalWindows : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    saved_clock = app.real_time_ms;
    saved_speed = app.game_speed;
    saved_running = app.running;
    app.running = 1;
    set_display_mode(1);
    scripted::reset();
    // The preview acts by the screen it opens over: no path screen left open by an earlier test.
    scenario_path_panel.Panel::hide();
    // Hiding alone may leave a slide under way; zero puts the panel at rest.
    scenario_path_panel.slide_state = 0;
    for (auto [layout, name] : {std::pair{&layout_common, "commonin"}, std::pair{&layout_monthrpt, "monthrpt"},
                                std::pair{&layout_scenpath, "scenpath"}})
      load_kit_layout(*layout, name);
    // The award rows name their class and type by code, so those two tables are loaded first.
    TableImage classes(GOAL_WINDOW_CLASSES), types(GOAL_WINDOW_TYPES), awards(GOAL_WINDOW_AWARDS);
    award_res.load_classes(classes.table);
    award_res.load_types(types.table);
    award_res.load_awards(awards.table);
    make_zoo(8, {});
    ASSERT_EQ(win_lose_screen.init(), 1);
    ASSERT_EQ(preview.Panel::init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 0), 1);
    // The idle test counts from this start: opened at 1000, the window reaches its limit at 51000.
    app.real_time_ms = 1000;
  }
  void TearDown() override {
    // The qualified call takes the base class's hide and passes by what the panels' own hide does.
    // Closing the month report through its own hide, for one, can bring up the goal window.
    for (Panel* p : std::initializer_list<Panel*>{&win_lose_screen, &preview, &top_menu_bar, &bot_menu_bar,
                                                  &end_of_month_report}) {
      p->Panel::hide();
      p->slide_state = 0;
    }
    // The goal window is a global object and a pressed arrow means a collapsed section. The
    // collapse test leaves the main arrow pressed, which must not carry over into the next test.
    for (Button* arrow : {&win_lose_screen.main_arrow(), &win_lose_screen.side_arrow()}) arrow->clear_pressed();
    win_lose_screen.deinit();
    preview.deinit();
    scenario_res.release();
    award_res.release();
    game.scenario_number = 0;
    ZooEditFixture::TearDown();
    for (InterfaceLayout* l : {&layout_common, &layout_monthrpt, &layout_scenpath}) l->free();
    app.real_time_ms = saved_clock;
    app.game_speed = saved_speed;
    app.running = saved_running;
    scripted::reset();
    screen_layout = saved_layout;
  }
  // Scenario 2 from `script`, the running one.
  void run_scenario(const std::string& script) {
    // Drops the scenarios of an earlier call, so a test can run several scripts in turn. A failed
    // ASSERT in here returns from this helper only; the calling test goes on.
    std::string error;
    scenario_res.release();
    ASSERT_TRUE(scenario_res.add_script("SCENARIO2", "NAME Test Bend\n" + script, error)) << error;
    scenario_res.finish_scripts();
    game.scenario_number = 2;
    ASSERT_NE(running_scenario(), nullptr);
  }
  // Opens the window and puts it at rest at once, skipping the slide in, then draws one frame.
  // While the window is already open, show keeps the old state, so a test that wants new arguments
  // to count has to close it first.
  void open_goals(std::int16_t result, std::int16_t mode, std::uint8_t flag) {
    win_lose_screen.show(result, mode, flag);
    win_lose_screen.slide_state = 0;
    win_lose_screen.draw();
  }
  void open_preview(std::int16_t n) {
    preview.show(n);
    preview.slide_state = 0;
    preview.draw();
  }
  // Without a device the pictures do not show; the button counts as drawn all the same.
  void click(Panel& panel, Button& b) {
    b.drawn = 1;
    click_panel_button(panel, b, [&panel] { panel.draw(); });
  }
  // Sets the clock to an absolute time, not a step, and runs only the goal window's tick.
  void tick_at(std::uint32_t ms) {
    app.real_time_ms = ms;
    win_lose_screen.process();
  }

  // Separate from the preview inside scenario_path_panel, although it still looks at whether that
  // panel is open.
  ScenarioPreviewPanel preview;
  ScreenLayout saved_layout;
  std::uint32_t saved_clock = 0;
  float saved_speed = 0.0f;
  std::uint8_t saved_running = 0;
};

// ---- the goal window ----

TEST_F(ScenarioGoalWindows, ASecondShowWhileOpenChangesNothingAndHidingResumesTheGame) {
  run_scenario(goal_lines("m1", "MAIN") + goal_lines("s1", "SIDE"));
  app.game_speed = 2.0f;
  open_goals(0, WinLoseScreen::MODE_MONTHLY, 1);
  ASSERT_TRUE(win_lose_screen.is_open());
  EXPECT_EQ(app.game_speed, 0.0f) << "the clock stands while it is open";
  // A copy, not a reference, so the comparison after the second show is with the rows as they
  // were.
  const std::vector<std::int16_t> rows = win_lose_screen.goal_rows;
  // Main header, goal 0 (m1), side header, goal 1 (s1).
  EXPECT_EQ(rows, (std::vector<std::int16_t>{GOAL_HEADER_ROW, 0, GOAL_HEADER_ROW, 1}));
  EXPECT_EQ(win_lose_screen.content_offset, 0);
  // Every argument differs from the first call, so any one of them taken over would show in the
  // checks below.
  win_lose_screen.show(1, WinLoseScreen::MODE_RESULT, 0);
  EXPECT_EQ(win_lose_screen.result, 0);
  EXPECT_EQ(win_lose_screen.mode, WinLoseScreen::MODE_MONTHLY);
  EXPECT_EQ(win_lose_screen.use_last_month, 1);
  EXPECT_EQ(win_lose_screen.content_offset, 0);
  EXPECT_EQ(win_lose_screen.goal_rows, rows);
  click(win_lose_screen, win_lose_screen.ok_button);
  EXPECT_FALSE(win_lose_screen.is_open());
  EXPECT_EQ(app.game_speed, 2.0f) << "and runs on";
  EXPECT_TRUE(top_menu_bar.is_open());
  EXPECT_TRUE(bot_menu_bar.is_open());

  // The speed is already 0 when the window opens, so closing it must bring back neither the 2.0
  // from before nor any other running speed.
  app.set_speed(0, false);  // the player's own pause
  open_goals(0, WinLoseScreen::MODE_MONTHLY, 1);
  click(win_lose_screen, win_lose_screen.close_button());
  EXPECT_FALSE(win_lose_screen.is_open());
  EXPECT_EQ(app.game_speed, 0.0f) << "a game the window did not stop stays stopped";
}

TEST_F(ScenarioGoalWindows, ResultModeHidesBothBarsWhileDrawnAndHasNoButtonsOfItsOwn) {
  run_scenario(goal_lines("m1", "MAIN"));
  // Both bars are opened by hand first, otherwise finding them closed would prove nothing.
  top_menu_bar.Panel::show();
  bot_menu_bar.Panel::show();
  open_goals(WinLoseScreen::RESULT_MET, WinLoseScreen::MODE_RESULT, 0);
  EXPECT_EQ(win_lose_screen.content_offset, WinLoseScreen::RESULT_OFFSET);
  EXPECT_FALSE(top_menu_bar.is_open());
  EXPECT_FALSE(bot_menu_bar.is_open());
  click(win_lose_screen, win_lose_screen.ok_button);
  EXPECT_TRUE(win_lose_screen.is_open()) << "the result form owns the navigation";
}

TEST_F(ScenarioGoalWindows, WithoutARunningScenarioItOpensEmpty) {
  // Two ways to have no running scenario: number 0, and below a number that no loaded record has.
  // Both must give an empty list and still open the window.
  game.scenario_number = 0;
  open_goals(0, WinLoseScreen::MODE_MONTHLY, 1);
  EXPECT_TRUE(win_lose_screen.is_open());
  EXPECT_TRUE(win_lose_screen.goal_rows.empty());
  EXPECT_FALSE(win_lose_screen.main_arrow().enabled);
  // Needed before the second case, as a show on an open window changes nothing.
  win_lose_screen.Panel::hide();
  game.scenario_number = 7;  // no such record
  open_goals(0, WinLoseScreen::MODE_MONTHLY, 1);
  EXPECT_TRUE(win_lose_screen.goal_rows.empty());
}

TEST_F(ScenarioGoalWindows, ACollapsedSectionKeepsItsHeaderAndCounts) {
  // The side goal stands first in the script, yet the main section is listed first. The rows keep
  // the script's indices: m1 is 1, m2 is 2 and s1 is 0.
  run_scenario(goal_lines("s1", "SIDE") + goal_lines("m1", "MAIN") + goal_lines("m2", "MAIN"));
  open_goals(0, WinLoseScreen::MODE_MONTHLY, 1);
  EXPECT_EQ(win_lose_screen.goal_rows, (std::vector<std::int16_t>{GOAL_HEADER_ROW, 1, 2, GOAL_HEADER_ROW, 0}));
  ASSERT_TRUE(win_lose_screen.main_arrow().enabled);
  click(win_lose_screen, win_lose_screen.main_arrow());
  // Rows 1 and 2 go while their header stays; the counts below still cover the hidden goals.
  EXPECT_EQ(win_lose_screen.goal_rows, (std::vector<std::int16_t>{GOAL_HEADER_ROW, GOAL_HEADER_ROW, 0}));
  EXPECT_EQ(win_lose_screen.main_goal_count, 2);
  EXPECT_EQ(win_lose_screen.side_goal_count, 1);
  EXPECT_EQ(win_lose_screen.goal_bar().value, 1) << "three rows do not scroll";
}

TEST_F(ScenarioGoalWindows, MonthsLeftHaveTextsOfTheirOwnForOneToThree) {
  GoalWindowKitTexts texts;
  struct Case {
    std::int32_t month, year, deadline_month, deadline_year, left;
  };
  // The difference is twelve times the years plus the months: December 2005 to March 2006 is 12 +
  // 3 - 12 = 3, and January 2005 to June 2006 is 12 + 6 - 1 = 17.
  for (const Case c : {Case{3, 2005, 4, 2005, 1}, Case{11, 2005, 1, 2006, 2}, Case{12, 2005, 3, 2006, 3},
                       Case{5, 2005, 5, 2005, 0}, Case{1, 2005, 6, 2006, 17}})
    EXPECT_EQ(WinLoseScreen::months_left(c.month, c.year, c.deadline_month, c.deadline_year), c.left)
        << c.month << "/" << c.year;
  EXPECT_EQ(WinLoseScreen::months_left_text(1), t_winlos.winlosin_1());
  EXPECT_EQ(WinLoseScreen::months_left_text(2), t_winlos.winlosin_2());
  EXPECT_EQ(WinLoseScreen::months_left_text(3), t_winlos.winlosin_3());
  EXPECT_EQ(WinLoseScreen::months_left_text(0), std::string(t_winlos.winlosin_4(0)));
  EXPECT_EQ(WinLoseScreen::months_left_text(5), std::string(t_winlos.winlosin_4(5)));
  // Shows that the number itself reaches the text, since 0 and 5 share one wording.
  EXPECT_NE(WinLoseScreen::months_left_text(5), WinLoseScreen::months_left_text(0));
}

TEST_F(ScenarioGoalWindows, TheTimeBarIsFullWhenTheDeadlineIsNotAfterTheStart) {
  // The arguments are start, today and deadline, and the share is (today - start) / (deadline -
  // start), held between 0 and 1. Start 100, today 150, deadline 200 gives 50 / 100 = 0.5; today
  // 250 would give 1.5 and becomes 1, today 50 would give -0.5 and becomes 0. A deadline at or
  // before the start has to be caught first: 20 / -10 would otherwise end up as an empty bar.
  EXPECT_FLOAT_EQ(WinLoseScreen::time_gone(100, 100, 100), 1.0f) << "nothing to divide by";
  EXPECT_FLOAT_EQ(WinLoseScreen::time_gone(100, 120, 90), 1.0f);
  EXPECT_FLOAT_EQ(WinLoseScreen::time_gone(100, 150, 200), 0.5f);
  EXPECT_FLOAT_EQ(WinLoseScreen::time_gone(100, 250, 200), 1.0f);
  EXPECT_FLOAT_EQ(WinLoseScreen::time_gone(100, 50, 200), 0.0f);
}

TEST_F(ScenarioGoalWindows, FiftySecondsStillKeepItOpenAndAMouseMoveRestartsTheCount) {
  run_scenario(goal_lines("m1", "MAIN"));
  scripted::move(500, 400);
  open_goals(0, WinLoseScreen::MODE_MONTHLY, 1);
  tick_at(1000 + 50000);
  EXPECT_TRUE(win_lose_screen.is_open()) << "exactly 50 s";
  tick_at(1000 + 50001);
  EXPECT_FALSE(win_lose_screen.is_open()) << "50.001 s";

  app.real_time_ms = 100000;
  open_goals(0, WinLoseScreen::MODE_MONTHLY, 1);
  // The window opened at 100000, so this tick is 40 s in and leaves it open. The mouse moves after
  // it, and the tick at 141000 is the first that can see the move. From there 190000 is 49 s,
  // still open, and 191001 is 50.001 s, closed. Without the restart it would have closed by
  // 190000, 90 s after opening.
  tick_at(140000);
  scripted::move(501, 400);
  tick_at(141000);
  tick_at(190000);
  EXPECT_TRUE(win_lose_screen.is_open()) << "counted from the move";
  tick_at(191001);
  EXPECT_FALSE(win_lose_screen.is_open());
}

TEST_F(ScenarioGoalWindows, WhileTheMonthReportIsOpenItIsNeitherDrawnNorTakesInput) {
  run_scenario(goal_lines("m1", "MAIN"));
  open_goals(0, WinLoseScreen::MODE_MONTHLY, 1);
  end_of_month_report.Panel::show();
  EXPECT_EQ(win_lose_screen.draw(), 0);
  // Marked as drawn by hand because the draw above was refused. The press is then ignored on
  // account of the report, not because the button was never drawn.
  win_lose_screen.ok_button.drawn = 1;
  const Button& ok = win_lose_screen.ok_button;
  scripted::press((ok.x1 + ok.x2) / 2, (ok.y1 + ok.y2) / 2);
  EXPECT_EQ(win_lose_screen.process_input_derived(false), 0);
  EXPECT_TRUE(win_lose_screen.is_open()) << "it stays open behind the report";
}

// ---- the preview ----

TEST_F(ScenarioGoalWindows, PreviewOfNoScenarioOpensNothing) {
  // A valid scenario is loaded, so the two refusals below come from the number alone.
  run_scenario(goal_lines("m1", "MAIN"));
  preview.show(0);
  EXPECT_FALSE(preview.is_open());
  preview.show(9);
  EXPECT_FALSE(preview.is_open()) << "no record has the number";
  open_preview(2);
  EXPECT_TRUE(preview.is_open());
  EXPECT_EQ(preview.scenario_number, 2);
}

TEST_F(ScenarioGoalWindows, PreviewListsOfFourRowsOrFewerDoNotScroll) {
  struct Case {
    int main, side;
    std::int32_t maximum;
  };
  // Rows: a main header and its goals, a side header and its goals when there are any.
  for (const Case c : {Case{3, 0, 0}, Case{1, 1, 0}, Case{2, 1, 2}, Case{4, 0, 2}, Case{3, 3, 5}}) {
    std::string script;
    for (int i = 0; i < c.main; ++i) script += goal_lines("m", "MAIN");
    for (int i = 0; i < c.side; ++i) script += goal_lines("s", "SIDE");
    run_scenario(script);
    preview.Panel::hide();
    preview.show(2);
    EXPECT_EQ(preview.list_bar().maximum, c.maximum) << c.main << " " << c.side;
    EXPECT_EQ(preview.list_bar().value, 0);
  }
}

TEST_F(ScenarioGoalWindows, PreviewWithoutSideGoalsHasNoSideHeader) {
  run_scenario(goal_lines("m1", "MAIN") + goal_lines("m2", "MAIN") + award_lines("G1"));
  open_preview(2);
  EXPECT_FALSE(preview.side_arrow().enabled);
  ASSERT_TRUE(preview.award_arrow().enabled);
  // Three rows of 30 pixels stand above the awards header: the main header and its two goals.
  // Collapsed, only the header's 30 remain, so the arrow moves up by 60.
  EXPECT_EQ(preview.award_arrow().y1, preview.y1 + ScenarioPreviewPanel::LIST_Y + 3 * 30 + 9)
      << "the awards header follows the two main goals";
  // Collapsing the main goals moves the awards header up at once.
  click(preview, preview.main_arrow());
  EXPECT_TRUE(preview.main_arrow().pressed);
  EXPECT_EQ(preview.award_arrow().y1, preview.y1 + ScenarioPreviewPanel::LIST_Y + 30 + 9);
}

TEST_F(ScenarioGoalWindows, PreviewGroupsAwardsByTypeAndAFourthStartsANewGroup) {
  // The conditions are numbered in script order: G1 is 0, S1 is 1, G2 to G5 are 2 to 5. A group
  // takes three at most, so gold fills up with 0, 2 and 3, and G4 opens a third group that G5
  // joins. Groups stand in the order in which they were opened.
  run_scenario(goal_lines("m1", "MAIN") + award_lines("G1") + award_lines("S1") + award_lines("G2") +
               award_lines("G3") + award_lines("G4") + award_lines("G5"));
  open_preview(2);
  ASSERT_EQ(preview.award_groups.size(), 3u);
  // Only the first count entries of the array belong to the group.
  const auto conditions = [](const PreviewAwardGroup& g) {
    return std::vector<std::int16_t>(g.conditions, g.conditions + g.count);
  };
  EXPECT_EQ(conditions(preview.award_groups[0]), (std::vector<std::int16_t>{0, 2, 3}));
  EXPECT_EQ(conditions(preview.award_groups[1]), (std::vector<std::int16_t>{1}));
  EXPECT_EQ(conditions(preview.award_groups[2]), (std::vector<std::int16_t>{4, 5})) << "kept, not dropped";
}

TEST_F(ScenarioGoalWindows, PreviewZooPictureAndDifficultyReadSafely) {
  // Without its extension career1 has exactly seven characters, the fewest that give a picture
  // name, and its last two are the result. The extension does not count towards the seven:
  // tut01.ZOO has nine characters in all but only five before the dot.
  run_scenario("ZOO_FILE career1.ZOO\n" + goal_lines("m1", "MAIN"));
  EXPECT_EQ(ScenarioPreviewPanel::zoo_picture_name(*running_scenario()), "r1");
  run_scenario("ZOO_FILE tut01.ZOO\n" + goal_lines("m1", "MAIN"));
  EXPECT_EQ(ScenarioPreviewPanel::zoo_picture_name(*running_scenario()), "") << "shorter than seven: no picture";
  run_scenario(goal_lines("m1", "MAIN"));
  EXPECT_EQ(ScenarioPreviewPanel::zoo_picture_name(*running_scenario()), "") << "no zoo at all";
  Scenario s;
  // Values are held to 0 to 4: -3 becomes 0, 9 becomes 4, and 3 passes unchanged.
  for (auto [given, shown] : {std::pair{-3, 0}, std::pair{0, 0}, std::pair{3, 3}, std::pair{9, 4}}) {
    s.difficulty = given;
    EXPECT_EQ(ScenarioPreviewPanel::shown_difficulty(s), shown) << given;
  }
}

TEST_F(ScenarioGoalWindows, PreviewOfAGeneralScenarioShowsNoDifficulty) {
  GoalWindowKitTexts texts;
  // If this text were empty, it would equal the cleared title below and the comparison could not
  // tell a hover from none.
  ASSERT_NE(t_scenar.text_70()[0], 0);
  for (auto [type, hover] : {std::pair{"GENERAL", false}, std::pair{"ANIMAL", true}, std::pair{"ECONOMIC", true}}) {
    // The difficulty is the same in all three cases, so only the type decides whether the icons
    // and their hover text appear.
    run_scenario(std::string("SCENARIO_TYPE ") + type + "\nDIFFICULTY HARD\n" + goal_lines("m1", "MAIN"));
    preview.Panel::hide();
    open_preview(2);
    scripted::move(preview.x1 + 390, preview.y1 + 10);
    // Cleared after the move, so a title found afterwards was set by the one draw that follows and
    // is not left from an earlier case.
    help_text.hovered_title[0] = 0;
    preview.draw();
    EXPECT_EQ(std::string(help_text.hovered_title) == t_scenar.text_70(), hover) << type;
  }
}

TEST_F(ScenarioGoalWindows, PreviewNarrationsAreMarkedStartedOnceEvenWithoutTheArchive) {
  run_scenario(goal_lines("m1", "MAIN"));
  open_preview(2);
  EXPECT_EQ(preview.first_narration_started, 0) << "only on the path screen";
  preview.Panel::hide();
  scenario_path_panel.Panel::show();
  // Both the present and the home position are moved, so the return to 260 cannot come from
  // sliding back to the stored home.
  preview.x1 = preview.home_x = 272;  // where the career panel put it
  open_preview(2);
  EXPECT_EQ(preview.x1, 260) << "back home on the path screen";
  EXPECT_EQ(preview.first_narration_started, 1);
  EXPECT_EQ(preview.second_narration_started, 0) << "the second waits for the next draw";
  preview.draw();
  EXPECT_EQ(preview.second_narration_started, 1) << "no archive, nothing playing: marked and never tried again";
  // TearDown does not close the path panel, so the test does it itself.
  scenario_path_panel.Panel::hide();
  scenario_path_panel.slide_state = 0;
}

TEST_F(ScenarioGoalWindows, PreviewClosesByEscapeAndLetsItsPicturesGoTenSecondsLater) {
  run_scenario(goal_lines("m1", "MAIN"));
  open_preview(2);
  // Without a device the button is not marked as drawn, so it is done by hand, as in click.
  preview.close_button().drawn = 1;
  scripted::key_press(27);
  preview.process_input(false);
  scripted::key_release();
  preview.process_input(false);
  EXPECT_FALSE(preview.is_open());
  // Ends the slide off at once, so only the clock decides when the pictures go.
  preview.slide_state = 0;
  // A round closing time makes the limit easy to read: at 15000 exactly 10000 ms have passed and
  // nothing happens, at 15001 the pictures go. The time then returns to 0, which stands for no
  // release pending.
  preview.closed_time = 5000;
  app.real_time_ms = 15000;
  preview.process();
  EXPECT_EQ(preview.closed_time, 5000u) << "not before ten seconds have passed";
  app.real_time_ms = 15001;
  preview.process();
  EXPECT_EQ(preview.closed_time, 0u) << "once per closing";
}

}  // namespace
