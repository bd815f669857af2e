// The report frame with scripted input: the opening rule and the tab states
// of every kind of game, a tab change shown at once with the old tab closed
// a tick later, clicks on the report kept from the zoo view, and the line
// graph's points, zero line and refusals read back from the 2-D batch.
#include "game/screens/report/report_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/screen_layout.h"
#include "engine/render/vertex_records.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/screens.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/temp_root.h"

namespace {

constexpr int REPORT_X = (1024 - 631) / 2, REPORT_Y = (768 - 407) / 2;  // the report at 1024 x 768

Panel* const TABS[ReportPanel::TAB_COUNT] = {&report_management_panel, &report_list_panel, &report_report_panel,
                                             &report_goal_panel, &report_research_panel};

class ReportFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    saved_results = player_profile.results;
    saved_running = app.running;
    saved_speed = app.game_speed;
    set_display_mode(1);
    scripted::reset();
    root.write("TUTORIAL/tut01.res", "[MESSAGE]Welcome\r\n[POSITION]20,40\r\n[DIMENSION]280,160\r\n");
    load_kit_layout(layout_report, "report");
    ASSERT_EQ(report_panel.init(), 1);
    for (Panel* t : TABS) ASSERT_EQ(static_cast<ScreenPanel*>(t)->init(), 1);
    report_panel.current_tab = ReportPanel::TAB_MANAGEMENT;
  }
  void TearDown() override {
    report_panel.hide();
    for (Panel* p : {static_cast<Panel*>(&report_panel), TABS[0], TABS[1], TABS[2], TABS[3], TABS[4]}) {
      p->slide_state = 0;
      p->deinit();
    }
    layout_report.free();
    report_panel.current_tab = ReportPanel::TAB_MANAGEMENT;  // as leaving a game leaves it
    tutorial_state.stop();
    tutorial_state.clear();
    game.scenario_number = 0;
    game.result = 0;
    player_profile.results = saved_results;
    app.running = saved_running;
    app.game_speed = saved_speed;
    scripted::reset();
    screen_layout = saved_layout;
  }
  // Opened, the slides over, one tick and one frame.
  void open() {
    report_panel.show();
    report_panel.slide_state = 0;
    for (Panel* t : TABS) t->slide_state = 0;
    tick();
    frame();
  }
  // The per-tick step in the registry's order: the frame, then its tabs.
  void tick() {
    report_panel.process();
    for (Panel* t : TABS) t->process();
  }
  // Drawn as the zoo view draws; without a device the buttons are marked drawn by hand.
  void frame() {
    report_panel.draw();
    for (Panel* t : TABS) t->draw();
    report_panel.close_button.drawn = 1;
    for (Button& b : report_panel.tab_buttons) b.drawn = 1;
  }
  int pass() { return report_panel.process_input(false); }
  std::vector<bool> open_tabs() const {
    std::vector<bool> open;
    for (const Panel* t : TABS) open.push_back(t->is_open());
    return open;
  }

  TempRoot root;  // the tutorial's page file
  ScreenLayout saved_layout;
  std::vector<ScenarioResult> saved_results;
  std::uint8_t saved_running = 0;
  float saved_speed = 0.0f;
};

