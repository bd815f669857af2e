// Adding, removing and moving items: cells, lists, books, cages, the units
// inside and the flocks that trees bring.
#include <cstring>
#include <memory>

#include "game/flow/firm.h"
#include "game/objects/item_kind167.h"
#include "game/zoo/flock.h"
#include "game/zoo/flock_array.h"
#include "game/zoo/zoo_item_hooks.h"
#include "tests/support/cost_readouts.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

// Runs item edits through the zoo and checks every record they touch: cells, item lists, money,
// cages, units inside and flocks. The enum numbers the rows of ROWS from 1, so the two must keep
// the same order. Tests place items by these types, then remove or move them or release the zoo,
// and compare the state left behind. Ids and pointers needed after a removal are taken before it.
enum : std::int16_t { ROCK = 1, FENCE, DOOR, FEEDER, GATE, TAKER, ACACIA };

// The third value is the item's kind, which the tree test uses to index item_res.kinds. The two
// numbers before the price are the footprint, so a ROCK at 10,10 also covers 11,11.
const std::vector<ItemRow> ROWS = {
    {"ROCK", 12, 40, 1, 0, 2, 2, 500.0f, {}, 2},
    {"WOOD_1", 5, 42, 1, ITEM_TYPE_BARRIER, 1, 1, 10.0f},
    {"WOOD_DOOR", 5, 44, 1, 0, 1, 1, 0.0f},
    {"FEEDER", 15, 70, 1, 0, 1, 1, 0.0f},
    {"GATE", 12, 41, 1, ITEM_TYPE_PASSABLE, 1, 1, 0.0f},
    {"TAKER", 12, 167, 1, 0, 1, 1, 0.0f},
    {"ACACIA", 12, 20, 1, 0, 1, 1, 0.0f},
};

class ZooItemEdits : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(40, ROWS);
  }
  // The hooks are taken off before the base class tears the zoo down, so releasing its items no
  // longer runs them. Flocks still in the array are cleared last.
  void TearDown() override {
    set_item_hooks(nullptr);
    ZooEditFixture::TearDown();
    flock_array.clear_all();
  }
};

TEST_F(ZooItemEdits, PlacingPaysAndRemovingRefundsLessTheLoss) {
  item_res[ROCK].resale_deduction = 100.0f;  // worth 400 when whole
  set_cash(1000.0);
  Firm& firm = *zoo->firm();
  // Created before the placement so that it sees both the payment and the refund.
  CostReadouts shown(*zoo);
  UnitAnimal* animal = add_unit(30, 30, ZOO_LIST_ANIMALS);
  Item* rock = zoo->add_item(ROCK, 0, 10, 10, true, false);
  EXPECT_DOUBLE_EQ(group->balance(0), 500.0);
  EXPECT_DOUBLE_EQ(group->balance(1), 500.0);
  EXPECT_DOUBLE_EQ(firm.balance(1), 500.0);
  EXPECT_FLOAT_EQ(shown.last().amount, 500.0f);
  EXPECT_EQ(shown.last().colour.r, 255) << "paid: red";
  EXPECT_EQ(zoo->cell(11, 11)->occupancy_value(), OCCUPANCY_ITEM);
  EXPECT_EQ(zoo->item(1, true), rock);
  EXPECT_EQ(animal->comfort_stale, 0xFF);

  // The item's slot is freed by the removal, so the id is kept to ask about it afterwards.
  const std::int32_t id = rock->item_id;
  zoo->remove_item(*rock, true, false, false);
  EXPECT_DOUBLE_EQ(group->balance(1), 0.0);
  EXPECT_DOUBLE_EQ(group->year_value(7), 400.0);
  EXPECT_DOUBLE_EQ(firm.year_value(7), 400.0);
  // The 400 lost is booked under 7 and the rest comes back: 500 - 400 = 100, which takes the cash
  // from 500 to 600.
  EXPECT_DOUBLE_EQ(group->balance(0), 1000.0 - 400.0);
  EXPECT_FLOAT_EQ(shown.last().amount, 100.0f);
  EXPECT_EQ(shown.last().colour.g, 255) << "refunded: green";
  EXPECT_EQ(zoo->cell(11, 11)->occupancy_value(), OCCUPANCY_FREE);
  EXPECT_EQ(zoo->item_count(true), 0);
  EXPECT_TRUE(item_array.is_free(id));
}

