// Road blocks laid, re-typed and removed along dragged runs, their undo, and
// the boat-track square test and run cost.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/data/economy_constants.h"
#include "game/data/game_play_res.h"
#include "game/flow/firm_array.h"
#include "game/objects/Itemres.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/view/road_build_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/road_graph.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_hooks.h"

namespace {

struct FakeServices : ZooHooks {
  double group_cash(const Zoo&) override { return cash; }
  void add_expense(Zoo&, int category, float amount) override {
    last_category = category;
    cash -= amount;
  }
  bool zoo_editor_open() override { return editor; }
  bool boat_track_piece_at(ItemBoatRide&, int x, int y, BoatTrackPiece*) override {
    return x == track_x && y == track_y;
  }
  double cash = 1e6;
  int last_category = 0;
  bool editor = false;
  int track_x = -1, track_y = -1;
};

class ZooRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    zoo = zoo_array.add_zoo(nullptr, 1, 40, 40, false);
    ASSERT_NE(zoo, nullptr);
    set_zoo_hooks(&books);
    economy.add_path = 25.0f;
    economy.boat_track = 40.0f;
    const char settings[] = "{ITEM}\r\n[BTMaxZ]-8\r\n[BTMinZ]-64\r\n";
    ASSERT_TRUE(game_play_res.parse(settings, std::strlen(settings)));
    zoo_view.clear_hint();
    zoo_view.set_undo_command(nullptr, 0);
  }
  void TearDown() override {
    zoo_view.set_undo_command(nullptr, 0);
    set_zoo_hooks(nullptr);
    game_play_res.release();
    if (bridge_id) item_array.remove(bridge_id);
    zoo_array.release_all();
    firm_array.release();
    item_res.release();
  }
  // Cells of the block from (x, y) whose road piece is the given one.
  int cells_of(int x, int y, std::uint16_t piece) {
    int n = 0;
    for (int dy = 0; dy < 4; ++dy)
      for (int dx = 0; dx < 4; ++dx) n += zoo->cell(x + dx, y + dy)->road_piece_id() == piece;
    return n;
  }

  Zoo* zoo = nullptr;
  FakeServices books;
  std::int32_t bridge_id = 0;
};

TEST_F(ZooRoads, AnLRunCountsItsCornerOnceAndCostsCountTimesThePrice) {
  // Column 0 rows 0 .. 8 then row 8 columns 0 .. 8: five blocks.
  books.cash = 5 * 25.0;
  EXPECT_TRUE(zoo->road_run_cost(1, 2, 9, 10, 1, false));
  books.cash = 5 * 25.0 - 1;
  EXPECT_FALSE(zoo->road_run_cost(1, 2, 9, 10, 1, false));
  EXPECT_EQ(zoo_view.hint_id, 54);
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
  EXPECT_EQ(zoo->road_type_at(8, 0), 1);
  EXPECT_EQ(zoo_view.last_action_undo.get(), command) << "no record asked for";

  // A run whose blocks all have the type: nothing to build, nothing held.
  books.cash = 1e6;
  EXPECT_FALSE(zoo->road_run_cost(0, 0, 8, 8, 1, false));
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
  cage->add_view_road(id);
  cage->add_view_road(id);
  cage->add_near_road(id);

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
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) zoo->cell(x, y)->set_flag(CELL_OUTSIDE, true);
  EXPECT_TRUE(zoo->can_build_road(0, 0, 3, 3, 2)) << "re-typing an existing road";
  EXPECT_FALSE(zoo->can_build_road(0, 0, 3, 3, 0)) << "removing it";
  EXPECT_FALSE(zoo->can_build_road(0, 4, 3, 7, 2)) << "laying a new one";
  books.editor = true;
  EXPECT_TRUE(zoo->can_build_road(0, 4, 3, 7, 2)) << "the zoo editor may";
  books.editor = false;
  zoo->cell(9, 9)->set_human_passable(false);
  EXPECT_FALSE(zoo->can_build_road(8, 8, 11, 11, 1));
  EXPECT_TRUE(zoo->can_build_road(8, 8, 11, 11, 0));
  EXPECT_FALSE(zoo->can_build_road(40, 40, 43, 43, 1)) << "a block off the map";
  EXPECT_EQ(zoo_view.hint_id, 0) << "these refusals give no hint";
}

TEST_F(ZooRoads, NoRoadInsideABridgesRectangle) {
  item_res.release();
  item_res.kinds.resize(92);
  ItemType& boats = item_res.types.emplace_back();
  boats.kind = 91;
  auto ride = std::make_unique<ItemBoatRide>();
  ride->type = 1;
  ride->x1 = ride->z1 = 30, ride->x2 = ride->z2 = 32;
  item_array.add(ride.get());
  zoo->register_item(*ride);
  auto bridge = std::make_unique<Item>();
  bridge->x1 = 4, bridge->z1 = 0, bridge->x2 = 7, bridge->z2 = 11;
  bridge_id = item_array.add(bridge.release());
  ride->add_bridge(bridge_id);
  EXPECT_FALSE(zoo->can_build_road(4, 4, 7, 7, 1));
  EXPECT_TRUE(zoo->can_build_road(4, 12, 7, 15, 1));
  zoo->unregister_item(*ride);
  item_array.remove(ride.release()->item_id);
}

TEST_F(ZooRoads, UndoWritesTheOldRoadsBackAndRefundsTheWork) {
  zoo->set_road(0, 4, 2);
  ASSERT_EQ(zoo->build_road(0, 0, 0, 8, false, 1, false), 3);
  ZooCommand* command = zoo_view.last_action_undo.get();
  ASSERT_NE(command, nullptr);
  command->cost.set_expense(8, 75.0f, ACTION_COST_GREEN);
  books.cash = 0;
  command->undo();
  EXPECT_EQ(zoo->road_type_at(0, 0), 0);
  EXPECT_EQ(zoo->road_type_at(0, 4), 2);
  EXPECT_EQ(zoo->road_type_at(0, 8), 0);
  EXPECT_EQ(books.last_category, 8);
  EXPECT_EQ(books.cash, 75.0) << "a negative work expense gives the money back";
}

TEST_F(ZooRoads, ABoatTrackSquareNeedsFreeBuildableGroundInTheHeightBounds) {
  for (int y = 0; y <= 40; ++y)
    for (int x = 0; x <= 40; ++x) {
      zoo->corner(x, y)->z = -20.0f;
      zoo->corner(x, y)->set_bit(CORNER_BUILDABLE, true);
    }
  auto square = [&](int x, int y) {
    zoo_view.clear_hint();
    const bool ok = zoo->can_place_track_square(1, x, y, x + 7, y + 7);
    return ok ? 0 : zoo_view.hint_id;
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
  zoo_view.clear_hint();
  EXPECT_FALSE(zoo->can_place_track_square(1, 33, 0, 40, 7));
  EXPECT_EQ(zoo_view.hint_id, 0) << "past the map: no hint";
  // Column 24 rows 0 .. 8, then row 0 columns 8 .. 24: of (24, 0), (24, 8),
  // (8, 0) and (16, 0) the first two are free.
  EXPECT_EQ(zoo->boat_track_run_cost(1, 9, 1, 30, 12, true, true), 2);
  books.cash = 2 * 40.0 - 1;
  EXPECT_EQ(zoo->boat_track_run_cost(1, 8, 0, 24, 8, true, true), 0);
  EXPECT_EQ(zoo_view.hint_id, 52);
  EXPECT_EQ(zoo->boat_track_run_cost(1, 8, 0, 24, 8, true, false), 2) << "no charge, no cash test";
}

}  // namespace