TEST_F(ReportFrame, TheOpeningRuleAndTheTabStatesFollowTheGame) {
  constexpr int NO_ENTRY = -1;
  struct Case {
    const char* what;
    std::int16_t scenario;
    std::int8_t result;
    std::uint8_t tutorial;
    std::int16_t last_tab;
    int profile_result;
    std::int16_t opens_on;
    std::vector<bool> enabled;
    const char* goals_disabled_tooltip;
  };
  const std::vector<bool> all = {true, true, true, true, true}, no_goals = {true, true, true, false, true},
                          goals_only = {false, false, false, true, false};
  const Case cases[] = {
      {"a free game, last left on its goals", 0, 0, 0, 3, NO_ENTRY, 0, no_goals, "RepoGoFG"},
      {"scenario 1 without a tutorial", 1, 0, 0, 2, NO_ENTRY, 3, goals_only, "Earlier"},
      {"a running tutorial", 4, 0, 1, 2, NO_ENTRY, 0, all, "Earlier"},
      {"a scenario won", 5, 1, 0, 3, RESULT_WON, 0, no_goals, "RepoGoEn"},
      {"a scenario lost", 5, 1, 0, 1, RESULT_WITHOUT_ALL_GOALS, 1, no_goals, "RepoGoEn"},
      {"a scenario out of time", 5, -1, 0, 1, RESULT_TIME_RAN_OUT, 1, no_goals, "RepoGoFa"},
      {"a decided scenario without a profile entry", 5, 1, 0, 1, NO_ENTRY, 1, no_goals, "Earlier"},
      {"scenario 1 decided", 1, 1, 0, 3, NO_ENTRY, 0, goals_only, "Earlier"},
  };
  for (const Case& c : cases) {
    game.scenario_number = c.scenario;
    game.result = c.result;
    tutorial_state.stop();
    if (c.tutorial) tutorial_state.start(c.tutorial);
    player_profile.results.clear();
    if (c.profile_result != NO_ENTRY)
      player_profile.results.push_back({c.scenario, static_cast<std::uint8_t>(c.profile_result)});
    report_panel.current_tab = c.last_tab;
    report_panel.tab_buttons[ReportPanel::TAB_GOALS].set_disabled_tooltip("Earlier");
    open();
    EXPECT_EQ(report_panel.current_tab, c.opens_on) << c.what;
    std::vector<bool> shown(ReportPanel::TAB_COUNT, false);
    shown[static_cast<std::size_t>(c.opens_on)] = true;
    EXPECT_EQ(open_tabs(), shown) << c.what;
    std::vector<bool> enabled;
    for (const Button& b : report_panel.tab_buttons) enabled.push_back(b.enabled != 0);
    EXPECT_EQ(enabled, c.enabled) << c.what;
    EXPECT_STREQ(report_panel.tab_buttons[ReportPanel::TAB_GOALS].disabled_tooltip_topic, c.goals_disabled_tooltip)
        << c.what;
    constexpr const char* SCENARIO_1_TOOLTIPS[] = {"RepoMaDS", "RepoLiDS", "RepoReDS", "", "RepoSeDS"};
    if (c.scenario == 1) {
      for (std::int16_t tab : {0, 1, 2, 4})
        EXPECT_STREQ(report_panel.tab_buttons[tab].disabled_tooltip_topic, SCENARIO_1_TOOLTIPS[tab])
            << c.what;
    }
    report_panel.hide();
    for (Panel* t : TABS) t->slide_state = 0;
    report_panel.slide_state = 0;
  }
}

// A tab changed while the report still slides in: the old tab, closed at
// once, is no longer drawn (it stayed under every later screen).
TEST_F(ReportFrame, ATabClosedWhileTheReportSlidesInIsNoLongerDrawn) {
  report_panel.show();
  ASSERT_NE(report_management_panel.slide_state, 0) << "the tab slides in with the frame";
  report_panel.current_tab = ReportPanel::TAB_LIST;
  ReportPanel::show_tab(ReportPanel::TAB_LIST);
  tick();
  ASSERT_FALSE(report_management_panel.is_open());
  EXPECT_EQ(report_management_panel.draw(), 0);
}

TEST_F(ReportFrame, ATabChangeShowsTheNewTabAtOnceAndClosesTheOldOneATickLater) {
  open();
  ASSERT_EQ(open_tabs(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(report_panel.x1, REPORT_X);
  EXPECT_EQ(report_panel.y1, REPORT_Y);
  EXPECT_EQ(report_list_panel.x1, REPORT_X) << "every tab lies over the frame";
  EXPECT_EQ(report_panel.tab_buttons[ReportPanel::TAB_RESEARCH].y1, REPORT_Y + 299);
  const Button& list = report_panel.tab_buttons[ReportPanel::TAB_LIST];
  scripted::press(list.x1 + 3, list.y1 + 3);
  EXPECT_EQ(pass(), 1);
  EXPECT_EQ(report_panel.current_tab, ReportPanel::TAB_LIST);
  EXPECT_EQ(open_tabs(), (std::vector<bool>{true, true, false, false, false})) << "the new tab at once";
  EXPECT_EQ(report_list_panel.slide_mode, 0u) << "no slide inside an open report";
  tick();
  EXPECT_EQ(open_tabs(), (std::vector<bool>{false, true, false, false, false})) << "the old one after a tick";
  EXPECT_TRUE(report_panel.tab_buttons[ReportPanel::TAB_LIST].pressed);
  EXPECT_FALSE(report_panel.tab_buttons[ReportPanel::TAB_MANAGEMENT].pressed);
  scripted::release(list.x1 + 3, list.y1 + 3);
  frame();
  EXPECT_EQ(pass(), 1);

  // Clicks on the report's background are its own, never the zoo view's;
  // one beside it is not.
  scripted::press(REPORT_X + 300, REPORT_Y + 200);
  EXPECT_EQ(pass(), 1);
  scripted::release(REPORT_X + 300, REPORT_Y + 200);
  EXPECT_EQ(pass(), 1);
  scripted::press(REPORT_X - 5, REPORT_Y + 200);
  EXPECT_EQ(pass(), 0);
  scripted::release(REPORT_X - 5, REPORT_Y + 200);
  EXPECT_EQ(pass(), 0);

  // The close button closes the frame and every tab with it.
  const Button& close = report_panel.close_button;
  click_panel_button(report_panel, close, [this] { frame(); });
  EXPECT_FALSE(report_panel.is_open());
  EXPECT_EQ(open_tabs(), (std::vector<bool>{false, false, false, false, false}));
  EXPECT_EQ(report_list_panel.slide_mode, 2u) << "the open tab slides out with the frame";
  EXPECT_EQ(report_panel.current_tab, ReportPanel::TAB_LIST) << "kept for the next opening";
}

// The line graph on the recording device.
class LineGraph : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);
    install_model_scene_hooks();
    view_2d.init();
    view_2d.clear_batch();
  }
  void TearDown() override {
    view_2d.release();
    set_scene_model_hooks(nullptr);
    screen_layout = saved_layout;
  }
  // Vertex i of the batch in screen pixels of 800 x 600.
  std::pair<int, int> at(int i) const {
    const Plane& b = *view_2d.batch();
    const auto* v = reinterpret_cast<const Vertex5*>(b.vertices.data());
    return {static_cast<int>(std::lround(v[i].position.x + 400.0f)),
            static_cast<int>(std::lround(v[i].position.y + 300.0f))};
  }
  int vertices() const { return view_2d.batch()->vertex_count; }

  FakeRenderDevice fake;
  ScreenLayout saved_layout;
  const Color red{255, 0, 0, 255};
};