TEST_F(ZooItemEdits, AFenceWithRebuildRunsTheCageRebuildOnce) {
  add(DOOR, 30, 30);
  // A ring around cells 5 .. 9 both ways, one piece short.
  for (int i = 4; i <= 10; ++i) {
    add(FENCE, i, 4);
    add(FENCE, i, 10);
    add(FENCE, 4, i);
    // The gap at 10,7 keeps the ring open, so no cage exists until the last piece is added with
    // rebuild set. The closed ring holds 5 x 5 = 25 cells.
    if (i != 7) add(FENCE, 10, i);
  }
  EXPECT_EQ(zoo->cage_array.size(), 0);
  zoo->add_item(FENCE, 0, 10, 7, false, true);
  ASSERT_NE(zoo->cage_array.get(1), nullptr);
  EXPECT_EQ(zoo->cage_array.get(1)->cell_count, 25);

  // A feeder in the cage counts once; taking it out drops the count.
  Item* feeder = add(FEEDER, 6, 6);
  // Three portions still make one feeder: food_count counts items, not portions.
  feeder->portion_count = 3;
  zoo->recal_all_cages();
  EXPECT_EQ(zoo->cage_array.get(1)->food_count, 1);
  zoo->remove_item(*feeder, false, true, false);
  EXPECT_EQ(zoo->cage_array.get(1)->food_count, 0);

  // Lifting a piece with rebuild opens the ring.
  Item* piece = nullptr;
  // Item numbers start at 1, so the loop runs up to and including the count. The piece is found by
  // its corner cell.
  for (std::int32_t n = 1; n <= zoo->item_count(true); ++n)
    if (Item* i = zoo->item(n, true); i->x1 == 10 && i->z1 == 7) piece = i;
  ASSERT_NE(piece, nullptr);
  zoo->remove_item(*piece, false, true, false);
  EXPECT_TRUE(zoo->cage_array.is_free(1));
}

TEST_F(ZooItemEdits, MovingCarriesTheUnitsInside) {
  Item* rock = add(ROCK, 10, 10);
  UnitAnimal* a = add_unit(10, 10, ZOO_LIST_ANIMALS);
  UnitAnimal* b = add_unit(11, 11, ZOO_LIST_ANIMALS);
  rock->add_unit(a->id);
  rock->add_unit(b->id);
  zoo->move_item(*rock, 2, 20, 22, false);
  // Both units end on the item's new corner cell, although b started one cell away from it. The x
  // position is 20 * 32 = 640, and the units face the item's new direction.
  for (const UnitAnimal* u : {a, b}) {
    EXPECT_EQ(u->tile_x, 20);
    EXPECT_EQ(u->tile_z, 22);
    EXPECT_FLOAT_EQ(u->x, 640.0f);
    EXPECT_EQ(u->facing.direction8(), 2);
  }
  EXPECT_EQ(rock->x2, 21);
  EXPECT_EQ(zoo->cell(10, 10)->occupancy_value(), OCCUPANCY_FREE);
  EXPECT_EQ(zoo->cell(21, 23)->occupancy_value(), OCCUPANCY_ITEM);
  std::vector<Item*> found;
  // The area search must lose the item at its old place and find it at the new one, which shows
  // that its entry moved along with its cells.
  zoo->items_in_area(found, 0, 0, 15, 15, true);
  EXPECT_TRUE(found.empty());
  zoo->items_in_area(found, 16, 16, 39, 39, true);
  EXPECT_EQ(found, std::vector<Item*>{rock});
}

TEST_F(ZooItemEdits, TakingOverAndGivingBackGoThroughTheChangeRecord) {
  add(GATE, 12, 12);
  Item* taker = add(TAKER, 12, 12);
  ASSERT_EQ(zoo->item_count(true), 1);  // the gate went
  EXPECT_EQ(zoo->item(1, true), taker);
  zoo->remove_item(*taker, false, false, false);
  ASSERT_EQ(zoo->item_count(true), 1) << "the gate is put back as the taker goes";
  // The gate is looked up afresh and checked by type and place, as the one added first was removed
  // when the taker came.
  const Item* gate = zoo->item(1, true);
  EXPECT_EQ(gate->type, GATE);
  EXPECT_EQ(gate->x1, 12);
  EXPECT_EQ(gate->z1, 12);
}

