// A walled zoo with an entrance, a road and a fenced enclosure with a pond:
// what the cage rebuild finds and the lists it fills.
#include "game/objects/item_boat_ride.h"
#include "game/zoo/road_piece_array.h"
#include "tests/support/road_blocks.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

enum : std::int16_t { WALL = 1, ENTRANCE, FENCE, FLOWER, BOATS };

const std::vector<ItemRow> ROWS = {
    {"WALL", 37, 57, 1, 0, 1, 1, 0.0f},
    {"ENTRANCE", 36, 55, 1, 0, 1, 1, 0.0f},
    {"WOOD_1", 5, 42, 1, ITEM_TYPE_BARRIER, 1, 1, 0.0f},
    {"FLOWER", 12, 45, 2, 0, 1, 1, 0.0f},  // a variety item
    {"BOATS", 20, 91, 1, 0, 2, 2, 0.0f},
};

// 40 x 40: the arrival rows 0 .. 3 outside a wall along row 4 with the
// entrance at (20, 4); a fence ring around cells 13 .. 22 both ways with a
// pond under cells 15 .. 18; a road block at (24, 12) beside the ring.
class ZooCageLists : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(40, ROWS);
    unit_constants.animal.sloplim = 64.0f;  // animals wade into the pond
    unit_constants.animal.min_z = -100.0f;
    zoo->zoo_x1 = 0, zoo->zoo_y1 = 0, zoo->zoo_x2 = 39, zoo->zoo_y2 = 3;
    for (int x = 0; x < 40; ++x)
      if (x != 20) add(WALL, x, 4);
    add(ENTRANCE, 20, 4);
    for (int i = 12; i <= 23; ++i) {
      add(FENCE, i, 12);
      add(FENCE, i, 23);
      add(FENCE, 12, i);
      add(FENCE, 23, i);
    }
    for (int y = 16; y <= 18; ++y)
      for (int x = 16; x <= 18; ++x) zoo->corner(x, y)->z = -40.0f;
    zoo->recal_is_unit_passable(0, 0, 39, 39);
    lay_block(*zoo, 6, 3);  // cells 24 .. 27 by 12 .. 15
    rebuild();
  }
  void rebuild() {
    zoo->recal_is_outside_area();
    zoo->recal_all_cages();
  }
  Cage* cage() { return zoo->cage_array.get(zoo->cell(13, 13)->area_id()); }
};

TEST_F(ZooCageLists, TheEnclosureIsTheOnlyCage) {
  ASSERT_NE(cage(), nullptr);
  EXPECT_EQ(cage()->area_id, 1);
  EXPECT_EQ(zoo->cage_array.size(), 1);
  EXPECT_EQ(cage()->cell_count, 100);
  EXPECT_EQ(cage()->water_cell_count, 16);  // cells 15 .. 18 touch a sunk corner
  EXPECT_FLOAT_EQ(cage()->water_percent(), 16.0f);
  EXPECT_TRUE(zoo->cell(5, 1)->has(CELL_OUTSIDE));
  EXPECT_TRUE(zoo->cell(20, 4)->has(CELL_OUTSIDE));  // the entrance itself
  EXPECT_FALSE(zoo->cell(5, 30)->has(CELL_OUTSIDE));  // the wall holds the outside back
  EXPECT_FALSE(zoo->cell(5, 4)->has(CELL_OUTSIDE));
  EXPECT_EQ(zoo->cell(5, 30)->area_id(), 0);  // the public ground
  EXPECT_EQ(zoo->cell(5, 1)->area_id(), 0);
}

// With a piece of the wall gone the outside spreads through the gap to every
// cell a person can reach, into the far corners and past the enclosure's
// fence (only the zoo's walls hold it back); the walls stay inside, and so
// do the pond's four middle cells, which only water touches (a wet cell beside
// land takes the outside but passes it on to nobody).
TEST_F(ZooCageLists, TheOutsideSpreadsThroughAGapInTheWall) {
  for (std::int32_t n = zoo->item_count(true); n >= 1; --n)
    if (Item* i = zoo->item(n, true); i->x1 == 5 && i->z1 == 4) zoo->remove_item(*i, false, true, false);
  zoo->recal_is_unit_passable(0, 0, 39, 39);
  rebuild();
  for (const auto& [x, y] : {std::pair{5, 4}, {5, 30}, {39, 39}, {0, 39}, {24, 13}, {13, 24}, {13, 13}, {20, 20}, {15, 16}})
    EXPECT_TRUE(zoo->cell(x, y)->has(CELL_OUTSIDE)) << x << "," << y;
  for (const auto& [x, y] : {std::pair{4, 4}, {6, 4}, {39, 4}, {16, 16}, {17, 17}})
    EXPECT_FALSE(zoo->cell(x, y)->has(CELL_OUTSIDE)) << x << "," << y;
  int outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) outside += zoo->cell(x, y)->has(CELL_OUTSIDE) ? 1 : 0;
  EXPECT_EQ(outside, 40 * 40 - 38 - 4) << "every cell but the 38 pieces of wall left and the pond's middle";
}

