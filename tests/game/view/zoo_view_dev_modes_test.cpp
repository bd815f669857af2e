// The developer modes' handlers driven by scripted input: the normals'
// length, the sky tuner and its file, the light test's lights, stamping
// variants, decorations, the entrance with its gates, dragged rectangles,
// corner marks, walls and the terrain-type swap with its undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/view/zoo_edit_menu.h"
#include "game/zoo/zoo_cell.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Both values are above 255, so they cannot equal any character passed to key_press().
constexpr std::int32_t KEY_UP = 0x4800, KEY_DOWN = 0x5000;

// Corners are packed: their heights are read by value.
float height_of(const ZooCorner& c) { return c.z; }

// Each test calls start() itself, because map size and item rows differ, then chooses a mode,
// scripts the input and calls that mode's handler directly. No frame loop runs, so one handler
// call stands for one frame.
class DevModes : public ZooEditFixture {
 protected:
  // May be called several times in a test: each call makes a new zoo and clears the scripted
  // input, so nothing carries over from the previous case. The zoo id is taken after make_zoo(),
  // since the view finds its zoo by that id.
  void start(int side, const std::vector<ItemRow>& rows) {
    make_zoo(side, rows);
    zoo_view.in_handler = 0;
    zoo_view.zoo_id = zoo->id;
    zoo_view.normal_length = 1.0f;
    zoo_view.decor_snap = 16.0f;
    scripted::reset();
    input.modifiers = 0;
    input.arrows = 0;
  }
  // The input state and the frame time are globals that outlive the fixture, so they are cleared
  // here before the base class takes down its part.
  void TearDown() override {
    scripted::reset();
    input.modifiers = 0;
    input.arrows = 0;
    app.frame_elapsed_ms = 0;
    ZooEditFixture::TearDown();
  }
  void click_left() {
    scripted::press(200, 200);
    scripted::release(200, 200);
  }
  // Items are numbered from 1, so the loop includes the count itself. Corners come back in item
  // order, and the tests compare that order too, so they also check the sequence of placement.
  std::vector<std::pair<int, int>> item_corners(std::int16_t type) const {
    std::vector<std::pair<int, int>> out;
    for (std::int32_t n = 1; n <= zoo->item_count(true); ++n)
      if (const Item* item = zoo->item(n, true); item && item->type == type) out.emplace_back(item->x1, item->z1);
    return out;
  }
};

// ---- modes 20 and 21 ----

TEST_F(DevModes, NormalLengthStepsAndNeverDropsToNothing) {
  start(8, {});
  scripted::key_press('-');
  zoo_view.detect_normals();
  EXPECT_FLOAT_EQ(zoo_view.normal_length, 1.0f) << "0 becomes 1";
  // With shift held the step is 10: 1 + 10 = 11, and as the modifier stays set, the next minus
  // gives 11 - 10 = 1.
  input.modifiers = MOD_LEFT_SHIFT;
  scripted::key_press('+');
  zoo_view.detect_normals();
  EXPECT_FLOAT_EQ(zoo_view.normal_length, 11.0f);
  scripted::key_press('-');
  zoo_view.detect_normals();
  EXPECT_FLOAT_EQ(zoo_view.normal_length, 1.0f);
}

