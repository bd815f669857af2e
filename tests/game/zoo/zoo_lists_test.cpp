// The zoo's item lists and sectors: registration by kind, class and as-kind
// query, the sector buckets and area queries, the entrance and the doors.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/goods_sale.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

// Files items in a zoo and checks which lists, sectors and firm records hold them afterwards. The
// fixture loads item_res first, because registration sorts an item by the class, kind and flags of
// its type. place() then files each item in item_array and registers it with the zoo, and the
// tests read the results back through getters that count from 1. Unregistering has to undo all of
// this, so several tests end by taking an item out and reading the same lists again.
enum : std::int16_t { T_ROCK = 1, T_FLOWER, T_FENCE, T_DOOR, T_ENTRANCE, T_AUTO_DOOR, T_BENCH, T_STALL, T_BOATS };

// The fixture's item table: type, class, kind, kind flags (1: takes up cells), use-point groups.
// Type 4 is a fence door, 5 an entrance, 6 an automatic door, 8 a stall, 9 a boat ride.
struct TypeRow {
  std::int16_t type, item_class, kind;
  std::uint8_t kind_flags;
  std::int16_t groups;
};
// A row reads across: the bench is class 12, kind 65, takes up cells and has two use-point groups.
// The flower is the one row whose kind flag is 0, so it alone goes to the lists read with solid =
// false.
constexpr TypeRow TYPE_ROWS[] = {
    {T_ROCK, 31, 40, 1, 0},     {T_FLOWER, 31, 41, 0, 0}, {T_FENCE, 5, 42, 1, 0},
    {T_DOOR, 5, 44, 1, 0},      {T_ENTRANCE, 37, 55, 1, 1}, {T_AUTO_DOOR, 37, 56, 1, 0},
    {T_BENCH, 12, 65, 1, 2},    {T_STALL, 14, 103, 1, 1}, {T_BOATS, 20, 30, 1, 1},
};

// Empties the table before filling it, so rows do not pile up from test to test. The kinds vector
// is indexed by kind number and must stay larger than the highest kind in TYPE_ROWS, now 103.
void fill_item_table() {
  item_res.release();
  item_res.kinds.resize(113);
  for (const TypeRow& row : TYPE_ROWS) {
    ItemType& t = item_res.types.emplace_back();
    t.id = row.type;
    t.item_class = row.item_class;
    t.kind = row.kind;
    t.group_count = row.groups;
    // Flags belong to the kind, not to the type: two rows sharing a kind would both get the flags
    // of the later row.
    item_res.kinds[static_cast<std::size_t>(row.kind)].flags = row.kind_flags;
  }
}

class ZooLists : public ::testing::Test {
 protected:
  void SetUp() override {
    fill_item_table();
    zoo = zoo_array.add_zoo(nullptr, 1, 100, 100, false);
    ASSERT_NE(zoo, nullptr);
  }
  // item.release() gives up the unique_ptr's claim before the removal, so the vector is left with
  // null pointers and no item is deleted twice.
  void TearDown() override {
    // The array owns what it files.
    for (auto& item : items) item_array.remove(item.release()->item_id);
    zoo_array.release_all();
    firm_array.release();
    item_res.release();
  }
  // Both ends of the rectangle belong to the item, so (7, 7, 8, 8) is 2 x 2 cells. The returned
  // pointer stays good until TearDown, even after unregister_item, because items and item_array
  // still hold the object. Tests that read back through fence_door, shop or boat_ride pass the
  // matching subclass as T.
  template <class T = Item>
  T* place(std::int16_t type, int x1, int z1, int x2, int z2) {
    auto item = std::make_unique<T>();
    item->type = type;
    item->x1 = static_cast<std::int16_t>(x1);
    item->z1 = static_cast<std::int16_t>(z1);
    item->x2 = static_cast<std::int16_t>(x2);
    item->z2 = static_cast<std::int16_t>(z2);
    item_array.add(item.get());
    zoo->register_item(*item);
    T* raw = item.get();
    items.push_back(std::move(item));
    return raw;
  }
  // Counts entries, not sectors, so an item filed twice in one sector would show up as a higher
  // number. sector() takes a cell position, hence the step of 8 cells per sector.
  int sectors_holding(const Item& item, bool solid) {
    int n = 0;
    for (int sy = 0; sy < zoo->sector_rows; ++sy)
      for (int sx = 0; sx < zoo->sector_columns; ++sx) {
        const ZooSector& s = zoo->sector(sx * 8, sy * 8);
        for (int k = 1; k <= s.item_count(solid); ++k) n += s.item(k, solid) == &item;
      }
    return n;
  }

  Zoo* zoo = nullptr;
  std::vector<std::unique_ptr<Item>> items;
};