TEST_F(ZooCageLists, AGapInTheFenceDissolvesTheCage) {
  for (std::int32_t n = zoo->item_count(true); n >= 1; --n)
    if (Item* i = zoo->item(n, true); i->x1 == 12 && i->z1 == 15) zoo->remove_item(*i, false, true, false);
  EXPECT_TRUE(zoo->cage_array.is_free(1));
  EXPECT_EQ(zoo->cell(13, 13)->area_id(), 0);
}

TEST_F(ZooCageLists, BoatRideCellsAreInNoCage) {
  add(BOATS, 18, 18);
  rebuild();
  EXPECT_EQ(zoo->cell(18, 18)->area_id(), 0);
  EXPECT_EQ(zoo->cell(19, 19)->area_id(), 0);
  EXPECT_EQ(zoo->cell(20, 20)->area_id(), 1);
}

TEST_F(ZooCageLists, ViewingRoadsLieWithinTheHeightBands) {
  Cage& c = *cage();
  ASSERT_FLOAT_EQ(c.max_z, 0.0f);
  const std::int16_t road = static_cast<std::int16_t>(zoo->cell(24, 12)->road_piece_id());
  struct Band {
    float h;
    int view, near;
  };
  // Viewing band 48 up, 64 down; the wider band 96 and 128.
  for (const Band& b : {Band{47.99f, 1, 1}, {48.0f, 0, 1}, {96.0f, 0, 0}, {-40.0f, 1, 1}}) {
    zoo->corner(24, 12)->z = b.h;
    c.recal_view_roads(*zoo);
    EXPECT_EQ(c.view_road_count(), b.view) << b.h;
    EXPECT_EQ(c.near_road_count(), b.near) << b.h;
    if (b.view) {
      EXPECT_EQ(c.view_road_id(1), road);
    }
  }
  zoo->corner(24, 12)->z = 0.0f;
  zoo->road_piece_array.get(road)->outside = -1;  // straddles the public land
  c.recal_view_roads(*zoo);
  EXPECT_EQ(c.view_road_count(), 0);
  EXPECT_EQ(c.near_road_count(), 0);
}

TEST_F(ZooCageLists, AnimalsAndNearbyVarietyItemsAreListed) {
  UnitAnimal* inside = add_unit(13, 13, ZOO_LIST_ANIMALS);
  add_unit(5, 30, ZOO_LIST_ANIMALS);
  add(FLOWER, 24, 16);  // probing from column 22 reaches the cage
  add(FLOWER, 25, 14);  // probed on columns 23, 25 and 27 only: the fence and beyond
  Item* nearer = zoo->item(1, false);
  rebuild();
  ASSERT_EQ(cage()->animal_count(), 1);
  EXPECT_EQ(cage()->animal(1), inside);
  ASSERT_EQ(cage()->item_count(), 1);
  EXPECT_EQ(cage()->item(1), nearer);

  EXPECT_FALSE(cage()->has_hungry_animal());
  inside->hungry_level = 80.0f;  // 40 + 2 x 60 / 3
  EXPECT_TRUE(cage()->has_hungry_animal());
}

// Between rebuilds a new or moved variety item updates the list at once;
// other items (a wall, a fence piece) leave it as it is.
TEST_F(ZooCageLists, TheListFollowsVarietyItemsBetweenRebuilds) {
  Item* flower = add(FLOWER, 24, 16);
  ASSERT_EQ(cage()->item_count(), 1);
  EXPECT_EQ(cage()->item(1), flower);
  add(WALL, 24, 18);
  add(FENCE, 26, 17);
  ASSERT_EQ(cage()->item_count(), 1);
  EXPECT_EQ(cage()->item(1), flower);
  zoo->move_item(*flower, 0, 34, 30, false);
  EXPECT_EQ(cage()->item_count(), 0);
  zoo->move_item(*flower, 0, 24, 16, false);
  EXPECT_EQ(cage()->item_count(), 1);
}

// An edit placing a run of items holds the refresh back: the list stays as
// it was until the outermost hold ends, then comes out as a rebuild has it.
TEST_F(ZooCageLists, AHeldRefreshCatchesUpAsTheOutermostHoldEnds) {
  {
    const Zoo::CageItemsHold outer(*zoo);
    {
      const Zoo::CageItemsHold inner(*zoo);
      add(FLOWER, 24, 16);
    }
    EXPECT_EQ(cage()->item_count(), 0);
    add(FLOWER, 24, 18);
    add(FLOWER, 34, 30);  // too far to count
  }
  ASSERT_EQ(cage()->item_count(), 2);
  const std::int32_t first = cage()->item_id(1), second = cage()->item_id(2);
  rebuild();
  ASSERT_EQ(cage()->item_count(), 2);
  EXPECT_EQ(cage()->item_id(1), first);
  EXPECT_EQ(cage()->item_id(2), second);
}

}  // namespace
