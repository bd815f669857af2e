// The campaign map over a table of 21 scenarios made for it: the node
// states follow the career profile (main goals, all goals, failed, locked;
// "win all" links only after every goal; links outside the table change
// nothing); the figure walks on a fake clock, the detours between 18/20 and
// 19/21 and the route past scenario 5 included, at most 128 pixels a frame;
// clicks wait while it walks or a window is open; the developer chord opens
// every scenario.
#include "game/screens/scenario_path_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/core/resource_sets.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/screens/panel_registry.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/game_tree_suite.h"

namespace {

using Cell = ScenarioPathPanel::Cell;

// The map cell of fixture scenario n: 5 on the hub, the others in rows of seven.
Cell path_fixture_cell(int n) {
  if (n == 5) return ScenarioPathPanel::HUB_CELL;
  return {static_cast<std::int16_t>(1 + (n - 1) % 7 * 2), static_cast<std::int16_t>(1 + (n - 1) / 7 * 3)};
}

// 1 to 17 in a chain (4 to 5 and 5 to 6 through path points); 10 also opens
// 12 with every goal and names 13 on losing; 17 forks to 18 and 19, which
// lead to 20 and 21 and to each other.
std::string path_fixture_script(int n) {
  const Cell c = path_fixture_cell(n);
  std::string s = "SCENARIO_LEVEL 1\nSCENARIO_TYPE GENERAL\nLOC (" + std::to_string(c.x) + ", " +
                  std::to_string(c.y) + ")\n";
  const auto link = [&s](const char* kind, int target) {
    s += std::string(kind) + " SCENARIO" + std::to_string(target) + "\n";
  };
  if (n <= 16) link("WIN_SCENARIO", n + 1);
  if (n == 4) s += "PATH_NODE (8, 8)\n";
  if (n == 5) s += "PATH_NODE (13, 8)\n";
  if (n == 10) link("WIN_ALL_SCENARIO", 12), link("LOSE_SCENARIO", 13);
  if (n == 17) link("WIN_SCENARIO", 18), link("WIN_SCENARIO", 19);
  if (n == 18) link("WIN_SCENARIO", 20), link("WIN_SCENARIO", 19);
  if (n == 19) link("WIN_SCENARIO", 21), link("WIN_SCENARIO", 18);
  return s + "NAME Map " + std::to_string(n) + "\n";
}

class ScenarioPathTest : public GameTreeSuite {
 protected:
  void SetUp() override {
    scripted::reset();
    saved_real_time = app.real_time_ms;
    saved_seed = util.get_seed();  // the figure's blinks draw from the generator
    saved_elapsed = app.frame_elapsed_ms;
    app.real_time_ms = 50000;
    scenario_res.release();
    std::string error;
    for (int n = 1; n <= 21; ++n)
      ASSERT_TRUE(scenario_res.add_script("SCENARIO" + std::to_string(n), path_fixture_script(n), error))
          << error;
    scenario_res.finish_scripts();
    player_profile.results.clear();
    game.scenario_number = 0;
    p.predecessors.clear();
    p.selected = 0;
    p.all_unlocked = 0;
  }
  void TearDown() override {
    p.hide();
    p.walking = p.on_route = 0;
    p.predecessors.clear();
    p.all_unlocked = 0;
    p.selected = 0;
    player_profile.results.clear();
    game.scenario_number = 0;
    // The kit's own table again.
    ASSERT_TRUE(resource_sets.select(resource_sets.find_set("STD")));
    scenario_res.init();
    resource_sets.close_set();
    p.create_node_buttons();
    app.real_time_ms = saved_real_time;
    util.set_seed(saved_seed);
    app.frame_elapsed_ms = saved_elapsed;
    scripted::reset();
  }
  static void result(std::int16_t scenario, std::uint8_t r) {
    player_profile.results.push_back({scenario, r});
  }
  // Opens the map with the figure placed for the running scenario, the legend closed.
  void open(std::int16_t running) {
    game.scenario_number = running;
    p.show();
    p.legend.hide();
  }
  void click_node(int n) {
    Button& b = *p.node_buttons[static_cast<std::size_t>(n - 1)];
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    b.drawn = 1;
    scripted::press(x, y);
    p.process_input_derived(false);
    b.drawn = 1;
    scripted::release(x, y);
    p.process_input_derived(false);
    scripted::idle();
  }
  // Ticks of 100 ms until the figure stands; the nodes and route cells it
  // reached on the way, in order (scenarios by number, route cells as -1, -2, -3).
  std::vector<int> walk_to_the_end() {
    std::vector<int> reached;
    app.frame_elapsed_ms = 100;
    for (int tick = 0; tick < 5000 && p.walking; ++tick) {
      p.process_derived();
      app.real_time_ms += 100;
      int here = 0;
      for (int n = 1; n <= scenario_res.count() && here == 0; ++n) {
        const Cell c = ScenarioPathPanel::node_point(static_cast<std::int16_t>(n));
        if (c.x == p.walker_x && c.y == p.walker_y) here = n;
      }
      for (int k = 0; k < 3 && here == 0; ++k) {
        const Cell r = ScenarioPathPanel::ROUTE_CELLS[static_cast<std::size_t>(k)];
        const Cell c = ScenarioPathPanel::cell_point(r.x, r.y);
        if (c.x == p.walker_x && c.y == p.walker_y) here = -1 - k;
      }
      if (here != 0 && (reached.empty() || reached.back() != here)) reached.push_back(here);
    }
    return reached;
  }

