// The road and item line drags as the player finishes them: the L of road
// blocks and its booking by cells, the fence line in one undo step, what
// cancels either, and the line mask's tests across frames and zoo switches.
#include <memory>
#include <set>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/key_names.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"
#include "game/data/economy_constants.h"
#include "game/view/item_edit_command.h"
#include "game/view/road_build_command.h"
#include "game/view/run_path.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/cost_readouts.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// The values are the positions of the rows in ROWS, counted from 1, so both lists must keep the
// same order.
enum : std::int16_t { POST = 1, PIECE1, PIECE2, PIECE3, ROCK };

const std::vector<ItemRow> ROWS = {
    {"FNC_P", 5, 43, 1, ITEM_TYPE_BARRIER, 1, 1, 5.0f},
    {"FNC_1", 5, 42, 1, ITEM_TYPE_BARRIER, 1, 1, 5.0f},
    {"FNC_2", 5, 42, 1, ITEM_TYPE_BARRIER, 2, 1, 10.0f},
    {"FNC_3", 5, 42, 1, ITEM_TYPE_BARRIER, 3, 1, 15.0f},
    {"ROCK", 12, 40, 1, ITEM_TYPE_PLAYER_DELETE, 1, 1, 50.0f},
};

using Cells = std::vector<std::pair<int, int>>;

// Collects the cells in the order they are visited and keeps repeats, so a corner shared by both
// legs shows up twice.
Cells run(int ax, int ay, int bx, int by, int step, bool bend) {
  Cells cells;
  for_each_run_cell(ax, ay, bx, by, step, bend, [&](int x, int y) { cells.emplace_back(x, y); });
  return cells;
}

class RoadAndLineDrags : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(40, ROWS);
    // Matches FNC_3, the widest piece in ROWS at three cells.
    item_res.widest_fence = 3;
    // The price of road per cell, not per block: a block of 4 by 4 cells costs 16 * 25 = 400.
    economy.add_path = 25.0f;
    zoo_view.zoo_id = zoo->id;
    costs = std::make_unique<CostReadouts>(*zoo);
    scripted::reset();
    // Ctrl chooses the leg the corner joins, so a modifier left over from another test would turn
    // the L round.
    input.modifiers = 0;
    set_cash(1e6);
  }
  void TearDown() override {
    scripted::reset();
    input.modifiers = 0;
    // An undo command acts on the zoo, so it is dropped while the zoo still stands.
    zoo_view.set_undo_command(nullptr, 0);
    costs.reset();
    ZooEditFixture::TearDown();
  }
  // Sets the drag's fields directly and finishes it, without mouse events. The integer division
  // brings each cell to the corner of its block: the press in (9, 14) becomes (8, 12) and the
  // release in (2, 30) becomes (0, 28).
  void drag_road(int ax, int ay, int bx, int by, std::int16_t type) {
    zoo_view.road_type = type;
    zoo_view.road_start_x = static_cast<std::int16_t>(ax / 4 * 4);
    zoo_view.road_start_y = static_cast<std::int16_t>(ay / 4 * 4);
    zoo_view.road_end_x = static_cast<std::int16_t>(bx / 4 * 4);
    zoo_view.road_end_y = static_cast<std::int16_t>(by / 4 * 4);
    zoo_view.finish_road_drag(*zoo);
  }
  // Unlike roads, lines work on single cells, so the coordinates go in unrounded. The type is
  // always the post; wider pieces are left to finish_line_drag.
  void drag_line(int ax, int ay, int bx, int by) {
    zoo_view.place_type = POST;
    zoo_view.line_start_x = static_cast<std::int16_t>(ax);
    zoo_view.line_start_y = static_cast<std::int16_t>(ay);
    zoo_view.line_end_x = static_cast<std::int16_t>(bx);
    zoo_view.line_end_y = static_cast<std::int16_t>(by);
    zoo_view.finish_line_drag(*zoo);
  }
  // Looks at one cell per block and goes row by row, so expected lists must be sorted by y and
  // then x, whatever order the blocks were built in. The bound of 40 is the zoo size from SetUp.
  Cells roads() {
    Cells blocks;
    for (int y = 0; y < 40; y += 4)
      for (int x = 0; x < 40; x += 4)
        if (zoo->road_type_at(x, y) != 0) blocks.emplace_back(x, y);
    return blocks;
  }
  // The red read-outs shown.
  int reds() const {
    int n = 0;
    // The display counts its entries from 1. Red is recognised by a green part of 0; income shows
    // with green at 255.
    for (int i = 1; i <= costs->count(); ++i) n += action_cost_display.get(i)->colour.g == 0;
    return n;
  }
  std::unique_ptr<CostReadouts> costs;
};

