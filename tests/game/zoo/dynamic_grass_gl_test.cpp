// Dynamic grass as a player sees it, on the OpenGL device in an off-screen
// window: the kit's meadow script on grass ground in front of the camera
// draws tufts near the camera, and the same frame with the grass switched
// off differs there only, not beyond the grass distance.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/light.h"
#include "engine/render/matrix_math.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/data/model_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/dynamic_grass_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 320, H = 240;
constexpr std::uint32_t CLEAR = 0xFF203040u;
constexpr float GRASS_DISTANCE = 300.0f;

class DynamicGrassGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("grass", W, H)) << SDL_GetError();
    copy_game_data_tree(root.path());
    saved_level = config.texture_level;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    install_model_scene_hooks();
  }
  void TearDown() override {
    dynamic_grass.clear();
    dynamic_grass.zoo = nullptr;
    dynamic_grass.pending_rebuilds = 0;
    zoo_view.zoo_id = 0;
    zoo_view.view = nullptr;
    view.set_scene(nullptr);
    actor_pool.clear();
    zoo_array.release_all();
    firm_array.release();
    clear_ambient_lights();
    set_scene_model_hooks(nullptr);
    view.release();
    terrain_res.release();
    dynamic_grass_res.release();
    model_res.release();
    gl.close();
    config.texture_level = saved_level;
  }
  std::vector<std::uint32_t> frame() {
    view.render();
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::vector<std::uint32_t> pixels(std::size_t(W) * H);
    for (int y = 0; y < H; ++y)
      std::memcpy(&pixels[std::size_t(y) * W], static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch,
                  std::size_t(W) * 4);
    renderer.back_buffer->unlock();
    return pixels;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  std::uint8_t saved_level = 0;
  View3D view;
};

TEST_F(DynamicGrassGlTest, TuftsAreDrawnNearTheCameraOnly) {
  // The kit's grass models and scripts, and one terrain naming the meadow.
  for (const char* name : {"grass_short", "grass_tall", "grass_flowers"}) model_res.add("MODEL\\GRASS\\", name, 0);
  model_res.sort_entries();
  dynamic_grass_res.init();
  ASSERT_NE(dynamic_grass_res.find_script("MEADOW"), 0);
  TableImage terrains(
      "CLASS:C:12,TYPE:C:8,CODE:C:12,TEX:C:8,NAME:C:32,DISP:C:32,TEXT:C:128,FIRST:N:4,N1:N:3,N2:N:2,N3:N:2,"
      "F1:C:1,F2:C:1,F3:C:1,GRASS:C:32,R:N:3,G:N:3,B:N:3\nGRASS,NATURAL,LONGGRAS,T,T,T,,0,80,32,32,,,,MEADOW,1,1,1\n");
  std::string error;
  ASSERT_TRUE(terrain_res.load_terrains(terrains.table, error)) << error;
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, 40, 40, false);  // every corner terrain 1, flat at 0
  ASSERT_NE(zoo, nullptr);

  // The grass goes into the zoo's own scene; its ground has no meshes yet.
  ASSERT_NE(zoo->scene, nullptr);
  Scene& scene = *zoo->scene;
  Light* light = scene.add_light();
  light->set_type(Light::AMBIENT);
  light->colour.set_rgb(255, 255, 255);
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
  view.set_clear(true, true, CLEAR);
  view.set_scene(&scene);
  CameraState camera;
  camera.focus = Vector{640, 640, 0};
  camera.pitch = 0.35f;  // looking over the ground towards +x
  camera.distance = 120;
  view.set_camera_state(camera);

  zoo_view.zoo_id = zoo->id;
  zoo_view.view = &view;
  dynamic_grass.set_density(GRASS_DISTANCE);
  dynamic_grass.set_enabled(1);
  dynamic_grass.process();
  ASSERT_GT(dynamic_grass.live_patch_count(), 0);
  const std::vector<std::uint32_t> with_grass = frame();
  dynamic_grass.set_enabled(0);
  const std::vector<std::uint32_t> without = frame();

  // The row of the ground well beyond the grass distance, past where the
  // tops of the farthest tufts show: above it nothing changes.
  Vector eye;
  matrix_get_translation(eye, view.camera_matrix());
  std::int32_t px = 0, far_row = 0;
  ASSERT_TRUE(view.project(Vector{eye.x + GRASS_DISTANCE + 400, eye.y, 0}, px, far_row, nullptr));
  int near_changes = 0, far_changes = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const bool differs = with_grass[std::size_t(y) * W + x] != without[std::size_t(y) * W + x];
      (y < far_row ? far_changes : near_changes) += differs ? 1 : 0;
    }
  EXPECT_EQ(far_changes, 0);
  EXPECT_GT(near_changes, W * 4);  // tufts in plenty, not a stray pixel
  int other = 0;
  for (std::uint32_t p : without) other += (p | 0xFF000000u) != CLEAR ? 1 : 0;
  EXPECT_EQ(other, 0) << "without grass nothing is drawn";
}

}  // namespace