// Sectors are 8 x 8 cells, so the edge between cells 7 and 8 cuts the rock into four quarters, one
// per sector. The query over 0 .. 15 visits all four and must still report the rock once.
TEST_F(ZooLists, AnItemSpanningFourSectorsIsFoundOnce) {
  Item* rock = place(T_ROCK, 7, 7, 8, 8);
  EXPECT_EQ(sectors_holding(*rock, true), 4);
  EXPECT_EQ(sectors_holding(*rock, false), 0);
  std::vector<Item*> found;
  zoo->items_in_area(found, 0, 0, 15, 15, true);
  EXPECT_EQ(found, std::vector<Item*>{rock});
  found.clear();
  zoo->items_in_area(found, 0, 0, 15, 15, false);
  EXPECT_TRUE(found.empty());
  zoo->items_in_area(found, 9, 9, 15, 15, true);  // in its sector, not overlapping
  EXPECT_TRUE(found.empty());

  zoo->unregister_item(*rock);
  EXPECT_EQ(sectors_holding(*rock, true), 0);
  EXPECT_EQ(zoo->item_count(true), 0);
}

// The expected list is picked out of the unfiltered result, so the test ties the filter to the
// order of the plain query without fixing what that order is.
TEST_F(ZooLists, AnAreaQueryWithKindFlagsKeepsJustTheMatchingItemsInTheirOrder) {
  // Adding the bit with |= turns the flags from 1 into 3; plain assignment would drop the
  // footprint bit that puts rocks in the solid lists.
  item_res.kinds[40].flags |= 2;  // the rocks' kind carries the asked flag
  place(T_FENCE, 6, 6, 6, 6);
  Item* spanning = place(T_ROCK, 7, 7, 8, 8);  // in four sectors
  place(T_FENCE, 9, 9, 9, 9);
  Item* rock = place(T_ROCK, 12, 3, 12, 3);
  place(T_FENCE, 12, 4, 12, 4);
  std::vector<Item*> all, rocks, expected;
  zoo->items_in_area(all, 0, 0, 15, 15, true);
  zoo->items_in_area(rocks, 0, 0, 15, 15, true, 2);
  for (Item* item : all)
    if (item == spanning || item == rock) expected.push_back(item);
  EXPECT_EQ(all.size(), 5u);
  EXPECT_EQ(rocks, expected);
  EXPECT_EQ(rocks.size(), 2u);
}

TEST_F(ZooLists, ItemsAreSplitByTheirKindsFootprintFlag) {
  Item* rock = place(T_ROCK, 10, 10, 10, 10);
  Item* flower = place(T_FLOWER, 10, 11, 10, 11);
  EXPECT_EQ(zoo->item_count(true), 1);
  EXPECT_EQ(zoo->item(1, true), rock);
  EXPECT_EQ(zoo->item(1, false), flower);
  // An index past the end of a list gives null.
  EXPECT_EQ(zoo->item(2, false), nullptr);
  std::vector<Item*> found;
  zoo->items_in_area(found, 0, 0, 99, 99, false);
  EXPECT_EQ(found, std::vector<Item*>{flower});
}

// Fence and door are both class 5 and share list 12 in the order they were placed, fence first and
// door second. The fence door list takes the door alone.
TEST_F(ZooLists, AFenceDoorIsInItsMainListTheDoorsAndTheFences) {
  place(T_FENCE, 3, 3, 3, 3);
  auto* door = place<ItemFenceDoor>(T_DOOR, 4, 3, 4, 3);
  EXPECT_EQ(zoo->item_count(true), 2);
  EXPECT_EQ(zoo->fence_door_count(), 1);
  EXPECT_EQ(zoo->fence_door(1), door);
  EXPECT_EQ(zoo->item_list12_count(), 2);
  EXPECT_EQ(zoo->item_of_list12(2), door);

  zoo->unregister_item(*door);
  EXPECT_EQ(zoo->item_count(true), 1);
  EXPECT_EQ(zoo->fence_door_count(), 0);
  EXPECT_EQ(zoo->item_list12_count(), 1);
  EXPECT_NE(zoo->item_of_list12(1), door);
}

