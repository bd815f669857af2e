// The renderer on the OpenGL device in an off-screen SDL window: created
// through the chooser, cleared, drawn from its dynamic buffers, presented.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/renderer.h"
#include "platform/gfx/gl/gl_adapter.h"
#include "platform/window/choice_box.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_window.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

std::unique_ptr<gfx::Adapter> gl_adapter() { return std::make_unique<gfx::GlAdapter>(); }
// Reports that the box could not be shown, so the renderer goes on with its default mode and the
// test needs nobody to answer.
int no_box(const platform::ChoiceBoxRequest&) { return platform::CHOICE_BOX_FAILED; }

// The bytes are copied to the vertex buffer as they are, so order and size must match vertex type
// 0: 16 bytes of position, 4 of colour and 8 of texture coordinates, 28 in all. Positions are
// already in screen pixels, and rhw 1 leaves them so.
struct ScreenVertex {  // vertex type 0
  float x, y, z, rhw;
  std::uint32_t colour;
  float u, v;
};
static_assert(sizeof(ScreenVertex) == 28);

ScreenVertex sv(float x, float y, std::uint32_t colour) { return {x, y, 0.5f, 1.0f, colour, 0, 0}; }

class RendererGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = open_gl_test_window("renderer", 512, 384);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    platform::set_choice_box_hook(&no_box);
    r.set_adapter_factory(&gl_adapter);
    r.window = window;
  }
  void TearDown() override {
    // The renderer draws into this window, so its device has to go before the window is destroyed.
    r.release();
    platform::set_choice_box_hook(nullptr);
    if (window) SDL_DestroyWindow(window);
  }
  // The top byte is forced to FF so that a pixel can be compared with an opaque colour whatever
  // alpha was read back.
  std::uint32_t pixel(int x, int y) { return surface_pixel(*r.back_buffer, x, y) | 0xFF000000u; }
  // The count is in primitives, not vertices: a strip of three points is two lines, and a strip or
  // fan of four is two triangles.
  void draw(int primitive, std::vector<ScreenVertex> v, std::uint32_t count) {
    r.submit_dynamic_vertices(0, v.data(), static_cast<std::uint32_t>(v.size()));
    r.device->set_fvf(VERTEX_FORMATS[0].fvf);  // the state cache's job in the game
    r.draw_primitive(primitive, 0, count);
  }

  TempRoot root;
  BoxRecorder boxes;
  SDL_Window* window = nullptr;
  Renderer r;
};

TEST_F(RendererGlTest, ClearsDrawsEachPrimitiveTypeAndPresents) {
  ASSERT_TRUE(r.create_adapter());
  ASSERT_TRUE(r.create_device()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
  pin_gl_driver_libraries();
  EXPECT_EQ(r.present_params.back_buffer_width, 1024u);  // no box: 1024 x 768
  EXPECT_EQ(r.depth_format, gfx::Format::D24S8);
  // All vertices share depth 0.5 and the triangles differ in winding, so the depth test and
  // culling are off to let every one of them through.
  r.device->set_render_state(gfx::RenderState::ZEnable, 0);
  r.device->set_render_state(gfx::RenderState::CullMode, gfx::CULL_NONE);
  r.device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  EXPECT_EQ(pixel(500, 400), 0xFF000000u);

  draw(1, {sv(10, 10, 0xFFFF0000u)}, 1);
  draw(2, {sv(0, 20, 0xFF00FF00u), sv(40, 20, 0xFF00FF00u)}, 1);
  draw(3, {sv(0, 30, 0xFF0000FFu), sv(40, 30, 0xFF0000FFu), sv(40, 60, 0xFF0000FFu)}, 2);
  draw(4, {sv(100, 0, 0xFFFFFF00u), sv(200, 0, 0xFFFFFF00u), sv(100, 100, 0xFFFFFF00u)}, 1);
  draw(5,
       {sv(300, 0, 0xFF00FFFFu), sv(400, 0, 0xFF00FFFFu), sv(300, 100, 0xFF00FFFFu),
        sv(400, 100, 0xFF00FFFFu)},
       2);
  draw(6,
       {sv(500, 0, 0xFFFF00FFu), sv(600, 0, 0xFFFF00FFu), sv(600, 100, 0xFFFF00FFu),
        sv(500, 100, 0xFFFF00FFu)},
       2);
  // The draws append 1 + 2 + 3 + 3 + 4 + 4 vertices, which is 17.
  EXPECT_EQ(r.vertex_cursors[0], 17u);  // all appended to the one ring

  EXPECT_EQ(pixel(10, 10), 0xFFFF0000u);
  EXPECT_EQ(pixel(11, 10), 0xFF000000u);
  EXPECT_EQ(pixel(20, 20), 0xFF00FF00u);
  EXPECT_EQ(pixel(20, 30), 0xFF0000FFu);
  // Lies on the second line of the strip, from 40, 30 to 40, 60.
  EXPECT_EQ(pixel(40, 45), 0xFF0000FFu);
  EXPECT_EQ(pixel(110, 10), 0xFFFFFF00u);
  // Inside the square around the yellow triangle but beyond its slanted edge: 90 + 90 is more than
  // 100.
  EXPECT_EQ(pixel(190, 90), 0xFF000000u);
  // This point and the next lie on the edge shared by the two triangles of the strip and of the
  // fan, so a gap between them would show.
  EXPECT_EQ(pixel(350, 50), 0xFF00FFFFu);
  EXPECT_EQ(pixel(550, 50), 0xFFFF00FFu);
  r.present();
  EXPECT_EQ(r.check_device(), 0);
}

}  // namespace
