// The placement, line, removal and move tests on a small zoo: each refusal
// shows its one hint text, each pass leaves the hint alone.
#include <functional>

#include "game/objects/item_boat_ride.h"
#include "tests/support/boat_pieces.h"
#include "tests/support/shown_hint.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Asks a 40-cell zoo whether items may be placed, moved, removed or drawn as a line, and compares
// both the answer and the hint shown. The hint is shared state that stays until it is cleared, so
// tests clear it before a check whose text matters. Items put down with add are really in the zoo,
// while occupy only writes a cell's occupancy value with no item behind it. Types are numbered
// from 1 in the order of ROWS.
enum : std::int16_t { ROCK = 1, GATE, FEEDER, POST, DOOR, FENCE, OTHER_FENCE, BOATS, BRIDGE };

// A new row needs its enumerator at the same place in the list above. The wood rows and the stone
// row stand for two fence families, which the door test relies on.
const std::vector<ItemRow> ROWS = {
    {"ROCK", 12, 40, 1, 0, 2, 2, 500.0f, {}, 1},
    {"GATE", 12, 41, 1, ITEM_TYPE_PASSABLE, 1, 1, 0.0f},
    // A supply item used from either side: both groups must be blocked.
    {"FEEDER", 15, 70, 1, 0, 1, 1, 0.0f, {{-1, 0}, {1, 0}}},
    {"WOOD_P", 5, 43, 1, 0, 1, 1, 0.0f},
    {"WOOD_DOOR", 5, 44, 1, 0, 2, 1, 0.0f, {}, 1},
    {"WOOD_1", 5, 42, 1, ITEM_TYPE_BARRIER, 1, 1, 10.0f},
    {"STONE_1", 5, 46, 1, ITEM_TYPE_BARRIER, 1, 1, 10.0f},
    {"BOATS", 20, 91, 1, 0, 4, 4, 0.0f},
    {"BRIDGE", 20, 92, 1, 0, 2, 2, 0.0f},
};

// The members are public because the case setups are lambdas outside the class and call zoo, add
// and occupy through a reference.
class ZooPlacement : public ZooEditFixture {
 public:
  void SetUp() override { make_zoo(40, ROWS); }
  void occupy(int x, int y, std::uint16_t value) { zoo->cell(x, y)->set_occupancy_value(value); }
};

struct PlaceCase {
  const char* what;
  std::function<void(ZooPlacement&)> setup;
  std::int16_t type;
  int x, y;
  bool check_cash;
  std::int32_t text;  // 0: placement allowed
};