TEST_F(ZooLists, KindsAndQueriesFillTheExtraLists) {
  Item* bench = place(T_BENCH, 20, 22, 21, 22);
  auto* stall = place<ItemShop>(T_STALL, 30, 30, 31, 31);
  auto* ride = place<ItemBoatRide>(T_BOATS, 40, 40, 47, 47);
  EXPECT_EQ(zoo->item_of_list2(1), bench);
  // Bench, stall and ride each have at least one use-point group, and all three are counted.
  EXPECT_EQ(zoo->interactive_item_count(), 3);
  EXPECT_EQ(zoo->item_of_list10(1), stall);
  EXPECT_EQ(zoo->shop(1), stall);
  EXPECT_EQ(zoo->standard_server_count(), 1);
  EXPECT_EQ(zoo->boat_ride(1), ride);
  EXPECT_EQ(zoo->boat_station_count(), 1);
  EXPECT_EQ(zoo->item_of_list7(1), nullptr);
  EXPECT_EQ(zoo->train_station_count(), 0);
  ride->add_bridge(17);
  EXPECT_EQ(ride->bridge(1), 17);

  // The first three arguments are class, kind and type; 0 matches anything, and those given must
  // all match. Kind 65 with T_STALL finds nothing because the stall's kind is 103.
  EXPECT_EQ(zoo->count_items_of_type(0, 0, 0, true), zoo->item_count(true));
  EXPECT_EQ(zoo->count_items_of_type(14, 0, 0, true), 1);
  EXPECT_EQ(zoo->count_items_of_type(0, 65, T_BENCH, true), 1);
  EXPECT_EQ(zoo->count_items_of_type(0, 65, T_STALL, true), 0);
  // Within 3 cells of (25, 25): the bench is 4 away, the stall 5.
  EXPECT_EQ(zoo->count_items_in_area(0, 0, 0, true, 25, 25, 25, 25, 3), 0);
  // The distance is the larger of the two axis gaps: the bench ends at x 21 and y 22, which is 4
  // and 3 cells from (25, 25), so 4 decides.
  EXPECT_EQ(zoo->count_items_in_area(0, 0, 0, true, 25, 25, 25, 25, 4), 1);
  EXPECT_EQ(zoo->count_items_in_area(0, 0, 0, true, 25, 25, 25, 25, 5), 2);
  EXPECT_EQ(zoo->count_items_in_area(0, 103, 0, true, 25, 25, 25, 25, 5), 1);
}

TEST_F(ZooLists, ShopsCountOncePerCategoryTheySell) {
  auto* stall = place<ItemShop>(T_STALL, 30, 30, 31, 31);
  place<ItemShop>(T_STALL, 50, 50, 51, 51);
  GoodsSale* a = sale_array.add(stall->item_id, 0, 5);  // two animal entries: gift kind
  GoodsSale* b = sale_array.add(stall->item_id, 0, 6);
  stall->add_sale(*a);
  stall->add_sale(*b);
  // Two entries of one kind still make one shop, and the second stall, which sells nothing, adds
  // none.
  EXPECT_EQ(zoo->count_shops_selling(a->kind()), 1);
  EXPECT_EQ(zoo->count_shops_selling(a->kind() + 1), 0);
  // TearDown has no step for sale_array, so the test removes its own entries.
  sale_array.remove(a->slot);
  sale_array.remove(b->slot);
}

TEST_F(ZooLists, TheCurrentEntranceAloneClearsTheFirmsEntrance) {
  Item* first = place(T_ENTRANCE, 2, 2, 3, 3);
  EXPECT_EQ(zoo->entrance(), first);
  Item* second = place(T_ENTRANCE, 6, 2, 7, 3);
  EXPECT_EQ(zoo->entrance(), second);
  zoo->unregister_item(*first);  // stale: the zoo keeps its entrance
  EXPECT_EQ(zoo->entrance(), second);
  zoo->unregister_item(*second);
  EXPECT_EQ(zoo->entrance(), nullptr);
  EXPECT_EQ(zoo->firm()->entrance_id(), 0);
}

TEST_F(ZooLists, TheFirmTakesFourAutomaticDoors) {
  std::vector<Item*> doors;
  for (int i = 0; i < 5; ++i) doors.push_back(place(T_AUTO_DOOR, 10 + 2 * i, 2, 10 + 2 * i, 2));
  Firm& firm = *zoo->firm();
  EXPECT_EQ(firm.auto_door_count(), 4);
  EXPECT_EQ(firm.auto_door(4), doors[3]->item_id);
  EXPECT_EQ(zoo->item_count(true), 5);  // the refused door still stands
  // The list closes up: the third door moves to place 2. The door refused earlier is not taken in,
  // which is why the count drops to 3.
  zoo->unregister_item(*doors[1]);
  EXPECT_EQ(firm.auto_door_count(), 3);
  EXPECT_EQ(firm.auto_door(2), doors[2]->item_id);
}

TEST_F(ZooLists, ZoneDecorAndFlockIdsComeAndGo) {
  zoo->add_zone_id(3);
  zoo->add_zone_id(9);
  zoo->add_decor_id(70000);
  zoo->add_flock_id(2);
  EXPECT_EQ(zoo->zone_count(), 2);
  // The argument is a position counted from 1, not an id: this drops zone 3, and zone 9 moves up
  // to place 1.
  zoo->remove_zone_at(1);
  EXPECT_EQ(zoo->zone_count(), 1);
  EXPECT_EQ(zoo->list(ZOO_LIST_ZONES).get_word(1), 9u);
  // Cut to 16 bits, 70000 would come back as 4464.
  EXPECT_EQ(zoo->list(ZOO_LIST_DECOR).get_word(1), 70000u);  // decor ids are 32-bit
  EXPECT_EQ(zoo->decor_count(), 1);
  zoo->remove_flock_at(1);
  EXPECT_EQ(zoo->flock_count(), 0);
}

}  // namespace
