// Placing items (mode 9) with scripted input on a small zoo seen from the
// east over a flat ground square: the click that places and books the price,
// the clicks and releases that place nothing, the facing keys and drags, the
// anchor rules of boat rides and deep items, and the refusals' hints.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "platform/clock/clock.h"
#include "tests/support/shown_hint.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/zoo_picture.h"

namespace {

// Drives the place-item mode of the global zoo_view with hand-written input records and checks
// what it does to items, money, mode, facing, anchor and hints. Each fixture test starts from a
// fresh 32 x 32 zoo with 1000 in cash, a settable clock and a camera over a ground square. Clicks,
// keys and drags go through detect_place_item, which acts at the current place_x and place_y. The
// anchor and refusal tests go through render_place_item instead, which moves that anchor to the
// mouse and judges it. Because input, zoo_view and the panel are global, SetUp and TearDown clear
// them by hand.
constexpr int W = 320, H = 240;
// These numbers are the 1-based positions of the rows given to make_zoo in SetUp, so SHOP is the
// first row and STONE_FENCE the seventh. Reordering the rows without changing the constants would
// make the tests place other types.
constexpr std::int16_t SHOP = 1, BOATS = 2, DEEP = 3, ROCK = 4, WOOD_FENCE = 5, WOOD_DOOR = 6, STONE_FENCE = 7;
constexpr float SHOP_PRICE = 100.0f;

// The clock source is a plain function without arguments, so the time it reports has to live
// outside the fixture. It outlives a test, which is why SetUp puts it back to 10000.
std::uint32_t fake_now = 0;
std::uint32_t fake_clock() { return fake_now; }

class PlaceItemTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(32, {{"SHOP", 10, 101, 1, 0, 2, 2, SHOP_PRICE, {{0, 2}}},
                  {"BOATS", 20, 91, 1, 0, 8, 16, 1000.0f},
                  {"DEEP_POOL", 11, 31, 1, 0, 1, 1, 10.0f},
                  {"ROCK", 12, 102, 1, 0, 1, 1, 10.0f},
                  {"FNC_WOOD_4", 5, 42, 1, 0x40, 1, 1, 10.0f},
                  {"FNC_WOOD_D", 5, 44, 1, 0x10, 1, 1, 10.0f},
                  {"FNC_STONE_4", 5, 42, 1, 0x40, 1, 1, 10.0f}});
    set_cash(1000.0);
    platform::set_clock_source(fake_clock);
    fake_now = 10000;
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
    zoo_view.mode = ZOOVIEW_MODE_PLACE_ITEM;
    zoo_view.place_type = SHOP;
    aim_zoo_view(view, &scene, W, H, {512, 512, 0}, 1.3f, 1200);
    add_ground();
    input.current = CurrentEvent{};
    // The button records and held flags outlive a test. A press left over from an earlier one
    // could otherwise be taken for a click or a drag here.
    for (ButtonRecord& b : input.buttons) b = ButtonRecord{};
    for (std::uint8_t& h : input.held) h = 0;
  }
  void TearDown() override {
    input.current = CurrentEvent{};
    for (std::uint8_t& h : input.held) h = 0;
    add_item_visitor_panel.flags = 0;
    platform::set_clock_source(nullptr);
    // zoo_view points at the fixture's own view, so it is reset before that view is released and
    // before the base fixture takes the zoo down.
    zoo_view = ZooView{};
    view.set_scene(nullptr);
    view.release();
    ZooEditFixture::TearDown();
  }
  void add_ground() {
    auto* p = new Plane(1, false);
    p->create(4, 2, 1, 1);
    // The zoo covers 0 to 1024 units (32 cells of 32), and the square reaches 512 beyond it on the
    // low sides and 1024 on the high sides. The sector's box below has to enclose the whole
    // square.
    const float corners[4][3] = {{-512, -512, 0}, {2048, -512, 0}, {-512, 2048, 0}, {2048, 2048, 0}};
    // Writes the position alone, three floats or 12 bytes at the start of each vertex.
    for (int i = 0; i < 4; ++i) std::memcpy(p->vertices.data() + std::size_t(i) * p->vertex_size(), corners[i], 12);
    p->set_triangle(0, 0, 0, 1, 2);
    p->set_triangle(1, 0, 2, 1, 3);
    p->mark_changed(Plane::CHANGED_ALL);
    Sector* s = scene.add_sector();
    BoundingBox box;
    box.set_point({-600, -600, -50});
    box.add_point({2100, 2100, 500});
    s->init(box, 0);
    s->set_plane(p);
  }
  // The mouse over the middle of a cell.
  void mouse_at_cell(int x, int y) {
    std::int32_t sx = 0, sy = 0;
    // Cell (10, 14) gives the point (336, 464, 0), at the height of the ground square. A failed
    // assertion leaves this helper but not the calling test, which would go on with the old mouse
    // position.
    ASSERT_TRUE(view.project({x * 32.0f + 16, y * 32.0f + 16, 0}, sx, sy, nullptr));
    input.mouse_x = sx;
    input.mouse_y = sy;
  }
  // A press and a release of the left button `held_ms` apart, the release
  // being the frame's event.
  void release_left(std::uint32_t held_ms) {
    ButtonRecord& b = input.buttons[0];
    b.press_x = b.release_x = input.mouse_x;
    b.press_y = b.release_y = input.mouse_y;
    b.click_count = 1;
    b.press_time = fake_now;
    b.release_time = fake_now + held_ms;
    // Moves the clock on to the moment of release, so the handler sees the event at the time it
    // happens and a following call starts later than this one.
    fake_now += held_ms;
    input.held[0] = 0;
    input.current = CurrentEvent{};
    input.current.mouse = 1;
    input.current.kind = EVENT_LEFT_RELEASE;
  }
  void key(std::int32_t character) {
    input.current = CurrentEvent{};
    input.current.kind = EVENT_KEY_PRESS;
    input.current.character = character;
    input.current.key_press_count = 1;
  }
  std::int32_t detect() {
    zoo_view.in_handler = 1;
    const std::int32_t placed = zoo_view.detect_place_item();
    // The event is used up after one call, as it would be after one frame. Without this a second
    // detect() would see the same key or release again.
    input.current = CurrentEvent{};
    return placed;
  }

  Scene scene;
  View3D view;
};