  ScenarioPathPanel& p = scenario_path_panel;
  std::int32_t saved_seed = 0;
  std::uint32_t saved_real_time = 0, saved_elapsed = 0;
};

constexpr std::int32_t NEW = ScenarioPathPanel::NODE_NEW, MAIN = ScenarioPathPanel::NODE_PASSED_MAIN,
                       ALL = ScenarioPathPanel::NODE_PASSED_ALL, FAILED = ScenarioPathPanel::NODE_FAILED,
                       LOCKED = ScenarioPathPanel::NODE_LOCKED;

TEST_F(ScenarioPathTest, NodeStatesFollowTheProfile) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int16_t, std::uint8_t>> results;
    std::vector<std::pair<std::int16_t, std::int32_t>> states;
  };
  const Case cases[] = {
      {"an empty profile", {}, {{1, NEW}, {2, LOCKED}, {12, LOCKED}, {21, LOCKED}}},
      {"passed, passed with all goals, failed",
       {{1, RESULT_WON}, {2, RESULT_WITHOUT_ALL_GOALS}, {3, RESULT_TIME_RAN_OUT}},
       {{1, ALL}, {2, MAIN}, {3, FAILED}, {4, LOCKED}}},
      {"main goals open the plain links only",
       {{10, RESULT_WITHOUT_ALL_GOALS}},
       {{10, MAIN}, {11, NEW}, {12, LOCKED}, {13, LOCKED}}},
      {"every goal opens the win-all link too, the losing one still nothing",
       {{10, RESULT_WON}},
       {{11, NEW}, {12, NEW}, {13, LOCKED}}},
  };
  for (const Case& c : cases) {
    player_profile.results.clear();
    for (const auto& [scenario, r] : c.results) result(scenario, r);
    p.create_node_buttons();
    for (const auto& [scenario, state] : c.states)
      EXPECT_EQ(p.node_state(scenario), state) << c.what << ", " << scenario;
  }
  // Links outside the table (to 0, to 99 of 21) are passed over.
  player_profile.results = {{10, RESULT_WON}};
  scenario_res.scenario(10).links.push_back({0, 99, "SCENARIO99", {}});
  scenario_res.scenario(10).links.push_back({0, 0, "NOWHERE", {}});
  p.build_predecessors();
  p.create_node_buttons();
  EXPECT_EQ(p.node_state(11), NEW);
  EXPECT_EQ(p.node_state(14), LOCKED);
  EXPECT_EQ(p.node_state(99), 0);
  EXPECT_EQ(p.predecessor_toward(11, 0), 10);
}

