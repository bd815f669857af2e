// Scene drawing on the recording fake: sector order in both passes, the
// stencil shadow pass and what a device without stencil bits is spared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/model/render_order.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/sector.h"
#include "engine/render/shader.h"
#include "engine/render/texture_projector.h"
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

// Actors drawn as "actor NAME pass P", visible as the set says in pass 1
// (the flag later passes read, as the engine's test leaves it); a step may
// run as pass 2 takes an actor.
class ActorLoggingModels : public SceneModelHooks {
 public:
  explicit ActorLoggingModels(std::vector<std::string>& log) : log_(log) {}
  bool actor_is_visible(Actor& actor, View3D&, int pass) override {
    if (pass == 1) actor.visible = shown.count(&actor) ? 1 : 0;
    return actor.visible != 0;
  }
  void actor_render_update(Actor& actor, View3D&, int pass) override {
    if (pass == step_pass && &actor == step_at) step();
  }
  void actor_render(Actor& actor, View3D&, int pass) override {
    log_.push_back("actor " + names[&actor] + " pass " + std::to_string(pass));
  }

  std::map<const Actor*, std::string> names;
  std::set<const Actor*> shown;
  Actor* step_at = nullptr;
  int step_pass = 2;
  std::function<void()> step;

 private:
  std::vector<std::string>& log_;
};

// Five actors named a to e, the first four in `sector`, e held back for a
// test to add on the way.
struct FiveActors {
  Actor a, b, c, d, e;
  FiveActors(ActorLoggingModels& logged, Sector* sector) {
    const std::vector<std::pair<Actor*, std::string>> named = {{&a, "a"}, {&b, "b"}, {&c, "c"}, {&d, "d"}, {&e, "e"}};
    for (const auto& [actor, name] : named) {
      logged.names[actor] = name;
      if (actor != &e) sector->add_actor(actor);
    }
  }
  ~FiveActors() {
    for (Actor* actor : {&a, &b, &c, &d, &e}) Sector::remove_actor(actor);
  }
};

TEST_F(SceneRenderTest, LaterPassesDrawWhatPass1FoundVisibleAndFollowAListChangedOnTheWay) {
  ActorLoggingModels actors(*fake.log);
  set_scene_model_hooks(&actors);
  Sector* sector = add_sector("near", 50, 0);
  FiveActors five(actors, sector);
  Actor &a = five.a, &c = five.c, &d = five.d, &e = five.e;
  actors.shown = {&a, &c, &d};
  scene.render(&view);
  std::vector<std::string> expected = {"actor a pass 1", "actor c pass 1", "actor d pass 1",
                                       "actor a pass 2", "actor c pass 2", "actor d pass 2"};
  EXPECT_EQ(fake.calls("actor "), expected);

  // As pass 2 takes a, c leaves and e (found visible elsewhere) joins: the
  // walk goes on along the list as it is then.
  fake.log->clear();
  e.visible = 1;
  actors.step_at = &a;
  actors.step = [&] {
    Sector::remove_actor(&c);
    sector->add_actor(&e);
  };
  scene.render(&view);
  expected = {"actor a pass 1", "actor c pass 1", "actor d pass 1",
              "actor a pass 2", "actor d pass 2", "actor e pass 2"};
  EXPECT_EQ(fake.calls("actor "), expected);

  set_scene_model_hooks(&models);
}

