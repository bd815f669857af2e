// Buttons and panels as the player sees them, on the OpenGL device in an
// off-screen window: each button state shows its own picture, a caption sits
// centred and follows the press offset while down, and a panel half-way
// through its slide-in lies where the decelerating slide puts it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/app/app.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/panel.h"
#include "engine/ui/view2d.h"
#include "tests/engine/ui/font_test_picture.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"

namespace gfx = platform::gfx;

namespace {

// Opaque ARGB. Pixels are read back without alpha, so comparisons mask it with 0xFFFFFF. No state
// colour equals it, which lets a test tell a picture from bare screen.
constexpr std::uint32_t CLEAR = 0xFF102030u;
// The four state pictures, 8 x 8 each, side by side: up, down, over, disabled.
constexpr std::uint32_t STATE_COLOURS[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};

// Everything here draws through the global renderer and view_2d. The surfaces can attach only once
// gl.start() has given the renderer its buffers, and TearDown releases textures, view and surfaces
// before gl.close() takes the device away.
class PanelsGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    ASSERT_TRUE(gl.open("panels", 800, 600)) << SDL_GetError();
    // If the start fails, the text of the first recorded message box goes into the failure
    // message; the check for an empty list keeps the index valid.
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    set_display_mode(0);
    view_2d.init();
    scripted::reset();
    renderer.device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, CLEAR, 1.0f, 0);
    // x / 8 picks the colour, so columns 0 to 7 are red, 8 to 15 green, 16 to 23 blue and 24 to 31
    // yellow. The table's rectangles below use the same inclusive bounds.
    texture = picture("BTNS", 32, 8, [](std::uint32_t x, std::uint32_t) { return STATE_COLOURS[x / 8]; });
    TableImage table(
        "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n"
        "BtnU,BTNS,0,0,7,7,0,8,8\nBtnD,BTNS,8,0,15,7,0,8,8\nBtnO,BTNS,16,0,23,7,0,8,8\nBtnX,BTNS,24,0,31,7,0,"
        "8,8\n");
    ASSERT_TRUE(layout.read_table(table.table));
    layout.loaded = 1;
  }
  void TearDown() override {
    texture_manager.release(texture);
    view_2d.release();
    layout.free();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    gl.close();
    screen_layout = saved_layout;
    scripted::reset();
  }
  Texture* picture(const char* name, std::uint32_t w, std::uint32_t h,
                   const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& texel) {
    return make_picture_texture(name, w, h, texel);
  }
  std::uint32_t seen(int x, int y) { return back_buffer_rgb(x, y); }
  // The box of pixels in (x1, y1)-(x2, y2) that differ from the cleared screen.
  bool ink_box(int x1, int y1, int x2, int y2, int (&box)[4]) {
    // The box starts inside out, so the first differing pixel sets all four sides. If none
    // differs, box[2] stays -1 and the result is false.
    box[0] = box[1] = 10000;
    box[2] = box[3] = -1;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (seen(x, y) != (CLEAR & 0xFFFFFFu)) {
          box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
          box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
        }
    return box[2] >= 0;
  }
  // Draw calls only fill the view's batch; render() puts it on the screen. Without clear_batch()
  // the next frame would draw the old entries again.
  void frame() {
    view_2d.render();
    view_2d.clear_batch();
  }

  // Declared before gl, so it is built first and destroyed last and outlives the renderer whose
  // message boxes it records.
  BoxRecorder boxes;
  GlTestRenderer gl;
  InterfaceLayout layout;
  Texture* texture = nullptr;
  ScreenLayout saved_layout;
};

