// The main actions of modes no other test drives, on a small zoo seen
// through the select scene: a real bridge removed by a drag and by a double
// click (27), the zoo's own item deleted and another zoo's left (31), and the
// cage information's "not in a cage" message (36).
#include <gtest/gtest.h>

#include <string>

#include "game/objects/item_boat_ride.h"
#include "game/view/item_edit_command.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/view/select_scene_fixture.h"
#include "tests/support/box_recorder.h"

namespace {

constexpr std::int16_t BRIDGE = 1, SHOP = 2;

class ModeActions : public SelectSceneFixture {
 protected:
  void SetUp() override {
    make_scene({{"BRIDGE", 20, ITEM_KIND_BRIDGE, 1, 0, 2, 2, 10.0f},
                {"SHOP", 31, 100, 1, ITEM_TYPE_PLAYER_DELETE, 2, 2, 500.0f}});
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
};

// Mode 27 removes a real bridge both ways the player can: a drag over it
// (the area's bridges only) and a double click on it; each is one undo step
// that puts the bridge back.
TEST_F(ModeActions, ARealBridgeIsRemovedByADragAndByADoubleClick) {
  for (const bool drag : {true, false}) {
    SCOPED_TRACE(drag ? "drag" : "double click");
    Item* bridge = add(BRIDGE, 6, 6);
    ASSERT_NE(bridge, nullptr);
    const std::int32_t id = bridge->item_id;
    give_actor(*bridge, Actor::KIND_ITEM, 6, 6, 7, 7);
    Item* shop = add(SHOP, 10, 6);  // in the dragged area too, and no bridge
    ASSERT_NE(shop, nullptr);
    zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_BRIDGE, false);
    if (drag) {
      std::int32_t sx = 0, sy = 0, ex = 0, ey = 0;
      ground_point(4, 4, sx, sy);
      ground_point(12, 9, ex, ey);
      scripted::press(sx, sy);
      zoo_view.detect_remove_bridge();
      scripted::move(ex, ey);
      scripted::idle();
      zoo_view.detect_remove_bridge();
      scripted::release(ex, ey);
      zoo_view.detect_remove_bridge();
    } else {
      double_click(6, 6);
      zoo_view.detect_remove_bridge();
    }
    EXPECT_FALSE(exists(id)) << "the bridge is gone";
    EXPECT_TRUE(exists(shop->item_id)) << "the drag removes bridges only";
    ASSERT_NE(zoo_view.last_action_undo, nullptr);
    EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_REMOVE_BRIDGE);
    const std::int32_t items = zoo->item_count(false);
    zoo_view.last_action_undo->undo();
    zoo_view.set_undo_command(nullptr, 0);
    EXPECT_EQ(zoo->item_count(false), items + 1) << "the undo puts the bridge back";
    for (std::int32_t n = zoo->item_count(false); n >= 1; --n)
      if (Item* i = zoo->item(n, false)) {
        i->detach_actor(false);
        zoo->remove_item(*i, false, true, false);
      }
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

}  // namespace
