// The main actions of modes no other test drives, on a small zoo seen
// through the select scene: a real bridge over a ride's channel removed by a
// drag and by a double click and put back by the undo (27), the zoo's own item deleted and another zoo's left (31), and the
// cage information's "not in a cage" message (36); and on the kit's small
// zoo, an animal sold by a double click and brought back by the undo (15).
#include <gtest/gtest.h>

#include <string>

#include "game/animals/unit_animal.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/view/item_edit_command.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/boat_pieces.h"
#include "tests/game/view/select_scene_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/small_zoo_view_fixture.h"

namespace {

constexpr std::int16_t BRIDGE = 1, SHOP = 2, BOATS = 3;

class ModeActions : public SelectSceneFixture {
 protected:
  void SetUp() override {
    make_scene({{"BRIDGE", 20, ITEM_KIND_BRIDGE, 1, ITEM_TYPE_PLAYER_DELETE, 4, 8, 10.0f},
                {"SHOP", 31, 100, 1, ITEM_TYPE_PLAYER_DELETE, 2, 2, 500.0f},
                {"BOATS", 20, 91, 1, 0, 3, 3, 1000.0f}});
    set_cash(10000.0);
    scripted::reset();
  }
  void TearDown() override {
    scripted::reset();
    zoo_view.set_undo_command(nullptr, 0);
    zoo_view.mode = 0;
    SelectSceneFixture::TearDown();
  }
  void ground_point(int cx, int cy, std::int32_t& sx, std::int32_t& sy) { screen_of_cell(cx, cy, sx, sy, 0.0f); }
  bool exists(std::int32_t item_id) const { return item_array.get(item_id) != nullptr; }
  // The bridge standing over a straight piece of a ride's channel, where
  // the player builds one.
  Item* bridge_over_channel(ItemBoatRide& ride) {
    Item* bridge = zoo->place_bridge(BRIDGE, 0, BRIDGE_X, BRIDGE_Y, nullptr, false);
    EXPECT_NE(bridge, nullptr);
    if (!bridge) return nullptr;
    EXPECT_EQ(ride.bridge_count(), 1);
    give_actor(*bridge, Actor::KIND_ITEM, BRIDGE_X, BRIDGE_Y, BRIDGE_X + 3, BRIDGE_Y + 7);
    return bridge;
  }
  static constexpr int BRIDGE_X = 5, BRIDGE_Y = 4;
};

// Mode 27 removes a real bridge both ways the player can: a drag over it
// (the bridges the player may delete, wholly inside the area) and a double
// click on it; each is one undo step, and the undo puts the bridge back
// over its channel.
TEST_F(ModeActions, ARealBridgeIsRemovedByADragAndByADoubleClickAndComesBack) {
  Item* boats = add(BOATS, 12, 12);
  ASSERT_NE(boats, nullptr);
  ItemBoatRide* ride = boats->as_boat_ride();
  ASSERT_NE(ride, nullptr);
  lay_track_piece(*ride, BRIDGE_X + 1, BRIDGE_Y + 2, 1, 0);
  Item* shop = add(SHOP, 10, 6);  // in the dragged area too, and no bridge
  ASSERT_NE(shop, nullptr);
  for (const bool drag : {true, false}) {
    SCOPED_TRACE(drag ? "drag" : "double click");
    Item* bridge = bridge_over_channel(*ride);
    ASSERT_NE(bridge, nullptr);
    const std::int32_t id = bridge->item_id;
    zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_BRIDGE, false);
    if (drag) {
      std::int32_t sx = 0, sy = 0, ex = 0, ey = 0;
      ground_point(BRIDGE_X - 1, BRIDGE_Y - 1, sx, sy);
      ground_point(BRIDGE_X + 6, BRIDGE_Y + 8, ex, ey);
      scripted::press(sx, sy);
      zoo_view.detect_remove_bridge();
      scripted::move(ex, ey);
      scripted::idle();
      zoo_view.detect_remove_bridge();
      scripted::release(ex, ey);
      zoo_view.detect_remove_bridge();
    } else {
      double_click(BRIDGE_X + 1, BRIDGE_Y + 3);
      zoo_view.detect_remove_bridge();
    }
    EXPECT_FALSE(exists(id)) << "the bridge is gone";
    EXPECT_EQ(ride->bridge_count(), 0);
    EXPECT_TRUE(exists(shop->item_id)) << "the drag removes bridges only";
    EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_REMOVE_BRIDGE);
    ASSERT_NE(zoo_view.last_action_undo, nullptr);
    zoo_view.last_action_undo->undo();
    zoo_view.set_undo_command(nullptr, 0);
    ASSERT_EQ(ride->bridge_count(), 1) << "the undo puts the bridge back over its channel";
    Item* again = item_array.get(ride->bridge(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->x1, BRIDGE_X);
    EXPECT_EQ(again->z1, BRIDGE_Y);
    again->detach_actor(false);
    zoo->demolish_item(*again, nullptr, false);
  }
}

