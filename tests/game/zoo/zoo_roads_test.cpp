// Road blocks laid, re-typed and removed along dragged runs, their undo, and
// the boat-track square test and run cost.
#include <cstring>
#include <memory>

#include "game/data/economy_constants.h"
#include "game/flow/firm.h"
#include "game/objects/item_boat_ride.h"
#include "game/view/road_build_command.h"
#include "game/view/zoo_edit_menu.h"
#include "game/zoo/road_graph.h"
#include "tests/support/boat_pieces.h"
#include "tests/support/shown_hint.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Checks road editing on a 40 by 40 cell map and the placing of boat track. set_road changes one
// block of 4 by 4 cells, while build_road applies a type along an L of blocks, returns how many
// changed and can leave an undo command in zoo_view. road_run_cost, can_build_road and the two
// boat-track calls judge a plan, and some of their refusals show a numbered hint. Cash, prices,
// the edit menu and the hint are shared state, so the tests set or clear them before the step that
// depends on them.
enum : std::int16_t { BOATS = 1 };
const std::vector<ItemRow> ROWS = {{"BOATS", 20, 91, 1, 0, 3, 3, 1000.0f}};

class ZooRoads : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(40, ROWS);
    economy.add_path = 25.0f;
    economy.boat_track = 40.0f;
    // The track test puts its ground at -20, inside these bounds of -64 to -8, then moves one
    // corner to 0 and to -70 to leave them on either side.
    const char settings[] = "{ITEM}\r\n[BTMaxZ]-8\r\n[BTMinZ]-64\r\n";
    ASSERT_TRUE(game_play_res.parse(settings, std::strlen(settings)));
    set_cash(1e6);
  }
  void TearDown() override {
    // zoo_view outlives the fixture, so a command left here would carry this test's zoo into the
    // next test.
    zoo_view.set_undo_command(nullptr, 0);
    ZooEditFixture::TearDown();
  }
  // Cells of the block from (x, y) whose road piece is the given one.
  int cells_of(int x, int y, std::uint16_t piece) {
    int n = 0;
    for (int dy = 0; dy < 4; ++dy)
      for (int dx = 0; dx < 4; ++dx) n += zoo->cell(x + dx, y + dy)->road_piece_id() == piece;
    return n;
  }

};

// The cost calls pass loose cells, which round down to blocks: (1, 2) to (9, 10) becomes (0, 0) to
// (8, 8). Corner block (0, 8) lies on both legs but counts once, so the price is 5 x 16 x 25 =
// 2000, and 1999 is refused.
TEST_F(ZooRoads, AnLRunCountsItsCornerOnceAndCostsItsCellsTimesThePrice) {
  // Column 0 rows 0 .. 8 then row 8 columns 0 .. 8: five blocks of 16 cells,
  // what the booking will charge.
  set_cash(5 * 16 * 25.0);
  EXPECT_TRUE(zoo->road_run_cost(1, 2, 9, 10, 1, false));
  set_cash(5 * 16 * 25.0 - 1);
  EXPECT_FALSE(zoo->road_run_cost(1, 2, 9, 10, 1, false));
  EXPECT_EQ(shown_hint(), 54);
  EXPECT_TRUE(zoo->road_run_cost(1, 2, 9, 10, 0, false)) << "a removal is always allowed";

  EXPECT_EQ(zoo->build_road(0, 0, 8, 8, false, 1, false), 5);
  EXPECT_NE(zoo->road_type_at(0, 8), 0);
  EXPECT_NE(zoo->road_type_at(8, 8), 0);
  EXPECT_EQ(zoo->road_type_at(8, 0), 0);
  auto* command = dynamic_cast<RoadBuildCommand*>(zoo_view.last_action_undo.get());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->tag, 8);
  EXPECT_EQ(command->cells.size(), 5u);

  // With the bend the run takes column 8 and row 0 instead.
  EXPECT_EQ(zoo->build_road(0, 0, 8, 8, true, 1, true), 3);
  // Blocks (0, 0) and (8, 8) already have type 1 from the first run, so only (4, 0), (8, 0) and
  // (8, 4) were built.
  EXPECT_EQ(zoo->road_type_at(8, 0), 1);
  EXPECT_EQ(zoo_view.last_action_undo.get(), command) << "no record asked for";

  // A run whose blocks all have the type: nothing to build, nothing held.
  set_cash(1e6);
  EXPECT_FALSE(zoo->road_run_cost(0, 0, 8, 8, 1, false));
  // The first run's command has to go, or the null check below could not show that an empty run
  // records nothing.
  zoo_view.set_undo_command(nullptr, 0);
  EXPECT_EQ(zoo->build_road(0, 0, 8, 8, false, 1, false), 0);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
}