TEST_F(ScenarioPathTest, TheDeveloperChordOpensEveryUnplayedScenario) {
  result(1, RESULT_TIME_RAN_OUT);
  open(0);
  EXPECT_EQ(p.node_state(2), LOCKED);
  panel_registry.rebuild_scenario_path();  // the shell's Alt+Shift+A
  EXPECT_EQ(p.all_unlocked, 1);
  EXPECT_EQ(p.node_state(2), NEW);
  EXPECT_EQ(p.node_state(21), NEW);
  EXPECT_EQ(p.node_state(1), FAILED) << "played scenarios keep their state";
}

TEST_F(ScenarioPathTest, WithoutAScenarioTheFigureStartsOnTheStartPointAndTheFullLegendOpens) {
  game.scenario_number = 0;
  p.show();
  const Cell start = ScenarioPathPanel::cell_point(11, 13);
  EXPECT_EQ(p.walker_x, start.x);
  EXPECT_EQ(p.walker_y, start.y);
  EXPECT_EQ(p.at, 0);
  EXPECT_TRUE(p.legend.is_open());
  EXPECT_EQ(p.legend.short_form, 0);
  EXPECT_EQ(p.legend.row_top(0) - p.legend.y1, PathLegendPanel::FULL_TOP);
}

TEST_F(ScenarioPathTest, SelectingTwentyFromTwentyOneWalksBackToEighteenAndOnToTwenty) {
  result(20, RESULT_TIME_RAN_OUT);
  result(21, RESULT_TIME_RAN_OUT);
  open(21);
  EXPECT_EQ(p.at, 21);
  click_node(20);
  EXPECT_EQ(p.walking, 1);
  EXPECT_EQ(walk_to_the_end(), (std::vector<int>{19, 18, 20}));
  EXPECT_EQ(p.at, 20);
  EXPECT_EQ(p.selected, 20);
  EXPECT_TRUE(p.preview.is_open());
  // And back: 21 from 20 goes through 18 and 19.
  p.preview.hide();
  click_node(21);
  EXPECT_EQ(walk_to_the_end(), (std::vector<int>{18, 19, 21}));
  EXPECT_EQ(p.at, 21);
  EXPECT_EQ(p.selected, 21);
}

TEST_F(ScenarioPathTest, AfterPassingScenarioFiveTheFigureWalksTheRouteAndOpensTheIntroduction) {
  result(5, RESULT_WITHOUT_ALL_GOALS);
  open(5);
  EXPECT_EQ(p.on_route, 1);
  EXPECT_EQ(p.walking, 1);
  EXPECT_FALSE(p.introduction.is_open());
  EXPECT_EQ(walk_to_the_end(), (std::vector<int>{-1, -2, -3}));
  EXPECT_TRUE(p.introduction.is_open());
  EXPECT_EQ(p.introduction.page, 0);
  EXPECT_EQ(p.selected, 0);
  EXPECT_EQ(p.on_route, 0);
  // From the route's end the figure walks scenario 5's link on to 6.
  p.introduction.hide();
  click_node(6);
  EXPECT_EQ(walk_to_the_end(), (std::vector<int>{6}));
  EXPECT_TRUE(p.preview.is_open());
  // Back to 4: along the link, the route backwards, the hub (scenario 5's node), then 4.
  p.preview.hide();
  p.all_unlocked = 1;
  p.create_node_buttons();
  click_node(4);
  EXPECT_EQ(walk_to_the_end(), (std::vector<int>{-3, -2, -1, 5, 4}));
  EXPECT_EQ(p.at, 4);
}

TEST_F(ScenarioPathTest, AFailedScenarioFiveIsNotFollowedByTheRoute) {
  result(5, RESULT_TIME_RAN_OUT);
  open(5);
  EXPECT_EQ(p.walking, 0);
  EXPECT_FALSE(p.introduction.is_open());
}

