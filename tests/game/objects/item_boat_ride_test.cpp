// Boat rides on a small zoo: laying track along drags, linking and shaping
// pieces, the closed loop and its route, bridges going with their pieces,
// digging the channel, the fleet with fake riders, and the saved ride.
#include "game/objects/item_boat_ride.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/file.h"
#include "game/data/game_play_res.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/item_hooks.h"
#include "game/view/item_edit_command.h"
#include "game/view/shaped_item_command.h"
#include "tests/support/bare_unit.h"
#include "tests/support/boat_pieces.h"
#include "tests/support/shown_hint.h"
#include "tests/support/temp_root.h"
#include "tests/support/visitor_party.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// The values are positions in ROWS counted from 1, so a row put in between must shift them too.
enum : std::int16_t { BOATS = 1, BRIDGE };
const std::vector<ItemRow> ROWS = {
    {"BOATS", 20, ITEM_KIND_BOAT_RIDE, 1, 0, 8, 16, 1000.0f, {}, 20},
    {"BRIDGE", 30, ITEM_KIND_BRIDGE, 1, ITEM_TYPE_PLAYER_DELETE, 4, 8, 600.0f},
};

// The unit core and the people as the rides see them: each unit's task step
// and target and its stamp; a success moves a waiting unit on to
// riding and a rider off the ride.
struct Riders : ItemHooks {
  float calendar_time() override { return time; }
  // operator[] adds a missing entry as 0, so a unit that no test has set up is simply not waiting.
  std::int16_t unit_task_step(Unit& u) override { return step[u.id]; }
  std::int32_t unit_task_item(Unit& u) override { return target[u.id]; }
  // The stamp is made from the id, so that a seat read back from a file can be matched to its
  // rider: unit 7 has stamp 107.
  std::int32_t unit_stamp(Unit& u) override { return 100 + u.id; }
  void unit_step_done(Unit& u, bool success) override {
    done.emplace_back(u.id, success);
    // A success while waiting leads to riding. A success while riding, or a failure at either
    // step, ends at 0.
    step[u.id] = success && step[u.id] == ItemBoatRide::STEP_WAITING ? ItemBoatRide::STEP_RIDING : 0;
  }
  float time = 0.0f;
  std::map<std::int16_t, std::int16_t> step;
  std::map<std::int16_t, std::int32_t> target;
  std::vector<std::pair<std::int16_t, bool>> done;
};

class BoatRideTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(64, ROWS);
    app.game_elapsed_ms = 0;  // a boat moves only where a test lets time pass
    // These are the heights that digging works between. With 0 and -64, the channel test finds
    // banks from -16 to 0 and a bed from -64 to -56.
    const char settings[] = "{ITEM}\r\n[BTMaxZ]0\r\n[BTMinZ]-64\r\n";
    ASSERT_TRUE(game_play_res.parse(settings, std::strlen(settings)));
    // The ground starts flat at -20, between bank and bed, so digging shows either way. 64 cells
    // have 65 corners a side, hence the inclusive bounds.
    for (int y = 0; y <= 64; ++y)
      for (int x = 0; x <= 64; ++x) zoo->corner(x, y)->z = -20.0f;
    // Everything is reset first, because some tests change the turning and bobbing values. The
    // tests then count on 2 and 4 seats and a departure gap of 20.
    boat_constants = BoatConstants{};
    boat_constants.small_seats = 2;
    boat_constants.big_seats = 4;
    boat_constants.speed = 0.05f;
    boat_constants.departure_gap = 20.0f;
    boat_constants.max_turn = 0.002f;
    boat_constants.min_turn = 0.0005f;
    boat_constants.max_turn_change = 0.0002f;
    boat_constants.min_turn_change = 0.00005f;
    boat_constants.default_admission = 5.0f;
    set_item_hooks(&riders);
    set_cash(1e6);
    // Station cells 16..23 by 16..31 facing +y: start square (16, 8), end (16, 32).
    ride = add(BOATS, 16, 16)->as_boat_ride();
    ASSERT_NE(ride, nullptr);
  }
  float z_at(int x, int y) const { return zoo->corner(x, y)->z; }
  void TearDown() override {
    // Some tests leave a large elapsed time behind, so it is cleared for whatever runs next.
    app.game_elapsed_ms = 0;
    set_item_hooks(nullptr);
    zoo_view.set_undo_command(nullptr, 0);
    ZooEditFixture::TearDown();
  }
  // Around the station's west side: two drags close the loop.
  void lay_loop() {
    // Pieces are 8 cells wide, so this drag covers (16, 8), (8, 8), (8, 16) and (8, 24). The
    // corner square (8, 8) takes slot 1 and the start square slot 4, which later tests rely on.
    // The second drag adds (8, 32) and the end square (16, 32).
    ASSERT_EQ(ride->add_track_along(16, 8, 8, 24, 1), 4);
    EXPECT_FALSE(ride->closed);
    ASSERT_EQ(ride->add_track_along(8, 32, 16, 32, 0), 2);
    ASSERT_TRUE(ride->closed);
  }
  // A unit of the zoo inside the ride, waiting for a boat.
  template <class T = UnitAnimal>
  Unit* waiting_rider() {
    Unit* u = add_unit<T>(16, 16, ZOO_LIST_UNITS);
    // The ride learns a unit's step and target from the hooks, so both are set along with its
    // place inside.
    ride->add_unit(u->id);
    riders.step[u->id] = ItemBoatRide::STEP_WAITING;
    riders.target[u->id] = ride->item_id;
    return u;
  }

  Riders riders;
  ItemBoatRide* ride = nullptr;
};

