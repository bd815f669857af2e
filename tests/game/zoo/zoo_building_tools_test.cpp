// The building tools: fence lines with their posts and cuts, doors set into
// fences, demolition with what depends on an item, clearing, bridges; and
// the one undo that puts each back.
#include <algorithm>
#include <tuple>
#include <vector>

#include "game/objects/item_boat_ride.h"
#include "tests/support/boat_pieces.h"
#include "game/objects/item_train_station.h"
#include "game/view/item_edit_command.h"
#include "tests/support/shown_hint.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Runs the zoo's building calls on a 48-cell-wide map and compares what stands there before and
// after. SetUp builds the map from ROWS, a test sets out its fences, rocks or rides with add, then
// calls a building tool, usually with an ItemEditCommand that gathers what was placed, removed and
// paid. Undoing that command has to bring back the earlier snapshot, so a leftover or missing item
// fails the test. The enum counts from 1 in the order of ROWS, so the two lists must be changed
// together.
enum : std::int16_t { POST = 1, PIECE1, PIECE2, PIECE3, DOOR, ROCK, BRIDGE, BOATS, STATION, TRACK };

// The last three columns are the size in cells along x and y at facing 0 and the price. The
// expected cells and sums below rest on them: the bridge of 4 by 12 set at (8, 10) covers 8 .. 11
// by 10 .. 21. Fence pieces cost 5 a cell whatever their length, so only the number of posts makes
// a split run dearer.
const std::vector<ItemRow> ROWS = {
    {"FNC_P", 5, 43, 1, ITEM_TYPE_BARRIER, 1, 1, 5.0f},
    {"FNC_1", 5, 42, 1, ITEM_TYPE_BARRIER, 1, 1, 5.0f},
    {"FNC_2", 5, 42, 1, ITEM_TYPE_BARRIER, 2, 1, 10.0f},
    {"FNC_3", 5, 42, 1, ITEM_TYPE_BARRIER, 3, 1, 15.0f},
    {"FNC_D", 5, 44, 1, 0, 3, 1, 20.0f},
    {"ROCK", 12, 40, 1, ITEM_TYPE_PLAYER_DELETE, 1, 1, 50.0f},
    {"BRIDGE", 30, 92, 1, ITEM_TYPE_PLAYER_DELETE, 4, 12, 600.0f},
    {"BOATS", 20, 91, 1, 0, 3, 3, 1000.0f},
    {"STATION", 21, 88, 1, 0, 2, 2, 300.0f},
    {"TRACK", 21, 89, 1, 0, 1, 1, 20.0f},
};

// What stands on the map: type, corner and facing of every item, sorted.
using Snapshot = std::vector<std::tuple<int, int, int, int>>;
// Lets a test write its expected items in the order they stand along the fence. snapshot() sorts
// too, so the order of the zoo's own lists does not affect a comparison.
Snapshot sorted(Snapshot s) {
  std::sort(s.begin(), s.end());
  return s;
}

class ZooBuildingTools : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(48, ROWS);
    // Matches PIECE3, the longest piece in ROWS.
    item_res.widest_fence = 3;
  }
  // Leaves out item_id and face, so an item re-created by an undo equals the one it replaces. A
  // test that cares about the serial or about links between items has to check them apart.
  Snapshot snapshot() const {
    Snapshot s;
    for (bool list : {true, false})
      for (std::int32_t n = 1; n <= zoo->item_count(list); ++n) {
        const Item* i = zoo->item(n, list);
        s.emplace_back(i->type, i->x1, i->z1, i->direction);
      }
    std::sort(s.begin(), s.end());
    return s;
  }
  // Gives 0 where no fence item stands. The enum starts at 1, so an empty cell cannot pass for one
  // of its types.
  std::int16_t type_at(int x, int y) const {
    const Item* i = zoo->fence_item_at(x, y);
    return i ? i->type : 0;
  }

};

