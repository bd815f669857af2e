// The remove-items and move-object modes on a small zoo: area removal and
// its money, the selectors, the hand-over from the select mode, dropped
// carried objects, the track height keys and the refused preview's red.
#include <gtest/gtest.h>

#include <memory>

#include "game/animals/unit_animal.h"
#include "game/flow/monthly_series.h"
#include "game/objects/item_train_station.h"
#include "platform/input/key_codes.h"
#include "tests/game/view/select_scene_fixture.h"
#include "tests/support/cost_readouts.h"

namespace {

// These numbers follow the order of the rows handed to make_scene, counted from 1, and they index
// item_res.types. A row added anywhere but at the end shifts them.
constexpr std::int16_t SHOP = 1, TRACK = 2;
constexpr std::uint8_t MOVABLE = ITEM_TYPE_PLAYER_DELETE | ITEM_TYPE_PLAYER_ADJUST | ITEM_TYPE_INTERFACE_SHOW;

class RemoveMoveModes : public SelectSceneFixture {
 protected:
  void SetUp() override {
    make_scene({{"SHOP", 31, 100, 1, MOVABLE, 2, 2, 500.0f}, {"TRACK", 21, 89, 1, MOVABLE, 1, 1, 20.0f}});
    // With the price of 500 this makes a sold shop worth 400 in the end: 500 comes back and 100 is
    // written off.
    item_res.types[SHOP].resale_deduction = 100.0f;
    set_cash(10000.0);
    costs = std::make_unique<CostReadouts>(*zoo);
  }
  void TearDown() override {
    // The read-outs were built on the zoo, so they go before the base fixture takes the scene
    // down.
    costs.reset();
    SelectSceneFixture::TearDown();
  }

  // A drag with the left button from one cell to another, over three frames.
  void drag(int x1, int y1, int x2, int y2) {
    // The mouse must be in place first, because the press position is copied from it. The first
    // frame sees the press, the second sees the mouse moved with the button still held, and
    // release_at runs the third. Press and release are 900 ms apart.
    hover(x1, y1);
    ButtonRecord& b = input.buttons[0];
    b = ButtonRecord{};
    b.press_x = input.mouse_x;
    b.press_y = input.mouse_y;
    b.click_count = 1;
    b.press_time = 1000;
    input.held[0] = 1;
    input.current.kind = EVENT_LEFT_PRESS;
    input.current.mouse = 1;
    run_mode();
    hover(x2, y2);
    run_mode();
    release_at(x2, y2, 1900);
  }
  void release_at(int cx, int cy, std::uint32_t time) {
    hover(cx, cy);
    // The held flag is cleared and the release position taken after the hover, so the mode sees
    // the button up at the cell where the drag ends.
    input.held[0] = 0;
    input.buttons[0].release_x = input.mouse_x;
    input.buttons[0].release_y = input.mouse_y;
    input.buttons[0].release_time = time;
    input.current.kind = EVENT_LEFT_RELEASE;
    input.current.mouse = 1;
    run_mode();
  }

  std::unique_ptr<CostReadouts> costs;
};

TEST_F(RemoveMoveModes, AreaRemovalMovesTheResaleToCashAndWritesOffTheLoss) {
  ASSERT_NE(add(SHOP, 4, 4), nullptr);
  zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_ITEMS, true);
  const float cash = group->balance(ACCOUNT_CASH), assets = group->balance(ACCOUNT_ASSETS);
  // The area from (2, 2) to (8, 8) covers the whole 2 by 2 shop at (4, 4).
  drag(2, 2, 8, 8);
  EXPECT_EQ(zoo->count_items_of_type(0, 0, SHOP, true), 0);
  EXPECT_FLOAT_EQ(group->balance(ACCOUNT_ASSETS), assets - 500.0f);
  // The resale comes back to cash, the write-off is paid from it.
  EXPECT_FLOAT_EQ(group->balance(ACCOUNT_CASH), cash + 500.0f - 100.0f);
  ASSERT_EQ(costs->count(), 1);
  EXPECT_FLOAT_EQ(costs->last().amount, 400.0f);
  EXPECT_EQ(costs->last().colour.g, 255);
  EXPECT_EQ(costs->last().colour.r, 0);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, UNDO_TAG_REMOVE_ITEMS);
  // A first corner of -1 means that no drag is pending, so the next frame can't clear the same
  // area again.
  EXPECT_EQ(zoo_view.remove_drag.x1, -1);
}

TEST_F(RemoveMoveModes, AReleaseNearThePressClearsNothingHoweverLongTheButtonWasHeld) {
  ASSERT_NE(add(SHOP, 4, 4), nullptr);
  zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_ITEMS, true);
  drag(2, 2, 2, 2);  // pressed at 1000 ms, released at 1900
  EXPECT_EQ(zoo->count_items_of_type(0, 0, SHOP, true), 1);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(costs->count(), 0);
}

