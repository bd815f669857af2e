// The place-item preview as the player sees it, on the OpenGL device in an
// off-screen window over flat sand: white with a green footprint outline and
// the shop's use point outlined in blue on free ground, pulsing red with a
// red outline where the place is taken.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/model_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/game_object.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/zoo_picture.h"

namespace {

constexpr int W = 256, H = 192;
constexpr std::int16_t SHOP = 1, ROCK = 2;
constexpr float TOP = 24.0f;  // the preview model's height above its anchor

// A flat square of the half side round the origin at height TOP, lit from above.
Plane* preview_square(float half) {
  auto* p = new Plane(1, false);
  p->create(4, 2, 1, 1);
  const float xy[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
  for (int i = 0; i < 4; ++i) {
    const float v[6] = {xy[i][0], xy[i][1], TOP, 0.0f, 0.0f, 1.0f};
    std::memcpy(p->vertices.data() + std::size_t(i) * p->vertex_size(), v, sizeof v);
    const std::uint32_t grey = DEFAULT_MATERIAL_COLOR;
    std::memcpy(p->vertices.data() + std::size_t(i) * p->vertex_size() + 24, &grey, 4);
  }
  p->set_triangle(0, 0, 0, 1, 2);
  p->set_triangle(1, 0, 2, 1, 3);
  p->mark_changed(Plane::CHANGED_ALL);
  return p;
}

class PlaceItemGl : public ZooEditFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("place", W, H)) << SDL_GetError();
    saved_config = config;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
    register_game_object_hooks();
    write_kit_texture(root, "T_SAND", "ground_texture", {"D8C080", "2", "64"});
    load_test_terrains({"T_SAND"}, 4, 4);
    make_zoo(16, {{"SHOP", 10, 101, 1, 0, 2, 2, 100.0f, {{0, 2}}}, {"ROCK", 12, 102, 1, 0, 1, 1, 10.0f}});
    set_cash(1000.0);
    item_res.types[SHOP].model = 1;
    ModelEntry& entry = model_res.entries.emplace_back();
    entry.number = 1;
    entry.loaded_model = std::make_unique<Model>();
    Sphere bounds;
    bounds.center = Vector{0, 0, TOP};
    bounds.radius = 40.0f;
    entry.loaded_model->create_from_plane(preview_square(16.0f), &bounds);

