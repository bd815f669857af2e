// A zoo's sky and light as a player sees them, on the OpenGL device in an
// off-screen window with the kit's data: the scattered sky above lit ground,
// brighter at noon than at midnight, the cloud layers and the sun, and rain
// falling around the camera.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/sector.h"
#include "engine/render/shader.h"
#include "engine/render/texture_effect_res.h"
#include "engine/render/view3d.h"
#include "game/data/environment_sys_res.h"
#include "game/data/model_res.h"
#include "game/flow/calendar.h"
#include "game/view/zoo_view.h"
#include "game/zoo/environment.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 200, H = 150;
constexpr std::uint32_t CLEAR = 0xFFFF00FFu;  // magenta: nothing drawn

// The zoo view's part of the sky: the environment's scattering for the shader.
class SkyHooks : public SceneGameHooks {
 public:
  void load_sky_scattering(Scene&) override {
    if (renderer.shader && environment) renderer.shader->set_scattering(environment->scattering);
  }
  Environment* environment = nullptr;
};

int brightness(std::uint32_t p) { return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255); }

class EnvironmentGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    saved_texture_level = config.texture_level;
    config.texture_level = 1;  // the folder the kit puts its pictures in
    ASSERT_TRUE(gl.open("environment", W, H)) << SDL_GetError();
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    set_scene_model_hooks(&model_hooks);
    sky_hooks.environment = &env;
    set_scene_game_hooks(&sky_hooks);
    texture_effect_res.init();
    environment_sys_res.init();
    model_res.add(ModelRes::FOLDER, "NULL", 0);
    model_res.sort_entries();
    scene.reset();
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    view.set_scene(&scene);
    view.set_clear(true, true, CLEAR);
    CameraState camera;
    camera.focus = {0, 0, 60};
    camera.pitch = 0.15f;
    camera.distance = 400;
    view.set_camera_state(camera);
    zoo_view.view = &view;
    build_ground();
  }
  void TearDown() override {
    zoo_view.view = nullptr;
    env.release();
    view.set_scene(nullptr);
    scene.release();
    view.release();
    model_res.release();
    environment_sys_res.release();
    texture_effect_res.release();
    calendar.minutes = 0;
    set_scene_game_hooks(nullptr);
    set_scene_model_hooks(nullptr);
    clear_ambient_lights();
    gl.close();
    config.texture_level = saved_texture_level;
    app.game_time_ms = 0;
    app.frame_elapsed_ms = 0;
  }
  // A white ground square of 6000 units a side at height 0.
  void build_ground() {
    auto* p = new Plane(1, false);
    p->create(0, 0, 1, 1);
    p->materials[0].ambient = p->materials[0].diffuse = 0xFFFFFFFFu;
    const std::int32_t v = p->add_vertices(4), t = p->add_triangles(2);
    const float c[4][2] = {{-3000, -3000}, {3000, -3000}, {3000, 3000}, {-3000, 3000}};
    std::uint32_t size = 0;
    for (int k = 0; k < 4; ++k) {
      const float vertex[6] = {c[k][0], c[k][1], 0, 0, 0, 1};
      const std::uint32_t colour = 0xFFFFFFFFu;
      std::uint8_t* at = p->get_vertices(&size) + std::size_t(v + k) * size;
      std::memcpy(at, vertex, 24);
      std::memcpy(at + 24, &colour, 4);
    }
    p->set_triangle(t, 0, std::uint16_t(v), std::uint16_t(v + 1), std::uint16_t(v + 2));
    p->set_triangle(t + 1, 0, std::uint16_t(v), std::uint16_t(v + 2), std::uint16_t(v + 3));
    p->mark_changed(Plane::CHANGED_ALL);
    Sector* s = scene.add_sector();
    BoundingBox b;
    b.set_point({-3000, -3000, -1});
    b.add_point({3000, 3000, 1});
    s->init(b, 0);
    s->set_plane(p);
  }
  // Draws a frame at the time of day, with the environment's 2-D overlays
  // (the sun's flare) when asked; the picture's pixels.
  std::vector<std::uint32_t> frame(float time, bool with_rain_plane = false, bool with_overlays = false) {
    calendar.minutes = time;
    app.game_time_ms += 33;
    app.frame_elapsed_ms = 33;
    env.update();
    view.render();
    if (with_overlays) env.draw();
    if (with_rain_plane) {
      ParticleEmitter* rain = env.weather[Environment::RAIN].object.effect;
      if (rain && rain->get_plane()) {
        EXPECT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
        rain->get_plane()->render(view, 2);
        renderer.device->end_scene();
      }
    }
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::vector<std::uint32_t> pixels(std::size_t(W) * H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        std::memcpy(&pixels[std::size_t(y) * W + x], static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4,
                    4);
    renderer.back_buffer->unlock();
    for (std::uint32_t& p : pixels) p |= 0xFF000000u;
    return pixels;
  }
  static std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels[std::size_t(y) * W + x];
  }

  TempRoot root;
  std::uint8_t saved_texture_level = 0;
  BoxRecorder boxes;
  GlTestRenderer gl;
  ModelSceneHooks model_hooks;
  SkyHooks sky_hooks;
  Scene scene;
  View3D view;
  Environment env;
};