TEST_F(ZooBuildingTools, ALineOfOneCellIsOnePostForOnePrice) {
  ItemEditCommand command(*zoo);
  EXPECT_FLOAT_EQ(zoo->place_item_line(POST, 7, 5, 5, 5, 5, true, &command, true), 5.0f);
  EXPECT_EQ(snapshot(), (Snapshot{{POST, 5, 5, 2}})) << "a one-cell run steps in y";
  ASSERT_EQ(command.placed_count(), 1);
  EXPECT_EQ(zoo->fence_item_at(5, 5)->face, 7) << "the serial";
}

TEST_F(ZooBuildingTools, ALineCutsACrossingPieceOfItsFamilyAndPostsTheCrossing) {
  add(POST, 10, 3, 2);
  add(PIECE3, 10, 4, 2);  // along y over rows 4 .. 6
  add(POST, 10, 7, 2);
  const Snapshot before = snapshot();
  ItemEditCommand command(*zoo);
  const float price = zoo->place_item_line(POST, 0, 8, 5, 12, 5, true, &command, true);
  // The run covers x 8 .. 12 and meets the standing piece at x 10. The post at the crossing and
  // the one-cell remnants in rows 4 and 6 are laid but not charged, which leaves cells 8, 9, 11
  // and 12 at 5 each, 20 in all.
  EXPECT_FLOAT_EQ(price, 2 * 5.0f + 2 * 5.0f) << "two new end posts and two one-cell pieces";
  EXPECT_EQ(type_at(10, 5), POST);
  EXPECT_EQ(type_at(10, 4), PIECE1);
  EXPECT_EQ(type_at(10, 6), PIECE1);
  EXPECT_EQ(type_at(8, 5), POST);
  EXPECT_EQ(type_at(9, 5), PIECE1);
  EXPECT_EQ(type_at(11, 5), PIECE1);
  EXPECT_EQ(type_at(12, 5), POST);
  // Only the three-cell piece was removed, but seven items were laid: three posts and four
  // one-cell pieces. The undo has to clear all seven before the snapshots can match.
  EXPECT_EQ(command.removed_count(), 1);

  command.undo();
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ZooBuildingTools, ARockHalfwaySplitsTheLine) {
  add(ROCK, 20, 10);
  const float price = zoo->place_item_line(POST, 0, 16, 10, 24, 10, true, nullptr, true);
  // The rock at 20 leaves the stretches 16 .. 19 and 21 .. 24. Each is closed by a post at both
  // ends with a two-cell piece between, so the price is 4 x 5 + 2 x 10 = 40.
  EXPECT_FLOAT_EQ(price, 4 * 5.0f + 2 * 10.0f);
  EXPECT_EQ(snapshot(), sorted({{POST, 16, 10, 0}, {PIECE2, 17, 10, 0}, {POST, 19, 10, 0}, {ROCK, 20, 10, 0},
                                 {POST, 21, 10, 0}, {PIECE2, 22, 10, 0}, {POST, 24, 10, 0}}));
}

TEST_F(ZooBuildingTools, DemolishingTheOnlyDoorOfAGapLeavesAPieceOfItsLength) {
  add(POST, 30, 20);
  add(PIECE3, 31, 20);
  add(POST, 34, 20);
  ItemEditCommand setting(*zoo);
  // The door is three cells long, like the piece at 31 .. 33, so it fits between the posts at 30
  // and 34 without any new post.
  Item* door = zoo->place_fence_door(DOOR, 0, 0, 31, 20, &setting, false);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(setting.removed_count(), 1) << "the piece; the posts on the end cells stay";
  const Snapshot with_door = snapshot();

  ItemEditCommand command(*zoo);
  zoo->demolish_item(*door, &command, false);
  // The demolition both takes the door and lays a piece in the gap, so the undo below has to
  // reverse two changes.
  EXPECT_EQ(snapshot(), sorted({{POST, 30, 20, 0}, {PIECE3, 31, 20, 0}, {POST, 34, 20, 0}}));
  command.undo();
  EXPECT_EQ(snapshot(), with_door);
}