TEST(RunPath, TheControlKeysChooseWhichLegTheCornerJoins) {
  // Roads: press in (9, 14), release in (2, 30), as blocks.
  EXPECT_EQ(run(8, 12, 0, 28, 4, false),
            (Cells{{8, 12}, {8, 16}, {8, 20}, {8, 24}, {8, 28}, {0, 28}, {4, 28}, {8, 28}}));
  // With the flag set, the column stands at the release's x and the row lies at the press's y, so
  // the corner is (0, 12). Without it the column stands at the press's x and the row at the
  // release's y, with the corner at (8, 28). Each leg runs from its lower to its higher
  // coordinate, whichever way the drag went.
  EXPECT_EQ(run(8, 12, 0, 28, 4, true),
            (Cells{{0, 12}, {0, 16}, {0, 20}, {0, 24}, {0, 28}, {0, 12}, {4, 12}, {8, 12}}));
  // Lines: press in (3, 5), drag to (7, 2), as cells.
  EXPECT_EQ(run(3, 5, 7, 2, 1, false),
            (Cells{{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}));
  EXPECT_EQ(run(3, 5, 7, 2, 1, true),
            (Cells{{7, 2}, {7, 3}, {7, 4}, {7, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}));
}

TEST_F(RoadAndLineDrags, ARoadReleaseBuildsTheLOfBlocksTheControlKeysChoose) {
  drag_road(9, 14, 2, 30, 1);
  // Seven blocks for the eight visits of the run: the corner (8, 28) belongs to both legs but is
  // one block of road.
  EXPECT_EQ(roads(), (Cells{{8, 12}, {8, 16}, {8, 20}, {8, 24}, {0, 28}, {4, 28}, {8, 28}}));
  zoo_view.set_undo_command(nullptr, 0);
  // Clears the first L, so that the second list holds only what the Ctrl drag builds.
  for (auto [x, y] : roads()) zoo->set_road(x, y, 0);

  input.modifiers = MOD_LEFT_CTRL;
  drag_road(9, 14, 2, 30, 1);
  EXPECT_EQ(roads(), (Cells{{0, 12}, {4, 12}, {8, 12}, {0, 16}, {0, 20}, {0, 24}, {0, 28}}));
  EXPECT_EQ(zoo_view.road_start_x, -1) << "the drag ends";
  EXPECT_EQ(zoo_view.road_cells_built, 0);
}

// The check counts what the booking will charge: every cell of a new block.
// Counting blocks alone let a player build 16 times past his cash.
TEST_F(RoadAndLineDrags, ARoadIsTestedAndChargedByCellsAndRefundedByItsUndo) {
  zoo->set_road(20, 20, 2);  // an older road the build re-types
  set_cash(48 * 25.0 - 1);   // one short of the three new blocks' 48 cells
  // The end (21, 21) rounds to block (20, 20), so the run covers blocks 12, 16 and 20. The block
  // with the older road counts like an empty one because its type changes: 3 * 16 = 48 cells, or
  // 1200 in money against 1199 in cash.
  drag_road(12, 20, 21, 21, 1);
  EXPECT_EQ(roads(), (Cells{{20, 20}})) << "refused: the booking would run into debt";
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 48 * 25.0f - 1);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);

  set_cash(48 * 25.0);  // just enough
  drag_road(12, 20, 21, 21, 1);
  EXPECT_EQ(roads(), (Cells{{12, 20}, {16, 20}, {20, 20}}));
  // The start block is visited by the column leg and again by the row. Cash ending at exactly 0
  // shows that it is charged once.
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 0.0f);
  ASSERT_EQ(costs->amounts(), std::vector<float>{}) << "no cell under a mouse off the map: no read-out";
  // The view keeps ownership. This pointer is good only until another command replaces the one
  // held, which the last drag of this test may do.
  auto* command = dynamic_cast<RoadBuildCommand*>(zoo_view.last_action_undo.get());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->tag, 8);
  EXPECT_EQ(command->cost.category, 8);
  EXPECT_FLOAT_EQ(command->cost.amount, 48 * 25.0f);

  // Called on the command itself, so the view goes on holding it. The undo must restore the type
  // each block had before, not just clear the run.
  command->undo();
  EXPECT_EQ(roads(), (Cells{{20, 20}}));
  EXPECT_EQ(zoo->road_type_at(20, 20), 2) << "the old road comes back";
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 48 * 25.0f);

  drag_road(4, 4, 4, 4, 1);
  EXPECT_EQ(roads(), (Cells{{4, 4}, {20, 20}})) << "a press and release in one block builds it";
}

