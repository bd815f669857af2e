// The campaign map as a new career first sees it, on the OpenGL device in an
// off-screen window from the data kit's whole tree: scenario 1 pulsing, the
// other scenarios locked, the figure on the start point, the career card,
// and the full legend with its six rows of pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/screens/scenario_path_panel.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"

namespace {

// The kit's map colours: an open node's light centre and green ring, a
// locked node's grey, the passed nodes' gold, a failed one's red, the man's shirt.
constexpr std::uint32_t OPEN_CENTRE = 0xA0F0A0u, OPEN_RING = 0x40D040u, LOCKED_GREY = 0x808080u,
                        GOLD = 0xE0B040u, FAIL_RED = 0xD03030u, WHITE = 0xFFFFFFu, SHIRT = 0x3060C0u;

bool path_colour_near(std::uint32_t got, std::uint32_t want, int tolerance = 24) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class ScenarioPathGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    saved_real_time = app.real_time_ms;
    saved_seed = util.get_seed();  // the figure's blinks draw from the generator
    saved_scenario = game.scenario_number;
    app.real_time_ms = 10000;
    scripted::reset();
    scripted::move(1000, 760);
    view_2d.init();
    init_fonts();
    load_text_tables();
    player_profile.results.clear();
    player_profile.gender = 'M';
    game.scenario_number = 0;
    scenario_path_panel.pulse = {};  // the first pulse frame, whatever an earlier test showed
  }
  void TearDown() override {
    scenario_path_panel.hide();
    free_text_tables();
    release_fonts();
    view_2d.release();
    game.scenario_number = saved_scenario;
    app.real_time_ms = saved_real_time;
    util.set_seed(saved_seed);
    scripted::reset();
    DataTreeGlFixture::TearDown();
  }
  // The screen cleared and the map drawn over it (the textures are in from the second frame).
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      texture_manager.finish_loads();
      main.render();
      scenario_path_panel.draw();
      view_2d.render();
      view_2d.clear_batch();
    }
  }
  std::int32_t saved_seed = 0;
  std::uint32_t saved_real_time = 0;
  std::int16_t saved_scenario = 0;
};

TEST_F(ScenarioPathGlTest, ANewCareerSeesScenarioOnePulsingTheRestLockedAndTheFigureOnTheStart) {
  ScenarioPathPanel& p = scenario_path_panel;
  p.show();
  ASSERT_TRUE(p.legend.is_open()) << "no scenario running: the full legend";
  EXPECT_EQ(p.legend.short_form, 0);
  p.legend.hide();
  p.legend.slide_state = 0;
  frames(2);
  ASSERT_GE(scenario_res.count(), 6);
  // Scenario 1: the open node, its ring's edge changing as it pulses.
  const ScenarioPathPanel::Cell one = ScenarioPathPanel::node_point(1);
  EXPECT_TRUE(path_colour_near(back_buffer_rgb(one.x + 16, one.y + 16), OPEN_CENTRE))
      << std::hex << back_buffer_rgb(one.x + 16, one.y + 16);
  EXPECT_TRUE(path_colour_near(back_buffer_rgb(one.x + 16 - 7, one.y + 16), OPEN_RING));
  std::set<std::uint32_t> edges;
  for (int step = 0; step < 4; ++step) {
    app.real_time_ms += 101;
    frames(1);
    edges.insert(back_buffer_rgb(one.x + 16 + 11, one.y + 16));
  }
  EXPECT_GE(edges.size(), 2u) << "the node pulses";
  // Every other scenario locked.
  for (std::int16_t n = 2; n <= scenario_res.count(); ++n) {
    const ScenarioPathPanel::Cell c = ScenarioPathPanel::node_point(n);
    EXPECT_TRUE(path_colour_near(back_buffer_rgb(c.x + 16 - 9, c.y + 16), LOCKED_GREY))
        << n << ": " << std::hex << back_buffer_rgb(c.x + 16 - 9, c.y + 16);
  }
  // The figure standing on the start point (drawn 3 pixels up).
  const ScenarioPathPanel::Cell start = ScenarioPathPanel::cell_point(11, 13);
  EXPECT_TRUE(path_colour_near(back_buffer_rgb(start.x + 16, start.y - 3 + 17), SHIRT));
  // The career card's panel and the map beside it.
  EXPECT_NE(back_buffer_rgb(100, 320), DATA_TREE_CLEAR);
  EXPECT_NE(back_buffer_rgb(296 + 200, 148 + 100), DATA_TREE_CLEAR);
}