TEST_F(ZooBuildingTools, DemolishingAPostTakesItsPiecesAndTheirFreeFarPosts) {
  add(POST, 2, 30);
  add(PIECE2, 3, 30);
  Item* middle = add(POST, 5, 30);
  add(PIECE2, 6, 30);
  add(POST, 8, 30);
  add(PIECE1, 8, 31, 2);  // holds the far post at 8
  add(POST, 8, 32);
  const Snapshot before = snapshot();
  ItemEditCommand command(*zoo);
  // Starting from nothing makes the later balance exactly the refund.
  set_cash(0.0);
  zoo->demolish_item(*middle, &command, true);
  // The post at 5 takes the pieces at 3 and 6 with it, and the post at 2, which then holds
  // nothing. The post at 8 stays because the piece at (8, 31) still needs it. The refund is the
  // full price of the four: 5 + 10 + 10 + 5 = 30.
  EXPECT_EQ(snapshot(), sorted({{POST, 8, 30, 0}, {PIECE1, 8, 31, 2}, {POST, 8, 32, 0}}));
  EXPECT_EQ(command.removed_count(), 4);
  EXPECT_FLOAT_EQ(command.cost.amount, 5.0f + 10.0f + 10.0f + 5.0f);
  EXPECT_EQ(command.cost.credit_account, 1) << "the undo takes the money back from cash";
  EXPECT_DOUBLE_EQ(group->balance(0), 30.0);
  command.undo();
  EXPECT_EQ(snapshot(), before);
  EXPECT_DOUBLE_EQ(group->balance(0), 0.0);
}

TEST_F(ZooBuildingTools, APieceTakesItsFreeEndPostsAndAnUndoOverTakenCellsDoesNothing) {
  add(POST, 2, 36);
  Item* piece = add(PIECE3, 3, 36);
  add(POST, 6, 36);
  add(PIECE1, 7, 36);
  add(POST, 8, 36);
  ItemEditCommand command(*zoo);
  set_cash(0.0);
  zoo->demolish_item(*piece, &command, true);
  // The post at 2 holds no other piece and goes, while the one at 6 still ends the piece at 7.
  // That refunds 15 + 5 = 20.
  EXPECT_EQ(snapshot(), sorted({{POST, 6, 36, 0}, {PIECE1, 7, 36, 0}, {POST, 8, 36, 0}}));
  EXPECT_DOUBLE_EQ(group->balance(0), 20.0);
  add(ROCK, 4, 36);  // something else now stands in the gap
  const Snapshot after = snapshot();
  // The undo is all or nothing: the rock blocks only cell 4 of the piece's 3 .. 5, yet the post at
  // 2, whose cell is free, stays away as well.
  command.undo();
  EXPECT_EQ(snapshot(), after);
  EXPECT_DOUBLE_EQ(group->balance(0), 20.0) << "nothing comes back, money included";
}

TEST_F(ZooBuildingTools, ClearingWithSelectorThreeTakesOnlyBridges) {
  auto* ride = add(BOATS, 40, 40)->as_boat_ride();
  // The channel has to lie there before place_bridge is called, as the bridge is counted by the
  // ride it crosses.
  lay_track_piece(*ride, 9, 12, 1, 0);
  ASSERT_NE(zoo->place_bridge(BRIDGE, 0, 8, 10, nullptr, false), nullptr);
  add(ROCK, 2, 2);
  add(POST, 14, 2);
  const Snapshot before = snapshot();
  ItemEditCommand command(*zoo);
  zoo->clear_area(0, 0, 30, 30, &command, 3);
  EXPECT_EQ(snapshot(), sorted({{POST, 14, 2, 0}, {ROCK, 2, 2, 0}, {BOATS, 40, 40, 0}}));
  EXPECT_EQ(ride->bridge_count(), 0);
  EXPECT_FLOAT_EQ(command.cost.amount, 600.0f);
  command.undo();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(ride->bridge_count(), 1) << "the bridge comes back over its channel";

  // The undo has put the bridge back, so selector 0 must take both bridge and rock here. Selector
  // 1 then takes the fence post too. The ride at (40, 40) lies outside the cleared area
  // throughout.
  zoo->clear_area(0, 0, 30, 30, nullptr, 0);
  EXPECT_EQ(snapshot(), sorted({{POST, 14, 2, 0}, {BOATS, 40, 40, 0}})) << "selector 0 keeps fences";
  zoo->clear_area(0, 0, 30, 30, nullptr, 1);
  EXPECT_EQ(snapshot(), sorted({{BOATS, 40, 40, 0}}));
}