TEST_F(ScenarioPathTest, AThousandMillisecondFrameMovesAtMost128Pixels) {
  open(0);
  click_node(1);
  ASSERT_EQ(p.walking, 1);
  const float x = p.walker_x, y = p.walker_y;
  app.frame_elapsed_ms = 1000;
  p.process_derived();
  EXPECT_NEAR(std::hypot(p.walker_x - x, p.walker_y - y), 128.0, 0.01);
  app.frame_elapsed_ms = 0;
  const float x2 = p.walker_x;
  p.process_derived();
  EXPECT_EQ(p.walker_x, x2) << "no time, no step";
  EXPECT_EQ(walk_to_the_end(), (std::vector<int>{1}));
  EXPECT_EQ(p.at, 0) << "scenario 1 is previewed from where the figure stands";
  EXPECT_TRUE(p.preview.is_open());
}

TEST_F(ScenarioPathTest, ClicksWaitWhileTheFigureWalksOrAWindowIsOpen) {
  struct Blocker {
    const char* what;
    void (*set)(ScenarioPathPanel&);
  };
  const Blocker blockers[] = {
      {"walking", [](ScenarioPathPanel& m) { m.walking = 1; }},
      {"preview", [](ScenarioPathPanel& m) { m.preview.show(1); }},
      {"legend", [](ScenarioPathPanel& m) { m.legend.show(1); }},
      {"introduction", [](ScenarioPathPanel& m) { m.introduction.show(); }},
  };
  for (const Blocker& b : blockers) {
    open(0);
    b.set(p);
    click_node(1);
    EXPECT_EQ(p.selected, 0) << b.what;
    EXPECT_EQ(p.target_x, p.walker_x) << b.what;
    p.hide();
    p.walking = 0;
  }
  // Passed and locked nodes do not react; failed ones do.
  result(1, RESULT_WON);
  result(3, RESULT_TIME_RAN_OUT);
  open(0);
  click_node(1);
  click_node(4);
  EXPECT_EQ(p.selected, 0);
  click_node(3);
  EXPECT_EQ(p.selected, 3);
}

TEST_F(ScenarioPathTest, AClickOnTheNodeUnderTheFigureSelectsAndPreviewsIt) {
  result(21, RESULT_TIME_RAN_OUT);
  p.selected = 7;  // chosen before the scenario started
  open(21);
  click_node(21);
  EXPECT_EQ(p.selected, 21);
  EXPECT_EQ(p.walking, 0);
  EXPECT_TRUE(p.preview.is_open());
}

TEST_F(ScenarioPathTest, TheFigurePictureFollowsGenderWayAndStep) {
  open(0);
  char name[4];
  player_profile.gender = 'F';
  p.walker_picture(name);
  EXPECT_STREQ(name, "F1");
  player_profile.gender = 'M';
  p.walking = 1;
  p.target_x = p.walker_x + 10;
  p.target_y = p.walker_y;
  p.stride = {};
  const std::uint32_t t0 = app.real_time_ms;
  std::vector<std::string> names;
  for (std::uint32_t ms : {0u, 150u, 201u, 300u, 402u, 603u, 804u, 1005u}) {
    app.real_time_ms = t0 + ms;
    p.walker_picture(name);
    names.emplace_back(name);
  }
  // The first call steps at once (more than 200 ms since 0), then after more than 200 ms each.
  EXPECT_EQ(names, (std::vector<std::string>{"MR2", "MR2", "MR3", "MR3", "MR2", "MR1", "MR2", "MR3"}));
  p.target_x = p.walker_x - 1;
  p.walker_picture(name);
  EXPECT_EQ(name[1], 'L');
  p.target_x = p.walker_x;
  p.target_y = p.walker_y + 5;
  p.walker_picture(name);
  EXPECT_EQ(name[1], 'F');
  p.target_y = p.walker_y - 5;
  p.walker_picture(name);
  EXPECT_EQ(name[1], 'B');
  player_profile.gender = 'X';
  p.walker_picture(name);
  EXPECT_STREQ(name, "");
  player_profile.gender = 'M';
  p.walking = 0;
}

}  // namespace