TEST_F(ZooRoads, RetypingKeepsThePieceAndRemovingClearsEveryReference) {
  Cage* cage = zoo->cage_array.add_cage(zoo->id);
  const std::int16_t id = zoo->set_road(5, 6, 1);  // the block from (4, 4)
  ASSERT_GT(id, 0);
  EXPECT_EQ(cells_of(4, 4, id), 16);
  EXPECT_EQ(zoo->set_road(7, 7, 1), id) << "its own type changes nothing";
  const RoadNode* node = zoo->road_graph->node_at(4, 4);
  // The same piece is entered twice on purpose: re-typing must keep both entries, and removal must
  // clear both, not just the first.
  cage->add_view_road(id);
  cage->add_view_road(id);
  cage->add_near_road(id);

  // The piece id and graph node survive a change of type, so references held by cages stay valid.
  EXPECT_EQ(zoo->set_road(4, 4, 3), id);
  EXPECT_EQ(zoo->road_type_at(6, 6), 3);
  EXPECT_EQ(zoo->road_graph->node_at(4, 4), node);
  EXPECT_EQ(cage->view_road_count(), 2);

  EXPECT_EQ(zoo->set_road(4, 4, 0), 0);
  EXPECT_EQ(cells_of(4, 4, 0), 16);
  EXPECT_TRUE(zoo->road_piece_array.is_free(id));
  EXPECT_EQ(zoo->road_graph->node_at(4, 4), nullptr);
  EXPECT_EQ(cage->view_road_count(), 0) << "every entry naming the piece goes";
  EXPECT_EQ(cage->near_road_count(), 0);
}

TEST_F(ZooRoads, OnTheOutsideAreaARunMayOnlyRetype) {
  zoo->set_road(0, 0, 1);
  // Eight rows cover two blocks: (0, 0), which has a road, and (0, 4), which has none.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) zoo->cell(x, y)->set_flag(CELL_OUTSIDE, true);
  EXPECT_TRUE(zoo->can_build_road(0, 0, 3, 3, 2)) << "re-typing an existing road";
  EXPECT_FALSE(zoo->can_build_road(0, 0, 3, 3, 0)) << "removing it";
  EXPECT_FALSE(zoo->can_build_road(0, 4, 3, 7, 2)) << "laying a new one";
  zoo_edit_menu.free_building = 1;
  EXPECT_TRUE(zoo->can_build_road(0, 4, 3, 7, 2)) << "free building may";
  zoo_edit_menu.free_building = 0;
  // One impassable cell is enough to refuse a new road on its block, but not a removal.
  zoo->cell(9, 9)->set_human_passable(false);
  EXPECT_FALSE(zoo->can_build_road(8, 8, 11, 11, 1));
  EXPECT_TRUE(zoo->can_build_road(8, 8, 11, 11, 0));
  EXPECT_FALSE(zoo->can_build_road(40, 40, 43, 43, 1)) << "a block off the map";
  EXPECT_EQ(shown_hint(), 0) << "these refusals give no hint";
}

TEST_F(ZooRoads, NoRoadInsideABridgesRectangle) {
  auto* ride = add(BOATS, 30, 30)->as_boat_ride();
  ASSERT_NE(ride, nullptr);
  auto bridge = std::make_unique<Item>();
  // The rectangle ends at row 11, so the block starting at row 12 is the first one clear of it.
  bridge->x1 = 4, bridge->z1 = 0, bridge->x2 = 7, bridge->z2 = 11;
  ride->add_bridge(item_array.add(bridge.release()));
  EXPECT_FALSE(zoo->can_build_road(4, 4, 7, 7, 1));
  EXPECT_TRUE(zoo->can_build_road(4, 12, 7, 15, 1));
}

