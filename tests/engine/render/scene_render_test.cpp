// Scene drawing on the recording fake: sector order in both passes, the
// stencil shadow pass and what a device without stencil bits is spared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"
#include "tests/engine/render/global_fake_device.h"

namespace {

BoundingBox box_at(float x, float y, float half) {
  BoundingBox b;
  b.min = Vector{x - half, y - half, -half};
  b.max = Vector{x + half, y + half, half};
  return b;
}

// Plane draws go into the device's log as "plane NAME pass P"; one actor
// casts a shadow whose volume holds the eye when asked to.
class LoggingModels : public SceneModelHooks {
 public:
  explicit LoggingModels(std::vector<std::string>& log) : log_(log) {}
  void render_plane(Plane& plane, View3D&, int pass) override {
    log_.push_back("plane " + names[&plane] + " pass " + std::to_string(pass));
  }
  bool actor_may_cast_shadow(Actor& actor) override { return &actor == caster; }
  Sphere actor_bounding_sphere(Actor&, bool) override { return Sphere{caster_at, 5.0f}; }
  Matrix actor_world_matrix(Actor&) override {
    Matrix m = IDENTITY_MATRIX;
    m(3, 0) = caster_at.x;
    return m;
  }
  void pose_actor(Actor&, Plane** plane, Transform** placement) override {
    *plane = &posed;
    *placement = nullptr;
  }
  bool build_shadow_volume(Plane&, View3D&, Light&, ShadowVolume& out, Matrix&) override {
    out.vertices = volume_vertices;
    out.vertex_count = 3;
    out.indices = volume_indices;
    out.triangle_count = 1;
    out.eye_inside = eye_inside;
    return true;
  }

  std::map<const Plane*, std::string> names;
  Actor* caster = nullptr;
  Vector caster_at;
  bool eye_inside = false;
  Plane posed;
  unsigned char volume_vertices[3 * 64] = {};
  std::uint16_t volume_indices[3] = {0, 1, 2};

 private:
  std::vector<std::string>& log_;
};

// The default camera sits 100 units behind the origin on -x looking along +x.
class SceneRenderTest : public ::testing::Test {
 protected:
  SceneRenderTest() : models(*fake.log) {
    set_scene_model_hooks(&models);
    renderer.create_dynamic_buffers();
    renderer.prime_state_cache();
    view.init();
    view.set_viewport(nullptr, nullptr, 10, 20, 649, 499);
    CameraState state;
    state.distance = 100;
    view.set_camera_state(state);
    scene.reset();
  }
  ~SceneRenderTest() override {
    scene.release();
    renderer.release_dynamic_buffers();
    renderer.stencil_bits = 0;
    config.shadow_level = 0;
    set_scene_model_hooks(nullptr);
  }
  Sector* add_sector(const char* name, float x, std::int16_t group) {
    Sector* s = scene.add_sector();
    s->init(box_at(x, 0, 10), group);
    auto* plane = new Plane;  // the sector owns it
    plane->vertex_count = plane->element_count = 1;
    s->set_plane(plane);
    models.names[plane] = name;
    return s;
  }
  std::vector<std::string> plane_draws() const { return fake.calls("plane "); }
  std::vector<std::string> stencil_calls() const {
    std::vector<std::string> out;
    for (const std::string& line : *fake.log)
      if (line.find("Stencil") != std::string::npos) out.push_back(line);
    return out;
  }
  // Index of the first log line equal to `line`, or -1.
  int find(const std::string& line) const {
    auto it = std::find(fake.log->begin(), fake.log->end(), line);
    return it == fake.log->end() ? -1 : static_cast<int>(it - fake.log->begin());
  }
  void add_shadow_caster(Sector* sector, float x) {
    sector->add_actor(&caster);
    models.caster = &caster;
    models.caster_at = Vector{x, 0, 0};
    Light* light = scene.add_light();
    light->set_type(Light::DIRECTIONAL);
    light->set_casts_shadows(true);
    scene.set_shadows_enabled(true);
    config.shadow_level = 3;
  }

