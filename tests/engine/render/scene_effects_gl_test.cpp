// What a player sees of stencil shadows and water reflections, drawn by the
// scene on the OpenGL device in an off-screen window: a lit box casting its
// shadow onto the ground, and a red panel mirrored in a water plane.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "tests/support/gl_test_renderer.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 256, H = 192;

void put(Plane& p, std::int32_t i, std::uint32_t offset, const void* data, std::size_t n) {
  std::uint32_t size = 0;
  std::memcpy(p.get_vertices(&size) + std::size_t(i) * size + offset, data, n);
}

// Appends a quad of type-1 vertices (position, normal, colour) wound so that
// its front faces along `normal`.
void quad(Plane& p, const Vector (&corners)[4], const Vector& normal, std::uint32_t colour) {
  const std::int32_t v = p.add_vertices(4);
  const std::int32_t t = p.add_triangles(2);
  ASSERT_GE(v, 0);
  ASSERT_GE(t, 0);
  for (int k = 0; k < 4; ++k) {
    put(p, v + k, 0, &corners[k], 12);
    put(p, v + k, 12, &normal, 12);
    put(p, v + k, 24, &colour, 4);
  }
  p.set_triangle(t, 0, std::uint16_t(v), std::uint16_t(v + 1), std::uint16_t(v + 2));
  p.set_triangle(t + 1, 0, std::uint16_t(v), std::uint16_t(v + 2), std::uint16_t(v + 3));
}

// A plane of one material and one bone at the origin.
Plane* new_plane(std::int32_t stage_mode, std::int32_t texture_mode) {
  auto* p = new Plane(1, false);
  p->create(0, 0, 1, 1);
  Material& m = p->materials[0];
  m.stage_mode = BlendMode{stage_mode};
  m.blend_mode = TextureMode{texture_mode};
  m.side_mode = 2;  // both sides
  m.ambient = m.diffuse = 0xFFFFFFFFu;
  return p;
}

// Corners of a face counter-clockwise seen from outside along `n`.
void box(Plane& p, const Vector& lo, const Vector& hi, std::uint32_t colour) {
  const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  quad(p, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, {0, 0, 1}, colour);
  quad(p, {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, {0, 0, -1}, colour);
  quad(p, {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}, {-1, 0, 0}, colour);
  quad(p, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, {1, 0, 0}, colour);
  quad(p, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, {0, -1, 0}, colour);
  quad(p, {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}, {0, 1, 0}, colour);
}

// The models' side for the mirror picture: every bare actor is visible and
// drawn as its plane; the water plane stays out of its own mirror. Shadows
// are cast through the models' own hooks.
class PictureHooks : public ModelSceneHooks {
 public:
  bool actor_is_visible(Actor&, View3D&, int) override { return true; }
  void actor_render(Actor& actor, View3D& view, int pass) override {
    if (actor.plane) actor.plane->render(view, pass);
  }
  void render_plane(Plane& plane, View3D& view, int pass) override {
    if (view.reflection_view && &plane == water) return;
    ModelSceneHooks::render_plane(plane, view, pass);
  }
  Plane* water = nullptr;
};

class SceneEffectsGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("scene effects", W, H)) << SDL_GetError();
    saved_config = config;
    ASSERT_TRUE(gl.start());
    set_scene_model_hooks(&hooks);
    scene.reset();
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    view.set_scene(&scene);
  }
  void TearDown() override {
    view.set_scene(nullptr);
    scene.release();
    view.release();
    set_scene_model_hooks(nullptr);
    clear_ambient_lights();
    gl.close();
    config = saved_config;
  }
  Sector* sector_with(Plane* plane, const Vector& lo, const Vector& hi) {
    Sector* s = scene.add_sector();
    BoundingBox b;
    b.set_point(lo);
    b.add_point(hi);
    s->init(b, 0);
    s->set_plane(plane);
    return s;
  }
  void look(float heading, float pitch, float distance) {
    CameraState camera;
    camera.heading = heading;
    camera.pitch = pitch;
    camera.distance = distance;
    view.set_camera_state(camera);
  }
  std::uint32_t seen(const Vector& point) {
    std::int32_t x = 0, y = 0;
    EXPECT_TRUE(view.project(point, x, y, nullptr));
    gfx::LockedRect rect;
    const gfx::Rect pixel{x, y, x + 1, y + 1};  // reads back just this pixel
    EXPECT_EQ(renderer.back_buffer->lock(&rect, &pixel, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t p = 0;
    std::memcpy(&p, rect.bits, 4);
    renderer.back_buffer->unlock();
    return p;
  }
  static int brightness(std::uint32_t p) { return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255); }

  GlTestRenderer gl;
  Config saved_config;
  PictureHooks hooks;
  Scene scene;
  View3D view;
};