TEST_F(RemoveMoveModes, TheTrackSelectorRemovesNothingByDragging) {
  ASSERT_NE(add(TRACK, 4, 4), nullptr);
  ASSERT_NE(add(SHOP, 6, 6), nullptr);
  zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_ITEMS, true);
  // The dragged area holds both the track piece and the shop. With this selector neither goes, so
  // the shop's survival shows that the drag as a whole is ignored, not just filtered by type.
  zoo_view.remove_selector = 2;
  drag(2, 2, 9, 9);
  EXPECT_EQ(zoo->count_items_of_type(0, 0, TRACK, true), 1);
  EXPECT_EQ(zoo->count_items_of_type(0, 0, SHOP, true), 1);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
}

TEST_F(RemoveMoveModes, ACtrlClickedItemIsCarriedAtOnceAndPuttingItDownReturnsToSelect) {
  Item* shop = add(SHOP, 4, 4);
  ASSERT_NE(shop, nullptr);
  give_actor(*shop, Actor::KIND_ITEM, 4, 4, 5, 5);
  // The click is made in the select mode. The single run_mode after it must both change the mode
  // and pick the shop up, since no further click is given before the checks.
  click(4, 4, MOD_LEFT_CTRL);
  run_mode();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_MOVE_OBJECT);
  EXPECT_EQ(zoo_view.move_item_id, shop->item_id);
  EXPECT_EQ(zoo_view.move_kind, 1);
  ASSERT_NE(shop->actor->plane, nullptr);
  EXPECT_EQ(shop->actor->plane->get_color().a, 128);  // see-through while carried
  click(10, 10);
  run_mode();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(zoo_view.move_item_id, 0);
  EXPECT_EQ(shop->x1, 10);
  EXPECT_EQ(shop->z1, 10);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, UNDO_TAG_MOVE_ITEM);
}

TEST_F(RemoveMoveModes, ACarriedItemDemolishedMeanwhileIsDroppedEvenWhenAnotherTakesItsSlot) {
  Item* shop = add(SHOP, 4, 4);
  ASSERT_NE(shop, nullptr);
  give_actor(*shop, Actor::KIND_ITEM, 4, 4, 5, 5);
  zoo_view.set_mode(ZOOVIEW_MODE_MOVE_OBJECT, true);
  click(4, 4);
  run_mode();
  ASSERT_EQ(zoo_view.move_item_id, shop->item_id);
  const std::int32_t slot = shop->item_id;
  zoo->remove_item(*shop, false, false, true);
  Item* other = add(SHOP, 10, 2);
  ASSERT_NE(other, nullptr);
  // The new shop has the type and the id of the one that was carried, so the id alone can't tell
  // them apart. This gives it a placing time of its own.
  other->placed_time = 12345;
  ASSERT_EQ(other->item_id, slot);  // the freed slot is taken again
  hover(12, 12);
  run_mode();
  EXPECT_EQ(zoo_view.move_item_id, 0);
  // If the mode still took the slot for the carried shop, this click would move the new one from x
  // 10 to 12.
  click(12, 12);
  run_mode();
  EXPECT_EQ(other->x1, 10);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
}

TEST_F(RemoveMoveModes, PageUpRaisesCarriedTrackOnlyWhileTheOffsetStaysWithinMaxExtrZ) {
  Item* piece = add(TRACK, 4, 4);
  ASSERT_NE(piece, nullptr);
  give_actor(*piece, Actor::KIND_ITEM, 4, 4, 4, 4);
  TrainTrackSettings& s = train_track_settings;
  // s refers to the global settings, so the values set below stay in force until this copy is put
  // back on the last line.
  const TrainTrackSettings saved = s;
  s.min_extra_z = 16.0f;
  s.max_extra_z = 40.0f;
  s.step_extra_z = 16.0f;
  zoo_view.set_mode(ZOOVIEW_MODE_MOVE_OBJECT, true);
  click(4, 4);
  run_mode();
  ASSERT_EQ(zoo_view.move_item_id, piece->item_id);
  zoo_view.move_height_offset = 16.0f;
  // A step that would pass the limit is refused, not cut down to it: 16 + 16 = 32 fits under 40,
  // but 32 + 16 = 48 doesn't, so the offset stays at 32 and never becomes 40.
  const float expected[] = {32.0f, 32.0f, 32.0f};
  for (float e : expected) {
    hover(6, 6);
    key(platform::KEY_PRIOR);
    run_mode();
    EXPECT_FLOAT_EQ(zoo_view.move_height_offset, e);
  }
  key(platform::KEY_NEXT);
  run_mode();
  EXPECT_FLOAT_EQ(zoo_view.move_height_offset, 16.0f);
  // Downwards the same holds: 32 - 16 = 16 just meets the minimum, and the next step to 0 is
  // refused.
  key(platform::KEY_NEXT);
  run_mode();
  EXPECT_FLOAT_EQ(zoo_view.move_height_offset, 16.0f);
  s = saved;
}

TEST(RefusedPreview, PulsesRedWithTheApplicationClock) {
  struct Case {
    std::uint32_t ms;
    std::uint8_t red;
  };
  // The times fit a sine of ms / 200: 0 is the middle at 191, 314 (about 200 times half pi) the
  // top at 254, and 942 (about 200 times one and a half pi) the bottom at 127.
  for (const Case c : {Case{0, 191}, Case{314, 254}, Case{942, 127}}) {
    const Color red = ZooView::pulsing_red(c.ms);
    EXPECT_EQ(red.r, c.red) << c.ms;
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.a, 255);
  }
}

}  // namespace
