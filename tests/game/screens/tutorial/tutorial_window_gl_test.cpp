// The tutorial window on the OpenGL device in an off-screen window, from the
// data kit's whole tree: tutorial 1 at its clock step shows its framed page
// over the zoo and four arrows round the bottom bar's play button and speed
// lights, which creep one pixel closer 50 ms later.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"

namespace {

constexpr std::uint32_t FRAME_GOLD = 0xE0B040u, ARROW_YELLOW = 0xFFD020u;

bool near_colour(std::uint32_t got, std::uint32_t want, int tolerance = 16) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class TutorialWindowGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    if (HasFatalFailure()) return;
    view_2d.init();
    load_text_tables();
    init_fonts();
    scripted::reset();
    scripted::move(512, 384);
    saved_clock = app.real_time_ms;
    app.real_time_ms = 20000;
  }
  void TearDown() override {
    tutorial_panel.hide();
    tutorial_state.stop();
    tutorial_state.clear();
    bot_menu_bar.Panel::hide();
    game.scenario_number = 0;
    scripted::reset();
    app.real_time_ms = saved_clock;
    release_fonts();
    free_text_tables();
    view_2d.release();
    DataTreeGlFixture::TearDown();
  }
  void frame() {
    for (int k = 0; k < 2; ++k) {  // the first draw loads the pictures
      texture_manager.finish_loads();
      main.render();
      bot_menu_bar.draw();
      tutorial_panel.draw();
      view_2d.render();
      view_2d.clear_batch();
    }
  }
  // How far up and left of the corner (x, y), along its diagonal, the arrow
  // pointing at it begins: the first arrow pixel met coming from afar.
  static int arrow_reach(int x, int y) {
    for (int k = 40; k > 0; --k)
      if (near_colour(back_buffer_rgb(x - k, y - k), ARROW_YELLOW, 24)) return k;
    return 0;
  }

  std::uint32_t saved_clock = 0;
};

TEST_F(TutorialWindowGlTest, TheClockStepFramesThePageAndItsArrowsCreepOnePixelCloserEachFiftyMs) {
  game.scenario_number = 1;
  bot_menu_bar.show();
  tutorial_state.start(1);
  ASSERT_GE(tutorial_state.page_count(), 3) << "the kit's tutorial 1";
  tutorial_panel.show();
  tutorial_state.next_page();
  tutorial_state.next_page();
  ASSERT_EQ(tutorial_state.step(), 2);
  tutorial_panel.arrow_pulse = 1;
  tutorial_panel.process();  // the pulse moves on: 2
  frame();

  const TutorialPanel& w = tutorial_panel;
  EXPECT_TRUE(near_colour(back_buffer_rgb(w.x1, w.y1 + 40), FRAME_GOLD)) << "the frame's left edge";
  EXPECT_TRUE(near_colour(back_buffer_rgb(w.x2, w.y1 + 40), FRAME_GOLD)) << "the frame's right edge";
  EXPECT_FALSE(w.next_button.is_visible()) << "the step waits for the clock, not for Next";

  const Button& stop = bot_menu_bar.stop_button;
  const Button& fourth = bot_menu_bar.speed_lights[BotMenuBar::SPEED_LIGHTS - 1];
  const int before = arrow_reach(stop.x1, stop.y1);
  ASSERT_GT(before, 0) << "an arrow at the play button's top-left corner";
  const int o = tutorial_panel.arrow_pulse - 1;
  EXPECT_TRUE(near_colour(back_buffer_rgb(fourth.x2 - o + 12, fourth.y1 - 26 + o + 12), ARROW_YELLOW, 24))
      << "an arrow at the last speed light's top-right corner";

  app.real_time_ms += 51;
  tutorial_panel.process();
  frame();
  EXPECT_EQ(arrow_reach(stop.x1, stop.y1), before - 1) << "one pixel closer";
}

}  // namespace
