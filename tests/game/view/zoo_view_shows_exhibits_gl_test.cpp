// An exhibit design moved over flat sand as the player sees it on the
// OpenGL device in an off-screen window: its boundary green where it may be
// built and red where it would reach off the map.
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
#include "game/flow/group_array.h"
#include "game/zoo/exhibit_design.h"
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

class DesignGl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("design", W, H)) << SDL_GetError();
    saved_config = config;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
    write_kit_texture(root, "T_SAND", "ground_texture", {"D8C080", "2", "64"});
    load_test_terrains({"T_SAND"}, 4, 4);
    const std::int16_t group = group_array.create_group(100000.0f);
    zoo = zoo_array.add_zoo(nullptr, group, 16, 16, false);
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
    group_array.release();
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

std::uint32_t DesignGl::back_buffer_pixel(int x, int y) {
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

// A 4 x 2 design whose every cell shows its boundary.
void ring_design(ExhibitDesign& d) {
  d.allocate(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) d.cell(x, y) = EXHIBIT_CELL_RING;
}

bool pure_red(std::uint32_t p) { return channel(p, 16) > 230 && channel(p, 8) < 60 && channel(p, 0) < 60; }

TEST_F(DesignGl, TheBoundaryIsGreenOverFreeGroundAndRedWhereItLeavesTheMap) {
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_EXHIBIT, true);
  ASSERT_NE(zoo_view.exhibit_design, nullptr);
  ring_design(*zoo_view.exhibit_design);
  zoo_view.exhibit_facing = 0;
  zoo_view.exhibit_x = 6, zoo_view.exhibit_y = 7;
  zoo_view.in_handler = 1;
  zoo_view.render_place_exhibit();
  zoo_view.in_handler = 0;
  view.render();
  // The outer edges of cells 6..9 by 7..8, one above the flat ground; the inside keeps its sand.
  EXPECT_TRUE(seen_near({6 * 32.0f, 8 * 32.0f, 1}, pure_green));
  EXPECT_TRUE(seen_near({10 * 32.0f, 8 * 32.0f, 1}, pure_green));
  EXPECT_TRUE(seen_near({8 * 32.0f, 7 * 32.0f, 1}, pure_green));
  EXPECT_TRUE(sand(pixel_seen(view, {8 * 32.0f, 8 * 32.0f, 0}, W, H)));

  // Turned a quarter (2 wide, 4 deep) and pushed over the east edge: refused, red.
  zoo->scene->terrain_plane()->clear();
  zoo_view.exhibit_facing = 2;
  zoo_view.exhibit_x = 15, zoo_view.exhibit_y = 6;
  zoo_view.in_handler = 1;
  zoo_view.render_place_exhibit();
  zoo_view.in_handler = 0;
  view.render();
  EXPECT_TRUE(seen_near({15 * 32.0f, 8 * 32.0f, 1}, pure_red));
  EXPECT_FALSE(seen_near({15 * 32.0f, 8 * 32.0f, 1}, pure_green));
}

}  // namespace