TEST_F(PlaceItemTest, AClickPlacesAndBooksThePriceAndUndoGivesItBack) {
  // The anchor is set directly because no frame is rendered here. The expected item therefore
  // stands at exactly (4, 5), whatever the mouse position.
  zoo_view.place_x = 4, zoo_view.place_y = 5;
  release_left(100);
  const std::int32_t id = detect();
  ASSERT_NE(id, 0);
  Item* item = item_array.get(id);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->x1, 4);
  EXPECT_EQ(item->z1, 5);
  EXPECT_FLOAT_EQ(group->cash(), 1000.0f - SHOP_PRICE);
  EXPECT_FLOAT_EQ(group->balance(1), SHOP_PRICE);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ITEM) << "the mode stays for the next item";
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, ZooView::UNDO_TAG_PLACE_ITEM);

  zoo_view.last_action_undo->undo();
  EXPECT_EQ(item_array.get(id), nullptr);
  EXPECT_FLOAT_EQ(group->cash(), 1000.0f);
  EXPECT_FLOAT_EQ(group->balance(1), 0.0f);
}

TEST_F(PlaceItemTest, UndoingAPlacedDoorGivesItsPriceBack) {
  zoo_view.place_type = WOOD_DOOR;
  zoo_view.place_x = 10, zoo_view.place_y = 10;
  release_left(100);
  const std::int32_t id = detect();
  ASSERT_NE(id, 0);
  // The door costs 10, so 1000 falls to 990. Doors get a test of their own beside the shop because
  // the undo has to restore cash and balance(1) for them as well.
  EXPECT_FLOAT_EQ(group->cash(), 990.0f);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  zoo_view.last_action_undo->undo();
  EXPECT_EQ(item_array.get(id), nullptr);
  EXPECT_FLOAT_EQ(group->cash(), 1000.0f);
  EXPECT_FLOAT_EQ(group->balance(1), 0.0f);
}

