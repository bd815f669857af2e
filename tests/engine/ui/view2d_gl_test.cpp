// The 2-D overlay as the player sees it, on the OpenGL device in an
// off-screen window: pictures land on exact pixels (no blur, no one-pixel
// gap), a one-pixel column stays one pixel, a nine-piece frame closes, a
// turned part shows its texture turned, and the colour and alpha choices
// mix texture, vertex colour and the picture below as they say.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/surface.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/view2d.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t CLEAR = 0xFF102030u;

// Texel (x, y) of the 4 x 4 test picture: red across, green down.
std::uint32_t ramp(std::uint32_t x, std::uint32_t y) { return 0xFF000000u | (40 + 50 * x) << 16 | (40 + 50 * y) << 8; }

class View2DGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("overlay", 800, 600)) << SDL_GetError();
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    view.init();
    renderer.device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, CLEAR, 1.0f, 0);
  }
  void TearDown() override {
    view.release();
    layout.free();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    gl.close();
  }
  Texture* picture(const char* name, std::uint32_t w, std::uint32_t h,
                   const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& texel) {
    return make_picture_texture(name, w, h, texel);
  }
  std::uint32_t seen(int x, int y) { return back_buffer_rgb(x, y); }
  void expect_seen(int x, int y, std::uint32_t want, int tolerance = 2) {
    const std::uint32_t got = seen(x, y);
    for (int shift = 0; shift < 24; shift += 8)
      EXPECT_NEAR(int(got >> shift & 255), int(want >> shift & 255), tolerance)
          << "at (" << x << ", " << y << ")" << std::hex << ": got 0x" << got << ", want 0x" << (want & 0xFFFFFF);
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  View2D view;
  InterfaceLayout layout;
};

TEST_F(View2DGlTest, PicturesLandOnExactPixels) {
  ASSERT_EQ(view.screen_width(), int(renderer.present_params.back_buffer_width));
  Texture* texture = picture("RAMP", 4, 4, ramp);
  // A 6 x 6 frame picture: nine 2 x 2 cells of their own colour.
  const std::uint32_t cells[9] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu,
                                  0xFFFF00FFu, 0xFF808080u, 0xFFFFFFFFu, 0xFF804000u};
  picture("FRAME", 6, 6, [&](std::uint32_t x, std::uint32_t y) { return cells[(y / 2) * 3 + x / 2]; });
  std::string rows = "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n";
  for (int i = 0; i < 9; ++i) {
    const int x = (i % 3) * 2, y = (i / 3) * 2;
    rows += "F" + std::to_string(i) + ",FRAME," + std::to_string(x) + "," + std::to_string(y) + "," +
            std::to_string(x + 1) + "," + std::to_string(y + 1) + ",0,2,2\n";
  }
  rows += "Ramp,RAMP,-1,-1,-1,-1,0,4,4\n";
  TableImage table(rows);
  ASSERT_TRUE(layout.read_table(table.table));
  layout.loaded = 1;

  ASSERT_EQ(view.draw_texture(10, 10, texture, OPAQUE_WHITE_COLOUR), 1);
  ASSERT_EQ(view.draw_rect(20, 10, 20, 19, Color{255, 0, 0, 255}), 1);
  ASSERT_EQ(view.draw_frame(30, 10, 39, 19, "F", layout), 9);
  ASSERT_EQ(view.draw_part(50, 10, "Ramp", layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 1), 1);
  view.render();

  // The picture texel for pixel, nothing beside it.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) expect_seen(10 + x, 10 + y, ramp(x, y));
  for (const auto& [x, y] : {std::pair{9, 10}, {14, 10}, {10, 9}, {10, 14}, {13, 14}}) expect_seen(x, y, CLEAR);
  // One column, one pixel wide.
  expect_seen(20, 10, 0xFF0000);
  expect_seen(20, 19, 0xFF0000);
  expect_seen(19, 15, CLEAR);
  expect_seen(21, 15, CLEAR);
  expect_seen(20, 20, CLEAR);
  // The frame: corners at their size, edges and centre stretched between, no gap.
  expect_seen(30, 10, cells[0]);
  expect_seen(31, 11, cells[0]);
  expect_seen(32, 10, cells[1]);
  expect_seen(37, 11, cells[1]);
  expect_seen(39, 10, cells[2]);
  expect_seen(30, 12, cells[3]);
  expect_seen(32, 12, cells[4]);
  expect_seen(37, 17, cells[4]);
  expect_seen(39, 17, cells[5]);
  expect_seen(30, 19, cells[6]);
  expect_seen(35, 18, cells[7]);
  expect_seen(39, 19, cells[8]);
  expect_seen(40, 15, CLEAR);
  expect_seen(29, 15, CLEAR);
  // Turned by one: the texture's top-right texel at the top-left.
  expect_seen(50, 10, ramp(3, 0));
  expect_seen(53, 10, ramp(3, 3));
  expect_seen(53, 13, ramp(0, 3));
  expect_seen(50, 13, ramp(0, 0));
  expect_seen(54, 10, CLEAR);
}

TEST_F(View2DGlTest, ColourAndAlphaChoicesMixAsTheySay) {
  constexpr std::uint32_t TEXEL = 0xFFC86428u;  // (200, 100, 40), opaque
  Texture* texture = picture("PLAIN", 2, 2, [](std::uint32_t, std::uint32_t) { return TEXEL; });
  const Color vertex{128, 64, 255, 128};
  for (int c = 0; c < 3; ++c) {
    View2DRect r;
    r.x1 = 100 + 10 * c, r.y1 = 100, r.x2 = r.x1 + 3, r.y2 = 103;
    r.colour = vertex, r.texture = texture, r.colour_op = c, r.alpha_op = c;
    ASSERT_EQ(view.draw_rect(r), 1);
  }
  view.render();
  const auto over = [](int top, int alpha, int below) { return (top * alpha + below * (255 - alpha)) / 255; };
  const auto mixed = [&](int r, int g, int b, int a) {
    return std::uint32_t(over(r, a, 0x10) << 16 | over(g, a, 0x20) << 8 | over(b, a, 0x30));
  };
  expect_seen(101, 101, TEXEL, 3);                    // 0: the picture as it is
  expect_seen(111, 101, mixed(128, 64, 255, 128), 3);  // 1: the vertex colour and alpha
  expect_seen(121, 101, mixed(100, 25, 40, 128), 3);   // 2: texture times vertex
}

}  // namespace