// The rock covers 2 x 2 cells from the given one, so at (10, 10) it rests on corners 10 .. 12 and
// raising (12, 12) alone makes the slope of 9. At x 39 its second column would be 40, which is off
// the map.
TEST_F(ZooPlacement, EachRefusalShowsItsOneText) {
  const PlaceCase cases[] = {
      {"2 x 2 at the map's corner touches unbuildable corners", nullptr, ROCK, 0, 0, false, 7},
      {"a cell outside the zoo", [](ZooPlacement& t) { t.zoo->cell(11, 11)->set_flag(CELL_OUTSIDE, true); }, ROCK,
       10, 10, false, 2},
      {"off the map", nullptr, ROCK, 39, 10, false, 2},
      {"cash 499.99 for price 500", [](ZooPlacement& t) { t.set_cash(499.99); }, ROCK, 10, 10, true, 43},
      {"cash 500 for price 500", [](ZooPlacement& t) { t.set_cash(500.0); }, ROCK, 10, 10, true, 0},
      {"price 0 needs no cash", nullptr, GATE, 10, 10, true, 0},
      {"a slope of 9 with limit 8", [](ZooPlacement& t) { t.zoo->corner(12, 12)->z = 9.0f; }, ROCK, 10, 10, false,
       3},
      {"walk-through over a large unit", [](ZooPlacement& t) { t.occupy(10, 10, OCCUPANCY_UNIT); }, GATE, 10, 10,
       false, 0},
      {"walk-through over a gate", [](ZooPlacement& t) { t.occupy(10, 10, OCCUPANCY_GATE); }, GATE, 10, 10, false,
       8},
      {"solid over a large unit", [](ZooPlacement& t) { t.occupy(11, 11, OCCUPANCY_UNIT); }, ROCK, 10, 10, false,
       8},
      {"supply item with one side blocked", [](ZooPlacement& t) { t.occupy(9, 10, OCCUPANCY_ITEM); }, FEEDER, 10, 10,
       false, 0},
      {"supply item with both sides blocked",
       [](ZooPlacement& t) {
         // The feeder at (10, 10) is used from x 9 and x 11. One blocked side is accepted; with
         // both blocked no use point is left.
         t.occupy(9, 10, OCCUPANCY_ITEM);
         t.occupy(11, 10, OCCUPANCY_ITEM);
       },
       FEEDER, 10, 10, false, 9},
      {"supply item at the border, its other side blocked",
       [](ZooPlacement& t) {
         // Corners at x 40 are map border and not buildable, which would refuse the feeder before
         // its sides are looked at. With them opened, the east use point falls off the map and the
         // west one is occupied.
         t.zoo->corner(40, 5)->set_bit(CORNER_BUILDABLE, true);
         t.zoo->corner(40, 6)->set_bit(CORNER_BUILDABLE, true);
         t.occupy(38, 5, OCCUPANCY_ITEM);
       },
       FEEDER, 39, 5, false, 19},
      {"covering one side of a placed feeder", [](ZooPlacement& t) { t.add(FEEDER, 10, 10); }, ROCK, 11, 9, false,
       0},
      {"covering one side of a feeder whose other side is blocked",
       [](ZooPlacement& t) {
         // The rock at (11, 9) covers (11, 10), the feeder's east use point. With (9, 10) occupied
         // as well, the placed feeder would be cut off.
         t.add(FEEDER, 10, 10);
         t.occupy(9, 10, OCCUPANCY_ITEM);
       },
       ROCK, 11, 9, false, 10},
  };
  for (const PlaceCase& c : cases) {
    // Rebuilds the zoo by hand so no case sees the cells or cash of the one before. Tearing down
    // first pairs with the SetUp that the framework has already run, and leaves one for its own
    // TearDown.
    TearDown();
    SetUp();
    if (c.setup) c.setup(*this);
    clear_hint();
    EXPECT_EQ(zoo->can_place_in_area(c.type, 0, c.x, c.y, c.check_cash, nullptr), c.text == 0) << c.what;
    EXPECT_EQ(shown_hint(), c.text) << c.what;
  }
}

TEST_F(ZooPlacement, AMovedItemIgnoresItsOwnCells) {
  Item* rock = add(ROCK, 10, 10);
  EXPECT_TRUE(zoo->can_move_item(*rock, 0, 10, 10));
  EXPECT_TRUE(zoo->can_move_item(*rock, 0, 11, 10));
  EXPECT_TRUE(zoo->can_move_item(*rock, -1, -1, -1));  // off the map
  EXPECT_EQ(shown_hint(), 0);
  // The rock fills x 10 .. 11, so a new rock at 11 collides with it, while moving the same rock
  // there is allowed.
  EXPECT_FALSE(zoo->can_place_in_area(ROCK, 0, 11, 10, false, nullptr));
  EXPECT_EQ(shown_hint(), 8);

  rock->add_unit(5);  // somebody inside: it may not go
  clear_hint();
  EXPECT_TRUE(zoo->can_move_item(*rock, 0, 10, 10));  // staying put needs nothing
  EXPECT_FALSE(zoo->can_move_item(*rock, 0, 12, 10));
  EXPECT_EQ(shown_hint(), 25);
}

TEST_F(ZooPlacement, APostLooksAtFourOfItsDoors) {
  Item* post = add(POST, 20, 20);
  Item* doors[5];
  // All five doors go on the same cells; add puts them there without a placement refusal.
  for (Item*& door : doors) door = add(DOOR, 21, 20);  // each run reaches the post
  doors[4]->add_unit(9);                                  // the fifth is in use
  EXPECT_TRUE(zoo->can_remove_item(*post, false));
  EXPECT_EQ(shown_hint(), 0);
  // The first door is among the four looked at, so one unit in it holds the post, though the unit
  // in the fifth did not.
  doors[0]->add_unit(9);
  EXPECT_FALSE(zoo->can_remove_item(*post, false));
  EXPECT_EQ(shown_hint(), 28);
}