TEST_F(ZooBuildingTools, ADoorSetIntoAFenceCutsThePiecesAndMovesToAnother) {
  add(POST, 10, 20);
  add(PIECE3, 11, 20);
  add(POST, 14, 20);
  add(PIECE3, 15, 20);
  add(POST, 18, 20);
  const Snapshot before = snapshot();
  ItemEditCommand setting(*zoo);
  Item* door = zoo->place_fence_door(DOOR, 3, 0, 12, 20, &setting, false);
  ASSERT_NE(door, nullptr);
  // The door covers 12 .. 14, so it swallows the post at 14 and cuts both pieces. The single cell
  // left at 11 becomes a post; of 15 .. 17 the first cell becomes a post and the other two a
  // PIECE2.
  EXPECT_EQ(snapshot(), sorted({{POST, 10, 20, 0}, {POST, 11, 20, 0}, {DOOR, 12, 20, 0}, {POST, 15, 20, 0},
                                {PIECE2, 16, 20, 0}, {POST, 18, 20, 0}}));
  setting.undo();
  EXPECT_EQ(snapshot(), before);

  // A door moved into another fence leaves its old gap closed by a piece.
  door = zoo->place_fence_door(DOOR, 3, 0, 11, 20, nullptr, false);
  add(POST, 10, 40);
  add(PIECE3, 11, 40);
  add(POST, 14, 40);
  const Snapshot placed = snapshot();
  ItemEditCommand moving(*zoo);
  // At (11, 20) the door took the place of a whole PIECE3, so that is the piece expected back. The
  // move changes both fences, and one undo has to restore both.
  zoo->relocate_item(*door, 0, 11, 40, &moving);
  EXPECT_EQ(type_at(11, 20), PIECE3);
  EXPECT_EQ(type_at(12, 40), DOOR);
  EXPECT_EQ(zoo->fence_item_at(12, 40)->face, 3) << "the door keeps its serial";
  moving.undo();
  EXPECT_EQ(snapshot(), placed);
}

// A closed pen: a gate goes into every side whose way through is free, and
// is refused with its own hint where a rock stands in that way.
TEST_F(ZooBuildingTools, AClosedPenTakesAGateOnEverySideWhoseWayThroughIsFree) {
  TakeHints hints;
  // Each call lays an L between the same two corners, and the flag picks the axis it follows
  // first. Together they close the square 10 .. 20.
  zoo->place_item_line(POST, 1, 10, 10, 20, 20, true, nullptr, false);
  zoo->place_item_line(POST, 1, 10, 10, 20, 20, false, nullptr, false);
  struct Side {
    const char* name;
    int x, y;
  };
  // The door comes with the player's facing 0 and turns along the piece it goes into.
  const Side sides[] = {{"top", 14, 10}, {"bottom", 14, 20}, {"left", 10, 14}, {"right", 20, 14}};
  for (const Side& s : sides) {
    SCOPED_TRACE(s.name);
    const Item* piece = zoo->fence_item_at(s.x, s.y);
    ASSERT_NE(piece, nullptr) << "the fence stands there";
    const std::int32_t facing = ZooView::door_facing_for_fence(*piece, 0);
    // Cleared for each side, so that a hint printed on failure belongs to this check.
    clear_hint();
    EXPECT_TRUE(zoo->can_place_in_area(DOOR, facing, s.x, s.y, false, nullptr)) << shown_hint();
  }
  // The rock is not on the fence: it stands one row below the middle of the door's cells 14 .. 16.
  add(ROCK, 15, 21);  // just outside the bottom side, in its gate's way
  clear_hint();
  EXPECT_FALSE(zoo->can_place_in_area(DOOR, 0, 14, 20, false, nullptr));
  EXPECT_EQ(shown_hint(), 14);
  EXPECT_TRUE(zoo->can_place_in_area(DOOR, 0, 14, 10, false, nullptr)) << "the far side stays free";
}