TEST_F(DevModes, SkyTunerSelectsWrapsAndMovesAQuarterASecondWithinRange) {
  start(8, {});
  zoo_view.enter();
  // Index 10 is the last of the eleven values, so down wraps to 0 and up from 0 comes back to 10.
  zoo_view.sky_selected = 10;
  scripted::key_press(KEY_DOWN);
  zoo_view.detect_sky_tuner();
  EXPECT_EQ(zoo_view.sky_selected, 0);
  scripted::key_press(KEY_UP);
  zoo_view.detect_sky_tuner();
  EXPECT_EQ(zoo_view.sky_selected, 10);

  // A held arrow moves the value by 0.25 for each 1000 ms, then the value is clamped. Over 8000 ms
  // the move is 2.0, so index 8 would reach -2 and stops at -1, while index 5 would reach -1 and
  // stops at 0. Both arrows together cancel out.
  const struct {
    std::int16_t index;
    float start;
    std::uint16_t arrow;
    std::uint32_t ms;
    float result;
  } cases[] = {
      {3, 0.5f, Input::ARROW_RIGHT, 1000, 0.75f},  // G: 0.25 a second
      {3, 0.9f, Input::ARROW_RIGHT, 1000, 1.0f},   // never above the range
      {8, 0.0f, Input::ARROW_LEFT, 8000, -1.0f},   // DirectionX down to -1
      {5, 1.0f, Input::ARROW_LEFT, 8000, 0.0f},    // Red only to 0
      {2, 0.4f, Input::ARROW_LEFT | Input::ARROW_RIGHT, 1000, 0.4f},
  };
  for (const auto& c : cases) {
    zoo_view.sky_selected = c.index;
    // sky_value() returns a reference, so this assignment writes straight into the view's
    // scattering constants.
    zoo_view.sky_value(c.index) = c.start;
    scripted::idle();
    input.arrows = c.arrow;
    app.frame_elapsed_ms = c.ms;
    zoo_view.detect_sky_tuner();
    EXPECT_NEAR(zoo_view.sky_value(c.index), c.result, 1e-5f) << "index " << c.index;
  }
  // The third case left index 8 at -1, and the cases after it touch only indices 5 and 2, so the
  // value is still there to be checked through the field itself.
  EXPECT_FLOAT_EQ(zoo_view.scattering.sun_direction[0], -1.0f) << "index 8 is the sun's x direction";
}

TEST_F(DevModes, OneRightAfterEnteringWritesTheElevenDefaultLines) {
  start(8, {});
  // Gives the test its own root directory, where the handler's output file is read back.
  TempRoot root;
  zoo_view.enter();
  // A selection in the middle shows that the whole set is written, not just the selected line. The
  // lines follow the index order, with two decimals and a carriage return before each line feed.
  zoo_view.sky_selected = 4;
  scripted::key_press('1');
  zoo_view.detect_sky_tuner();
  EXPECT_EQ(root.read("scattering_constant.txt"),
            "Rayleigh : 1.00\r\nMie : 1.00\r\nInscattering : 0.20\r\nG : 0.50\r\nDistanceModifier : 1.00\r\n"
            "Red : 1.00\r\nGreen : 1.00\r\nBlue : 1.00\r\nDirectionX : 0.00\r\nDirectionY : 0.00\r\n"
            "DirectionZ : 1.00\r\n");
}

// ---- mode 19 ----

TEST_F(DevModes, LeavingTheLightTestSwitchesOnExactlyTheLightsThatWereOn) {
  start(8, {});
  Scene scene;
  View3D view;
  view.scene = &scene;
  zoo_view.view = &view;
  // One light on and one off: restoring must tell them apart, which simply switching every light
  // back on would not do.
  Light* on = scene.add_light();
  Light* off = scene.add_light();
  off->set_on(false);
  zoo_view.set_mode(ZOOVIEW_MODE_LIGHT_TEST, true);
  EXPECT_FALSE(on->is_on());
  // The first call adds four lights behind the two existing ones, giving six, with the test lights
  // at indices 2 to 5. Further calls must not add more.
  zoo_view.detect_light_test();
  ASSERT_EQ(scene.light_count(), 6);
  std::int32_t lit = 0;
  for (std::int32_t i = 0; i < scene.light_count(); ++i) lit += scene.get_light(i)->is_on() ? 1 : 0;
  EXPECT_EQ(lit, 4) << "four test lights";
  EXPECT_EQ(scene.get_light(5)->colour.b, 255) << "white last";
  EXPECT_EQ(scene.get_light(2)->colour.r, 255) << "red first";
  zoo_view.detect_light_test();
  EXPECT_EQ(scene.light_count(), 6) << "added once";

  // Changing the mode is what removes the four test lights and restores the remembered states.
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  ASSERT_EQ(scene.light_count(), 2);
  EXPECT_TRUE(on->is_on());
  EXPECT_FALSE(off->is_on());
  // The view and the scene are locals of this test, so the global must drop its pointer before
  // they go out of scope.
  zoo_view.view = nullptr;
}