// A lit box model casts its shadow onto the ground through the shipped
// casting path: at level 4 the volume built from its shadow mesh, at level 1
// the prebuilt volume its model carries.
TEST_F(SceneEffectsGlTest, LitBoxCastsAStencilShadowOntoTheGround) {
  ASSERT_GT(renderer.stencil_bits, 3);
  install_model_scene_hooks();
  scene.set_shadows_enabled(true);
  Light* ambient = scene.add_light();
  ambient->set_type(Light::AMBIENT);
  ambient->colour.set_rgb(60, 60, 60);
  // The sun shines down at 45 degrees toward +x.
  Light* sun = scene.add_light();
  sun->set_type(Light::DIRECTIONAL);
  sun->heading = 0.0f;
  sun->pitch = 0.7853982f;
  sun->set_casts_shadows(true);
  sun->invalidate();

  Plane* ground = new_plane(0, 0);
  quad(*ground, {{-60, -60, 0}, {60, -60, 0}, {60, 60, 0}, {-60, 60, 0}}, {0, 0, 1}, 0xFFFFFFFFu);
  ground->set_receives_shadows(true);
  ground->mark_changed(Plane::CHANGED_ALL);
  Sector* sector = sector_with(ground, {-60, -60, -1}, {60, 60, 30});
  look(1.5707964f, 0.9f, 150.0f);  // from the south, looking down

  for (const int level : {4, 1}) {
    config.shadow_level = static_cast<std::uint8_t>(level);
    Plane* block = new_plane(0, 0);
    box(*block, {-5, -5, 0}, {5, 5, 10}, 0xFFFFFFFFu);
    block->mark_changed(Plane::CHANGED_ALL);
    if (level == 4) {
      Plane* mesh = new_plane(0, 0);
      box(*mesh, {-5, -5, 0}, {5, 5, 10}, 0xFFFFFFFFu);
      block->set_shadow_mesh(mesh);
    } else {
      // The prebuilt volume: the box drawn out along the sun through the ground.
      Plane* volume = new_plane(12, 1);
      box(*volume, {-5, -5, -5}, {20, 5, 10}, 0xFFFFFFFFu);
      block->set_simple_shadow(volume);
    }
    Model model;
    const Sphere bounds{{0, 0, 5}, 10};
    model.create_from_plane(block, &bounds);
    Actor caster;
    caster.model = &model;
    caster.set_model(false);
    sector->add_actor(&caster);

    view.render();
    const int shadowed = brightness(seen({12, 0, 0}));  // behind the box from the sun
    const int lit = brightness(seen({-20, 0, 0}));
    const int lit_aside = brightness(seen({12, 20, 0}));
    EXPECT_LT(shadowed + 60, lit) << level << std::hex << " " << seen({12, 0, 0}) << " " << seen({-20, 0, 0});
    EXPECT_LT(shadowed + 60, lit_aside) << level;
    EXPECT_GT(lit, 150) << level;
    // The stencil pass leaves the device as the scene expects it.
    EXPECT_EQ(renderer.device->render_state(gfx::RenderState::StencilEnable), 0u);
    Sector::remove_actor(&caster);
    caster.release();
  }
}

TEST_F(SceneEffectsGlTest, WaterPlaneShowsTheObjectAboveItMirrored) {
  config.reflection_quality = 2;
  view.set_clear(true, true, 0xFF0000FFu);  // a blue sky
  Texture* mirror = texture_manager.new_render_target();
  ASSERT_TRUE(mirror->create_render_target(W, H, 1));

  Plane* water = new_plane(5, 1);  // unlit, the texture as it is
  quad(*water, {{-200, -200, 0}, {200, -200, 0}, {200, 200, 0}, {-200, 200, 0}}, {0, 0, 1}, 0xFFFFFFFFu);
  water->materials[0].reflection_amount = 1.0f;
  water->materials[0].set_texture(0, mirror);
  water->mark_changed(Plane::CHANGED_ALL);
  hooks.water = water;
  sector_with(water, {-200, -200, -1}, {200, 200, 1});

  Plane* panel = new_plane(5, 0);  // unlit vertex colour
  quad(*panel, {{-15, 0, 2}, {15, 0, 2}, {15, 0, 30}, {-15, 0, 30}}, {0, -1, 0}, 0xFFFF0000u);
  panel->mark_changed(Plane::CHANGED_ALL);
  sector_with(panel, {-15, -1, 0}, {15, 1, 30});

  look(1.5707964f, 0.35f, 120.0f);  // from the south, a little above the water
  view.render();
  const std::uint32_t panel_seen = seen({0, 0, 15});
  const std::uint32_t reflection = seen({0, 0, -15});  // where the mirror image lies
  const std::uint32_t sky_in_water = seen({60, 0, -15});
  EXPECT_GT((panel_seen >> 16) & 255, 200u) << std::hex << panel_seen;
  EXPECT_GT((reflection >> 16) & 255, 200u) << std::hex << reflection;
  EXPECT_LT(reflection & 255, 60u) << std::hex << reflection;
  EXPECT_GT(sky_in_water & 255, 200u) << std::hex << sky_in_water;
  EXPECT_LT((sky_in_water >> 16) & 255, 60u) << std::hex << sky_in_water;
  // The matrix that projects the mirror was stored with its stage.
  EXPECT_EQ(water->reflection_stages[0], 0);
  Texture::release(mirror);
}

}  // namespace