// ---- track ----

TEST_F(BoatRideTest, OneClickAddsOnePieceAndTwoDragsCloseTheLoopWithItsRoute) {
  EXPECT_EQ(ride->ride_number, 1);
  EXPECT_EQ(add(BOATS, 40, 16)->as_boat_ride()->ride_number, 2);
  EXPECT_TRUE(std::string(ride->display_name()).ends_with(" 1"));
  ride->set_name("Lagoon");
  EXPECT_STREQ(ride->display_name(), "Lagoon");
  EXPECT_EQ(ride->add_track_along(16, 8, 16, 8, 0), 1) << "the square is visited by both legs, added once";
  EXPECT_EQ(ride->start_piece, 1);
  ASSERT_EQ(ride->add_track_along(8, 8, 8, 24, 0), 3);
  ASSERT_EQ(ride->add_track_along(8, 32, 16, 32, 0), 2);
  ASSERT_TRUE(ride->closed);
  EXPECT_EQ(ride->end_piece, 6);
  EXPECT_EQ(ride->piece_count(true), 6);
  // Shapes around the loop: the start piece turns from the station to -x.
  const std::pair<std::int16_t, std::uint8_t> shapes[] = {{TRACK_SHAPE_CURVE, 7},    {TRACK_SHAPE_CURVE, 1},
                                                          {TRACK_SHAPE_STRAIGHT, 0}, {TRACK_SHAPE_STRAIGHT, 0},
                                                          {TRACK_SHAPE_CURVE, 3},    {TRACK_SHAPE_CURVE, 5}};
  // Here the slots follow the loop from start to end, because the pieces were laid in that order.
  // After lay_loop they do not.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(ride->piece(i)->shape, shapes[i - 1].first) << i;
    EXPECT_EQ(ride->piece(i)->direction, shapes[i - 1].second) << i;
  }
  ride->build_route();
  // 2 straights and 4 curves on the route: the exit, one point per straight, two per curve.
  ASSERT_EQ(ride->route_count(), 6 + 1 + 4);
  EXPECT_EQ(ride->route_point(0), (BoatRoutePoint{20, 16}));
  // Route points are in cells. Points 1 and 2 belong to the start curve, so point 3 is the first
  // of the piece at (8, 8), in the middle of its square: 8 + 4 = 12 both ways.
  EXPECT_EQ(ride->route_point(3), (BoatRoutePoint{12, 12}));
  EXPECT_EQ(ride->route_point(10), (BoatRoutePoint{20, 32})) << "back at the station's far side";
}

TEST_F(BoatRideTest, RemovingTheStartPieceOpensTheLoopAndClearsTheMarks) {
  lay_loop();
  ShapedItemCommand command(*ride);
  EXPECT_TRUE(ride->remove_track_along(16, 8, 16, 8, 0, &command));
  EXPECT_EQ(ride->start_piece, 0);
  EXPECT_FALSE(ride->closed);
  // Five pieces still lie on the ground, but none is counted here now that the loop is open.
  EXPECT_EQ(ride->piece_count(true), 0);
  EXPECT_EQ(ride->piece(1)->shape, TRACK_SHAPE_DEAD_END) << "its neighbour lost a link";
  EXPECT_FALSE(ride->remove_track_along(16, 8, 16, 8, 0, &command)) << "nothing left there";
  // The freed slot is taken again, and the square makes it the start again.
  EXPECT_EQ(ride->add_track_along(16, 8, 16, 8, 0), 1);
  EXPECT_EQ(ride->start_piece, 4);
  EXPECT_TRUE(ride->closed);
}

