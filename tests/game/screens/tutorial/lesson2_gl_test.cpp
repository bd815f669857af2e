// Lesson 2's page 2 as the player sees it, drawn through the zoo's scene on
// the OpenGL device in an off-screen window over flat sand: the blue outline
// round the fence row (41, 111)-(48, 111) floating above the ground, the row's
// own cells keeping their sand, and no outline once the page has turned.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_picture.h"

namespace {

// The window, the view's aim, the bounds check in seen_near and the call of pixel_seen share this
// one size, so a pixel position means the same in each of them.
constexpr int W = 256, H = 192;

class LessonTwoPictureGl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("lesson2", W, H)) << SDL_GetError();
    saved_config = config;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
    write_kit_texture(root, "T_SAND", "ground_texture", {"D8C080", "2", "64"});
    load_test_terrains({"T_SAND"}, 4, 4);
    zoo = zoo_array.add_zoo(nullptr, 1, 128, 128, false);
    ASSERT_NE(zoo, nullptr);
    zoo->rebuild_planes(0);
    zoo->environment.release();  // the test lights the ground itself
    light_zoo_scene(*zoo->scene, 90);
    // The aim is the middle of the fence row: cells 41 to 48 span x 41 * 32 = 1312 to 49 * 32 =
    // 1568, halfway is 1440 = 45 * 32, and y 111 * 32 + 16 is the middle of row 111.
    aim_zoo_view(view, zoo->scene, W, H, {45 * 32.0f, 111 * 32.0f + 16, 0}, 1.2f, 900);
    zoo_view = ZooView{};
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
    std::string pages;
    for (int p = 1; p <= 3; ++p) pages += "[MESSAGE]Page " + std::to_string(p) + "\r\n[POSITION]510,40\r\n[DIMENSION]280,160\r\n";
    root.write("TUTORIAL/tut02.res", pages);
    tutorial_state.start(2);
    tutorial_state.next_page();  // page 2: close the fence
  }
  // The zoo, the lesson, the hooks and the config are shared by the whole process, so they are put
  // back by hand. The view lets go of its scene before release_all drops the zoo that the scene
  // came from.
  void TearDown() override {
    tutorial_state.clear();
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
    // A block of 7 by 7 pixels is searched, so a line that lands up to 3 pixels off the projected
    // point still counts.
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int x = cx + dx, y = cy + dy;
        if (x < 0 || y < 0 || x >= W || y >= H) continue;
        if (test(back_buffer_pixel(x, y))) return true;
      }
    return false;
  }
  static std::uint32_t back_buffer_pixel(int x, int y) {
    namespace gfx = platform::gfx;
    gfx::LockedRect rect;
    const gfx::Rect pixel{x, y, x + 1, y + 1};
    EXPECT_EQ(renderer.back_buffer->lock(&rect, &pixel, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t p = 0;
    // The four bytes are copied out before the unlock, since rect.bits belongs to the lock.
    std::memcpy(&p, rect.bits, 4);
    renderer.back_buffer->unlock();
    return p;
  }

  TempRoot root;
  GlTestRenderer gl;
  Config saved_config;
  View3D view;
  Zoo* zoo = nullptr;
};

bool pure_blue(std::uint32_t p) { return channel(p, 0) > 230 && channel(p, 8) < 60 && channel(p, 16) < 60; }
// The channels are compared with each other, so ground dimmed evenly still passes: D8C080 gives
// red 216 > 128 + 40, and at half brightness 108 > 64 + 40.
bool sand(std::uint32_t p) { return channel(p, 16) > channel(p, 0) + 40 && channel(p, 8) > channel(p, 0); }

TEST_F(LessonTwoPictureGl, PageTwoOutlinesTheFenceRowInBlue) {
  // The outline has to be in the scene before view.render draws the frame.
  tutorial_panel.lesson2_draw_under();
  view.render();
  constexpr float LEFT = 41 * 32, RIGHT = 49 * 32, TOP = 111 * 32, BOTTOM = 112 * 32, MID_Y = TOP + 16;
  // Each probe takes the middle of one side at height 3: the left and right edges at MID_Y, the
  // top and bottom ones at x 1440, halfway between 1312 and 1568.
  EXPECT_TRUE(seen_near({LEFT, MID_Y, 3}, pure_blue));
  EXPECT_TRUE(seen_near({RIGHT, MID_Y, 3}, pure_blue));
  EXPECT_TRUE(seen_near({45 * 32, TOP, 3}, pure_blue));
  EXPECT_TRUE(seen_near({45 * 32, BOTTOM, 3}, pure_blue));
  const std::uint32_t inside = pixel_seen(view, {44 * 32 + 16, MID_Y, 0}, W, H);
  EXPECT_TRUE(sand(inside)) << std::hex << inside << ": outline only, the cells keep their ground";

  // On page 3 the row is no longer outlined.
  zoo->scene->terrain_plane()->clear();
  // The plane was emptied just above, so an outline left from page 2 cannot be mistaken for one
  // drawn on page 3.
  tutorial_state.next_page();
  tutorial_panel.lesson2_draw_under();
  view.render();
  EXPECT_FALSE(seen_near({LEFT, MID_Y, 3}, pure_blue));
}

}  // namespace