  GlobalFakeDevice fake;
  LoggingModels models;
  Actor caster;
  View3D view;
  Scene scene;
};

TEST_F(SceneRenderTest, HigherGroupFirstThenFarBeforeNearInBothPasses) {
  add_sector("near1", 50, 1);
  add_sector("far2", 900, 2);
  add_sector("far1", 700, 1);
  add_sector("near2", 300, 2);
  scene.render(&view);
  const std::vector<std::string> expected = {"plane far2 pass 1",  "plane near2 pass 1", "plane far1 pass 1",
                                             "plane near1 pass 1", "plane far2 pass 2",  "plane near2 pass 2",
                                             "plane far1 pass 2",  "plane near1 pass 2"};
  EXPECT_EQ(plane_draws(), expected);
}

TEST_F(SceneRenderTest, SectorBeyondTheFarDistanceIsNotDrawn) {
  add_sector("inside", 500, 0);
  add_sector("beyond", 9000, 0);  // in the frustum's sides, past the far plane
  scene.render(&view);
  const std::vector<std::string> expected = {"plane inside pass 1", "plane inside pass 2"};
  EXPECT_EQ(plane_draws(), expected);
}

TEST_F(SceneRenderTest, FourStencilBitsShadeWithReferenceEightAtTheViewportCorners) {
  renderer.stencil_bits = 4;
  add_shadow_caster(add_sector("ground", 200, 0), 200);
  scene.render(&view);

  // Receivers are marked during pass 1, the shadows come before pass 2.
  int prepared = find("set_render_state StencilPass 3");      // REPLACE
  int volume_front = find("set_render_state StencilPass 4");  // INCRSAT
  int volume_back = find("set_render_state StencilPass 5");   // DECRSAT
  int reference = find("set_render_state StencilRef 8");
  int greater = find("set_render_state ZFunc 5");
  ASSERT_GE(prepared, 0);
  ASSERT_GE(volume_front, 0);
  ASSERT_GT(volume_back, volume_front);
  ASSERT_GT(reference, volume_back);
  ASSERT_GT(greater, reference);
  EXPECT_LT(prepared, find("plane ground pass 1"));
  EXPECT_LT(greater, find("plane ground pass 2"));
  EXPECT_EQ(fake.calls("draw_indexed_primitive").size(), 2u);  // front faces, then back faces

  // The quad: two triangles from the viewport's corners, at depth 1.
  auto quad_draws = fake.calls("draw_primitive TriangleList");
  ASSERT_EQ(quad_draws.size(), 1u);
  struct ScreenVertex {
    float x, y, z, rhw;
    std::uint32_t colour;
    float u, v;
  } quad[6];
  std::uint32_t start = renderer.first_vertex;
  auto* bytes = static_cast<const unsigned char*>(
      renderer.vertex_buffers[0]->lock(start * sizeof(ScreenVertex), 6 * sizeof(ScreenVertex), 0));
  ASSERT_NE(bytes, nullptr);
  std::memcpy(quad, bytes, sizeof quad);
  renderer.vertex_buffers[0]->unlock();
  const float corners[6][2] = {{10, 20}, {650, 500}, {650, 20}, {10, 20}, {10, 500}, {650, 500}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(quad[i].x, corners[i][0]) << i;
    EXPECT_EQ(quad[i].y, corners[i][1]) << i;
    EXPECT_EQ(quad[i].z, 1.0f);
    EXPECT_EQ(quad[i].colour, 0x80000000u);
  }
  EXPECT_GE(find("set_render_state StencilEnable 0"), greater);
}

TEST_F(SceneRenderTest, EyeInsideAVolumeLowersTheReference) {
  renderer.stencil_bits = 8;
  add_shadow_caster(add_sector("ground", 200, 0), 200);
  models.eye_inside = true;
  scene.render(&view);
  EXPECT_GE(find("set_render_state StencilRef 127"), 0);  // 128 - 1
}

TEST_F(SceneRenderTest, OneStencilBitTouchesNoStencilState) {
  renderer.stencil_bits = 1;
  add_shadow_caster(add_sector("ground", 200, 0), 200);
  scene.render(&view);
  EXPECT_TRUE(stencil_calls().empty());
  EXPECT_TRUE(fake.calls("draw_indexed_primitive").empty());
  EXPECT_EQ(plane_draws().size(), 2u);
}

TEST_F(SceneRenderTest, SectorlessActorsAndOwnPlaneDrawWithoutSectors) {
  Plane own;
  own.vertex_count = own.element_count = 1;
  models.names[&own] = "own";
  scene.set_own_plane(&own);
  scene.render(&view);
  const std::vector<std::string> expected = {"plane own pass 1", "plane own pass 2"};
  EXPECT_EQ(plane_draws(), expected);
  scene.own_plane = nullptr;
}

}  // namespace