TEST(BoatRideLinks, FreeNeighboursGiveTheStatedShapes) {
  struct Case {
    std::vector<int> sides;  // where isolated neighbours lie
    std::int16_t shape;
    std::uint8_t direction;
  };
  // A piece takes two links at most. A curve's direction is the odd number between its two sides:
  // 1 for 0 and 2, 5 for 4 and 6, 7 for 6 and 0. With three neighbours a curve wins even where 0
  // and 4 would make a straight; with four, the straight along 0 and 4 wins.
  const Case cases[] = {
      {{0, 4, 2}, TRACK_SHAPE_CURVE, 1},     {{0, 4, 6}, TRACK_SHAPE_CURVE, 7}, {{0, 2, 6}, TRACK_SHAPE_CURVE, 7},
      {{4, 2, 6}, TRACK_SHAPE_CURVE, 5},     {{0, 4, 2, 6}, TRACK_SHAPE_STRAIGHT, 0},
      {{2}, TRACK_SHAPE_DEAD_END, 2},        {{}, TRACK_SHAPE_ISOLATED, BoatTrackPiece::UNSHAPED},
  };
  for (const Case& c : cases) {
    ItemBoatRide ride;
    BoatTrackPiece& centre = lay_track_piece(ride, 16, 16, TRACK_SHAPE_NEW, BoatTrackPiece::UNSHAPED);
    for (int side : c.sides) {
      // Sides count in eighths of a turn: 0 is +y, 2 is +x, 4 is -y and 6 is -x. A neighbour lies
      // one piece width of 8 cells away.
      const int dx = side == 2 ? 8 : side == 6 ? -8 : 0, dy = side == 0 ? 8 : side == 4 ? -8 : 0;
      lay_track_piece(ride, 16 + dx, 16 + dy, TRACK_SHAPE_ISOLATED, BoatTrackPiece::UNSHAPED);
    }
    ride.link_piece(centre, 0);
    EXPECT_EQ(centre.shape, c.shape) << c.sides.size();
    EXPECT_EQ(centre.direction, c.direction) << c.sides.size();
  }
}

TEST(BoatRideLinks, ARingThatNeverReachesTheEndIsNotClosed) {
  ItemBoatRide ride;
  // Entry i belongs to slot i + 1. Piece 1 leads into the ring of 2, 4 and 3, and no ring piece
  // links to piece 5, although 5 links to 4. A walk without a stop of its own would circle here
  // forever.
  const std::pair<int, int> links[] = {{2, 0}, {4, 3}, {2, 4}, {3, 2}, {4, 0}};  // 2 -> 4 -> 3 -> 2 ...
  for (int i = 0; i < 5; ++i) {
    BoatTrackPiece& p = lay_track_piece(ride, 8 * i, 0, TRACK_SHAPE_STRAIGHT, 2);
    p.link_a = static_cast<std::int16_t>(links[i].first);
    p.link_b = static_cast<std::int16_t>(links[i].second);
  }
  ride.start_piece = 1;
  ride.end_piece = 5;
  EXPECT_FALSE(ride.is_closed_loop());
  ride.build_route();
  EXPECT_EQ(ride.route_count(), 1) << "only the exit point";
  ride.piece(5)->link_a = 9;  // a saved link past the slots reads as free
  EXPECT_FALSE(ride.is_closed_loop());
}