// Each button is brought into the state whose index it has, so button i must show
// STATE_COLOURS[i]: at rest, pressed, under the mouse, disabled.
TEST_F(PanelsGlTest, EachButtonStateShowsItsPicture) {
  Button buttons[4];
  for (int i = 0; i < 4; ++i)
    ASSERT_EQ(buttons[i].create(static_cast<std::int16_t>(100 + 20 * i), 100, &layout, "BtnU", "BtnD", "BtnO",
                                "BtnX", 1, 0, 0, 1, 1),
              1);
  buttons[1].set_pressed(1);
  // The third button covers x 140 to 147 and y 100 to 107; the others end at 127 or begin at 160,
  // so only this one is hovered.
  scripted::move(143, 103);  // over the third
  buttons[3].disable();
  for (auto& b : buttons) EXPECT_EQ(b.draw(), 1);
  frame();
  for (int i = 0; i < 4; ++i) {
    const int x = 100 + 20 * i;
    // The first and last pixels of the 8 x 8 picture must have its colour, and the pixels just
    // right of and below it must still be clear.
    EXPECT_EQ(seen(x, 100), STATE_COLOURS[i] & 0xFFFFFFu) << i;
    EXPECT_EQ(seen(x + 7, 107), STATE_COLOURS[i] & 0xFFFFFFu) << i;
    EXPECT_EQ(seen(x + 8, 100), CLEAR & 0xFFFFFFu) << i;
    EXPECT_EQ(seen(x, 108), CLEAR & 0xFFFFFFu) << i;
  }
  for (auto& b : buttons) EXPECT_EQ(b.drawn, 1);
}

TEST_F(PanelsGlTest, ACaptionSitsCentredAndFollowsThePressOffset) {
  Texture* glyphs = FontTestPicture::make("CAPFONT");
  ASSERT_EQ(FontTestPicture::init(font_test, "CAPFONT"), 1);
  Button b;
  ASSERT_EQ(b.create_custom(200, 200, 259, 229, nullptr, 1, 0, 0, 1, 1), 1);
  // The last two arguments are the press offset, 3 right and 2 down, measured below.
  b.set_caption("HHH", &font_test, OPAQUE_WHITE_COLOUR, 0, 0, 0, 3, 2);
  b.draw();
  frame();
  int up[4];
  // The search reaches past the button's corner at (259, 229), so a caption running over it would
  // show in the box. The button's centre is (229.5, 214.5).
  ASSERT_TRUE(ink_box(200, 200, 270, 240, up));
  EXPECT_NEAR((up[0] + up[2]) / 2.0, 229.5, 1.5);
  EXPECT_NEAR((up[1] + up[3]) / 2.0, 214.5, 3.0);
  // Without this clear the first caption would stay on the screen and the second box would enclose
  // both, making down[0] - up[0] come out as 0.
  renderer.device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, CLEAR, 1.0f, 0);
  b.set_pressed(1);
  b.draw();
  frame();
  int down[4];
  ASSERT_TRUE(ink_box(200, 200, 270, 240, down));
  // Left and right sides move by the same 3 pixels, so the caption shifts without changing its
  // width.
  EXPECT_EQ(down[0] - up[0], 3);
  EXPECT_EQ(down[2] - up[2], 3);
  EXPECT_EQ(down[1] - up[1], 2);
  font_test.release();
  texture_manager.release(glyphs);
}

// Fills its current rectangle with white, so the pixels on the screen show where the base has put
// the panel.
class SlidingPanel : public Panel {
 public:
  int init_derived() override { return 1; }
  int deinit_derived() override { return 1; }
  int process_input_derived(bool) override { return 0; }
  int draw_derived() override { return view_2d.draw_rect(x1, y1, x2, y2, Color{255, 255, 255, 255}); }
  void process_derived() override {}
};

TEST_F(PanelsGlTest, APanelHalfWayThroughItsSlideInLiesWhereTheSlidePutsIt) {
  const float saved = Panel::slide_seconds();
  Panel::set_slide_seconds(0.4f);
  SlidingPanel p;
  ASSERT_EQ(p.init(100, 50, 200, 100, 0, 1, 0, 0, 0, 1), 1);
  app.real_time_ms = 10000;
  p.show();
  app.real_time_ms = 10200;  // u = 0.5: -200 + 300 * 0.75
  ASSERT_EQ(p.draw(), 1);
  frame();
  // The slide gives x1 = 25 and x2 = 25 + 199 = 224. Both end columns must be white and their
  // outer neighbours clear; row 100 lies within the panel's 50 to 149.
  EXPECT_EQ(seen(25, 100), 0xFFFFFFu);
  EXPECT_EQ(seen(224, 100), 0xFFFFFFu);
  EXPECT_EQ(seen(24, 100), CLEAR & 0xFFFFFFu);
  EXPECT_EQ(seen(225, 100), CLEAR & 0xFFFFFFu);
  Panel::set_slide_seconds(saved);
  p.deinit();
}

}  // namespace