TEST_F(ZooItemEdits, ReleasingAZooTakesEveryItemOutOfTheItemArray) {
  const auto items_in_array = [] {
    int n = 0;
    // Slots are numbered from 1, and each one in use adds one to the count.
    for (std::int32_t id = 1; id <= item_array.size(); ++id) n += !item_array.is_free(id);
    return n;
  };
  add(ROCK, 4, 4);
  add(FENCE, 10, 4);
  add(FEEDER, 14, 4);
  add(GATE, 12, 12);
  add(TAKER, 12, 12);
  Item* rock = add(ROCK, 20, 20);
  UnitAnimal* inside = add_unit(20, 20, ZOO_LIST_ANIMALS);
  rock->add_unit(inside->id);
  // The link is set on the unit's side too, so that the release has something to reset; 0 means
  // inside no item.
  inside->inside_item = rock->item_id;
  // Six items were added, but the taker replaced the gate, which leaves five.
  ASSERT_EQ(items_in_array(), 5);
  const std::int16_t id = zoo->id;
  zoo_array.remove_zoo(id);
  EXPECT_EQ(items_in_array(), 0);
  // The taker gives nothing back to a zoo that goes: no gate came back above.
  EXPECT_EQ(inside->inside_item, 0);
  // The next zoo takes the id and finds no item of the old one.
  Zoo* next = zoo_array.add_zoo(nullptr, group->id(), 40, 40, false);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->id, id);
  EXPECT_EQ(items_in_array(), 0);
  EXPECT_EQ(next->item_count(true) + next->item_count(false), 0);
  // Releasing every zoo at the game's end takes their items the same way.
  next->add_item(ROCK, 0, 4, 4, false, false);
  zoo_array.release_all();
  EXPECT_EQ(items_in_array(), 0);
}

// Trees with a flock script share the zoo's one bird flock, each adding a
// group up to MAXFLOCK, and each takes its group back when it goes.
TEST_F(ZooItemEdits, TreesShareOneBirdFlockAndTakeTheirGroupsAlong) {
  const std::string settings =
      "{FLOCK}\r\n[MAXFLOCK]6\r\n{BIRD}\r\n[MAXSPEED]4.0\r\n[MAXURGEN]0.2\r\n[KEEPAWAY]30.0\r\n"
      "[SEPARATE]40.0\r\n[DEFRANGE]200.0\r\n[USETRUTH]N\r\n[REACTENE]N\r\n";
  ASSERT_TRUE(game_play_res.parse(settings.data(), settings.size())) << game_play_res.error();
  TempRoot root;
  datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
  // A bird group has seven members, so six groups make 6 * 7 = 42. The LEAVES script has no groups
  // and gives a tree a flock of its own.
  const std::string birds = "TYPE BIRD\r\nNUMFLOCK 1\r\nNUMENTITY 7\r\n",
                    leaves = "WIDTH 2\r\nHEIGHT 2\r\nNUMFLOCK 0\r\n";
  writer.add("DEFAULT", {birds.begin(), birds.end()});
  writer.add("LEAVES", {leaves.begin(), leaves.end()});
  const std::vector<std::uint8_t> archive = writer.build();
  root.write("RESOURCE/FLOCK.RES", std::string(archive.begin(), archive.end()));
  item_res.kinds[20].item_class = 3;  // items that carry flocks
  std::strcpy(item_res[ACACIA].flock_script, "LEAVES");
  // The hooks must be in place before the first tree is added, since they bring the flocks.
  set_item_hooks(&zoo_item_hooks);

  // Trees also bring flocks of another kind, so the zoo's flock count alone would not show that
  // the birds are shared.
  const auto bird_flocks = [&] {
    std::vector<Flock*> found;
    for (std::int32_t n = 1; n <= zoo->flock_count(); ++n)
      if (zoo->flock(n) && zoo->flock(n)->kind == Flock::BIRDS) found.push_back(zoo->flock(n));
    return found;
  };
  std::vector<Item*> trees;
  for (int k = 0; k < 7; ++k) trees.push_back(add(ACACIA, 4 + 4 * k, 10));
  std::vector<Flock*> flocks = bird_flocks();
  ASSERT_EQ(flocks.size(), 1u);
  EXPECT_EQ(flocks[0]->group_count(), 6);
  EXPECT_EQ(flocks[0]->member_count(), 42);
  // The seventh tree's request is counted although MAXFLOCK stops the groups at six.
  EXPECT_EQ(flocks[0]->group_requests, 7);

  // The first removal only balances the request beyond MAXFLOCK.
  zoo->remove_item(*trees[6], false, false, false);
  ASSERT_EQ(bird_flocks().size(), 1u);
  EXPECT_EQ(flocks[0]->group_count(), 6);
  zoo->remove_item(*trees[5], false, false, false);
  EXPECT_EQ(flocks[0]->group_count(), 5);
  // Four more removals take the groups from 5 to 1. The flock itself stays until the last tree
  // goes, so the pointer in flocks[0] is good up to there.
  for (int k = 4; k >= 1; --k) zoo->remove_item(*trees[std::size_t(k)], false, false, false);
  ASSERT_EQ(bird_flocks().size(), 1u);
  EXPECT_EQ(flocks[0]->group_count(), 1);
  zoo->remove_item(*trees[0], false, false, false);
  EXPECT_TRUE(bird_flocks().empty());
  EXPECT_EQ(zoo->flock_count(), 0) << "the trees' butterflies went with them";
}

}  // namespace
