#pragma once
// A zoo seen from the east by a perspective camera, with a ground plane and
// square actors standing for the items and units the test puts in it, and
// scripted mouse and key events at the screen points of world points.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"
#include "engine/ui/popup_box.h"
#include "game/flow/game.h"
#include "game/screens/panel_registry.h"
#include "game/screens/screens.h"
#include "game/view/zoo_edit_menu.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/zoo_picture.h"

class SelectSceneFixture : public ZooEditFixture {
 public:
  static constexpr int W = 320, H = 240;

  void make_scene(const std::vector<ItemRow>& rows) {
    make_zoo(16, rows);
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
    for (auto& h : zoo_view.holders) h = std::make_unique<GameObject>();
    aim_zoo_view(view, &scene, W, H, {256, 256, 0}, 1.3f, 700);
    ground = add_sector(square_plane(-512, -512, 1024, 1024, 0));
    input.current = CurrentEvent{};
    input.modifiers = 0;
  }
  void TearDown() override {
    for (Panel* p : global_panels()) p->hide();
    popup_box.close();
    input.current = CurrentEvent{};
    for (ButtonRecord& b : input.buttons) b = ButtonRecord{};
    for (auto& h : input.held) h = 0;
    input.modifiers = 0;
    game.scenario_number = 0;
    zoo_edit_menu.free_building = 0;
    for (auto& h : zoo_view.holders)
      if (h) h->detach_actor(false);
    // The stand-in actors go while their objects still exist.
    for (std::int32_t id = 1; id <= item_array.size(); ++id)
      if (Item* item = item_array.get(id); item && item->actor) item->detach_actor(false);
    for (std::unique_ptr<Unit>& u : units)
      if (u->actor) u->detach_actor(false);
    ZooEditFixture::TearDown();
    actor_pool.clear();
    view.set_scene(nullptr);
    view.release();
  }

  // A horizontal square facing up from (x1, y1) to (x2, y2) at height z.
  static Plane* square_plane(float x1, float y1, float x2, float y2, float z) {
    auto* p = new Plane(1, false);
    p->create(4, 2, 1, 1);
    const float corners[4][3] = {{x1, y1, z}, {x2, y1, z}, {x1, y2, z}, {x2, y2, z}};
    for (int i = 0; i < 4; ++i) std::memcpy(p->vertices.data() + std::size_t(i) * p->vertex_size(), corners[i], 12);
    p->set_triangle(0, 0, 0, 1, 2);
    p->set_triangle(1, 0, 2, 1, 3);
    p->mark_changed(Plane::CHANGED_ALL);
    return p;
  }
  Sector* add_sector(Plane* plane) {
    Sector* s = scene.add_sector();
    BoundingBox box;
    box.set_point({-600, -600, -50});
    box.add_point({1100, 1100, 500});
    s->init(box, 0);
    s->set_plane(plane);
    return s;
  }
  // The object's stand-in: a square over its cells, 20 units up, picked as `kind`.
  Actor* give_actor(GameObject& object, std::int32_t kind, int x1, int y1, int x2, int y2) {
    auto& model = models.emplace_back(std::make_unique<Model>());
    const float half = (x2 - x1 + 1) * 16.0f;
    Sphere bounds;
    bounds.center = Vector{0, 0, 20};
    bounds.radius = half * 1.5f;
    model->create_from_plane(square_plane(-half, -half, half, half, 20), &bounds);
    ActorDesc d;
    d.clear();
    d.sector = ground;
    d.model = model.get();
    d.kind = kind;
    d.object = &object;
    Actor* a = actor_pool.create_actor(d);
    EXPECT_NE(a, nullptr);
    if (!a) return nullptr;
    a->set_position((x1 + x2 + 1) * 16.0f, (y1 + y2 + 1) * 16.0f, 0);
    object.actor = a;
    draw_frame();
    return a;
  }
  void draw_frame() {
    for (std::int32_t i = 1; i <= scene.sector_count(); ++i)
      for (Actor* a = scene.get_sector(i)->first_actor(); a; a = a->next_in_sector())
        if (a->is_visible(view, 1)) a->prepare_planes(view, 1);
  }
  void screen_of_cell(int cx, int cy, std::int32_t& sx, std::int32_t& sy, float z = 20.0f) {
    ASSERT_TRUE(view.project(Vector{cx * 32 + 16.0f, cy * 32 + 16.0f, z}, sx, sy, nullptr));
  }
  // The mouse rests over the cell.
  void hover(int cx, int cy, std::uint16_t modifiers = 0) {
    screen_of_cell(cx, cy, input.mouse_x, input.mouse_y);
    input.current = CurrentEvent{};
    input.modifiers = modifiers;
  }
  // The second press of a double click over the cell.
  void double_click(int cx, int cy) {
    hover(cx, cy);
    second_press_here();
  }
  // The second press of a double click where the mouse rests.
  void second_press_here() {
    ButtonRecord& b = input.buttons[0];
    b = ButtonRecord{};
    b.press_x = input.mouse_x;
    b.press_y = input.mouse_y;
    b.click_count = 2;
    input.current.kind = EVENT_LEFT_PRESS;
    input.current.mouse = 1;
  }
  // The release of a short single press over the cell.
  void click(int cx, int cy, std::uint16_t modifiers = 0) {
    hover(cx, cy, modifiers);
    ButtonRecord& b = input.buttons[0];
    b = ButtonRecord{};
    b.press_x = b.release_x = input.mouse_x;
    b.press_y = b.release_y = input.mouse_y;
    b.click_count = 1;
    b.press_time = 1000;
    b.release_time = 1100;
    input.held[0] = 0;
    input.current.kind = EVENT_LEFT_RELEASE;
    input.current.mouse = 1;
  }
  void key(std::int32_t scan) {
    input.current = CurrentEvent{};
    input.current.kind = EVENT_KEY_PRESS;
    input.current.key = scan;
    input.current.key_press_count = 1;
  }
  void run_mode() {
    zoo_view.in_handler = 1;
    switch (zoo_view.mode) {
      case ZOOVIEW_MODE_SELECT:
        zoo_view.detect_select();
        break;
      case ZOOVIEW_MODE_REMOVE_ITEMS:
        zoo_view.detect_remove_item();
        break;
      case ZOOVIEW_MODE_MOVE_OBJECT:
        zoo_view.detect_move_object();
        break;
      default:
        break;
    }
  }

  Scene scene;
  View3D view;
  Sector* ground = nullptr;
  std::vector<std::unique_ptr<Model>> models;
};
