// The scenario goal window and the scenario preview as the player sees them,
// on the OpenGL device in an off-screen window from the data kit's whole
// tree: the monthly goal window of the first career zoo halfway through its
// time (frame, goal rows and plates, the time bar filled to half, no verdict)
// and its "failed" verdict; the preview of the same scenario with its frame,
// zoo picture, difficulty icons and goal header; at both screen sizes, the
// month report closing and the goal window coming in only once the report
// has left the screen, then lying whole on it.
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
#include "game/screens/report/end_of_month_report.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/win_lose_screen.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/restart_screens.h"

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
    saved_real_time = app.real_time_ms;
    // A report an earlier test closed may still be sliding on its clock.
    end_of_month_report.slide_state = 0;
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
    app.real_time_ms = saved_real_time;
    end_of_month_report.Panel::hide();
    end_of_month_report.slide_state = 0;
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
  // Both month-end windows in one frame of the game `ms` later: the panels'
  // ticks, the screen cleared, then the report and the goal window drawn as
  // the zoo view draws them. True when the goal window drew.
  bool month_end_frame(std::uint32_t ms) {
    app.real_time_ms += ms;
    end_of_month_report.process();
    win_lose_screen.process();
    texture_manager.finish_loads();
    main.render();
    end_of_month_report.draw();
    const bool drawn = win_lose_screen.draw() != 0;
    view_2d.render();
    view_2d.clear_batch();
    return drawn;
  }
  Calendar saved_calendar;
  std::int16_t saved_scenario = 0;
  std::int32_t saved_limit = 0;
  float saved_speed = 0.0f;
  std::uint32_t saved_real_time = 0;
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

// The month report of a running scenario closes; the goal window follows
// only once the report has slid off, then comes to rest whole on the screen,
// at 1024 x 768 and at 800 x 600. The report's frame strip is the goal
// window's too, so a pixel of it on the report's right, which the report
// leaves first, shows which window stands there.
TEST_F(ScenarioGoalWindowsGlTest, TheGoalWindowComesInOnceTheMonthReportHasGoneAndLiesWholeOnTheScreen) {
  const std::uint32_t slide_ms = static_cast<std::uint32_t>(Panel::slide_seconds() * 1000.0f) + 50;
  for (const int mode : {1, 0}) {
    release_screens();
    set_display_mode(mode);
    view_2d.release();
    view_2d.init();
    start_screens();
    const int sw = view_2d.screen_width(), sh = view_2d.screen_height();
    SCOPED_TRACE(sw);
    app.game_speed = 1.0f;
    end_of_month_report.show(EndOfMonthReport::KIND_SCENARIO);
    for (int i = 0; i < 3; ++i) month_end_frame(slide_ms / 2);
    const EndOfMonthReport& r = end_of_month_report;
    EXPECT_GE(r.x1, 0);
    EXPECT_GE(r.y1, 0);
    EXPECT_LT(r.x2, sw);
    EXPECT_LT(r.y2, sh);
    const int right_x = r.x2 - 20, mid_y = (r.y1 + r.y2) / 2;
    EXPECT_NE(back_buffer_rgb(right_x, mid_y), DATA_TREE_CLEAR) << "the report at rest";

    end_of_month_report.hide();
    EXPECT_TRUE(win_lose_screen.is_open()) << "the goal window is due";
    EXPECT_FALSE(month_end_frame(slide_ms * 2 / 3)) << "no goal window while the report slides off";
    EXPECT_EQ(back_buffer_rgb(right_x, mid_y), DATA_TREE_CLEAR)
        << "the report's right part has gone, and nothing came";
    bool drawn = false;
    for (int i = 0; i < 8; ++i) drawn = month_end_frame(slide_ms / 2);
    ASSERT_TRUE(drawn);
    const WinLoseScreen& w = win_lose_screen;
    EXPECT_EQ(w.slide_state, 0) << "at rest";
    EXPECT_GE(w.x1, 0);
    EXPECT_GE(w.y1, 0);
    EXPECT_LT(w.x2, sw);
    EXPECT_LT(w.y2, sh);
    for (const auto& [x, y] : {std::pair{w.x1 + 10, w.y1 + 200}, std::pair{w.x2 - 20, w.y1 + 200}})
      EXPECT_NE(back_buffer_rgb(x, y), DATA_TREE_CLEAR) << "the goal window's frame at " << x << ", " << y;
    EXPECT_EQ(back_buffer_rgb(w.x1 - 5, w.y1 + 200), DATA_TREE_CLEAR) << "nothing left of it";
    win_lose_screen.hide();
    for (int i = 0; i < 4; ++i) month_end_frame(slide_ms / 2);
  }
}

}  // namespace