TEST_F(EnvironmentGlTest, SkyAboveLitGroundBrighterAtNoonThanAtMidnight) {
  calendar.minutes = 720;
  ASSERT_TRUE(env.init("ZOOS1L1W", nullptr, &scene));
  env.weather[0].start_time = env.weather[1].start_time = 0;  // a dry day
  ASSERT_NE(scene.sky_plane, nullptr) << "the sky dome";
  ASSERT_EQ(scene.light_count(), 2);
  const auto noon = frame(720);
  const auto midnight = frame(1439);
  const std::uint32_t sky_noon = at(noon, W / 2, 5), sky_night = at(midnight, W / 2, 5);
  const std::uint32_t ground_noon = at(noon, W / 2, H - 5), ground_night = at(midnight, W / 2, H - 5);
  EXPECT_NE(sky_noon, CLEAR) << "the sky is drawn";
  EXPECT_NE(sky_night, CLEAR);
  EXPECT_NE(ground_noon, CLEAR) << "the ground is drawn";
  EXPECT_GT(brightness(sky_noon), brightness(sky_night) + 60) << std::hex << sky_noon << " " << sky_night;
  EXPECT_GT(brightness(ground_noon), brightness(ground_night) + 150) << std::hex << ground_noon << " " << ground_night;
}

// Looking up toward the sun at noon on a dry day: the cloud layers show as
// clouds with clear sky between them, not as a veil over the whole sky, and
// the sun's flare lights the sky where the sun stands.
TEST_F(EnvironmentGlTest, CloudLayersAndTheSunShowInTheSky) {
  calendar.minutes = 720;
  ASSERT_TRUE(env.init("ZOOS1L1W", nullptr, &scene));
  env.weather[0].start_time = env.weather[1].start_time = 0;
  CameraState camera;
  camera.focus = {0, 0, 60};
  camera.heading = 3.9269908f;  // toward the sun, south-west
  camera.pitch = -0.15f;
  camera.distance = 400;
  view.set_camera_state(camera);
  std::int32_t sun_x = 0, sun_y = 0;
  float depth = 0;
  ASSERT_TRUE(view.project({-1000, -1000, 640}, sun_x, sun_y, &depth));
  ASSERT_TRUE(sun_x >= 0 && sun_x < W && sun_y >= 0 && sun_y < H) << sun_x << "," << sun_y;

  const auto clouds = frame(720);
  const auto lit = frame(720, false, true);
  EXPECT_GT(brightness(at(lit, sun_x, sun_y)), brightness(at(clouds, sun_x, sun_y)) + 30)
      << std::hex << at(lit, sun_x, sun_y) << " " << at(clouds, sun_x, sun_y);

  // The same sky with the two layers taken out for one frame.
  for (Sector* layer : env.cloud_sectors) ASSERT_TRUE(layer != nullptr && layer->plane != nullptr);
  Plane* layers[2] = {};
  for (int k = 0; k < 2; ++k) std::swap(layers[k], env.cloud_sectors[k]->plane);
  const auto clear = frame(720);
  for (int k = 0; k < 2; ++k) std::swap(layers[k], env.cloud_sectors[k]->plane);
  int cloudy = 0, open = 0, all = 0;
  for (int y = 0; y < H / 3; ++y)
    for (int x = 0; x < W; ++x, ++all) {
      const int d = brightness(at(clouds, x, y)) - brightness(at(clear, x, y));
      cloudy += d > 30;
      open += std::abs(d) <= 6;
    }
  EXPECT_GT(cloudy, all / 20) << "clouds over the camera";
  EXPECT_GT(open, all / 20) << "clear sky between them";
}

TEST_F(EnvironmentGlTest, RainFallsAroundTheCameraAndDimsTheLight) {
  // The drops are placed at random: a fixed seed keeps the picture the same
  // whatever ran before.
  const std::int32_t saved_seed = util.get_seed();
  util.set_seed(1234);
  calendar.minutes = 720;
  ASSERT_TRUE(env.init("ZOOS1L1W", nullptr, &scene));
  env.weather[0].start_time = env.weather[1].start_time = 0;
  const auto dry = frame(720, true);
  env.weather[Environment::RAIN].start_time = 700;
  for (int k = 0; k < 45; ++k) frame(720);  // a second and a half of rain
  ASSERT_TRUE(env.weather[Environment::RAIN].running());
  ParticleEmitter* rain = env.weather[Environment::RAIN].object.effect;
  ASSERT_NE(rain, nullptr) << "the rain's particle script";
  EXPECT_NE(env.weather[Environment::RAIN].object.actor, nullptr);
  EXPECT_GT(rain->particle_count(), 100);
  const auto wet = frame(720, true);
  // Drops show above and below the horizon, all around the camera.
  int changed[2] = {};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (brightness(at(wet, x, y)) > brightness(at(dry, x, y)) + 30) ++changed[y < H / 2 ? 0 : 1];
  EXPECT_GT(changed[0], 10);
  EXPECT_GT(changed[1], 3);
  // The rain's grey light over the ground.
  EXPECT_LT(brightness(at(wet, 3, H - 3)), brightness(at(dry, 3, H - 3)));
  util.set_seed(saved_seed);
}

}  // namespace