TEST_F(BoatRideTest, AStraightThatBecomesACurveLosesItsBridge) {
  // A, B, C along x with B straight, D isolated under B.
  ASSERT_EQ(ride->add_track_along(24, 40, 40, 40, 0), 3);
  ASSERT_EQ(ride->add_track_along(32, 48, 32, 48, 0), 1);
  // D lies beside B but gets no link, because A and C already hold both of B's.
  ASSERT_EQ(ride->piece(2)->shape, TRACK_SHAPE_STRAIGHT);
  // A bridge over B alone: the piece at (x - 3, y + 2).
  Item* bridge = zoo->place_bridge(BRIDGE, 0, 35, 38, nullptr, false);
  ASSERT_NE(bridge, nullptr);
  ASSERT_EQ(ride->bridge_count(), 1);
  // The id and the value are read now, since removing A destroys the bridge too.
  const std::int32_t id = bridge->item_id;
  const float value = bridge->current_value();
  ShapedItemCommand command(*ride);
  // Without A, B keeps C on its +x side and takes D on its +y side. That makes a curve, which
  // cannot carry a bridge.
  EXPECT_TRUE(ride->remove_track_along(24, 40, 24, 40, 0, &command));  // A goes: B turns to D
  EXPECT_EQ(ride->piece(2)->shape, TRACK_SHAPE_CURVE);
  EXPECT_EQ(item_array.get(id), nullptr);
  EXPECT_EQ(ride->bridge_count(), 0);
  ASSERT_EQ(command.bridges.size(), 1u);
  EXPECT_EQ(command.bridges[0].x, 35);
  // The cost holds the full price of 600 from ROWS, while the write-off holds the bridge's value
  // as it stood just before the removal.
  EXPECT_FLOAT_EQ(command.cost.amount, 600.0f);
  EXPECT_EQ(command.cost.credit_account, 1);
  EXPECT_FLOAT_EQ(command.write_off.amount, value);
  EXPECT_EQ(command.write_off.category, 7);

  command.undo();
  ASSERT_NE(ride->piece(1), nullptr);
  EXPECT_EQ(ride->piece(1)->x, 24) << "the piece is back in its slot";
  EXPECT_EQ(ride->piece(2)->shape, TRACK_SHAPE_STRAIGHT);
  EXPECT_EQ(ride->bridge_count(), 0) << "with D beside B the bridge may not stand again";
}

TEST_F(BoatRideTest, ADemolishedRideComesBackWithItsTrackOnUndo) {
  lay_loop();
  ItemEditCommand command(*zoo);
  zoo->demolish_item(*ride, &command, true);
  ASSERT_EQ(zoo->boat_station_count(), 0);
  // The station's own basin stays dug; level it so the station may stand again.
  for (int y = 16; y <= 32; ++y)
    for (int x = 16; x <= 24; ++x) zoo->corner(x, y)->z = -20.0f;
  command.undo();
  ASSERT_EQ(zoo->boat_station_count(), 1) << shown_hint();
  // The fixture's ride pointer is stale after the demolition, so the restored ride is looked up
  // afresh.
  ItemBoatRide* again = zoo->boat_ride(1);
  EXPECT_EQ(again->piece_count(false), 6);
  // The restored pieces must name the item as it stands now, whatever id it came back with.
  EXPECT_EQ(again->piece(4)->owner, again->item_id);
  EXPECT_EQ(again->start_piece, 4);
  EXPECT_TRUE(again->closed);
  EXPECT_EQ(again->piece_count(true), 6);
  // (12, 20) is the middle of the square at (8, 16), so it lies on the channel's bed.
  EXPECT_LE(z_at(12, 20), -56.0f) << "the channel dug again";
}

// ---- the channel ----

TEST_F(BoatRideTest, AStraightAlongYIsDugIntoBanksAndABedOnce) {
  BoatTrackPiece& p = lay_track_piece(*ride, 40, 8, TRACK_SHAPE_STRAIGHT, 0);
  // The flag asks for digging and is cleared by it, so each change of shape is dug once.
  p.dirty = 1;
  ride->dig_channels();
  EXPECT_EQ(p.dirty, 0);
  // Across the piece from x 40 to 48, the outer corners keep the ground height, 41 and 47 become
  // banks, and 42 to 46 form the bed.
  for (int y = 8; y <= 16; ++y) {
    for (int x : {40, 48}) EXPECT_FLOAT_EQ(z_at(x, y), -20.0f) << x << "," << y;
    for (int x : {41, 47}) {
      EXPECT_GE(z_at(x, y), -16.0f) << x << "," << y;
      EXPECT_LE(z_at(x, y), 0.0f) << x << "," << y;
    }
    for (int x = 42; x <= 46; ++x) {
      EXPECT_GE(z_at(x, y), -64.0f) << x << "," << y;
      EXPECT_LE(z_at(x, y), -56.0f) << x << "," << y;
    }
  }
  std::vector<float> before;
  for (int y = 0; y <= 64; ++y)
    for (int x = 0; x <= 64; ++x) before.push_back(z_at(x, y));
  ride->dig_channels();
  std::vector<float> after;
  for (int y = 0; y <= 64; ++y)
    for (int x = 0; x <= 64; ++x) after.push_back(z_at(x, y));
  EXPECT_EQ(before, after) << "nothing dirty, nothing dug";
}