// Mode 31 deletes the item double-clicked when it is the zoo's own.
TEST_F(ModeActions, TheDeleteModeRemovesOnlyTheZoosOwnItem) {
  Item* own = add(SHOP, 4, 4);
  Item* other = add(SHOP, 9, 9);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(other, nullptr);
  give_actor(*own, Actor::KIND_ITEM, 4, 4, 5, 5);
  give_actor(*other, Actor::KIND_ITEM, 9, 9, 10, 10);
  const std::int16_t zoo_id = other->zoo_id;
  other->zoo_id = static_cast<std::int16_t>(zoo->id + 1);  // filed in another zoo
  const std::int32_t own_id = own->item_id, other_id = other->item_id;
  zoo_view.set_mode(ZOOVIEW_MODE_DELETE_ITEM, false);
  double_click(9, 9);
  zoo_view.detect_delete_item();
  EXPECT_TRUE(exists(other_id));
  other->zoo_id = zoo_id;
  double_click(4, 4);
  zoo_view.detect_delete_item();
  EXPECT_FALSE(exists(own_id));
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_DELETE_ITEM);
}

// Mode 36: a click outside every enclosure says so in a message box.
TEST_F(ModeActions, TheCageInformationSaysWhenTheCellIsInNoCage) {
  BoxRecorder boxes;
  zoo_view.set_mode(ZOOVIEW_MODE_CAGE_INFO, false);
  click(3, 5);  // aimed at the stand-ins' height: put it on the ground
  ground_point(3, 5, input.mouse_x, input.mouse_y);
  input.buttons[0].press_x = input.buttons[0].release_x = input.mouse_x;
  input.buttons[0].press_y = input.buttons[0].release_y = input.mouse_y;
  zoo_view.detect_cage_info();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "ZooLoc(3, 5) is no in a cage.");
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_CAGE_INFO);
}

// Mode 15 on the kit's small zoo: the animal under a double click is sold
// (one undo step); the undo brings it back where it stood.
class SellAnimal : public SmallZooViewTest {
 protected:
  void SetUp() override {
    SmallZooViewTest::SetUp();
    if (HasFatalFailure()) return;
    zoo_view.view = &view;
    scripted::reset();
  }
  void TearDown() override {
    if (actor_owner) actor_owner->detach_actor(false);
    scripted::reset();
    SmallZooViewTest::TearDown();
    // The sale left the stand-in fading in the zoo's list: the zoo goes
    // first, while the scene and the model it names still exist.
    zoo_array.release_all();
    actor_pool.clear();
    view.set_scene(nullptr);
    view.release();
  }

  Scene scene;
  View3D view;
  Model model;
  GameObject* actor_owner = nullptr;
};

TEST_F(SellAnimal, ADoubleClickSellsTheAnimalAndTheUndoBringsItBack) {
  UnitAnimal* animal = nullptr;
  for (std::int32_t n = 1; n <= zoo->animal_count() && !animal; ++n)
    if (UnitAnimal* a = zoo->animal(n); a && a->inside_item == 0 && zoo->can_remove_unit(*a, false)) animal = a;
  ASSERT_NE(animal, nullptr);
  const int x = animal->tile_x, y = animal->tile_z;
  const Vector at{x * 32 + 16.0f, y * 32 + 16.0f, 0};
  aim_zoo_view(view, &scene, SelectSceneFixture::W, SelectSceneFixture::H, at, 1.3f, 700);
  Sector* ground = scene.add_sector();
  BoundingBox box;
  box.set_point({at.x - 600, at.y - 600, -50});
  box.add_point({at.x + 600, at.y + 600, 500});
  ground->init(box, 0);
  ground->set_plane(SelectSceneFixture::square_plane(at.x - 500, at.y - 500, at.x + 500, at.y + 500, 0));
  // The animal's stand-in: a square over its cell, 20 units up.
  Sphere bounds;
  bounds.center = Vector{0, 0, 20};
  bounds.radius = 24;
  model.create_from_plane(SelectSceneFixture::square_plane(-16, -16, 16, 16, 20), &bounds);
  ActorDesc d;
  d.clear();
  d.sector = ground;
  d.model = &model;
  d.kind = Actor::KIND_UNIT;
  d.object = animal;
  // The animal's own actor goes first: the new one is then the animal's.
  if (animal->actor) animal->detach_actor(false);
  Actor* actor = actor_pool.create_actor(d);
  ASSERT_NE(actor, nullptr);
  actor->set_position(at.x, at.y, 0);
  animal->actor = actor;
  actor_owner = animal;
  if (actor->is_visible(view, 1)) actor->prepare_planes(view, 1);

  zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_ANIMAL, false);
  std::int32_t sx = 0, sy = 0;
  ASSERT_TRUE(view.project(Vector{at.x, at.y, 20}, sx, sy, nullptr));
  const std::int32_t animals = zoo->animal_count();
  scripted::press(sx, sy, 1, 2);
  zoo_view.detect_remove_animal();
  EXPECT_EQ(zoo->animal_count(), animals - 1) << "sold";
  actor_owner = nullptr;  // the sale took the animal and its actor
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, ZooView::UNDO_TAG_ANIMAL_REMOVE);
  zoo_view.last_action_undo->undo();
  EXPECT_EQ(zoo->animal_count(), animals) << "the undo brings it back";
  bool back = false;
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
    if (const UnitAnimal* a = zoo->animal(n); a && a->tile_x == x && a->tile_z == y) back = true;
  EXPECT_TRUE(back) << "where it stood";
}

}  // namespace