TEST_F(LineGraph, TheClampedScaleHoldsItsPointsAndMarksZeroWithABand) {
  const std::int32_t values[] = {-20000, 0, 15000};
  EXPECT_EQ(ReportPanel::draw_line_graph(100, 100, 300, 200, values, 0, 2, 15000, -15000, red), 150);
  // Each line is its end point, then its two ends; the band's four corners last.
  ASSERT_EQ(vertices(), 2 * 3 + 4);
  EXPECT_EQ(at(1), std::make_pair(100, 200)) << "-20000 held at -15000, the bottom";
  EXPECT_EQ(at(2), std::make_pair(200, 150));
  EXPECT_EQ(at(5), std::make_pair(300, 100));
  const Plane& b = *view_2d.batch();
  const auto* v = reinterpret_cast<const Vertex5*>(b.vertices.data());
  EXPECT_EQ(std::lround(v[6].position.y + 300.5f), 149) << "the band from zero_y - 1";
  EXPECT_EQ(std::lround(v[8].position.y + 299.5f), 151) << "to zero_y + 1";
  EXPECT_EQ(std::lround(v[6].position.x + 400.5f), 100);
  EXPECT_EQ(std::lround(v[8].position.x + 399.5f), 300);

  view_2d.clear_batch();
  const std::int32_t positive[] = {0, 500, 15000};
  ReportPanel::draw_line_graph(100, 100, 300, 200, positive, 0, 2, 15000, -15000, red);
  EXPECT_EQ(vertices(), 2 * 3) << "no value below zero: no band";
}

TEST_F(LineGraph, ZeroIsFoundIn64BitsTruncatedTowardZeroAndAGraphWithoutRangeDrawsNothing) {
  struct Case {
    std::int32_t top, bottom, top_value, bottom_value, first, last, zero_y;
    int drawn;
  };
  const std::int32_t values[] = {0, 0, 0};
  const Case cases[] = {
      {0, 400, 2000000000, -2000000000, 0, 2, 200, 6},  // the products pass 32 bits
      {0, 10, -1, -4, 0, 1, -3, 3},                     // -10/3 truncates to -3, not -4
      {50, 90, 100, 100, 0, 2, 50, 0},                  // no value range: nothing, the top
      {50, 90, 100, 0, 2, 2, 50, 0},                    // a single point: nothing, the top
      {50, 90, 100, 0, 2, 1, 50, 0},
  };
  for (const Case& c : cases) {
    view_2d.clear_batch();
    EXPECT_EQ(ReportPanel::draw_line_graph(10, c.top, 60, c.bottom, values, c.first, c.last, c.top_value,
                                           c.bottom_value, red),
              c.zero_y)
        << c.top_value << " " << c.bottom_value;
    EXPECT_EQ(vertices(), c.drawn) << c.top_value << " " << c.bottom_value;
  }
}

}  // namespace
