// Planes drawn on the OpenGL device in an off-screen window, as a player sees
// them: an opaque pass under a transparent one, an animated texture's next
// frame, a textured plane lit by its scene's light and drawn by the scene, the second
// matrix of vertex blending, and a reflection stage projected from camera-space
// positions.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/res_archive.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture_effect_res.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t CLEAR = 0xFF000000u;
constexpr int W = 256, H = 192;
constexpr std::uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu, WHITE = 0xFFFFFFFFu;

// An uncompressed 32-bit TGA, rows top to bottom, pixels 0xAARRGGBB.
std::string tga(std::uint32_t w, std::uint32_t h, const std::vector<std::uint32_t>& pixels) {
  std::string b(18, '\0');
  b[2] = 2;
  b[12] = char(w), b[13] = char(w >> 8), b[14] = char(h), b[15] = char(h >> 8);
  b[16] = 32;
  b[17] = 0x28;
  for (std::uint32_t p : pixels) b.append(reinterpret_cast<const char*>(&p), 4);
  return b;
}

// Writes field values of one vertex at their byte offsets.
void put(Plane& p, std::int32_t i, std::uint32_t offset, const void* data, std::size_t n) {
  std::uint32_t size = 0;
  std::memcpy(p.get_vertices(&size) + std::size_t(i) * size + offset, data, n);
}

// A square in the plane x = `x` facing the camera (which looks along +x),
// corners at y, z = +-r around (cy, cz); uv (0, 0) at the corner of -y, +z.
void square(Plane& p, std::int32_t first, float x, float cy, float cz, float r, std::uint32_t colour,
            std::uint32_t colour_at, std::uint32_t uv_at, std::uint32_t normal_at) {
  const float corners[4][2] = {{-r, r}, {r, r}, {-r, -r}, {r, -r}};
  const float uvs[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int c = 0; c < 4; ++c) {
    const float pos[3] = {x, cy + corners[c][0], cz + corners[c][1]};
    put(p, first + c, 0, pos, sizeof pos);
    put(p, first + c, colour_at, &colour, 4);
    put(p, first + c, uv_at, uvs[c], 8);
    if (normal_at) {
      const float n[3] = {-1, 0, 0};
      put(p, first + c, normal_at, n, sizeof n);
    }
  }
}

class PlaneGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("planes", W, H)) << SDL_GetError();
    saved_level = config.texture_level;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    CameraState camera;
    camera.distance = 60;
    view.set_camera_state(camera);
    view.set_clear(true, true, CLEAR);
  }
  void TearDown() override {
    view.release();
    gl.close();
    config.texture_level = saved_level;
  }
  // The colour at the pixel a world point falls on.
  std::uint32_t seen(const Vector& point) {
    std::int32_t x = 0, y = 0;
    EXPECT_TRUE(view.project(point, x, y, nullptr));
    gfx::LockedRect rect;
    const gfx::Rect pixel{x, y, x + 1, y + 1};  // reads back just this pixel
    EXPECT_EQ(renderer.back_buffer->lock(&rect, &pixel, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t p = 0;
    std::memcpy(&p, rect.bits, 4);
    renderer.back_buffer->unlock();
    return p | 0xFF000000u;
  }
  // Draws the plane's passes between a cleared frame's brackets.
  void draw(Plane& p, std::initializer_list<int> passes) {
    view.render();  // no scene: transforms, viewport and clear
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    for (int pass : passes) p.render(view, pass);
    renderer.device->end_scene();
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  View3D view;
  std::uint8_t saved_level = 0;
};

void expect_near(std::uint32_t got, std::uint32_t want, int tolerance = 6) {
  for (int shift = 0; shift < 24; shift += 8)
    EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), tolerance)
        << std::hex << "got 0x" << got << ", want 0x" << want;
}

