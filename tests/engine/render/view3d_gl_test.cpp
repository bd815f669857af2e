// A View3D on the OpenGL device in an off-screen window: a cube in front of
// a perspective camera reads back with its silhouette where the view's own
// projection puts it, the right way up, and its near face in front.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/view3d.h"
#include "platform/gfx/gl/gl_adapter.h"
#include "platform/window/choice_box.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

std::unique_ptr<gfx::Adapter> gl_adapter() { return std::make_unique<gfx::GlAdapter>(); }
int no_box(const platform::ChoiceBoxRequest&) { return platform::CHOICE_BOX_FAILED; }

struct MeshVertex {  // vertex type 1
  float x, y, z, nx, ny, nz;
  std::uint32_t colour;
  float u, v;
};
static_assert(sizeof(MeshVertex) == 36);

constexpr std::uint32_t CLEAR = 0xFF202020u;
constexpr std::uint32_t UPPER_LEFT = 0xFFFF0000u, UPPER_RIGHT = 0xFF00FF00u;
constexpr std::uint32_t LOWER_LEFT = 0xFF0000FFu, LOWER_RIGHT = 0xFFFFFF00u;
constexpr std::uint32_t FAR_FACE = 0xFFFFFFFFu;

// A quad in the plane x = at, spanning y0..y1 and z0..z1, as two triangles.
void quad(std::vector<MeshVertex>& out, float at, float y0, float y1, float z0, float z1, std::uint32_t c) {
  const MeshVertex a{at, y0, z0, -1, 0, 0, c, 0, 0}, b{at, y1, z0, -1, 0, 0, c, 0, 0};
  const MeshVertex d{at, y1, z1, -1, 0, 0, c, 0, 0}, e{at, y0, z1, -1, 0, 0, c, 0, 0};
  out.insert(out.end(), {a, b, d, a, d, e});
}

class View3DGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("view", 0, 0, 512, 384, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    platform::set_choice_box_hook(&no_box);
    renderer.set_adapter_factory(&gl_adapter);
    renderer.window = window;
  }
  void TearDown() override {
    view.release();
    renderer.release();
    renderer.set_adapter_factory(nullptr);
    renderer.window = nullptr;
    platform::set_choice_box_hook(nullptr);
    if (window) SDL_DestroyWindow(window);
  }
  std::uint32_t pixel(int x, int y) {
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t p = 0;
    std::memcpy(&p, static_cast<std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
    renderer.back_buffer->unlock();
    return p | 0xFF000000u;
  }

  TempRoot root;
  BoxRecorder boxes;
  SDL_Window* window = nullptr;
  View3D view;
};

TEST_F(View3DGlTest, CubeSeenInPerspective) {
  ASSERT_TRUE(renderer.create_adapter());
  ASSERT_TRUE(renderer.create_device()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
  pin_gl_driver_libraries();

  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 511, 383);
  CameraState camera;  // 60 units behind the cube's centre on -x, looking along +x
  camera.distance = 60;
  view.set_camera_state(camera);
  view.set_clear(true, true, CLEAR);
  view.render();  // no scene: transforms, viewport and clear only

  gfx::Device& device = *renderer.device;
  device.set_render_state(gfx::RenderState::ZEnable, 1);
  device.set_render_state(gfx::RenderState::ZWriteEnable, 1);
  device.set_render_state(gfx::RenderState::CullMode, gfx::CULL_NONE);
  device.set_render_state(gfx::RenderState::Lighting, 0);
  device.set_transform(gfx::TransformKind::World, gfx::Matrix{});
  // The near face (x = -10) in four coloured quarters; the far face is drawn
  // after it and must stay hidden behind it.
  std::vector<MeshVertex> v;
  quad(v, -10, 0, 10, 0, 10, UPPER_LEFT);  // +y is screen left, +z screen up
  quad(v, -10, -10, 0, 0, 10, UPPER_RIGHT);
  quad(v, -10, 0, 10, -10, 0, LOWER_LEFT);
  quad(v, -10, -10, 0, -10, 0, LOWER_RIGHT);
  quad(v, 10, -10, 10, -10, 10, FAR_FACE);
  ASSERT_EQ(device.begin_scene(), gfx::Result::Ok);
  renderer.submit_dynamic_vertices(1, v.data(), static_cast<std::uint32_t>(v.size()));
  device.set_fvf(VERTEX_FORMATS[1].fvf);
  renderer.draw_primitive(4, 0, static_cast<std::uint32_t>(v.size() / 3));
  device.end_scene();

  EXPECT_EQ(pixel(216, 152), UPPER_LEFT);
  EXPECT_EQ(pixel(296, 152), UPPER_RIGHT);
  EXPECT_EQ(pixel(216, 232), LOWER_LEFT);
  EXPECT_EQ(pixel(296, 232), LOWER_RIGHT);
  EXPECT_EQ(pixel(256, 60), CLEAR);
  EXPECT_EQ(pixel(120, 192), CLEAR);
  EXPECT_EQ(pixel(256, 330), CLEAR);

  // The silhouette's corner lies where the view projects it.
  std::int32_t cx = 0, cy = 0;
  ASSERT_TRUE(view.project(Vector{-10, -10, 10}, cx, cy, nullptr));
  EXPECT_NEAR(cx, 256 + 93, 1);
  EXPECT_NEAR(cy, 192 - 93, 1);
  EXPECT_EQ(pixel(cx - 3, cy + 3), UPPER_RIGHT);
  EXPECT_EQ(pixel(cx + 3, cy - 3), CLEAR);
  EXPECT_EQ(pixel(cx + 3, cy + 3), CLEAR);
  EXPECT_EQ(pixel(cx - 3, cy - 3), CLEAR);
}

}  // namespace