TEST_F(PlaceItemTest, ReleasesThatAreNoClickPlaceNothing) {
  zoo_view.place_x = 4, zoo_view.place_y = 5;
  release_left(250);  // held past the click time: the drag's end
  EXPECT_EQ(detect(), 0);

  // The panel is opened over the whole 320 x 240 view, corners included, so the click falls on it.
  // The anchor is still the valid (4, 5), which leaves the panel as the reason for the refusal.
  add_item_visitor_panel.flags = Panel::OPEN;
  add_item_visitor_panel.x1 = 0, add_item_visitor_panel.y1 = 0;
  add_item_visitor_panel.x2 = static_cast<std::int16_t>(W - 1), add_item_visitor_panel.y2 = H - 1;
  input.mouse_x = W / 2, input.mouse_y = H / 2;  // over the panel, wherever an earlier test left it
  release_left(100);
  EXPECT_EQ(detect(), 0) << "the click belongs to the add-item panel";

  add_item_visitor_panel.flags = 0;
  // The shop is two cells wide and would need columns 31 and 32, while the map ends at column 31.
  zoo_view.place_x = 31;  // the footprint leaves the map
  release_left(100);
  EXPECT_EQ(detect(), 0);
  EXPECT_EQ(zoo->item_count(true), 0);
  EXPECT_FLOAT_EQ(group->cash(), 1000.0f);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
}