TEST_F(PlaneGlTest, TransparentPassBlendsOverTheOpaqueOne) {
  Plane p(5, false);
  p.create(8, 4, 2, 1);
  square(p, 0, 0, 0, 0, 10, RED, 12, 16, 0);
  square(p, 4, -1, -5, 0, 5, 0x800000FFu, 12, 16, 0);  // half-transparent blue, nearer
  for (int t = 0; t < 2; ++t) {
    p.set_triangle(t * 2, t, std::uint16_t(t * 4), std::uint16_t(t * 4 + 1), std::uint16_t(t * 4 + 2));
    p.set_triangle(t * 2 + 1, t, std::uint16_t(t * 4 + 2), std::uint16_t(t * 4 + 1), std::uint16_t(t * 4 + 3));
    Material& m = p.materials[std::size_t(t)];
    m.blend_mode = TextureMode{0};           // the vertex colour
    m.stage_mode = BlendMode{t == 0 ? 5 : 6};  // unlit; the second blends by alpha
    m.side_mode = 2;
    m.alpha_mode = std::uint32_t(t + 1);
  }
  p.sort_triangles_by_material(true);
  p.mark_changed(Plane::CHANGED_ALL);
  draw(p, {1});
  expect_near(seen({0, -5, 0}), RED);
  draw(p, {1, 2});
  expect_near(seen({0, -5, 0}), 0xFF7F0080u);
  expect_near(seen({0, 5, 5}), RED);
}

TEST_F(PlaneGlTest, AnimatedTextureShowsItsNextFrame) {
  root.write("TEXTURE/Frame1.TGA", tga(2, 2, {RED, RED, RED, RED}));
  root.write("TEXTURE/Frame2.TGA", tga(2, 2, {GREEN, GREEN, GREEN, GREEN}));
  datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
  const std::string text =
      "n: 1 levels: 1 name: frames\r\nmat: 1 stages: 1 tint: 255 value: 1\r\n"
      "aa: texture ab: diffuse ao: arg1 ca: texture cb: diffuse co: arg1 r: current\r\n"
      "fi: 100 fc: 2 tex: Frame su: 0 au: true sv: 0 av: true bump: false m: 0 m: 0 m: 0 m: 0 ls: 0 lo: 0\r\n"
      "env: false proj: false ou: 0 ov: 0 su: 1 sv: 1\r\n";
  writer.add("FRAMES", {text.begin(), text.end()});
  const auto archive = writer.build();
  ASSERT_TRUE(texture_effect_res.load_memory(archive.data(), archive.size()));

  Plane p(5, true);
  p.create(4, 2, 1, 1);
  square(p, 0, 0, 0, 0, 10, WHITE, 12, 16, 0);
  p.set_triangle(0, 0, 0, 1, 2);
  p.set_triangle(1, 0, 2, 1, 3);
  Material& m = p.materials[0];
  m.blend_mode = TextureMode{Renderer::TEXTURE_EFFECT | 1};
  m.stage_mode = BlendMode{5};
  m.side_mode = 2;
  Texture* frame1 = texture_manager.load("Frame1", TextureManager::LOAD_2D);
  m.set_texture(0, frame1);
  texture_manager.release(frame1);
  m.frame_times[0] = 1000;
  app.game_time_ms = 1050;
  draw(p, {1});
  expect_near(seen({0, 0, 0}), RED);
  app.game_time_ms = 1600;  // the next frame is loaded during this draw...
  draw(p, {1});
  app.game_time_ms = 1650;  // ...and shown from the next one on
  draw(p, {1});
  expect_near(seen({0, 0, 0}), GREEN);
  p.release();
  texture_effect_res.release();
  app.game_time_ms = 0;
}