// A career near its end: every node of the map drawn in its state (passed
// with the main goals, passed with all, failed, the last one open) and every
// career path drawn between its nodes.
TEST_F(ScenarioPathGlTest, ACareerNearItsEndShowsEveryNodeInItsStateAndEveryPath) {
  const std::int16_t last = scenario_res.count();
  ASSERT_EQ(last, 21) << "the tutorials and the sixteen career scenarios";
  const auto result_of = [](std::int16_t n) -> std::uint8_t {
    if (n == 13) return RESULT_TIME_RAN_OUT;
    return n % 3 == 0 ? RESULT_WON : RESULT_WITHOUT_ALL_GOALS;
  };
  for (std::int16_t n = 1; n < last; ++n) player_profile.results.push_back({n, result_of(n)});
  ScenarioPathPanel& p = scenario_path_panel;
  p.show();
  p.legend.hide();
  p.legend.slide_state = 0;
  frames(2);
  for (std::int16_t n = 1; n <= last; ++n) {
    const ScenarioPathPanel::Cell c = ScenarioPathPanel::node_point(n);
    const std::uint32_t centre = back_buffer_rgb(c.x + 16, c.y + 16), side = back_buffer_rgb(c.x + 16 - 8, c.y + 16);
    if (n == last) {
      const std::uint32_t ring = back_buffer_rgb(c.x + 16 - 7, c.y + 16);
      EXPECT_TRUE(path_colour_near(ring, OPEN_RING)) << n << " is open: " << std::hex << ring;
    } else if (result_of(n) == RESULT_TIME_RAN_OUT) {
      EXPECT_TRUE(path_colour_near(side, FAIL_RED)) << n << " failed: " << std::hex << side;
    } else if (result_of(n) == RESULT_WON) {
      EXPECT_TRUE(path_colour_near(centre, WHITE)) << n << " passed with all goals: " << std::hex << centre;
      EXPECT_TRUE(path_colour_near(side, GOLD)) << n;
    } else {
      EXPECT_TRUE(path_colour_near(centre, GOLD)) << n << " passed: " << std::hex << centre;
    }
  }
  // Halfway along each career path's first step the earth of the path shows.
  constexpr std::uint32_t EARTH = 0xB08A58u;
  for (std::int16_t n = 6; n <= last; ++n)
    for (const ScenarioLink& l : scenario_res.scenario(n).links) {
      if (l.target == n) continue;
      const ScenarioPathPanel::Cell from = ScenarioPathPanel::node_point(n);
      const ScenarioPathPanel::Cell to = l.nodes.empty() ? ScenarioPathPanel::node_point(l.target)
                                                         : ScenarioPathPanel::cell_point(l.nodes[0].x, l.nodes[0].y);
      const int x = (from.x + to.x) / 2 + 16, y = (from.y + to.y) / 2 + 16;
      EXPECT_TRUE(path_colour_near(back_buffer_rgb(x, y), EARTH, 40))
          << n << " to " << l.target << ": " << std::hex << back_buffer_rgb(x, y);
    }
}

TEST_F(ScenarioPathGlTest, TheFullLegendShowsItsSixRowsOfPictures) {
  ScenarioPathPanel& p = scenario_path_panel;
  p.show();
  p.legend.slide_state = 0;
  frames(2);
  const PathLegendPanel& legend = p.legend;
  const int x = legend.x1 + 24 + 16;
  struct Row {
    int dx;
    std::uint32_t colour;
  };
  // new1's centre, passMain, fail's disc beside its cross, passAll's white
  // centre, locked's grey, the man's shirt.
  const Row rows[PathLegendPanel::ROWS] = {{0, OPEN_CENTRE}, {0, GOLD},         {-8, FAIL_RED},
                                           {0, WHITE},       {-9, LOCKED_GREY}, {0, SHIRT}};
  for (int n = 0; n < PathLegendPanel::ROWS; ++n) {
    const std::uint32_t got = back_buffer_rgb(x + rows[n].dx, legend.row_top(n) + 17);
    EXPECT_TRUE(path_colour_near(got, rows[n].colour)) << "row " << n << ": " << std::hex << got;
  }
  // Each row's text beside its picture, in white.
  for (int n = 0; n < PathLegendPanel::ROWS; ++n) {
    int white = 0;
    for (int dy = 7; dy < 24; ++dy)
      for (int dx = 0; dx < 200; ++dx)
        white +=
            path_colour_near(back_buffer_rgb(legend.x1 + 60 + dx, legend.row_top(n) + dy), WHITE, 40) ? 1 : 0;
    EXPECT_GE(white, 20) << "row " << n << " has its text";
  }
}

}  // namespace