// The colours of the outlines on the overlay plane, one set per outline in
// the order drawn: a block's outline is 16 lines (four cells a side).
std::vector<std::set<std::uint32_t>> outline_colours(Plane& plane) {
  // Each outline gives a set and not a single colour, so an outline drawn partly red and partly
  // green would show up as two entries and fail the comparison.
  std::vector<std::set<std::uint32_t>> out;
  std::uint32_t size = 0;
  const auto* v = reinterpret_cast<const Vertex5*>(plane.get_vertices(&size));
  int lines = 0;
  for (int e = 0; e < plane.element_count; ++e) {
    const std::uint16_t* idx = plane.element(e);
    // A line fills two indices and leaves the third at NO_INDEX. Elements that use the third are
    // no lines and must not disturb the count of 16.
    if (idx[2] != Plane::NO_INDEX) continue;
    if (lines++ % 16 == 0) out.emplace_back();
    out.back().insert(v[idx[0]].colour);
  }
  return out;
}

TEST_F(RoadAndLineDrags, ARoadGoesUnderNoBuildingItemOrFenceAndOutlinesThemRed) {
  add(ROCK, 13, 21);                     // an item standing in block (12, 20)
  add(PIECE1, 22, 23);                   // a fence piece in block (20, 20)
  zoo->set_road(28, 20, 2);              // an old road ...
  add(ROCK, 29, 21);                     // ... with an item put on it later: it may be re-typed
  // The corners are cells and both are inclusive: 12 to 15 and 20 to 23 are the four by four cells
  // of one block.
  ASSERT_FALSE(zoo->can_build_road(12, 20, 15, 23, 1));
  ASSERT_FALSE(zoo->can_build_road(20, 20, 23, 23, 1));
  EXPECT_TRUE(zoo->can_build_road(20, 20, 23, 23, 0)) << "a removal is not hindered";

  Scene scene;
  View3D view;
  view.set_scene(&scene);
  // The scene and the view live on this test's stack while zoo_view outlasts it, so both links are
  // cut again before the locals go.
  zoo_view.view = &view;
  zoo_view.road_type = 1;
  zoo_view.road_start_x = 8, zoo_view.road_start_y = 20, zoo_view.road_end_x = 28, zoo_view.road_end_y = 20;
  zoo_view.render_build_road();
  ASSERT_NE(scene.terrain_plane(), nullptr);
  const std::uint32_t green = Color{0, 255, 0, 255}.to_argb(), red = Color{255, 0, 0, 255}.to_argb();
  // The run: the column leg's one block (8, 20), then the row 8 .. 28.
  using Set = std::set<std::uint32_t>;
  const std::vector<Set> expected = {{green}, {green}, {red}, {green}, {red}, {green}, {green}};
  EXPECT_EQ(outline_colours(*scene.terrain_plane()), expected)
      << "blocks 8, 8, 12 (the item), 16, 20 (the fence), 24, 28 (re-typing the old road)";
  zoo_view.view = nullptr;
  view.set_scene(nullptr);

  drag_road(8, 20, 28, 20, 1);
  // The blocked blocks 12 and 20 are left out and the rest of the run is still built. Four blocks
  // are paid for, 4 * 16 * 25 = 1600: block 8 once although both legs touch it, and block 28
  // although it already had a road.
  EXPECT_EQ(roads(), (Cells{{8, 20}, {16, 20}, {24, 20}, {28, 20}}));
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 1e6f - 4 * 16 * 25.0f);
}

TEST_F(RoadAndLineDrags, NoRoadTypeOrAHeldRightButtonBuildsAndBooksNothing) {
  zoo->set_road(0, 0, 1);
  drag_road(0, 0, 8, 0, 0);
  EXPECT_EQ(roads(), (Cells{{0, 0}})) << "type 0 would clear the run";
  // Button 2 is the right one. It stays held while the drag finishes, and the scripted reset in
  // TearDown lets it go.
  scripted::press(10, 10, 2);
  drag_road(0, 0, 8, 0, 1);
  EXPECT_EQ(roads(), (Cells{{0, 0}}));
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 1e6f);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.road_start_x, -1) << "the drag is dropped";
}