// ---- mode 13 ----

TEST_F(DevModes, HoldingTheButtonStampsOneFreeVariantPerFrameWithoutCharge) {
  // Both rows are 2 x 2 cells, which is why a second stamp at x = 3 is blocked and one at x = 8 is
  // free.
  start(16, {{"rock1-1", 4, 30, 1, 0, 2, 2, 50.0f}, {"rock1-2", 4, 31, 1, 0, 2, 2, 50.0f}});
  item_res.class4_counts[0] = 2;
  set_cash(1000.0);
  zoo_view.set_mode(ZOOVIEW_MODE_STAMP_VARIANTS, true);
  zoo_view.place_type = 1;
  zoo_view.place_x = 3, zoo_view.place_y = 3;
  scripted::press(100, 100);
  zoo_view.detect_stamp_variant();
  ASSERT_EQ(zoo->item_count(true), 1);
  // No new press is scripted: the button still counts as held from the earlier one, so the handler
  // runs on and only the occupied cells stop it.
  scripted::idle();  // held, the place taken
  zoo_view.detect_stamp_variant();
  EXPECT_EQ(zoo->item_count(true), 1);
  zoo_view.place_x = 8;
  zoo_view.detect_stamp_variant();
  ASSERT_EQ(zoo->item_count(true), 2);
  for (std::int32_t n = 1; n <= 2; ++n) {
    const Item* item = zoo->item(n, true);
    // Either variant may be stamped, so the test accepts both types and asks only for an even
    // direction.
    EXPECT_TRUE(item->type == 1 || item->type == 2);
    EXPECT_EQ(item->direction % 2, 0);
  }
  // Two rocks at 50 each would have brought the cash down to 900.
  EXPECT_FLOAT_EQ(group->cash(), 1000.0f);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, 2);
  scripted::release(100, 100);
  zoo_view.place_x = 12;
  scripted::idle();
  zoo_view.detect_stamp_variant();
  EXPECT_EQ(zoo->item_count(true), 2) << "nothing without the button";

  zoo_view.place_type = 0;
  EXPECT_EQ(zoo_view.stamp_variant_type(), 0) << "no type, no variant";
}

// ---- mode 28 ----

TEST_F(DevModes, DecorHeadingTurnsAndWrapsAndTheGroundHitSnaps) {
  start(8, {});
  zoo_view.set_mode(ZOOVIEW_MODE_ADD_DECOR, true);
  // Each press adds 0.1 radian. The sum of 3.2 passes pi, so a full turn is taken off and the
  // heading ends near -3.083.
  for (int i = 0; i < 32; ++i) {
    scripted::key_press('x');
    zoo_view.detect_add_decor();
  }
  EXPECT_NEAR(zoo_view.decor_heading, 3.2f - 6.2831855f, 1e-4f);
  EXPECT_GE(zoo_view.decor_heading, -3.1415927f);
  // Snapping goes down to a multiple of 16, not to the nearest: 100.7 becomes 96, and 31.9 becomes
  // 16 although 32 is closer.
  zoo_view.snap_decor_position(100.7f, 31.9f);
  EXPECT_FLOAT_EQ(zoo_view.decor_pos[0], 96.0f);
  EXPECT_FLOAT_EQ(zoo_view.decor_pos[1], 16.0f);
}