TEST_F(ZooBuildingTools, AStationGoesWithItsTrackAndComesBackInOrder) {
  auto* station = add(STATION, 20, 20)->as_train_station();
  ASSERT_NE(station, nullptr);
  // The two tracks differ only in their row, 20 and 21. That is how the checks after an undo tell
  // first from second, since the items may have been created anew.
  const std::int32_t first = add(TRACK, 23, 20)->item_id, second = add(TRACK, 23, 21)->item_id;
  station->attach_piece(first);
  station->attach_piece(second);
  const Snapshot before = snapshot();

  ItemEditCommand piece(*zoo);
  zoo->demolish_item(*item_array.get(second), &piece, false);
  EXPECT_EQ(piece.linked_item, station->item_id);
  EXPECT_EQ(piece.linked_item2, first) << "a re-created piece follows the one before it";
  piece.undo();
  ASSERT_EQ(station->piece_count(), 2);
  EXPECT_EQ(item_array.get(station->piece(2))->z1, 21);

  ItemEditCommand whole(*zoo);
  // The station takes both tracks with it in one command. The old pointer is not used past this
  // call; the list is searched for the station the undo put back.
  zoo->demolish_item(*station, &whole, false);
  EXPECT_TRUE(snapshot().empty());
  EXPECT_EQ(whole.removed_count(), 3);
  whole.undo();
  EXPECT_EQ(snapshot(), before);
  ItemTrainStation* again = nullptr;
  for (std::int32_t n = 1; n <= zoo->item_count(true); ++n)
    if (ItemTrainStation* s = zoo->item(n, true)->as_train_station()) again = s;
  ASSERT_NE(again, nullptr);
  // Snapshots do not show which pieces belong to the station or in what order, so both are checked
  // here. Pieces count from 1.
  ASSERT_EQ(again->piece_count(), 2);
  EXPECT_EQ(item_array.get(again->piece(1))->z1, 20);
  EXPECT_EQ(item_array.get(again->piece(2))->z1, 21);
}

TEST_F(ZooBuildingTools, ABridgeCarriesARoadOverItsRidesChannel) {
  Item* boats = add(BOATS, 40, 40);
  auto* ride = boats->as_boat_ride();
  ASSERT_NE(ride, nullptr);
  lay_track_piece(*ride, 9, 12, 1, 0);  // under a bridge at (8, 10): the piece at (x + 1, y + 2)
  // Cleared by hand, so that finding it set later shows that placing the bridge did it.
  zoo->corner(10, 13)->set_bit(CORNER_BUILDABLE, false);
  ItemEditCommand command(*zoo);
  Item* bridge = zoo->place_bridge(BRIDGE, 0, 8, 10, &command, true);
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(ride->bridge_count(), 1);
  EXPECT_TRUE(zoo->corner(10, 13)->has(CORNER_BUILDABLE)) << "the track's corners editable again";
  // Rows 12 and 19 lie two cells in from either end of the span 10 .. 21; type 0 would mean no
  // road.
  EXPECT_NE(zoo->road_type_at(9, 12), 0);
  EXPECT_NE(zoo->road_type_at(9, 19), 0);
  EXPECT_FLOAT_EQ(command.cost.amount, 600.0f);
  EXPECT_EQ(command.cost.credit_account, 0) << "undoing a paid bridge gives the price back";

  zoo->demolish_item(*bridge, nullptr, false);
  EXPECT_EQ(ride->bridge_count(), 0);
  // The channel dug again under the span (8 .. 11 by 10 .. 21): banks, then the deep middle.
  // (the road laid back along the span's middle levels its own corners)
  const float near_bank = zoo->corner(9, 11)->z, far_bank = zoo->corner(9, 21)->z, deep = zoo->corner(8, 15)->z;
  EXPECT_FLOAT_EQ(near_bank, -16.0f);
  EXPECT_FLOAT_EQ(far_bank, -16.0f);
  EXPECT_LE(deep, -56.0f) << "the deep channel";
  EXPECT_GE(deep, -64.0f);
}

}  // namespace
