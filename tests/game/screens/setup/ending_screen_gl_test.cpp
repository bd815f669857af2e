// The career's ending on the OpenGL device at 1024 x 768, from the data
// kit's whole tree, on a fake system clock: four seconds in, the normal
// ending's picture shows with the grade's letter at (609, 565) between full
// black bars of 75 pixels; ten seconds later the first closing text has
// climbed higher up the screen.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/view2d.h"
#include "game/screens/setup/ending_screen.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/gl_pictures.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t BLACK = 0x000000u;
constexpr std::uint32_t CARD = 0xF4ECD0u;  // the letter's paper
// A column of the first text's plate left of its words, and a row it reaches only by climbing.
constexpr int PLATE_X = 258, HIGH_Y = 470;

bool ending_screen_near_colour(std::uint32_t got, std::uint32_t want, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int(got >> shift & 255) - int(want >> shift & 255)) > tolerance) return false;
  return true;
}

int brightness(std::uint32_t rgb) { return int(rgb >> 16 & 255) + int(rgb >> 8 & 255) + int(rgb & 255); }

class EndingGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    view_2d.init();
    ending_screen.deinit();
    ASSERT_EQ(ending_screen.init(), 1);
  }
  void TearDown() override {
    ending_screen.hide();
    ending_screen.load_pictures(EndingScreen::NO_PICTURES);
    ending_screen.deinit();
    view_2d.release();
    DataTreeGlFixture::TearDown();
  }
  void frame() {
    texture_manager.finish_loads();
    main.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    ending_screen.draw();
    renderer.device->end_scene();
    view_2d.render();
  }
  // Frames every 100 ms up to `until_ms` after the start.
  void play_until(std::uint32_t start, std::uint32_t until_ms) {
    while (FakeClock::now - start < until_ms) {
      FakeClock::now += 100;
      frame();
    }
  }
  FakeClock clock{900000};
};

TEST_F(EndingGlTest, ThePictureWithTheLetterBetweenTheBarsAndTheTextClimbing) {
  const std::uint32_t start = FakeClock::now;
  ending_screen.start(EndingScreen::NORMAL_ENDING);
  ASSERT_NE(ending_screen.pictures[EndingScreen::MAIN_PICTURE], nullptr);
  ASSERT_NE(ending_screen.pictures[EndingScreen::LETTER], nullptr);
  play_until(start, 4000);
  ASSERT_EQ(ending_screen.phase, 3);
  EXPECT_TRUE(ending_screen_near_colour(back_buffer_rgb(609 + 8, 565 + 8), CARD)) << "the letter's corner";
  for (int y : {0, 74, 693, 767})
    EXPECT_TRUE(ending_screen_near_colour(back_buffer_rgb(500, y), BLACK, 2)) << "bar row " << y;
  EXPECT_GT(brightness(back_buffer_rgb(500, 200)), 90) << "the picture's sky between the bars";
  const std::uint32_t before = back_buffer_rgb(PLATE_X, HIGH_Y);

  play_until(start, 14000);
  ASSERT_EQ(ending_screen.phase, 3);
  const std::uint32_t after = back_buffer_rgb(PLATE_X, HIGH_Y);
  EXPECT_LT(brightness(after) + 60, brightness(before)) << "the text's plate has climbed over this row";
  EXPECT_TRUE(ending_screen_near_colour(back_buffer_rgb(500, 74), BLACK, 2));
}

}  // namespace
