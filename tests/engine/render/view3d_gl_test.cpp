// A View3D on the OpenGL device in an off-screen window: a cube in front of
// a perspective camera reads back with its silhouette where the view's own
// projection puts it, the right way up, and its near face in front; lit by
// scene lights, each face has the shade Direct3D's lighting gives it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/view3d.h"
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
    window = open_gl_test_window("view", 512, 384);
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
  // The whole back buffer, rows from the top, as 0xFFRRGGBB.
  std::vector<std::uint32_t> read_back() {
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::vector<std::uint32_t> out(512 * 384);
    for (int y = 0; y < 384; ++y)
      std::memcpy(&out[static_cast<std::size_t>(y) * 512],
                  static_cast<std::uint8_t*>(rect.bits) + y * rect.pitch, 512 * 4);
    renderer.back_buffer->unlock();
    for (std::uint32_t& p : out) p |= 0xFF000000u;
    return out;
  }
  std::uint32_t pixel(int x, int y) { return surface_pixel(*renderer.back_buffer, x, y) | 0xFF000000u; }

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

// --- the lit cube ---

constexpr float HALF = 10;  // the cube spans -10..10 on every axis

float axis(const Vector& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Face k lies on axis k / 2, on its negative side for even k.
Vector face_normal(int k) {
  float n[3] = {0, 0, 0};
  n[k / 2] = k % 2 ? 1.0f : -1.0f;
  return {n[0], n[1], n[2]};
}

// Two triangles per face, counter-clockwise seen from outside (the world is
// right-handed), each face's vertices with that face's colour.
std::vector<MeshVertex> cube(const std::uint32_t (&colours)[6]) {
  std::vector<MeshVertex> out;
  for (int k = 0; k < 6; ++k) {
    const int a = k / 2, b = (a + 1) % 3, c = (a + 2) % 3;
    const Vector n = face_normal(k);
    auto corner = [&](float u, float v) {
      float p[3];
      p[a] = axis(n, a) * HALF;
      p[b] = u * HALF;
      p[c] = v * HALF;
      return MeshVertex{p[0], p[1], p[2], n.x, n.y, n.z, colours[k], 0, 0};
    };
    const MeshVertex q0 = corner(-1, -1), q1 = corner(1, -1), q2 = corner(1, 1), q3 = corner(-1, 1);
    if (k % 2)
      out.insert(out.end(), {q0, q1, q2, q0, q2, q3});
    else
      out.insert(out.end(), {q0, q2, q1, q0, q3, q2});
  }
  return out;
}

// The face a pick ray meets first, or -1 when it misses the cube.
int face_hit(const Segment& ray) {
  float enter = -1e30f, leave = 1e30f;
  int face = -1;
  for (int a = 0; a < 3; ++a) {
    const float p = axis(ray.p0, a), d = axis(ray.p1, a) - p;
    if (std::fabs(d) < 1e-9f) {
      if (std::fabs(p) > HALF) return -1;
      continue;
    }
    const float t0 = (-HALF - p) / d, t1 = (HALF - p) / d;
    if (std::min(t0, t1) > enter) {
      enter = std::min(t0, t1);
      face = a * 2 + (d > 0 ? 0 : 1);
    }
    leave = std::min(leave, std::max(t0, t1));
  }
  return enter <= leave && leave >= 0 ? face : -1;
}

struct Rgb {
  float r, g, b;
};
Rgb channels(std::uint32_t argb) {
  return {((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f};
}

// Direct3D's vertex lighting without specular for one directional light:
// emissive + material ambient x global ambient + max(0, N.L) x diffuse x
// light diffuse, clamped; L points towards the light.
Rgb d3d_lit(const Vector& n, const gfx::Light& sun, std::uint32_t global_ambient, const gfx::Material& m,
            Rgb diffuse) {
  const float len = std::sqrt(sun.direction.x * sun.direction.x + sun.direction.y * sun.direction.y +
                              sun.direction.z * sun.direction.z);
  const float nl =
      std::max(0.0f, -(n.x * sun.direction.x + n.y * sun.direction.y + n.z * sun.direction.z) / len);
  const Rgb g = channels(global_ambient);
  auto one = [&](float e, float ma, float ga, float d, float ld) {
    return std::clamp(e + ma * ga + nl * d * ld, 0.0f, 1.0f);
  };
  return {one(m.emissive.r, m.ambient.r, g.r, diffuse.r, sun.diffuse.r),
          one(m.emissive.g, m.ambient.g, g.g, diffuse.g, sun.diffuse.g),
          one(m.emissive.b, m.ambient.b, g.b, diffuse.b, sun.diffuse.b)};
}

constexpr float NEIGHBOURS[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};

bool near_colour(std::uint32_t got, Rgb want) {
  const Rgb g = channels(got);
  constexpr float TOLERANCE = 3.0f / 255;
  return std::fabs(g.r - want.r) <= TOLERANCE && std::fabs(g.g - want.g) <= TOLERANCE &&
         std::fabs(g.b - want.b) <= TOLERANCE;
}

TEST_F(View3DGlTest, LitCubeMatchesDirect3DLighting) {
  ASSERT_TRUE(renderer.create_adapter());
  ASSERT_TRUE(renderer.create_device()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
  pin_gl_driver_libraries();

  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 511, 383);
  CameraState camera;  // above and to one side: three faces in sight
  camera.heading = 0.6f;
  camera.pitch = 0.45f;
  camera.distance = 60;
  view.set_camera_state(camera);
  view.set_clear(true, true, CLEAR);

  // The scene's own lights through the device: an ambient pair summed into
  // the global ambient colour and a sun.
  Light sky, ground, sun;
  sky.set_type(Light::AMBIENT);
  sky.colour.set_rgb(30, 40, 50);
  ground.set_type(Light::AMBIENT);
  ground.colour.set_rgb(20, 10, 30);
  sun.set_type(Light::DIRECTIONAL);
  sun.heading = -0.8f;  // lights the near and top faces at different angles, not the side one
  sun.pitch = 0.85f;
  sun.colour.set_rgb(240, 220, 180);
  sun.intensity = 0.9f;
  sun.invalidate();
  const std::uint32_t global_ambient = 0xFF323250u;

  gfx::Material material;
  material.diffuse = {0.9f, 0.7f, 0.5f, 1};
  material.ambient = {0.6f, 0.8f, 1.0f, 1};
  material.emissive = {0.02f, 0.04f, 0.06f, 0};
  const std::uint32_t colours[6] = {0xFFFF8040u, 0xFF40FF80u, 0xFF8040FFu,
                                    0xFFC0C0C0u, 0xFF20A0E0u, 0xFFE0A020u};
  const std::vector<MeshVertex> v = cube(colours);

  // Diffuse from the material with the depth test deciding what is seen;
  // diffuse from the vertices with only the renderer's culling of faces that
  // turn clockwise on screen.
  for (bool colour_vertex : {false, true}) {
    SCOPED_TRACE(colour_vertex ? "vertex colours, culled" : "material, depth-tested");
    view.render();  // no scene: transforms, viewport and clear only
    gfx::Device& device = *renderer.device;
    device.set_render_state(gfx::RenderState::ZEnable, !colour_vertex);
    device.set_render_state(gfx::RenderState::ZWriteEnable, !colour_vertex);
    device.set_render_state(gfx::RenderState::CullMode, colour_vertex ? gfx::CULL_CLOCKWISE : gfx::CULL_NONE);
    device.set_render_state(gfx::RenderState::Lighting, 1);
    device.set_render_state(gfx::RenderState::ColorVertex, colour_vertex);
    device.set_texture(0, nullptr);
    device.set_texture_stage_state(0, gfx::TextureStageState::ColorOp, gfx::TOP_SELECT_ARG1);
    device.set_texture_stage_state(0, gfx::TextureStageState::ColorArg1, gfx::TA_DIFFUSE);
    device.set_texture_stage_state(0, gfx::TextureStageState::AlphaOp, gfx::TOP_SELECT_ARG1);
    device.set_texture_stage_state(0, gfx::TextureStageState::AlphaArg1, gfx::TA_DIFFUSE);
    device.set_texture_stage_state(1, gfx::TextureStageState::ColorOp, gfx::TOP_DISABLE);
    device.set_material(material);
    device.set_transform(gfx::TransformKind::World, gfx::Matrix{});
    sky.turn_on();
    ground.turn_on();
    sun.turn_on();
    ASSERT_EQ(ambient_light_count(), 2);
    ASSERT_NE(sun.device_index(), -1);
    ASSERT_EQ(device.begin_scene(), gfx::Result::Ok);
    renderer.submit_dynamic_vertices(1, v.data(), static_cast<std::uint32_t>(v.size()));
    device.set_fvf(VERTEX_FORMATS[1].fvf);
    renderer.draw_primitive(4, 0, static_cast<std::uint32_t>(v.size() / 3));
    device.end_scene();
    sun.turn_off();
    ground.turn_off();
    sky.turn_off();
    const std::vector<std::uint32_t> image = read_back();

    // Every eighth pixel away from an edge: the face the view's pick ray
    // meets, or the clear colour where it meets none.
    std::map<int, int> seen;
    int wrong = 0;
    for (int y = 4; y < 384; y += 8) {
      for (int x = 4; x < 512; x += 8) {
        Segment ray;
        const int face = face_hit(view.pick_ray(x + 0.5f, y + 0.5f, ray));
        bool edge = false;
        for (const auto& o : NEIGHBOURS)
          edge = edge || face_hit(view.pick_ray(x + 0.5f + o[0], y + 0.5f + o[1], ray)) != face;
        if (edge) continue;
        const std::uint32_t got = image[static_cast<std::size_t>(y) * 512 + x];
        bool ok = false;
        if (face < 0) {
          ok = got == CLEAR;
        } else {
          const gfx::ColorValue& d = material.diffuse;
          const Rgb diffuse = colour_vertex ? channels(colours[face]) : Rgb{d.r, d.g, d.b};
          ok = near_colour(got,
                           d3d_lit(face_normal(face), sun.device_light, global_ambient, material, diffuse));
        }
        ++seen[face];
        if (!ok && ++wrong <= 5)
          ADD_FAILURE() << "face " << face << " at " << x << ", " << y << ": " << std::hex << got;
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(seen[-1], 500);
    int faces_in_sight = 0;
    for (int k = 0; k < 6; ++k) faces_in_sight += seen[k] >= 20;
    EXPECT_EQ(faces_in_sight, 3);
  }
  clear_ambient_lights();
}

}  // namespace
