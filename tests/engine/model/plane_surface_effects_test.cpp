// Surface effects of planes: dot3 tangent frames, emboss offsets toward the
// scene's main light, and the reflection texture refused from below.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "tests/engine/render/global_fake_device.h"

namespace {

template <typename T>
void put(Plane& p, std::int32_t i, std::uint32_t offset, const T& value) {
  std::uint32_t size = 0;
  std::memcpy(p.get_vertices(&size) + std::size_t(i) * size + offset, &value, sizeof value);
}

template <typename T>
T get(Plane& p, std::int32_t i, std::uint32_t offset) {
  std::uint32_t size = 0;
  T value;
  std::memcpy(&value, p.get_vertices(&size) + std::size_t(i) * size + offset, sizeof value);
  return value;
}

struct Uv {
  float u, v;
};

// A 10 x 10 square in the xy plane at height z, u along x and v along y,
// normals up; the texture coordinates sit at `uv_at`.
void square(Plane& p, float z, std::uint32_t uv_at) {
  p.create(4, 2, 1, 1);
  const Vector corners[4] = {{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}};
  const Uv uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    put(p, i, 0, corners[i]);
    put(p, i, 12, Vector{0, 0, 1});
    put(p, i, uv_at, uvs[i]);
  }
  p.set_triangle(0, 0, 0, 1, 2);
  p.set_triangle(1, 0, 0, 2, 3);
}

void expect_vector(const Vector& got, const Vector& want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(PlaneSurfaceEffectsTest, TangentFramesOfAnXyQuadFollowItsTextureAxes) {
  Plane p(6, false);
  square(p, 0, 24 + 4);
  p.compute_tangent_frames();
  for (int i = 0; i < 4; ++i) {
    expect_vector(get<Vector>(p, i, 36), {1, 0, 0});
    expect_vector(get<Vector>(p, i, 48), {0, 1, 0});
    expect_vector(get<Vector>(p, i, 60), {0, 0, 1});  // turned to the vertex normal
  }
  Plane type1(1, false);
  type1.set_dot3_mode(true);
  EXPECT_EQ(type1.get_dot3_mode(), 0u);
}

TEST(PlaneSurfaceEffectsTest, EmbossOffsetsShiftTowardTheMainLight) {
  Scene scene;
  scene.reset();
  Plane p(2, false);
  square(p, 0, 28);
  p.set_texture_mode(Plane::TEXTURE_MODE_EMBOSS);
  ASSERT_EQ(p.tangents.size(), 4u);
  // The emboss tangent runs against v here, its binormal (normal x tangent) along u.
  expect_vector(p.tangents[0], {0, -1, 0});
  expect_vector(p.binormals[0], {1, 0, 0});

  // No main light: nothing changes.
  put(p, 0, 36, Uv{7, 7});
  p.update_emboss_offsets(scene);
  EXPECT_EQ(get<Uv>(p, 0, 36).u, 7.0f);

  // A point light straight above the first corner leaves its sets equal.
  Light* ambient = scene.add_light();
  ambient->set_type(Light::AMBIENT);
  Light* light = scene.add_light();
  light->set_type(Light::POINT);
  light->transform()->local = IDENTITY_MATRIX;
  light->transform()->local(3, 2) = 100.0f;
  light->transform()->invalidate();
  ASSERT_EQ(scene.main_light(), light);
  p.update_emboss_offsets(scene);
  EXPECT_FLOAT_EQ(get<Uv>(p, 0, 36).u, 0.0f);
  EXPECT_FLOAT_EQ(get<Uv>(p, 0, 36).v, 0.0f);
  // The corner at (10, 0) sees the light toward -x, against its binormal:
  // the offset (0, -1) moves its second v by one texel (the texture size, 1).
  EXPECT_FLOAT_EQ(get<Uv>(p, 1, 36).u, 1.0f);
  EXPECT_FLOAT_EQ(get<Uv>(p, 1, 36).v, 1.0f);
  EXPECT_TRUE(p.change_flags & Plane::CHANGED_VERTICES);
}

TEST(PlaneSurfaceEffectsTest, CameraBelowTheWaterGetsNoReflection) {
  GlobalFakeDevice fake;
  texture_manager.init();
  Scene scene;
  scene.reset();
  View3D view;
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 99, 99);
  view.set_scene(&scene);
  CameraState below;
  below.focus = {5, 5, -20};
  below.pitch = -0.5f;  // looking up at the surface
  view.set_camera_state(below);
  Plane water(1, false);
  square(water, 0, 28);
  water.materials[0].reflection_amount = 1.0f;
  Texture* target = texture_manager.new_render_target();
  ASSERT_TRUE(target->create_render_target(64, 64, 1));
  Matrix kept = IDENTITY_MATRIX;
  kept(0, 0) = 3.0f;
  Matrix out = kept;
  fake.log->clear();
  EXPECT_EQ(water.render_reflection_texture(0, view, *target, out), 0);
  EXPECT_EQ(out(0, 0), 3.0f);
  EXPECT_TRUE(fake.calls("begin_scene").empty());
  EXPECT_TRUE(fake.calls("set_render_target").empty());

  // From above the same surface renders into the target.
  CameraState above = below;
  above.focus.z = 20;
  above.pitch = 0.5f;
  view.set_camera_state(above);
  EXPECT_EQ(water.render_reflection_texture(0, view, *target, out), 1);
  EXPECT_EQ(fake.calls("set_render_target").size(), 2u);
  EXPECT_NEAR(out(2, 0), 0.5f, 1e-6f);
  Texture::release(target);
  texture_manager.release_all();
}

TEST(PlaneSurfaceEffectsTest, StencilMirrorNeedsAMirrorMaterial) {
  GlobalFakeDevice fake;
  Scene scene;
  scene.reset();
  View3D view;
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 99, 99);
  view.set_scene(&scene);
  CameraState above;
  above.focus = {5, 5, 20};
  above.pitch = 0.5f;
  view.set_camera_state(above);
  Plane p(1, false);
  square(p, 0, 28);
  fake.log->clear();
  p.update_reflection(view);
  EXPECT_TRUE(fake.log->empty());

  // With one: the footprint marks the stencil, the mirrored scene draws
  // inside it, and the device is left with stencil off and colour writes on.
  p.materials[0].stage_mode = BlendMode{14};
  p.update_reflection(view);
  EXPECT_FALSE(fake.calls("begin_scene").empty());
  EXPECT_EQ(fake.device->render_state(platform::gfx::RenderState::StencilEnable), 0u);
  EXPECT_EQ(fake.device->render_state(platform::gfx::RenderState::ColorWriteEnable), 0xFu);
  EXPECT_EQ(fake.device->render_state(platform::gfx::RenderState::StencilFunc), std::uint32_t(platform::gfx::CMP_EQUAL));
}

}  // namespace