TEST_F(DevModes, ADecorDragDeletesInsideItsCellsOnlyWhenTheMouseMovedMoreThanAPixel) {
  start(16, {});
  // Cells are 32 units wide, so each piece stands 4 units inside its cell, in columns 2, 5 and 9
  // of row 4.
  for (int x : {2, 5, 9}) zoo->add_decor(0, 1, x, 4, {32.0f * x + 4.0f, 132.0f, 0.0f}, 0.0f);
  zoo_view.set_mode(ZOOVIEW_MODE_DELETE_DECOR, true);
  const struct {
    int release_x, release_y;
    std::int32_t left;
  } cases[] = {{101, 160, 3}, {140, 101, 3}, {110, 120, 1}};  // one pixel in x, one in y, then a real drag
  // Both axes must move by more than one pixel: 1 by 60 and 40 by 1 delete nothing, 10 by 20
  // deletes. The rectangle is given in cells and covers columns 1 to 6, so the pieces in columns 2
  // and 5 go and the one in column 9 stays.
  for (const auto& c : cases) {
    scripted::press(100, 100);
    zoo_view.remove_drag = {1, 3, 6, 6};
    scripted::release(c.release_x, c.release_y);
    zoo_view.finish_decor_drag();
    EXPECT_EQ(zoo->decor_count(), c.left) << c.release_x << ", " << c.release_y;
    EXPECT_EQ(zoo_view.remove_drag.x1, -1) << "the drag ends either way";
  }
  // The remaining piece is now number 1: the numbering closes up after a deletion.
  EXPECT_EQ(zoo->decor(1)->cell_x, 9);
}

// ---- mode 30 ----

TEST_F(DevModes, TheEntranceTakesFourGatesBesideItAndSkipsThoseOffTheMap) {
  // Types are numbered from 1 in row order, so the entrance is type 1 and the gate type 2.
  const std::vector<ItemRow> rows = {{"entrance", 1, 55, 1, 0, 2, 1, 100.0f}, {"turnstile", 1, 56, 1, 0, 1, 1, 5.0f}};
  start(30, rows);
  set_cash(10000.0);
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ENTRANCE, true);
  zoo_view.place_type = 1;
  zoo_view.place_facing = 2;
  // The first gate stands right after the two-cell entrance, at x = 10 + 2, and the next ones
  // follow every two cells up to 18.
  zoo_view.place_x = 10, zoo_view.place_y = 20;
  click_left();
  zoo_view.detect_place_entrance();
  EXPECT_EQ(item_corners(1), (std::vector<std::pair<int, int>>{{10, 20}}));
  EXPECT_EQ(item_corners(2), (std::vector<std::pair<int, int>>{{12, 20}, {14, 20}, {16, 20}, {18, 20}}));
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_FLOAT_EQ(group->cash(), 10000.0f) << "placed without charge";

  start(30, rows);
  set_cash(10000.0);
  // The gates would stand at x = 26, 28, 30 and 32, but a map of side 30 ends at cell 29. The call
  // still succeeds with only two gates laid.
  ASSERT_TRUE(zoo_view.place_entrance_at(1, 2, 24, 5));
  EXPECT_EQ(item_corners(2), (std::vector<std::pair<int, int>>{{26, 5}, {28, 5}})) << "gates at 30 and 32 skipped";
}

TEST_F(DevModes, EntranceFacingKeysWrap) {
  start(8, {});
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ENTRANCE, true);
  // 6 is the highest facing: x steps on from it to 0, and z steps back from 0 to 6.
  zoo_view.place_facing = 6;
  scripted::key_press('x');
  zoo_view.detect_place_entrance();
  EXPECT_EQ(zoo_view.place_facing, 0);
  scripted::key_press('z');
  zoo_view.detect_place_entrance();
  EXPECT_EQ(zoo_view.place_facing, 6);
}

// ---- modes 32-35 ----

