// The developer view modes' read-outs as the developer sees them, drawn with
// the data kit's fonts on the OpenGL device in an off-screen window: the sky
// tuner's selected line in red and the others in yellow, and the normals'
// length in dark green.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"
#include "game/view/zoo_view.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"
#include "tests/support/text_table_files.h"

namespace gfx = platform::gfx;

namespace {

// Opaque black: every channel is 0, so cleared pixels fall under the brightness floor in ink() and
// are never counted as text.
constexpr std::uint32_t CLEAR = 0xFF000000u;
constexpr int W = 800, H = 600;

// Pixel counts for one band. Lit pixels that match none of the three named colours land in other,
// which is also where white text is counted.
struct Ink {
  int red = 0, yellow = 0, dark_green = 0, other = 0;
};

class DevModesGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_interface_resources(root);
    // Copied before set_display_mode() runs and put back as the last step of TearDown(), so later
    // tests in the process find the layout unchanged.
    saved_layout = screen_layout;
    ASSERT_TRUE(gl.open("dev_modes", W, H)) << SDL_GetError();
    ASSERT_TRUE(gl.start());
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    set_display_mode(0);
    view_2d.init();
    saved_level = config.texture_level;
    // Fixed before init_fonts() and restored only after release_fonts(), so the fonts live wholly
    // under level 1.
    config.texture_level = 1;
    init_fonts();
    renderer.device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, CLEAR, 1.0f, 0);
    zoo_view = ZooView{};
    zoo_view.enter();
  }
  void TearDown() override {
    // Reset first, while the fonts, the 2D view and the device still exist.
    zoo_view = ZooView{};
    release_fonts();
    config.texture_level = saved_level;
    view_2d.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    gl.close();
    screen_layout = saved_layout;
  }
  // The inked pixels of a band of the screen, by colour.
  Ink ink(int x1, int y1, int x2, int y2) {
    Ink out;
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        std::uint32_t p = 0;
        // Rows are rect.pitch bytes apart, which need not equal the width times 4. Copying the
        // four bytes avoids reading a byte buffer through a wider pointer.
        std::memcpy(&p, static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (r + g + b < 60) continue;
        // The thresholds leave room for blended glyph edges: (200, 30, 30) is red, (200, 200, 0)
        // yellow and (0, 128, 0) dark green, while a faint edge such as (90, 0, 0) goes to other.
        if (r > 120 && g < 60 && b < 60)
          ++out.red;
        else if (r > 120 && g > 120 && b < 60)
          ++out.yellow;
        else if (r < 40 && g > 60 && g < 180 && b < 40)
          ++out.dark_green;
        else
          ++out.other;
      }
    renderer.back_buffer->unlock();
    return out;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  std::uint8_t saved_level = 0;
  ScreenLayout saved_layout;
};

TEST_F(DevModesGlTest, SkyTunerShowsTheSelectedValueInRedAndTheOthersInYellow) {
  zoo_view.sky_selected = 2;
  zoo_view.render_sky_tuner();
  view_2d.render();
  for (int i = 0; i < ZooView::SKY_VALUE_COUNT; ++i) {
    const int y = 80 + 15 * i;
    const Ink label = ink(30, y, 170, y + 13), value = ink(180, y, 240, y + 13);
    if (i == 2) {
      EXPECT_GT(label.red, 10) << "INSCATTERING:";
      EXPECT_GT(value.red, 5) << "0.20";
      EXPECT_EQ(label.yellow + value.yellow, 0);
    } else {
      EXPECT_GT(label.yellow, 5) << "line " << i;
      EXPECT_GT(value.yellow, 5) << "line " << i;
      EXPECT_EQ(label.red + value.red, 0) << "line " << i;
    }
  }
  const Ink help = ink(30, 375, 500, 418);
  EXPECT_GT(help.other, 50) << "the three white help lines";
  EXPECT_EQ(help.red + help.yellow, 0);
}

TEST_F(DevModesGlTest, NormalsModeShowsItsLengthInDarkGreen) {
  zoo_view.normal_length = 1.0f;
  zoo_view.render_normals();
  view_2d.render();
  const Ink text = ink(30, 80, 200, 93);
  EXPECT_GT(text.dark_green, 20) << "Normal len: 1.00";
  EXPECT_EQ(text.red + text.yellow, 0);
  // Starts below the text band, which ends at row 93, and runs to the last pixel of the screen.
  EXPECT_EQ(ink(0, 100, W - 1, H - 1).dark_green + ink(0, 100, W - 1, H - 1).other, 0) << "nothing else drawn";
}

}  // namespace