TEST_F(RoadAndLineDrags, ALineIsOneUndoStepThatRefundsItsPrice) {
  add(ROCK, 6, 2);  // in the way: the line is split and the rock stays
  // Without Ctrl the line is the column x = 3 from y 2 to 5 and the row y = 2 from x 3 to 7. The
  // rock at (6, 2) cuts the row into 3 to 5 and 7.
  drag_line(3, 5, 7, 2);
  auto* command = dynamic_cast<ItemEditCommand*>(zoo_view.last_action_undo.get());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->tag, 2);
  EXPECT_EQ(zoo->fence_item_at(3, 5)->type, POST);
  EXPECT_EQ(zoo->fence_item_at(3, 2)->type, POST);
  const float price = command->cost.amount;
  EXPECT_GT(price, 0.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 1e6f - price);
  // The parts of the split line are booked as one sum with a single read-out. The amount is
  // positive although it is spent; the colour tells the direction.
  EXPECT_EQ(costs->amounts(), std::vector<float>{price});
  EXPECT_EQ(reds(), 1);
  EXPECT_EQ(zoo_view.line_start_x, -1);

  command->undo();
  EXPECT_EQ(zoo->fence_item_at(3, 5), nullptr);
  EXPECT_EQ(zoo->fence_item_at(3, 2), nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 1e6f);

  zoo_view.set_undo_command(nullptr, 0);
  drag_line(10, 10, 10, 10);
  ASSERT_NE(zoo->fence_item_at(10, 10), nullptr) << "one cell, one post";
  EXPECT_EQ(zoo->fence_item_at(10, 10)->type, POST);
}

TEST_F(RoadAndLineDrags, ALineWhereNothingFitsLeavesNoCommandAndBooksNothing) {
  add(ROCK, 12, 12);
  // The rock stands on the only cell of the line, so there is nothing to buy and no empty undo
  // step may be left behind.
  drag_line(12, 12, 12, 12);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 1e6f);
  EXPECT_TRUE(costs->amounts().empty());

  scripted::press(10, 10, 2);
  drag_line(3, 3, 8, 3);
  EXPECT_EQ(zoo->fence_item_at(3, 3), nullptr) << "a held right button places nothing";
}

TEST_F(RoadAndLineDrags, AFreedCellTurnsGreenWithinTenFrames) {
  zoo_view.set_mode(ZOOVIEW_MODE_ITEM_LINE, false);
  Item* rock = add(ROCK, 15, 7);
  zoo_view.place_type = POST;
  zoo_view.line_start_x = 10, zoo_view.line_start_y = 7, zoo_view.line_end_x = 20, zoo_view.line_end_y = 7;
  zoo_view.render_item_line();
  // The mask is stored row by row, one entry per cell. Here 1 marks a cell where the post fits and
  // 0xFF one where it doesn't.
  auto mask = [&](int x, int y) { return zoo_view.line_mask[static_cast<std::size_t>(x + y * zoo->width)]; };
  EXPECT_EQ(mask(15, 7), 0xFF);
  EXPECT_EQ(mask(14, 7), 1);
  zoo->remove_item(*rock, false, true, false);
  int frames = 0;
  while (mask(15, 7) != 1 && frames < 10) {
    // No application loop runs here, so the frame counter is moved on by hand. The freed cell may
    // keep its old mark for some frames, but ten is the limit.
    ++app.frame_count;
    ++frames;
    zoo_view.render_item_line();
  }
  EXPECT_EQ(mask(15, 7), 1) << "after " << frames << " frames";
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, false);
}

TEST_F(RoadAndLineDrags, AZooOfAnotherSizeGetsAMaskOfItsOwn) {
  zoo_view.set_mode(ZOOVIEW_MODE_ITEM_LINE, false);
  Zoo* larger = zoo_array.add_zoo(nullptr, group->id(), 64, 64, false);
  ASSERT_NE(larger, nullptr);
  // The mode was entered on the 40 by 40 zoo and the view turns to the larger one only now, so the
  // mask has to change its size while the mode is running.
  zoo_view.zoo_id = larger->id;
  zoo_view.place_type = POST;
  zoo_view.line_start_x = 0, zoo_view.line_start_y = 60, zoo_view.line_end_x = 63, zoo_view.line_end_y = 63;
  zoo_view.render_item_line();
  EXPECT_EQ(zoo_view.line_mask_width, 64);
  // The row leg ends at this cell. Its index is 63 + 63 * 64 = 4095, far past the 1600 entries a
  // 40 by 40 mask would have. Any value but 0 counts as tested, whether the post fits or not.
  EXPECT_NE(zoo_view.line_mask[static_cast<std::size_t>(63 + 63 * 64)], 0) << "the far corner was tested";

  zoo_view.zoo_id = 0;  // no zoo: neither handler looks at the mask
  zoo_view.detect_item_line();
  zoo_view.render_item_line();
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, false);
}

}  // namespace