TEST_F(ZooRoads, UndoWritesTheOldRoadsBackAndRefundsTheWork) {
  // The run then mixes two new blocks with one re-typed from 2 to 1; all three count, and undo
  // must restore each differently.
  zoo->set_road(0, 4, 2);
  ASSERT_EQ(zoo->build_road(0, 0, 0, 8, false, 1, false), 3);
  ZooCommand* command = zoo_view.last_action_undo.get();
  ASSERT_NE(command, nullptr);
  // The expense is set by hand, so the refund is known: from zero cash, undo gives 75 back and
  // books -75 for both group and firm.
  command->cost.set_expense(8, 75.0f, ACTION_COST_GREEN);
  set_cash(0);
  command->undo();
  EXPECT_EQ(zoo->road_type_at(0, 0), 0);
  EXPECT_EQ(zoo->road_type_at(0, 4), 2);
  EXPECT_EQ(zoo->road_type_at(0, 8), 0);
  EXPECT_DOUBLE_EQ(group->balance(0), 75.0) << "a negative work expense gives the money back";
  EXPECT_DOUBLE_EQ(group->year_value(8), -75.0);
  EXPECT_DOUBLE_EQ(zoo->firm()->year_value(8), -75.0);
}

TEST_F(ZooRoads, ABoatTrackSquareNeedsFreeBuildableGroundInTheHeightBounds) {
  // Corners run to 40 inclusive, one more than the cells, because a square also needs the corners
  // on its far edges.
  for (int y = 0; y <= 40; ++y)
    for (int x = 0; x <= 40; ++x) {
      zoo->corner(x, y)->z = -20.0f;
      zoo->corner(x, y)->set_bit(CORNER_BUILDABLE, true);
    }
  // A refusal without a hint would also return 0 here, so those cases call can_place_track_square
  // directly.
  auto square = [&](int x, int y) {
    clear_hint();
    const bool ok = zoo->can_place_track_square(1, x, y, x + 7, y + 7);
    return ok ? 0 : shown_hint();
  };
  EXPECT_EQ(square(0, 0), 0);
  zoo->corner(8, 8)->set_bit(CORNER_BUILDABLE, false);  // the far corner of block (0, 0)
  EXPECT_EQ(square(0, 0), 71);
  zoo->set_road(8, 16, 1);
  EXPECT_EQ(square(8, 16), 90);
  zoo->cell(20, 3)->set_flag(CELL_OUTSIDE, true);
  EXPECT_EQ(square(16, 0), 91);
  zoo->cell(30, 30)->set_occupancy_value(OCCUPANCY_GATE);
  EXPECT_EQ(square(24, 24), 71);
  zoo->corner(16, 24)->z = 0.0f;  // above BTMaxZ
  EXPECT_EQ(square(16, 24), 108);
  zoo->corner(16, 24)->z = -70.0f;  // below BTMinZ
  EXPECT_EQ(square(16, 24), 108);
  clear_hint();
  EXPECT_FALSE(zoo->can_place_track_square(1, 33, 0, 40, 7));
  EXPECT_EQ(shown_hint(), 0) << "past the map: no hint";
  auto* ride = add(BOATS, 36, 36)->as_boat_ride();
  lay_track_piece(*ride, 24, 8, 1, 0);
  EXPECT_FALSE(zoo->can_place_track_square(1, 24, 8, 31, 15)) << "a ride has a piece there";
  EXPECT_EQ(shown_hint(), 0);
  // With the ride gone, (24, 8) is free again for the run below; (8, 0) still has the unbuildable
  // corner (8, 8), and (16, 0) the outside cell (20, 3).
  zoo->remove_item(*ride, false, false, true);
  // Column 24 rows 0 .. 8, then row 0 columns 8 .. 24: of (24, 0), (24, 8),
  // (8, 0) and (16, 0) the first two are free.
  EXPECT_EQ(zoo->boat_track_run_cost(1, 9, 1, 30, 12, true, true), 2);
  // Track is priced per square, not per cell: two free squares cost 80, so 79 falls short.
  set_cash(2 * 40.0 - 1);
  EXPECT_EQ(zoo->boat_track_run_cost(1, 8, 0, 24, 8, true, true), 0);
  EXPECT_EQ(shown_hint(), 52);
  EXPECT_EQ(zoo->boat_track_run_cost(1, 8, 0, 24, 8, true, false), 2) << "no charge, no cash test";
}

}  // namespace