TEST_F(PlaceItemTest, ARightClickEndsTheMode) {
  input.buttons[1] = ButtonRecord{0, 0, 0, 0, 1, fake_now, fake_now + 50};
  input.current.mouse = 1;
  input.current.kind = EVENT_RIGHT_RELEASE;
  EXPECT_EQ(detect(), 0);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

TEST_F(PlaceItemTest, TheApostropheTurnsByAQuarterAndFourTurnsComeBack) {
  zoo_view.place_facing = 4;
  // Facings go in steps of 2 and wrap at 8, so from 4 the turns give 6, 0, 2 and 4 again.
  const std::int32_t seen[] = {6, 0, 2, 4};
  for (std::int32_t want : seen) {
    key('\'');
    detect();
    EXPECT_EQ(zoo_view.place_facing, want);
  }
}

TEST(PlaceItemDragFacing, TheDragTurnsTheItemTowardTheMouse) {
  struct Case {
    int dx, dy;
    std::int32_t facing;
  };
  // The longer axis of the drag decides: +x gives 0, +y gives 2, -x gives 4 and -y gives 6. With
  // equal lengths, as in (2, 2) or (0, 0), no axis wins and the facing passed in, 5, comes back.
  for (const Case c : {Case{3, 0, 0}, Case{0, 3, 2}, Case{-3, 0, 4}, Case{0, -3, 6}, Case{2, 2, 5}, Case{0, 0, 5}})
    EXPECT_EQ(ZooView::drag_facing(c.dx, c.dy, 5), c.facing) << c.dx << "," << c.dy;
}

TEST_F(PlaceItemTest, HoldingTheButtonAndDraggingTurnsTheItemWithoutPlacingIt) {
  mouse_at_cell(10, 10);
  input.buttons[0] = ButtonRecord{input.mouse_x, input.mouse_y, 0, 0, 1, fake_now, 0};
  input.held[0] = 1;
  mouse_at_cell(10, 14);
  // 300 ms is longer than the 250 ms that already counts as no click. The mouse is then four cells
  // from the press in +y, which means facing 2, and later four cells in -x, which means 4.
  fake_now += 300;
  detect();
  EXPECT_EQ(zoo_view.place_facing, 2);
  mouse_at_cell(6, 10);
  detect();
  EXPECT_EQ(zoo_view.place_facing, 4);
  EXPECT_EQ(zoo->item_count(true), 0);
}

TEST_F(PlaceItemTest, TheAnchorFollowsTheMouseWithTheKindsHeightAndGridRules) {
  // 32 cells have 33 corners a side, hence the inclusive bounds. The lowering touches the zoo's
  // corners and not the square in the scene, so the mouse still points at height 0.
  for (int y = 0; y <= 32; ++y)
    for (int x = 0; x <= 32; ++x) zoo->corner(x, y)->z = -30.0f;  // a deep hollow
  struct Case {
    std::int16_t type;
    int mx, my;
    std::int16_t x, y;
    float height;
  };
  // The boat ride's anchor is rounded down to a multiple of 8: (13, 22) becomes (8, 16) and (7, 3)
  // becomes (0, 0).
  const Case cases[] = {{SHOP, 5, 7, 5, 7, -30.0f},   // the mean corner height
                        {DEEP, 5, 7, 5, 7, -16.0f},   // no lower than -16
                        {BOATS, 13, 22, 8, 16, 0.0f},  // the 8-cell grid at the water line
                        {BOATS, 7, 3, 0, 0, 0.0f}};
  zoo_view.in_handler = 1;
  for (const Case& c : cases) {
    zoo_view.place_type = c.type;
    mouse_at_cell(c.mx, c.my);
    zoo_view.render_place_item();
    EXPECT_EQ(zoo_view.place_x, c.x) << c.type;
    EXPECT_EQ(zoo_view.place_y, c.y) << c.type;
    EXPECT_FLOAT_EQ(zoo_view.place_height, c.height) << c.type;
  }
  // While the button is down the item stands on the cell pressed, even when
  // no frame was drawn between the pointer's arrival there and the press.
  zoo_view.place_type = SHOP;
  mouse_at_cell(12, 9);
  // The last frame drawn left the anchor at (0, 0) and the mouse moves on to (20, 20), so (12, 9)
  // can come from nowhere but the press position in this record.
  input.buttons[0] = ButtonRecord{input.mouse_x, input.mouse_y, 0, 0, 1, fake_now, 0};
  input.held[0] = 1;
  mouse_at_cell(20, 20);
  zoo_view.render_place_item();
  EXPECT_EQ(zoo_view.place_x, 12);
  EXPECT_EQ(zoo_view.place_y, 9);
  input.held[0] = 0;
}

TEST_F(PlaceItemTest, ARefusedPlaceShowsItsReasonAndClearsTheOkBit) {
  add(ROCK, 6, 6);
  struct Case {
    int x, y;
    double cash;
    int hint;
  };
  // The shop covers 2 x 2 cells and costs 100. At (31, 4) it leaves the map, at (4, 4) a cash of
  // 50 is too little, at (5, 5) it would cover the rock on (6, 6), and (10, 10) is free and
  // affordable, so no hint is expected.
  const Case cases[] = {{31, 4, 1000.0, 2}, {4, 4, 50.0, 43}, {5, 5, 1000.0, 8}, {10, 10, 1000.0, 0}};
  // Each frame the pointer comes to another cell: the preview's colour and
  // hint are those of the cell it now stands on, the one a click takes.
  zoo_view.in_handler = 1;
  for (const Case& c : cases) {
    // The last case expects no hint at all, so the one shown for the case before it must be gone
    // first.
    clear_hint();
    set_cash(c.cash);
    mouse_at_cell(c.x, c.y);
    zoo_view.render_place_item();
    ASSERT_EQ(zoo_view.place_x, c.x);
    EXPECT_EQ(shown_hint(), c.hint) << c.x << "," << c.y;
    EXPECT_EQ((zoo_view.cursor_flags & ZooView::PLACE_OK) != 0, c.hint == 0) << c.x << "," << c.y;
  }
}

TEST_F(PlaceItemTest, AFenceNamesTheDoorOfItsFamilyWhenTheTableHasOne) {
  EXPECT_EQ(ZooView::door_type_for_fence(*add(WOOD_FENCE, 2, 2)), WOOD_DOOR);
  // The table has FNC_WOOD_D beside FNC_WOOD_4 but no such partner for FNC_STONE_4, and 0 stands
  // for no door.
  EXPECT_EQ(ZooView::door_type_for_fence(*add(STONE_FENCE, 4, 2)), 0);
}

TEST(PlaceItemPulse, TheRefusedRedPulsesWithTheClock) {
  // The three values fit a sine round 191 with a swing of about 64 and a full turn of about 1257
  // ms: 314 is a quarter turn and the peak, 942 three quarters and the low point.
  EXPECT_EQ(ZooView::place_pulse_red(0).r, 191);
  EXPECT_EQ(ZooView::place_pulse_red(314).r, 254);
  EXPECT_EQ(ZooView::place_pulse_red(942).r, 127);
  EXPECT_EQ(ZooView::place_pulse_red(314).g, 0);
}

}  // namespace