TEST_F(BoatRideTest, OnlyEditableUnheldCornersAreDugAndTheGridClips) {
  zoo->corner(4, 4)->set_bit(CORNER_BUILDABLE, false);
  zoo->corner(5, 5)->set_bit(CORNER_HELD, true);
  for (int c : {0, 64}) zoo->corner(c, c)->set_bit(CORNER_BUILDABLE, true);  // the map's rim is locked
  // The rectangle overshoots the grid on every side and has to be cut to corners 0 to 64. Equal
  // height limits make the result exact.
  ride->dig_rect(-3, -3, 70, 70, -60.0f, -60.0f);
  EXPECT_FLOAT_EQ(z_at(4, 4), -20.0f);
  EXPECT_FLOAT_EQ(z_at(5, 5), -20.0f);
  EXPECT_FLOAT_EQ(z_at(0, 0), -60.0f);
  EXPECT_FLOAT_EQ(z_at(64, 64), -60.0f);
  // Smoothing blends with the first pass's means only.
  zoo->corner(10, 10)->z = 30.0f;
  ride->smooth_z_in_area(10, 10, 2, 0.5f);
  // The mean of the 3 by 3 block is (30 - 480) / 9 = -50. Half of that plus half of the old 30
  // gives -25 + 15 = -10.
  EXPECT_FLOAT_EQ(z_at(10, 10), 0.5f * (30.0f + 8 * -60.0f) / 9.0f + 15.0f);
  EXPECT_FLOAT_EQ(z_at(10, 13), -60.0f) << "outside the radius";
}

TEST_F(BoatRideTest, TrackCellsLockAndUnlock) {
  lay_track_piece(*ride, 40, 8, TRACK_SHAPE_STRAIGHT, 0);
  ride->mark_track_cells(false);
  // A piece owns its far corners as well: 40 + 8 = 48 and 8 + 8 = 16 are locked, and x 49 is
  // already outside.
  EXPECT_FALSE(zoo->corner(48, 16)->has(CORNER_BUILDABLE));
  EXPECT_TRUE(zoo->corner(49, 16)->has(CORNER_BUILDABLE));
  ride->mark_track_cells(true);
  EXPECT_TRUE(zoo->corner(48, 16)->has(CORNER_BUILDABLE));
}

// ---- the fleet ----

TEST_F(BoatRideTest, OpeningWithNoBoatsMakesOneSmallBoat) {
  EXPECT_FALSE(ride->can_open());
  lay_loop();
  ASSERT_TRUE(ride->can_open());
  ride->open();
  ASSERT_NE(ride->fleet, nullptr);
  EXPECT_FALSE(ride->can_open());
  EXPECT_TRUE(ride->is_operating());
  // Neither boat count was set, yet an opened ride must have something to carry riders.
  ASSERT_EQ(ride->fleet->boat_count(), 1);
  EXPECT_EQ(ride->fleet->boat(1).size, Boat::SMALL);
  EXPECT_EQ(ride->fleet->boat(1).seat_count(), 2);
  EXPECT_EQ(ride->route_count(), 11);
  // Home inside the station: ((x1 + x2 + 1) / 2, y1 + 7) cells.
  EXPECT_FLOAT_EQ(ride->fleet->home.x, 20 * 32.0f);
  // With station cells from 16 to 23, x is (16 + 23 + 1) / 2 = 20 and y is 16 + 7 = 23. At 32
  // units a cell, that is 640 and 736.
  EXPECT_FLOAT_EQ(ride->fleet->home.y, 23 * 32.0f);
  EXPECT_EQ(ride->add_track_along(40, 8, 40, 8, 0), 0) << "no track work while open";
}

TEST_F(BoatRideTest, TwoLoadedBoatsLeaveTheSeparationApart) {
  lay_loop();
  ride->small_boats = 2;
  ride->open();
  riders.time = 100.0f;
  Unit* first = waiting_rider();
  ride->process();  // boards the first rider into boat 1
  Unit* second = waiting_rider();
  // Boat 1 still has a free seat and would take the second rider too, if it were not marked as
  // away.
  ride->fleet->boat(1).on_trip = 1;  // out already: boat 2 takes the next
  ride->process();
  EXPECT_EQ(ride->fleet->boat_of_passenger(*second), &ride->fleet->boat(2));
  ride->fleet->boat(1).on_trip = 0;
  // Putting the last departure at 0 lets boat 1 leave at time 100. That departure starts a new gap
  // of 20, so boat 2 is still held at 119 and goes at 120.
  ride->fleet->last_departure = 0.0f;
  ride->fleet->process();
  EXPECT_EQ(ride->fleet->boat(1).on_trip, 1);
  EXPECT_EQ(ride->fleet->boat(2).on_trip, 0) << "full but waits its turn";
  riders.time = 119.0f;
  ride->fleet->process();
  EXPECT_EQ(ride->fleet->boat(2).on_trip, 0);
  riders.time = 120.0f;
  ride->fleet->process();
  EXPECT_EQ(ride->fleet->boat(2).on_trip, 1);
  EXPECT_EQ(ride->fleet->rider_count(), 2);
  EXPECT_EQ(ride->fleet->boat_of_passenger(*first), &ride->fleet->boat(1));
}