    zoo->rebuild_planes(0);
    zoo->environment.release();  // the test lights the ground itself
    light_zoo_scene(*zoo->scene, 90);
    aim_zoo_view(view, zoo->scene, W, H, {256, 256, 0}, 1.2f, 900);
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
    zoo_view.mode = ZOOVIEW_MODE_PLACE_ITEM;
    zoo_view.place_type = SHOP;
    zoo_view.holders[ZooView::PREVIEW] = std::make_unique<GameObject>();
    input.held[0] = 0;
  }
  void TearDown() override {
    if (GameObject* preview = zoo_view.holder(ZooView::PREVIEW)) preview->release_visuals();
    actor_pool.clear();
    app.real_time_ms = 0;
    zoo_view = ZooView{};
    view.set_scene(nullptr);
    view.release();
    ZooEditFixture::TearDown();
    model_res.entries.clear();
    set_actor_object_hooks(nullptr);
    clear_ambient_lights();
    set_scene_model_hooks(nullptr);
    terrain_res.release();
    free_interface_layouts();
    gl.close();
    config = saved_config;
  }
  // Two frames of the mode with the mouse over the cell: the first moves the
  // anchor there, the second judges the place.
  void show_at_cell(int x, int y) {
    std::int32_t sx = 0, sy = 0;
    ASSERT_TRUE(view.project({x * 32.0f + 16, y * 32.0f + 16, 0}, sx, sy, nullptr));
    input.mouse_x = sx, input.mouse_y = sy;
    zoo_view.in_handler = 1;
    for (int frame = 0; frame < 2; ++frame) {
      if (Plane* overlay = zoo_view.overlay_plane()) overlay->clear();
      zoo_view.render_place_item();
    }
    zoo_view.in_handler = 0;
    view.render();
  }
  template <class Test>
  bool seen_near(const Vector& point, Test test) {
    std::int32_t cx = 0, cy = 0;
    EXPECT_TRUE(view.project(point, cx, cy, nullptr));
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int x = cx + dx, y = cy + dy;
        if (x >= 0 && y >= 0 && x < W && y < H && test(back_buffer_pixel(x, y))) return true;
      }
    return false;
  }
  static std::uint32_t back_buffer_pixel(int x, int y) {
    namespace gfx = platform::gfx;
    gfx::LockedRect rect;
    const gfx::Rect pixel{x, y, x + 1, y + 1};  // reads back just this pixel
    EXPECT_EQ(renderer.back_buffer->lock(&rect, &pixel, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t p = 0;
    std::memcpy(&p, rect.bits, 4);
    renderer.back_buffer->unlock();
    return p;
  }
  Material& preview_material() { return zoo_view.holder(ZooView::PREVIEW)->actor->plane->materials[0]; }

  TempRoot root;
  GlTestRenderer gl;
  Config saved_config;
  View3D view;
};

bool pure(std::uint32_t p, int shift) {
  for (int s : {0, 8, 16})
    if ((s == shift) != (channel(p, s) > 200) || (s != shift && channel(p, s) > 60)) return false;
  return true;
}
bool pure_green(std::uint32_t p) { return pure(p, 8); }
bool pure_blue(std::uint32_t p) { return pure(p, 0); }
bool pure_red(std::uint32_t p) { return pure(p, 16); }
bool whitish(std::uint32_t p) { return channel(p, 16) > 200 && channel(p, 8) > 200 && channel(p, 0) > 170; }
bool reddish(std::uint32_t p) { return channel(p, 16) > channel(p, 8) + 80 && channel(p, 16) > channel(p, 0) + 80; }

TEST_F(PlaceItemGl, OnFreeGroundThePreviewIsWhiteWithAGreenFootprintAndBlueUsePoint) {
  show_at_cell(4, 4);
  ASSERT_NE(zoo_view.holder(ZooView::PREVIEW)->actor, nullptr);
  EXPECT_NE(zoo_view.cursor_flags & ZooView::PLACE_OK, 0);
  EXPECT_EQ(preview_material().diffuse, 0xFFFFFFFFu);
  // The preview stands over the middle of its 2 x 2 cells.
  const std::uint32_t middle = pixel_seen(view, {160, 160, TOP}, W, H);
  EXPECT_TRUE(whitish(middle)) << std::hex << middle;
  // The footprint's far edges and the use point's cell below it.
  EXPECT_TRUE(seen_near({128, 136, 3}, pure_green));
  EXPECT_TRUE(seen_near({136, 192, 3}, pure_green) || seen_near({184, 192, 3}, pure_green));
  EXPECT_TRUE(seen_near({144, 224, 3}, pure_blue));
}

TEST_F(PlaceItemGl, WhereThePlaceIsTakenThePreviewPulsesRedInARedOutline) {
  add(ROCK, 9, 9);
  app.real_time_ms = 0;
  show_at_cell(8, 8);
  EXPECT_EQ(zoo_view.cursor_flags & ZooView::PLACE_OK, 0);
  EXPECT_EQ(preview_material().diffuse, 0xFFBF0000u);  // (191, 0, 0) at clock 0
  const std::uint32_t middle = pixel_seen(view, {288, 288, TOP}, W, H);
  EXPECT_TRUE(reddish(middle)) << std::hex << middle;
  EXPECT_TRUE(seen_near({256, 264, 3}, pure_red));

  app.real_time_ms = 314;
  show_at_cell(8, 8);
  EXPECT_EQ(preview_material().diffuse, 0xFFFE0000u);  // (254, 0, 0) a quarter turn later

  // Back on free ground it turns white again.
  show_at_cell(3, 3);
  EXPECT_EQ(preview_material().diffuse, 0xFFFFFFFFu);
}

}  // namespace
