// The modes' marks as the player sees them, drawn through the zoo's scene on
// the OpenGL device in an off-screen window over flat sand: a green cell
// outline floating above the ground and a red disc that fades out at its
// rim; and the quick save key writing the save with its thumbnail.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/main_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_picture.h"

namespace {

constexpr int W = 256, H = 192;
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color RED{255, 0, 0, 255};

class OverlayGl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("overlay", W, H)) << SDL_GetError();
    saved_config = config;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
    write_kit_texture(root, "T_SAND", "ground_texture", {"D8C080", "2", "64"});
    load_test_terrains({"T_SAND"}, 4, 4);
    zoo = zoo_array.add_zoo(nullptr, 1, 16, 16, false);
    ASSERT_NE(zoo, nullptr);
    zoo->rebuild_planes(0);
    zoo->environment.release();  // the test lights the ground itself
    light_zoo_scene(*zoo->scene, 90);
    aim_zoo_view(view, zoo->scene, W, H, {256, 256, 0}, 1.2f, 900);
    zoo_view = ZooView{};
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
  }
  void TearDown() override {
    zoo_view = ZooView{};
    view.set_scene(nullptr);
    view.release();
    zoo_array.release_all();
    firm_array.release();
    clear_ambient_lights();
    set_scene_model_hooks(nullptr);
    terrain_res.release();
    free_interface_layouts();
    gl.close();
    config = saved_config;
  }
  // Whether some pixel near where the point lands passes the test.
  template <class Test>
  bool seen_near(const Vector& point, Test test) {
    std::int32_t cx = 0, cy = 0;
    EXPECT_TRUE(view.project(point, cx, cy, nullptr));
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int x = cx + dx, y = cy + dy;
        if (x < 0 || y < 0 || x >= W || y >= H) continue;
        if (test(back_buffer_pixel(x, y))) return true;
      }
    return false;
  }
  static std::uint32_t back_buffer_pixel(int x, int y);

  TempRoot root;
  GlTestRenderer gl;
  Config saved_config;
  View3D view;
  Zoo* zoo = nullptr;
};

std::uint32_t OverlayGl::back_buffer_pixel(int x, int y) {
  namespace gfx = platform::gfx;
  gfx::LockedRect rect;
  const gfx::Rect pixel{x, y, x + 1, y + 1};  // reads back just this pixel
  EXPECT_EQ(renderer.back_buffer->lock(&rect, &pixel, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
  std::uint32_t p = 0;
  std::memcpy(&p, rect.bits, 4);
  renderer.back_buffer->unlock();
  return p;
}

bool pure_green(std::uint32_t p) { return channel(p, 8) > 230 && channel(p, 16) < 60 && channel(p, 0) < 60; }
bool sand(std::uint32_t p) { return channel(p, 16) > channel(p, 0) + 40 && channel(p, 8) > channel(p, 0); }

TEST_F(OverlayGl, ACellOutlineFloatsGreenAboveTheGroundAndADiscFadesAtItsRim) {
  ASSERT_TRUE(zoo_view.draw_area_outline(3, 3, 5, 5, GREEN, false));
  const float cx = 10 * 32 + 16, cy = 10 * 32 + 16;
  ASSERT_TRUE(zoo_view.draw_ground_disc(cx, cy, 64.0f, RED));
  view.render();

  // The outline's edges, three above the flat ground; the cell inside keeps its sand.
  EXPECT_TRUE(seen_near({96, 144, 3}, pure_green));
  EXPECT_TRUE(seen_near({192, 112, 3}, pure_green));
  EXPECT_TRUE(seen_near({144, 96, 3}, pure_green));
  EXPECT_TRUE(sand(pixel_seen(view, {144, 144, 0}, W, H)))
      << std::hex << pixel_seen(view, {144, 144, 0}, W, H);
  // The disc: red at its centre, nothing at the far corner of its patch.
  const std::uint32_t middle = pixel_seen(view, {cx, cy, 1}, W, H);
  EXPECT_GT(channel(middle, 16), 200) << std::hex << middle;
  EXPECT_LT(channel(middle, 8), 80) << std::hex << middle;
  const std::uint32_t rim = pixel_seen(view, {cx + 76, cy + 76, 0}, W, H);
  EXPECT_TRUE(sand(rim)) << std::hex << rim;

  // The frame empties the plane: the next frame shows only what it draws again.
  Plane* overlay = zoo->scene->terrain_plane();
  ASSERT_NE(overlay, nullptr);
  overlay->clear();
  view.render();
  EXPECT_FALSE(seen_near({96, 144, 3}, pure_green));
}

TEST_F(OverlayGl, CtrlSWritesTheQuickSaveAndItsThumbnail) {
  game.world_ready = 1;
  game.end_game();
  const std::string basic = "T_BASIC\r\n1\r\n#\r\n54||0|Quick save\r\n";
  ASSERT_TRUE(t_basic.load_memory("T_BASIC", basic.data(), basic.size()));
  game_file_array.init();
  Scene scene;
  main_view.init();
  main_view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
  main_view.set_scene(&scene);

  input.current = CurrentEvent{};
  input.current.kind = EVENT_KEY_PRESS;
  input.current.key = 0x1F;  // S
  input.current.modifiers = MOD_LEFT_CTRL;
  zoo_view.process_hot_keys();
  input.current = CurrentEvent{};

  EXPECT_TRUE(root.exists("SAVE/QUICKSAV.SAV"));
  const std::string thumbnail = root.exists("SAVE/QUICKSAV.JPG") ? root.read("SAVE/QUICKSAV.JPG") : "";
  ASSERT_GT(thumbnail.size(), 2u);
  EXPECT_EQ(std::uint8_t(thumbnail[0]), 0xFF);
  EXPECT_EQ(std::uint8_t(thumbnail[1]), 0xD8);

  main_view.set_scene(nullptr);
  main_view.release();
  game_file_array.clear();
  t_basic.free();
  game.world_ready = 1;
  game.end_game();
}

}  // namespace