TEST_F(ZooPlacement, ALineIsPaidForByTheCellsItMayUse) {
  // From (5, 5) to (9, 8), x first: row 5 for x 5 .. 9, column 9 for y 5 .. 8.
  set_cash(80.0);
  // The corner (9, 5) is counted once: 5 cells plus 3 more at 10 each cost exactly 80.
  EXPECT_TRUE(zoo->check_line_placement(FENCE, 5, 5, 9, 8, true, true));
  EXPECT_TRUE(zoo->check_line_placement(FENCE, 5, 5, 9, 8, false, false));
  occupy(7, 5, OCCUPANCY_ITEM);
  occupy(9, 7, OCCUPANCY_ITEM);
  set_cash(60.0);  // six usable cells
  // Occupied cells are left out of the price and do not refuse the line: 8 - 2 = 6 cells cost 60,
  // and 59 is too little.
  EXPECT_TRUE(zoo->check_line_placement(FENCE, 5, 5, 9, 8, true, true));
  EXPECT_EQ(shown_hint(), 0);  // the counting shows nothing
  set_cash(59.0);
  EXPECT_FALSE(zoo->check_line_placement(FENCE, 5, 5, 9, 8, true, true));
  EXPECT_EQ(shown_hint(), 72);
}

TEST_F(ZooPlacement, ADoorGoesIntoAFenceOfItsOwnFamily) {
  for (int x = 10; x <= 15; ++x) add(FENCE, x, 10);
  EXPECT_TRUE(zoo->can_place_in_area(DOOR, 0, 12, 10, false, nullptr));
  EXPECT_EQ(shown_hint(), 0);
  // The list closes up after each removal, so taking item 1 six times empties it; x only counts
  // the rounds.
  for (int x = 10; x <= 15; ++x) zoo->remove_item(*zoo->item(1, true), false, false, false);
  for (int x = 10; x <= 15; ++x) add(OTHER_FENCE, x, 10);
  EXPECT_FALSE(zoo->can_place_in_area(DOOR, 0, 12, 10, false, nullptr));
  EXPECT_EQ(shown_hint(), 17);
  // The door covers 14 and 15, and its run needs fence beyond 15, where the row ends. The family
  // is wrong here too, yet text 15 is shown, so the run is checked before the family.
  EXPECT_FALSE(zoo->can_place_in_area(DOOR, 0, 14, 10, false, nullptr));  // the run leaves the fence
  EXPECT_EQ(shown_hint(), 15);
}

TEST_F(ZooPlacement, BoatRidesKeepTheirStationsAndBridgesSpanStraightTrack) {
  // Facing 0: the station blocks lie 8 cells left of the ride and right after it.
  EXPECT_FALSE(zoo->can_place_in_area(BOATS, 0, 5, 10, false, nullptr));
  // The left station block would start at 5 - 8 = -3, off the map. For the ride at x 10 it starts
  // at 2, which is why the rock at (3, 12) is refused below.
  EXPECT_EQ(shown_hint(), 18);
  auto* ride = static_cast<ItemBoatRide*>(add(BOATS, 10, 10));
  EXPECT_FALSE(zoo->can_place_in_area(ROCK, 0, 3, 12, false, nullptr));
  EXPECT_EQ(shown_hint(), 11);

  struct BridgeCase {
    struct Piece {
      int x, y;
      std::int16_t shape;
      std::uint8_t direction;
    };
    std::vector<Piece> pieces;
    std::int32_t text;
  };
  // The bridge at (22, 11) spans a piece at (24, 8).
  const BridgeCase cases[] = {
      {{}, 49},
      {{{24, 8, 1, 0}}, 0},
      {{{24, 8, 2, 0}}, 49},                // not straight
      {{{24, 8, 1, 0}, {32, 8, 1, 0}}, 50},  // track goes on along x
      {{{24, 8, 1, 2}, {32, 8, 1, 0}}, 0},   // it runs along y: only y neighbours count
  };
  for (const BridgeCase& c : cases) {
    // A fresh ride for each case drops the track laid for the last one. The first round removes
    // the ride added above.
    zoo->remove_item(*ride, false, false, false);
    ride = static_cast<ItemBoatRide*>(add(BOATS, 10, 10));
    for (const auto& p : c.pieces) lay_track_piece(*ride, p.x, p.y, p.shape, p.direction);
    clear_hint();
    EXPECT_EQ(zoo->can_place_in_area(BRIDGE, 0, 22, 11, false, nullptr), c.text == 0) << c.text;
    EXPECT_EQ(shown_hint(), c.text);
  }
}

}  // namespace