TEST_F(DevModes, ReleasingADragSetsTheOrderedClampedRectangle) {
  start(64, {});
  zoo_view.set_mode(ZOOVIEW_MODE_ZOO_RECT, true);
  EXPECT_EQ(zoo_view.zoo_rect_drag.x1, -1);
  // Set after set_mode(), which resets the drag to x1 = -1. The x ends are given in reverse, so
  // the handler must swap 50 and 30. The rectangle is in cells, and the pixel position of the
  // release plays no part in the result.
  zoo_view.zoo_rect_drag = {50, 40, 30, 60};
  scripted::release(10, 10);
  zoo_view.detect_zoo_rect();
  EXPECT_EQ(zoo->zoo_x1, 30);
  EXPECT_EQ(zoo->zoo_y1, 40);
  EXPECT_EQ(zoo->zoo_x2, 50);
  EXPECT_EQ(zoo->zoo_y2, 60);

  zoo_view.set_mode(ZOOVIEW_MODE_SET_OCCUPANCY, true);
  zoo_view.occupancy_value = 1;
  // Ordering turns y 3 to 1 into 1 to 3, and clamping cuts x 90 down to 63, the last cell of a
  // 64-cell map. Cell 61 lies just outside the left edge.
  zoo_view.occupancy_drag = {62, 3, 90, 1};
  scripted::release(10, 10);
  zoo_view.detect_occupancy();
  EXPECT_EQ(zoo->cell(63, 1)->occupancy_value(), 1) << "clamped to the map";
  EXPECT_EQ(zoo->cell(61, 1)->occupancy_value(), 0);

  zoo_view.set_mode(ZOOVIEW_MODE_CELL_AREA_FLAG, true);
  zoo_view.cell_flag_value = 1;
  // Both ends belong to the rectangle: cell (3, 3) is flagged and (4, 3) is not.
  zoo_view.cell_flag_drag = {2, 2, 3, 3};
  scripted::release(10, 10);
  zoo_view.detect_cell_flag();
  EXPECT_TRUE(zoo->cell(3, 3)->has(CELL_OUTSIDE));
  EXPECT_FALSE(zoo->cell(4, 3)->has(CELL_OUTSIDE));
}

TEST_F(DevModes, CornerBrushSizeStaysWithinTwoToFortyAndMarksItsSquare) {
  start(16, {});
  // The size moves in steps of 2, with c growing it and v shrinking it. The first two cases press
  // against the limits, where it must stay put.
  const struct {
    std::int8_t size;
    char key;
    std::int8_t result;
  } cases[] = {{2, 'v', 2}, {40, 'c', 40}, {4, 'c', 6}, {6, 'v', 4}};
  for (const auto& c : cases) {
    zoo_view.corner_size = c.size;
    scripted::key_press(c.key);
    zoo_view.detect_corner_mark();
    EXPECT_EQ(zoo_view.corner_size, c.result) << c.key << " at " << int{c.size};
  }
  // Every corner starts out buildable, so the corners found without the bit afterwards are exactly
  // those the brush cleared.
  for (ZooCorner& c : zoo->corner_grid()) c.set_bit(CORNER_BUILDABLE, true);
  zoo_view.corner_size = 4;
  zoo_view.corner_mark_value = 0;
  // Size 4 reaches two corners to each side: around (8, 8) that is 6 to 10 both ways, 25 corners.
  // Around (0, 16) the grid cuts it to x 0 to 2 and y 14 to 16, 9 corners. A map of 16 cells has
  // 17 corners a side.
  zoo_view.mark_corners_around(8, 8);
  zoo_view.mark_corners_around(0, 16);
  int cleared = 0;
  for (int j = 0; j <= 16; ++j)
    for (int i = 0; i <= 16; ++i) cleared += zoo->corner(i, j)->has(CORNER_BUILDABLE) ? 0 : 1;
  EXPECT_EQ(cleared, 25 + 9) << "5 x 5 in the middle, 3 x 3 in the grid's corner";
  EXPECT_FALSE(zoo->corner(6, 10)->has(CORNER_BUILDABLE));
  EXPECT_TRUE(zoo->corner(5, 10)->has(CORNER_BUILDABLE));
}