TEST_F(BoatRideTest, APartyBoardsTogetherOrSpreadsOverBoatsInOrder) {
  lay_loop();
  ride->small_boats = 3;
  ride->open();
  // The animal takes one of boat 1's two seats, which leaves that boat too small for the pair that
  // follows.
  waiting_rider();
  std::vector<std::int16_t> members;
  for (int i = 0; i < 2; ++i) members.push_back(waiting_rider<UnitVisitor>()->id);
  form_party(members);
  riders.step[members[1]] = 0;  // not waiting yet: the party stays
  ride->process();
  EXPECT_EQ(ride->fleet->boat(1).occupied_seats(), 1) << "the animal";
  EXPECT_EQ(riders.step[members[0]], ItemBoatRide::STEP_WAITING);
  riders.step[members[1]] = ItemBoatRide::STEP_WAITING;
  ride->process();
  EXPECT_EQ(ride->fleet->boat(2).occupied_seats(), 2) << "the pair goes together";

  // Four more: 1 seat left in boat 1, none in 2, 2 in boat 3.
  std::vector<std::int16_t> five;
  for (int i = 0; i < 4; ++i) five.push_back(waiting_rider<UnitVisitor>()->id);
  form_party(five);
  // No boat has four seats free, so the party is split and seats are filled in boat order: one
  // member in boat 1, two in boat 3, and one left over.
  ride->process();
  EXPECT_EQ(ride->fleet->boat_of_passenger(*unit_array.get(five[0])), &ride->fleet->boat(1));
  EXPECT_EQ(ride->fleet->boat_of_passenger(*unit_array.get(five[1])), &ride->fleet->boat(3));
  EXPECT_EQ(ride->fleet->boat_of_passenger(*unit_array.get(five[2])), &ride->fleet->boat(3));
  EXPECT_EQ(riders.step[five[3]], ItemBoatRide::STEP_WAITING) << "no seat: keeps waiting";
  // All three boats are full: three were aboard before, and three of the new party found a seat.
  EXPECT_EQ(ride->fleet->rider_count(), 6);
}

TEST_F(BoatRideTest, BoatsStepAtMost128AndRunTheRouteBackwardsWhenAsked) {
  lay_loop();
  ride->ride_flags |= ItemBoatRide::FLAG_BACKWARDS;
  ride->open();
  Boat& boat = ride->fleet->boat(1);
  Unit* rider = waiting_rider();
  // The first call boards the rider. The second, at time 500, is long past the departure gap and
  // sends the boat off.
  ride->process();
  riders.time = 500.0f;
  ride->process();
  ASSERT_EQ(boat.on_trip, 1);
  // Running backwards, the boat heads first for the route's last point, at the station's far side.
  const BoatRoutePoint last = ride->route_point(ride->route_count() - 1);
  EXPECT_FLOAT_EQ(boat.target.x, last.x * 32.0f);
  EXPECT_FLOAT_EQ(boat.target.y, last.y * 32.0f);
  const Vector home = ride->fleet->home;
  app.game_elapsed_ms = 100000;
  boat.move();
  // However much time has passed, one move covers at most 128 units, which is four cells, so a
  // long pause cannot throw the boat far off its route.
  EXPECT_NEAR(std::hypot(boat.position.x - home.x, boat.position.y - home.y), 128.0f, 0.01f);
  // The route from the last point to the first, then home.
  std::vector<std::int16_t> indices;
  app.game_elapsed_ms = 33;
  // The limit keeps a boat that never gets home from hanging the test; the check on on_trip after
  // the loop reports it.
  for (int n = 0; n < 5000 && boat.on_trip; ++n) {
    const std::int16_t before = boat.route_index;
    ride->process();
    if (boat.route_index != before) indices.push_back(boat.route_index);
  }
  EXPECT_EQ(boat.on_trip, 0);
  // With 11 points the index starts at 10. Going from 9 down to 0 makes ten changes, -1 is the
  // eleventh, and the reset on reaching home is the twelfth.
  ASSERT_EQ(indices.size(), static_cast<std::size_t>(ride->route_count()) + 1);
  EXPECT_EQ(indices.front(), ride->route_count() - 2);
  EXPECT_EQ(indices[indices.size() - 2], -1) << "past point 1: home";
  EXPECT_FLOAT_EQ(boat.position.x, home.x);
  EXPECT_EQ(riders.step[rider->id], 0) << "let off";
  EXPECT_EQ(boat.occupied_seats(), 0);
}