TEST_F(PlaneGlTest, SceneDrawsATexturedLitPlane) {
  root.write("TEXTURE/Quads.TGA", tga(2, 2, {RED, GREEN, BLUE, WHITE}));
  install_model_scene_hooks();
  Scene scene;
  scene.reset();
  Light* light = scene.add_light();
  light->set_type(Light::AMBIENT);
  light->colour.set_rgb(255, 255, 255);
  auto* p = new Plane(1, false);
  p->create(4, 2, 1, 1);
  square(*p, 0, 0, 0, 0, 12, WHITE, 24, 28, 12);
  p->set_triangle(0, 0, 0, 1, 2);
  p->set_triangle(1, 0, 2, 1, 3);
  Material& m = p->materials[0];
  m.blend_mode = TextureMode{1};  // texture times the lit colour
  m.stage_mode = BlendMode{0};    // lit, depth-tested, opaque
  m.ambient = 0xFFFFFFFFu;        // the scene's white ambient light shows the texture as it is
  m.side_mode = 2;
  Texture* quads = texture_manager.load("Quads", TextureManager::LOAD_2D);
  m.set_texture(0, quads);
  texture_manager.release(quads);
  p->mark_changed(Plane::CHANGED_ALL);
  Sector* sector = scene.add_sector();
  BoundingBox box;
  box.set_point({-2, -20, -20});
  box.add_point({2, 20, 20});
  sector->init(box, 0);
  sector->set_plane(p);
  view.set_scene(&scene);
  const std::uint32_t calls = renderer.this_frame.draw_calls;
  view.render();
  EXPECT_EQ(renderer.this_frame.draw_calls, calls + 1);
  EXPECT_EQ(scene.visible_count, 1);
  // Each quarter of the square shows the texel of its corner.
  expect_near(seen({0, -6, 6}), RED, 12);
  expect_near(seen({0, 6, 6}), GREEN, 12);
  expect_near(seen({0, -6, -6}), BLUE, 12);
  expect_near(seen({0, 6, -6}), WHITE, 12);
  view.set_scene(nullptr);
  scene.release();
  clear_ambient_lights();
  set_scene_model_hooks(nullptr);
}

TEST_F(PlaneGlTest, VertexBlendingMovesWeightlessVerticesByTheSecondBone) {
  ASSERT_GE(renderer.caps.max_vertex_blend_matrices, 2u);
  Plane p(9, false);
  p.create(4, 2, 1, 2);
  square(p, 0, 0, 0, 0, 3, RED, 28, 32, 16);
  const float weight = 0.0f;  // all on bone 1
  for (int i = 0; i < 4; ++i) put(p, i, 12, &weight, 4);
  p.set_triangle(0, 0, 0, 1, 2);
  p.set_triangle(1, 0, 2, 1, 3);
  p.materials[0].blend_mode = TextureMode{0};
  p.materials[0].stage_mode = BlendMode{5};
  p.materials[0].side_mode = 2;
  p.get_bone(1)->local.m[13] = 10.0f;  // bone 1 moves 10 along y
  p.get_bone(1)->invalidate();
  p.mark_changed(Plane::CHANGED_ALL);
  draw(p, {1});
  expect_near(seen({0, 10, 0}), RED);
  EXPECT_EQ(seen({0, 0, 0}), CLEAR);
  EXPECT_EQ(renderer.device->render_state(gfx::RenderState::VertexBlend), 0u);
}

TEST_F(PlaneGlTest, ReflectionStageProjectsFromCameraSpace) {
  root.write("TEXTURE/Mirror.TGA", tga(2, 2, {RED, GREEN, BLUE, WHITE}));
  const std::uint8_t saved_quality = config.reflection_quality;
  config.reflection_quality = 2;
  Plane p(5, false);
  p.create(4, 2, 1, 1);
  square(p, 0, 0, 0, 0, 10, WHITE, 12, 16, 0);
  p.set_triangle(0, 0, 0, 1, 2);
  p.set_triangle(1, 0, 2, 1, 3);
  Material& m = p.materials[0];
  m.blend_mode = TextureMode{1};
  m.stage_mode = BlendMode{5};
  m.side_mode = 2;
  m.reflection_amount = 1.0f;
  Texture* mirror = texture_manager.load("Mirror", TextureManager::LOAD_2D);
  m.set_texture(0, mirror);
  texture_manager.release(mirror);
  // (x, y, z) of camera space becomes (0.75 z, 0.25 z, z): after the divide
  // by z every pixel samples the texel at (0.75, 0.25), green.
  Matrix projector{};
  projector.m[8] = 0.75f, projector.m[9] = 0.25f, projector.m[10] = 1.0f, projector.m[15] = 1.0f;
  p.reflection_matrices[0] = projector;
  p.reflection_stages[0] = 0;
  p.mark_changed(Plane::CHANGED_ALL);
  draw(p, {1});
  expect_near(seen({0, -6, 6}), GREEN, 12);
  expect_near(seen({0, 6, -6}), GREEN, 12);
  config.reflection_quality = saved_quality;
}

}  // namespace