// ---- modes 37 and 38 ----

TEST_F(DevModes, AWallIsLaidLongestPiecesFirst) {
  // The same wall in lengths 8, 4, 2 and 1, as types 1 to 4.
  const std::vector<ItemRow> rows = {{"wall-8", 37, 168, 1, 0, 8, 1, 80.0f},
                                     {"wall-4", 37, 168, 1, 0, 4, 1, 40.0f},
                                     {"wall-2", 37, 168, 1, 0, 2, 1, 20.0f},
                                     {"wall-1", 37, 168, 1, 0, 1, 1, 10.0f}};
  // The column starts at y = 2 and includes its end. Ending at 13 gives 12 cells, laid as 8 + 4;
  // ending at 8 gives 7 cells, laid as 4 + 2 + 1 at y = 2, 6 and 8.
  const struct {
    int end_y;
    std::vector<std::pair<int, int>> pieces;  // type, y
  } cases[] = {{13, {{1, 2}, {2, 10}}}, {8, {{2, 2}, {3, 6}, {4, 8}}}};
  for (const auto& c : cases) {
    start(32, rows);
    zoo_view.place_type = 1;
    zoo_view.build_wall_line(5, 2, 5, c.end_y, false);
    std::vector<std::pair<int, int>> laid;
    for (std::int32_t n = 1; n <= zoo->item_count(true); ++n) {
      const Item* item = zoo->item(n, true);
      EXPECT_EQ(item->x1, 5);
      laid.emplace_back(item->type, item->z1);
    }
    EXPECT_EQ(laid, c.pieces) << "a column of " << c.end_y - 1 << " cells";
  }
  start(32, rows);
  // Starting from the one-cell type still lays two-cell pieces, so the chosen type stands for the
  // whole set of lengths. The line covers rows 3 to 4 of column 3, then cells 4 to 6 of row 4 as 2
  // + 1.
  zoo_view.place_type = 4;
  zoo_view.build_wall_line(3, 3, 6, 4, false);
  EXPECT_EQ(item_corners(3), (std::vector<std::pair<int, int>>{{3, 3}, {4, 4}}))
      << "a 2-piece down the column, then the row from one cell past it";
  EXPECT_EQ(item_corners(4), (std::vector<std::pair<int, int>>{{6, 4}}));
}

TEST_F(DevModes, ASwapChangesEveryCornerOfTheTypeAndUndoPutsTheGridBack) {
  start(8, {});
  zoo->corner(1, 1)->set_terrain_type(3);
  zoo->corner(4, 2)->set_terrain_type(3);
  // One of the two matching corners loses its flag beforehand, so the swap can be seen to change
  // the type without touching that bit.
  zoo->corner(4, 2)->set_bit(CORNER_BUILDABLE, false);
  // A copy by value, taken after the setup and before any swap, as the reference for the undo.
  const std::vector<ZooCorner> before = zoo->corner_grid();
  // Type 0 means that no target is chosen, so the call must leave no undo record behind.
  zoo_view.swap_terrain_type = 0;
  zoo_view.swap_terrain_type_at(1, 1);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr) << "no target, nothing done";
  zoo_view.swap_terrain_type = 9;
  zoo_view.swap_terrain_type_at(1, 1);
  EXPECT_EQ(zoo->corner(4, 2)->terrain_type(), 9);
  EXPECT_FALSE(zoo->corner(4, 2)->has(CORNER_BUILDABLE)) << "the flag bits stay";
  // This corner has another type than the clicked one, so the swap passes it by.
  EXPECT_EQ(zoo->corner(0, 0)->terrain_type(), 1);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, 1);
  zoo_view.last_action_undo->undo();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(zoo->corner_grid()[i].terrain, before[i].terrain) << i;
    EXPECT_EQ(height_of(zoo->corner_grid()[i]), height_of(before[i])) << i;
  }
}

}  // namespace