TEST_F(BoatRideTest, TheHeadingWrapsAndTheBobbingPhaseTurnsOver) {
  lay_loop();
  ride->open();
  Boat& boat = ride->fleet->boat(1);
  boat_constants.max_turn = 1.0f, boat_constants.min_turn = -1.0f;  // no new rate change
  boat.target = Vector{};
  // Ten milliseconds at a rate of 0.01 turn the boat by 0.1. 6.25 + 0.1 passes a full turn and
  // snaps to 0, and 0.05 - 0.1 falls below 0 and snaps to a full turn; the remainder is dropped
  // both times.
  app.game_elapsed_ms = 10;
  boat.turn_rate = 0.01f;
  boat.heading = 6.25f;
  boat.move();
  EXPECT_FLOAT_EQ(boat.heading, 0.0f);
  boat.turn_rate = -0.01f;
  boat.heading = 0.05f;
  boat.move();
  EXPECT_FLOAT_EQ(boat.heading, 6.2831855f);
  boat_constants.bob_step = 1.0f;
  // The phase keeps its remainder, unlike the heading: 355 + 10 = 365 becomes 5.
  boat.bob_phase = 355.0f;
  boat.move();
  EXPECT_FLOAT_EQ(boat.bob_phase, 5.0f);
}

TEST_F(BoatRideTest, ClosingKeepsTheFleetUntilTheLastRiderHasLeft) {
  lay_loop();
  ride->open();
  Unit* rider = waiting_rider();
  ride->process();
  riders.time = 500.0f;
  ride->process();
  ASSERT_EQ(ride->fleet->boat(1).on_trip, 1);
  Unit* late = waiting_rider();
  // Closing stops boarding at once but does not delete the fleet. process() does that later, when
  // nobody is left, and until then the ride cannot open again.
  ride->close();
  EXPECT_FALSE(ride->is_open());
  EXPECT_NE(ride->fleet, nullptr);
  EXPECT_EQ(riders.step[late->id], 0) << "a waiting unit gets a failed step";
  EXPECT_EQ(riders.step[rider->id], ItemBoatRide::STEP_RIDING) << "a rider on a trip stays aboard";
  EXPECT_FALSE(ride->can_open());
  // With the late unit gone, the rider on the trip alone keeps the fleet alive.
  ride->remove_unit(late->id);
  ride->process();
  EXPECT_NE(ride->fleet, nullptr);
  ride->remove_unit(rider->id);
  ride->process();
  EXPECT_EQ(ride->fleet, nullptr);
  EXPECT_EQ(ride->route_count(), 0);
  EXPECT_TRUE(ride->can_open());
}

// ---- the saved ride ----