TEST_F(SceneRenderTest, Pass1WalksTheListAsItIsThenAndFollowsAListChangedOnTheWay) {
  ActorLoggingModels actors(*fake.log);
  set_scene_model_hooks(&actors);
  Sector* sector = add_sector("near", 50, 0);
  FiveActors five(actors, sector);
  Actor &a = five.a, &b = five.b, &c = five.c, &d = five.d, &e = five.e;
  actors.shown = {&a, &b, &c, &d, &e};
  const auto pass_1 = [&] {
    fake.log->clear();
    scene.render(&view);
    std::vector<std::string> drawn;
    for (const std::string& line : fake.calls("actor "))
      if (line.ends_with("pass 1")) drawn.push_back(line.substr(6, 1));
    return drawn;
  };
  EXPECT_EQ(pass_1(), (std::vector<std::string>{"a", "b", "c", "d"}));

  // Changed between frames: the walk sees the list as it is now.
  Sector::remove_actor(&b);
  sector->add_actor(&e);
  EXPECT_EQ(pass_1(), (std::vector<std::string>{"a", "c", "d", "e"}));

  // As pass 1 takes c, d leaves and b joins at the end: the walk goes on
  // along the list as it is then.
  actors.step_at = &c;
  actors.step_pass = 1;
  actors.step = [&] {
    Sector::remove_actor(&d);
    sector->add_actor(&b);
  };
  EXPECT_EQ(pass_1(), (std::vector<std::string>{"a", "c", "e", "b"}));

  set_scene_model_hooks(&models);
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

namespace {

TEST_F(SceneRenderTest, RenderWithShadowsTakesTheStencilBitsFromTheDepthFormat) {
  Sector* ground = add_sector("ground", 200, 0);
  add_shadow_caster(ground, 200);
  const auto saved = renderer.depth_format;
  renderer.depth_format = platform::gfx::Format::D24X4S4;  // four bits: reference 8
  Sector* list[] = {ground};
  view.update_matrices();
  scene.render_with_shadows(&view, list, 1);
  const int cleared = find("clear flags=4 color=0x00000000 z=1 stencil=0");
  ASSERT_GE(cleared, 0);
  EXPECT_LT(cleared, find("plane ground pass 1"));
  EXPECT_GE(find("set_render_state StencilRef 8"), 0);
  EXPECT_EQ(fake.calls("draw_indexed_primitive").size(), 2u);
  EXPECT_TRUE(fake.calls("plane ground pass 2").empty());

  fake.log->clear();
  renderer.depth_format = platform::gfx::Format::D16;  // no stencil: the planes only
  scene.render_with_shadows(&view, list, 1);
  EXPECT_TRUE(stencil_calls().empty());
  EXPECT_EQ(plane_draws().size(), 1u);
  renderer.depth_format = saved;
}

TEST_F(SceneRenderTest, ShadowAndScatterLightsReachTheShaderBuilder) {
  renderer.shader = std::make_unique<Shader>();
  add_sector("ground", 200, 0);
  Light* ambient = scene.add_light();
  ambient->set_type(Light::AMBIENT);
  Light* sun = scene.add_light();
  sun->set_type(Light::DIRECTIONAL);
  sun->pitch = 0.3f;  // low, along the view
  sun->invalidate();
  scene.set_shadow_light(sun);
  EXPECT_EQ(renderer.shader->sun_light_index, -1);  // not on the device yet
  renderer.shader->sun_light_index = 99;
  scene.render(&view);  // handed again before each sector, while the light is on
  EXPECT_GE(renderer.shader->sun_light_index, 0);
  EXPECT_NE(renderer.shader->sun_light_index, 99);

  // The scatter light: the directional light most nearly across the view.
  Light* across = scene.add_light();
  across->set_type(Light::DIRECTIONAL);
  across->pitch = 0.0f;
  across->heading = 1.5707964f;  // the camera looks along +x, this light along +y
  across->invalidate();
  renderer.shader->sun_light_index = 99;
  scene.choose_scatter_light(&view);
  EXPECT_EQ(scene.nearest_light.light, across);
  EXPECT_EQ(renderer.shader->sun_light_index, -1);  // its device index while off
  renderer.shader.reset();
}

TEST_F(SceneRenderTest, ShownOccludersBecomeATwoSidedDebugPlane) {
  const std::int32_t i = scene.add_occluder();
  Occluder& o = *scene.get_occluder(i);
  const Vector corners[4] = {{0, -10, -10}, {0, 10, -10}, {0, 10, 10}, {0, -10, 10}};
  std::copy(corners, corners + 4, o.points);
  scene.set_show_occluders(true);
  scene.prepare_occluders(&view);
  ASSERT_EQ(scene.active_occluder_count(), 1);
  ASSERT_NE(scene.occluder_plane, nullptr);
  EXPECT_EQ(scene.occluder_plane->vertex_count, 4);
  EXPECT_EQ(scene.occluder_plane->element_count, 4);
  EXPECT_EQ(scene.occluder_plane->materials[0].diffuse, 0xFF000000u);
  std::uint32_t size = 0;
  std::uint32_t colour = 0;
  std::memcpy(&colour, scene.occluder_plane->get_vertices(&size) + 12, 4);
  EXPECT_EQ(colour, 0xFFF0F0F0u);
  // Hidden again: the plane is emptied.
  scene.get_occluder(0)->points[0] = {0, 0, 5000};  // no longer a quad across the view
  scene.get_occluder(0)->points[1] = {0, 0, 5001};
  scene.get_occluder(0)->points[2] = {0, 0, 5002};
  scene.prepare_occluders(&view);
  EXPECT_EQ(scene.active_occluder_count(), 0);
  EXPECT_FALSE(scene.occluder_plane->has_geometry());
}

TEST_F(SceneRenderTest, SectorLightsBakeIntoVertexColours) {
  Sector* sector = add_sector("ground", 200, 0);
  Light* sun = sector->add_light();
  sun->set_type(Light::DIRECTIONAL);
  sun->pitch = 1.5707964f;  // straight down
  sun->colour.set_rgb(255, 255, 255);
  sun->invalidate();
  Plane p(1, false);
  p.create(2, 0, 0, 0);
  const Vector up{0, 0, 1}, side{1, 0, 0};
  std::uint32_t size = 0;
  std::memcpy(p.get_vertices(&size) + 12, &up, 12);
  std::memcpy(p.get_vertices(&size) + size + 12, &side, 12);
  sector->apply_light_colours(&p, 0xFF808080u);
  std::uint32_t lit = 0, edge_on = 0;
  std::memcpy(&lit, p.get_vertices(&size) + 24, 4);
  std::memcpy(&edge_on, p.get_vertices(&size) + size + 24, 4);
  EXPECT_EQ(lit, 0xFF808080u);     // full light on the given colour
  EXPECT_EQ(edge_on, 0xFF000000u);  // none on a face turned edge-on
}

TEST_F(SceneRenderTest, SubmitIndexedSplitsAtTheBufferLimits) {
  Sector* sector = add_sector("ground", 200, 0);
  RenderOrder order;
  order.begin();
  // 12000 triangles striding over 20000 vertices: pieces below 32766 indices and 16384 vertices.
  std::vector<std::uint8_t> vertices(20000 * 36);
  std::vector<std::uint16_t> indices;
  for (int t = 0; t < 12000; ++t)
    for (int k = 0; k < 3; ++k) indices.push_back(std::uint16_t((2 * t + k) % 20000));
  sector->submit_indexed(&order, &view, 1, vertices.data(), 20000, indices.data(), std::int32_t(indices.size()));
  order.end();
  ASSERT_GT(order.bucket_count(), 0);
  std::int32_t pieces = 0, total = 0, first_piece = 0;
  for (std::int32_t b = 0; b < order.bucket_count(); ++b)
    for (const OrderItem* item : order.bucket(b)->items)
      for (std::size_t d = 0; d < item->indexed_used; ++d) {
        const IndexedDrawRecord* r = item->indexed[d];
        EXPECT_LT(r->index_count, 32766);
        EXPECT_LT(r->vertex_count, 16384);
        if (pieces++ == 0) first_piece = r->index_count;
        total += r->index_count;
      }
  EXPECT_GE(pieces, 2);
  EXPECT_LT(first_piece, 32763);  // ended by the vertex span, not the index count
  EXPECT_EQ(total, 36000 - 3);  // the triangle that wraps round spans every vertex and is left out
}

}  // namespace

namespace {

TEST_F(SceneRenderTest, ProjectorsDrawThePlaneAgainWithTheirTexturesAndPutItsMaterialsBack) {
  Sector* sector = add_sector("ground", 200, 0);
  sector->plane->add_materials(1);
  sector->plane->materials[0].blend_mode = TextureMode{1};
  const platform::gfx::Caps saved_caps = renderer.caps;
  renderer.caps.max_simultaneous_textures = renderer.caps.max_texture_blend_stages = 8;
  for (int i = 0; i < 5; ++i) sector->add_projector(new TextureProjector);  // two batches of at most four
  scene.render(&view);
  const std::vector<std::string> expected = {"plane ground pass 1", "plane ground pass 1", "plane ground pass 1",
                                             "plane ground pass 2", "plane ground pass 2", "plane ground pass 2"};
  EXPECT_EQ(plane_draws(), expected);
  const std::string stage3 = "set_transform " + std::to_string(unsigned(platform::gfx::texture_transform(3)));
  EXPECT_GE(find(stage3), 0);
  EXPECT_EQ(mode_value(sector->plane->materials[0].blend_mode), 1);
  EXPECT_EQ(sector->plane->material_count, 1);
  renderer.caps = saved_caps;
}

}  // namespace
