// The scenario goal window and the scenario preview as the player sees them,
// on the OpenGL device in an off-screen window from the data kit's whole
// tree: the monthly goal window of the first career zoo halfway through its
// time (frame, goal rows and plates, the time bar filled to half, no verdict)
// and its "failed" verdict; the preview of the same scenario with its frame,
// zoo picture, difficulty icons and goal header.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/dates.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/win_lose_screen.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"

namespace {

// The kit's colours (screen_atlases.cpp): the row plates, the time bar's
// fill, the verdict's plate; the preview's first zoo sky, its animal icon and
// its section header.
constexpr std::uint32_t PLATE_LIGHT = 0x3C6A48u, PLATE_DARK = 0x284A34u, TIME_FILL = 0x48C048u;
constexpr std::uint32_t FAILED_PLATE = 0xB03A30u, CONGRATS_PLATE = 0x2F8A3Au;
// The zoo picture's dark margin and the kit's grass seen from above.
constexpr std::uint32_t ZOO_MARGIN = 0x23381Fu, ZOO_GRASS = 0x4F8A32u, ANIMAL_ICON = 0x4A7A3Au, HEADER_FILL = 0x4A6A2Au;

bool colour_near(std::uint32_t got, std::uint32_t want, int tolerance = 16) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class ScenarioGoalWindowsGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    saved_calendar = calendar;
    saved_scenario = game.scenario_number;
    saved_limit = game.time_limit_months;
    saved_speed = app.game_speed;
    scripted::reset();
    scripted::move(5, 5);
    view_2d.init();
    init_fonts();
    load_text_tables();
    // The first career zoo, twelve months from April 2005, six months gone.
    game.scenario_number = 6;
    game.time_limit_months = 12;
    calendar.start_day = dates.date_to_day_number(2005, 4, 1);
    calendar.start_year = 2005;
    calendar.date = dates.add_months(calendar.start_day, 6);
    calendar.month = 10;
    calendar.year = 2005;
  }
  void TearDown() override {
    win_lose_screen.Panel::hide();
    win_lose_screen.slide_state = 0;
    scenario_path_panel.preview.Panel::hide();
    scenario_path_panel.preview.slide_state = 0;
    free_text_tables();
    release_fonts();
    view_2d.release();
    calendar = saved_calendar;
    game.scenario_number = saved_scenario;
    game.time_limit_months = saved_limit;
    app.game_speed = saved_speed;
    scripted::reset();
    DataTreeGlFixture::TearDown();
  }
  // The screen cleared, then the panel drawn over it, twice (the textures
  // are in from the second frame).
  void frames(Panel& panel) {
    for (int i = 0; i < 2; ++i) {
      texture_manager.finish_loads();
      main.render();
      panel.draw();
      view_2d.render();
      view_2d.clear_batch();
    }
  }
  Calendar saved_calendar;
  std::int16_t saved_scenario = 0;
  std::int32_t saved_limit = 0;
  float saved_speed = 0.0f;
};

TEST_F(ScenarioGoalWindowsGlTest, TheMonthlyGoalWindowShowsItsFrameRowsAndHalfATimeBar) {
  ASSERT_NE(running_scenario(), nullptr);
  WinLoseScreen& w = win_lose_screen;
  w.show(WinLoseScreen::RESULT_RUNNING, WinLoseScreen::MODE_MONTHLY, 1);
  w.slide_state = 0;
  frames(w);
  const int x = w.x1, y = w.y1;
  EXPECT_NE(back_buffer_rgb(x + 10, y + 200), DATA_TREE_CLEAR) << "the frame's left strip";
  EXPECT_EQ(back_buffer_rgb(x - 5, y + 200), DATA_TREE_CLEAR) << "nothing left of the window";
  // Rows: the main header, three main goals, the side header, one side goal.
  ASSERT_EQ(w.goal_rows.size(), 6u);
  EXPECT_TRUE(colour_near(back_buffer_rgb(x + 300, w.slot_top(1) + 3), PLATE_LIGHT) ||
              colour_near(back_buffer_rgb(x + 300, w.slot_top(1) + 3), PLATE_DARK))
      << std::hex << back_buffer_rgb(x + 300, w.slot_top(1) + 3);
  EXPECT_NE(back_buffer_rgb(x + 300, w.slot_top(1) + 3), back_buffer_rgb(x + 300, w.slot_top(2) + 3))
      << "the goal plates alternate";
  // Six of twelve months: the fill reaches about 236 pixels from x + 65.
  const int bar_y = y + 267 + 3;
  EXPECT_TRUE(colour_near(back_buffer_rgb(x + 70, bar_y), TIME_FILL)) << std::hex << back_buffer_rgb(x + 70, bar_y);
  EXPECT_TRUE(colour_near(back_buffer_rgb(x + 65 + 220, bar_y), TIME_FILL));
  EXPECT_FALSE(colour_near(back_buffer_rgb(x + 65 + 260, bar_y), TIME_FILL)) << "past half the bar";
  const int verdict_y = (w.y1 + w.y2 - 296) / 2 + 228 + 3;
  EXPECT_FALSE(colour_near(back_buffer_rgb((w.x1 + w.x2 - 389) / 2 + 3, verdict_y), CONGRATS_PLATE))
      << "a running scenario has no verdict";
  EXPECT_FALSE(colour_near(back_buffer_rgb((w.x1 + w.x2 - 353) / 2 + 3, verdict_y), FAILED_PLATE));

  w.Panel::hide();
  w.slide_state = 0;
  w.show(WinLoseScreen::RESULT_LATE, WinLoseScreen::MODE_MONTHLY, 1);
  w.slide_state = 0;
  frames(w);
  EXPECT_TRUE(colour_near(back_buffer_rgb((w.x1 + w.x2 - 353) / 2 + 3, verdict_y), FAILED_PLATE))
      << std::hex << back_buffer_rgb((w.x1 + w.x2 - 353) / 2 + 3, verdict_y);
}

TEST_F(ScenarioGoalWindowsGlTest, ThePreviewShowsItsFrameZooPictureDifficultyAndGoals) {
  ScenarioPreviewPanel& p = scenario_path_panel.preview;
  p.show(6);
  ASSERT_TRUE(p.is_open());
  p.slide_state = 0;
  frames(p);
  const int x = p.x1, y = p.y1;
  EXPECT_EQ(x, 260);
  EXPECT_NE(back_buffer_rgb(x + 100, y + 30), DATA_TREE_CLEAR) << "the window's frame";
  // The zoo's map from above, 204 pixels high from y + 46: the square map in
  // the middle of the picture, the margin beside it, its grass within.
  const std::uint32_t margin = back_buffer_rgb(x + 248 + 5, y + 46 + 100);
  const std::uint32_t grass = back_buffer_rgb(x + 248 + 163, y + 46 + 102);
  EXPECT_TRUE(colour_near(margin, ZOO_MARGIN)) << std::hex << margin;
  EXPECT_TRUE(colour_near(grass, ZOO_GRASS, 24)) << std::hex << grass;
  // The first zoo is an animal scenario of difficulty 1: one icon, no second.
  EXPECT_TRUE(colour_near(back_buffer_rgb(x + 386, y + 8), ANIMAL_ICON)) << std::hex << back_buffer_rgb(x + 386, y + 8);
  EXPECT_FALSE(colour_near(back_buffer_rgb(x + 406, y + 8), ANIMAL_ICON));
  EXPECT_TRUE(colour_near(back_buffer_rgb(x + 300, y + 288 + 15), HEADER_FILL))
      << "the main goals' header, " << std::hex << back_buffer_rgb(x + 300, y + 288 + 15);
}

}  // namespace