TEST_F(BoatRideTest, ASavedRideRoundTripsAndAHostileOneIsRefused) {
  TempRoot root;
  lay_loop();
  ride->small_boats = 1;
  ride->big_boats = 1;
  ride->open();
  Unit* rider = waiting_rider();
  ride->process();
  // 77 is just an id for the saved list; no such bridge is placed.
  ride->add_bridge(77);
  {
    File f;
    // The inner scope closes the file, so that the whole ride is written before it is opened for
    // reading.
    ASSERT_TRUE(f.create("RIDE.BIN", false, true));
    ASSERT_TRUE(ride->write_block(f));
  }
  File f;
  ASSERT_TRUE(f.open_read("RIDE.BIN", false, true));
  const auto size = f.size();
  // In blocks: the image, the 11 route points, the fleet with a small and a
  // big boat (each its base, its image and its seats; no model in the test's
  // table), the 6 track slots (count, then per slot its flag and piece) with
  // an empty free list, the bridge list.
  const auto block = [](std::int64_t n) { return 2 + n; };
  EXPECT_EQ(size, block(ItemBoatRide::BLOCK_SIZE) + block(11 * 4) + block(BoatFleet::SAVED_SIZE) +
                      2 * (block(GameObject::SAVED_SIZE) + block(Boat::SAVED_SIZE)) +
                      block(SMALL_BOAT_SEATS * Boat::SEAT_SIZE) + block(BIG_BOAT_SEATS * Boat::SEAT_SIZE) +
                      block(2) + 6 * (block(1) + block(BoatTrackPiece::SAVED_SIZE)) + 4 +
                      block(DYN_ARRAY_HEADER_SIZE) + block(4));
  ItemBoatRide copy;
  ASSERT_TRUE(copy.read_block(f));
  EXPECT_EQ(copy.route_count(), 11);
  EXPECT_EQ(copy.route_point(10), ride->route_point(10));
  ASSERT_NE(copy.fleet, nullptr);
  // The fleet's pointer back to its ride must be set anew on reading, or it would not lead to the
  // copy.
  EXPECT_EQ(copy.fleet->ride, &copy);
  ASSERT_EQ(copy.fleet->boat_count(), 2);
  EXPECT_EQ(copy.fleet->boat(2).size, Boat::BIG);
  EXPECT_EQ(copy.fleet->boat(1).seats[0].unit, rider->id);
  EXPECT_EQ(copy.fleet->boat(1).seats[0].stamp, 100 + rider->id);
  EXPECT_EQ(copy.piece_count(false), 6);
  EXPECT_EQ(copy.piece(3)->shape, TRACK_SHAPE_STRAIGHT);
  EXPECT_EQ(copy.start_piece, 4);
  EXPECT_EQ(copy.bridge(1), 77);
  EXPECT_TRUE(copy.is_closed_loop());
  {
    File g;
    ASSERT_TRUE(g.create("COPY.BIN", false, true));
    ASSERT_TRUE(copy.write_block(g));
  }
  EXPECT_EQ(root.read("COPY.BIN"), root.read("RIDE.BIN")) << "written again the same";

  // Places no map holds: the fleet's home, the first boat's place, at 1e30.
  const std::size_t fleet_at = block(ItemBoatRide::BLOCK_SIZE) + block(11 * 4) + 2;
  // Skips the fleet's image, the first boat's base block and the two bytes that lead the boat's
  // own block. Both offsets must follow any change in the order or size of the saved blocks.
  const std::size_t boat_at = fleet_at + BoatFleet::SAVED_SIZE + block(GameObject::SAVED_SIZE) + 2;
  for (const std::size_t at : {fleet_at + 5, boat_at + 10}) {
    std::string far = root.read("RIDE.BIN");
    // Four bytes replace four, so everything behind them stays in place. The value is a finite
    // float, which means the reader has to check its range and not just whether it is a number.
    far.replace(at, 4, std::string("\xCA\xF2\x49\x71", 4));
    root.write("FAR.BIN", far);
    File g;
    ASSERT_TRUE(g.open_read("FAR.BIN", false, true));
    ItemBoatRide refused_copy;
    EXPECT_FALSE(refused_copy.read_block(g)) << at;
  }

  // Hostile records: a huge route count, a negative boat count, a huge slot count.
  const auto refused = [&](std::vector<std::uint8_t> image, std::vector<std::uint8_t> after) {
    {
      File h;
      if (!h.create("BAD.BIN", false, true) || !h.write(image.data(), static_cast<std::uint32_t>(image.size())) ||
          !h.write(after.data(), static_cast<std::uint32_t>(after.size())))
        return false;
    }
    File h;
    ItemBoatRide bad;
    // True means the file was written and opened and the reader then said no. A failure to make or
    // open the file gives false, so it cannot pass for a refusal.
    return h.open_read("BAD.BIN", false, true) && !bad.read_block(h);
  };
  std::vector<std::uint8_t> image(ItemBoatRide::BLOCK_SIZE, 0);
  // Bytes 37 and 38 read low byte first as 0x7FFF, or 32767, the largest signed 16-bit count, and
  // no route data follows.
  image[33] = 1, image[37] = 0xFF, image[38] = 0x7F;
  EXPECT_TRUE(refused(image, {}));
  image = std::vector<std::uint8_t>(ItemBoatRide::BLOCK_SIZE, 0);
  // 0xFFFF reads as -1 in a signed 16-bit field.
  image[1] = 0xFF, image[2] = 0xFF;
  EXPECT_TRUE(refused(image, {}));
  image = std::vector<std::uint8_t>(ItemBoatRide::BLOCK_SIZE, 0);
  // The ride's image is acceptable here, so the reader gets as far as the slot count behind it:
  // 32767 slots with no data, and then -1.
  EXPECT_TRUE(refused(image, {0xFF, 0x7F}));
  EXPECT_TRUE(refused(image, {0xFF, 0xFF})) << "a negative slot count";
}

}  // namespace
