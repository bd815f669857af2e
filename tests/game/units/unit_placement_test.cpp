// Placing units on the map: the tile searches and footprint tests, leaving
// items, use points, carried items, pairs, effects and pushing others away.
#include <gtest/gtest.h>

#include <cstdarg>
#include <memory>
#include <utility>
#include <vector>

#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_array.h"
#include "game/flow/calendar.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bare_unit.h"
#include "tests/support/table_image.h"
#include "tests/support/unit_map_fixture.h"

namespace {

using UnitPlacement = UnitMapFixture;

// The search takes the unit's tile as its centre, its size for both sides and the area of the cell
// it stands on. An inside_zoo of -1 refuses cells with the outside flag, as the standing test
// below shows.
TEST_F(UnitPlacement, FromUnitDescribesTheUnitsOwnSearch) {
  zoo->cell(4, 6)->set_area_id(0);
  ProbeUnit& u = add(4, 6, 2);
  TileSearch s;
  s.from_unit(u);
  EXPECT_EQ(s.x, 4);
  EXPECT_EQ(s.z, 6);
  EXPECT_EQ(s.size_x, 2);
  EXPECT_EQ(s.size_z, 2);
  EXPECT_EQ(s.area, 0);
  EXPECT_EQ(s.random, 1);
  EXPECT_EQ(s.inside_zoo, -1);
  EXPECT_EQ(s.visitor_spot, -1);
}

TEST_F(UnitPlacement, AFittingCentreIsTheAnswerWithoutAnyRing) {
  ProbeUnit& u = add(5, 5, 1);
  // Placing the unit may already have tested tiles, so the log is emptied to hold this search
  // alone.
  u.tested.clear();
  const TileSearch s = rings(u, 3);
  std::int16_t x = -1, z = -1;
  ASSERT_TRUE(u.find_free_tile(x, z, &s));
  EXPECT_EQ(std::make_pair(int{x}, int{z}), std::make_pair(5, 5));
  EXPECT_EQ(u.tested.size(), 1u);
}

// With `open` false every tile is refused, so the search has to run to its end and the log shows
// the whole order: the centre, then the 8 tiles around it. Other tests here rely on this order
// when they name the tile a unit moves to.
TEST_F(UnitPlacement, RingOneRunsClockwiseFromTheTopLeft) {
  ProbeUnit& u = add(5, 5, 1);
  u.open = false;
  u.tested.clear();
  const TileSearch s = rings(u, 1);
  std::int16_t x = 0, z = 0;
  EXPECT_FALSE(u.find_free_tile(x, z, &s));
  const std::vector<std::pair<int, int>> order = {{5, 5}, {4, 4}, {5, 4}, {6, 4}, {6, 5},
                                                  {6, 6}, {5, 6}, {4, 6}, {4, 5}};
  EXPECT_EQ(u.tested, order);
}

// Of the 3 by 3 square around (5, 5) only (4, 5) is left free. It is the last tile of ring 1, yet
// it must be chosen before the free tiles of ring 2, which start one step further out.
TEST_F(UnitPlacement, TheRingSearchFindsTheNearestFreeTile) {
  ProbeUnit& u = add(15, 15, 1);  // its own cells would pass: it stands away
  for (int z = 4; z <= 6; ++z)
    for (int x = 4; x <= 6; ++x)
      if (!(x == 4 && z == 5)) block(x, z);
  TileSearch s = rings(u, 4);
  s.x = s.z = 5;
  std::int16_t x = 0, z = 0;
  ASSERT_TRUE(u.find_free_tile(x, z, &s));
  EXPECT_EQ(std::make_pair(int{x}, int{z}), std::make_pair(4, 5));  // the last of ring 1
}

// With no centre and no rings the search scans the map. Going down column x = 3 it meets (3, 7)
// before it gets to column 4; a scan along the rows would have met (4, 0) first. The unit's own
// tile at (19, 19) comes last and cannot interfere.
TEST_F(UnitPlacement, TheOrderedScanGoesDownEachColumnFirst) {
  ProbeUnit& u = add(19, 19, 1);
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 20; ++z)
      if (!((x == 3 && z == 7) || (x == 4 && z == 0))) block(x, z);
  TileSearch s = rings(u, 0);
  s.x = s.z = -1;
  s.area = -1;
  std::int16_t x = 0, z = 0;
  ASSERT_TRUE(u.find_free_tile(x, z, &s));
  EXPECT_EQ(std::make_pair(int{x}, int{z}), std::make_pair(3, 7));
}

TEST_F(UnitPlacement, RandomSearchesStayInTheirCage) {
  Cage* cage = zoo->cage_array.add_cage(zoo->id);
  cage->x1 = 10, cage->y1 = 12, cage->x2 = 13, cage->y2 = 14;
  // from_unit reads the area from the cell under the unit, so the cells must carry the cage's area
  // id before the search is set up; the cage's rectangle alone would not do.
  for (int z = cage->y1; z <= cage->y2; ++z)
    for (int x = cage->x1; x <= cage->x2; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
  ProbeUnit& u = add(11, 13, 1);
  // Tried both around the unit and with no centre. The cage has 4 by 3 tiles, and 20 draws each
  // way give a stray pick a fair chance to show up.
  for (const bool centred : {false, true}) {
    TileSearch s;
    s.from_unit(u);
    if (!centred) s.x = s.z = -1;
    for (int i = 0; i < 20; ++i) {
      std::int16_t x = 0, z = 0;
      ASSERT_TRUE(u.find_free_tile(x, z, &s));
      EXPECT_TRUE(x >= 10 && x <= 13 && z >= 12 && z <= 14) << x << "," << z;
    }
  }
}

// The map is 20 tiles wide, with indices 0 to 19, so a unit of size 3 fits last at 17 to 19. The
// rectangle includes both its ends: 5 to 6 is two tiles, one too few.
TEST_F(UnitPlacement, AFootprintMustStayOnTheMap) {
  ProbeUnit& u = add(0, 0, 3);
  EXPECT_TRUE(u.fits_in_area(17, 17, 19, 19, false));
  EXPECT_FALSE(u.fits_in_area(18, 5, 20, 7, false));  // the last column
  EXPECT_FALSE(u.fits_in_area(-1, 5, 1, 7, false));
  EXPECT_FALSE(u.fits_in_area(5, 5, 6, 7, false));  // narrower than the unit
}

// The last argument makes the test exclusive. The unit of size 2 at (5, 5) holds the cells 5 to 6
// both ways, so a step to 6 to 7 overlaps its own cells and passes only when the test is not
// exclusive.
TEST_F(UnitPlacement, OwnCellsAreReusableUnlessTheSearchIsExclusive) {
  ProbeUnit& u = add(5, 5, 2);
  mark(u);
  EXPECT_TRUE(u.fits_in_area(6, 5, 7, 6, false));  // half on its own cells
  EXPECT_FALSE(u.fits_in_area(6, 5, 7, 6, true));
  ProbeUnit& other = add(8, 5, 1);
  mark(other);
  EXPECT_FALSE(u.fits_in_area(7, 5, 8, 6, false));  // another unit's cell
  block(5, 5);  // an own cell counts whatever holds it
  EXPECT_TRUE(u.fits_in_area(5, 4, 6, 5, false));
  zoo->cell(7, 4)->set_occupancy_value(OCCUPANCY_GATE);
  EXPECT_TRUE(u.fits_in_area(7, 3, 8, 4, true));  // a gate is free to all
}

// A single cell is given an area, two flags and one corner below the surface, and each case
// switches on one test of the search. Dry land fails because of the deep corner and water because
// of the other three, so a mixed cell is neither.
TEST_F(UnitPlacement, StandingTestsAreaFlagsRoadsAndWater) {
  ProbeUnit& u = add(0, 0, 1);
  zoo->cell(3, 3)->set_area_id(2);
  zoo->cell(3, 3)->set_flag(CELL_OUTSIDE, true);
  zoo->cell(3, 3)->set_flag(CELL_RESERVED, true);
  zoo->corner(3, 3)->z = -20.0f;
  struct Case {
    const char* what;
    void (*tune)(TileSearch&);
    bool stands;
  };
  const Case cases[] = {
      {"no tests", [](TileSearch&) {}, true},
      {"its area", [](TileSearch& s) { s.area = 2; }, true},
      {"another area", [](TileSearch& s) { s.area = 0; }, false},
      {"outside flag wanted", [](TileSearch& s) { s.inside_zoo = 1; }, true},
      {"outside flag refused", [](TileSearch& s) { s.inside_zoo = -1; }, false},
      {"visitor spot refused", [](TileSearch& s) { s.visitor_spot = 0; }, false},
      {"visitor spot wanted", [](TileSearch& s) { s.visitor_spot = 1; }, true},
      {"dry land", [](TileSearch& s) { s.water = 1; }, false},
      {"water", [](TileSearch& s) { s.water = -1; }, false},  // only one corner is deep
      {"road", [](TileSearch& s) { s.on_road = 1; }, false},
  };
  for (const Case& c : cases) {
    // A fresh search for each case: the default values switch no test on, as the first case shows.
    TileSearch s;
    s.size_x = s.size_z = 1;
    c.tune(s);
    EXPECT_EQ(u.can_stand_at(3, 3, s), c.stands) << c.what;
  }
}

// All corners are under water but one at (4, 7), on the edge of the 3 by 3 square that starts at
// (4, 4). Whether the check passes shows if that corner was looked at: facing 6 reads it, facing 0
// does not, and the last argument set to true makes facing 0 read it as well.
TEST_F(UnitPlacement, TheWaterTestLooksAtTheCornersTheUnitFaces) {
  ProbeUnit& u = add(0, 0, 1);
  for (int j = 0; j <= 20; ++j)
    for (int i = 0; i <= 20; ++i) zoo->corner(i, j)->z = -20.0f;
  zoo->corner(4, 7)->z = 0.0f;  // corner (x, z + 3) of cell (4, 4)
  EXPECT_FALSE(u.check_cells(4, 4, 3, 6, false));  // size 3 facing 6 tests the whole square
  EXPECT_TRUE(u.check_cells(4, 4, 3, 0, false));
  EXPECT_FALSE(u.check_cells(4, 4, 3, 0, true));
  EXPECT_FALSE(u.check_cells(4, 4, 3, 1, false));
  // Corners 8 to 13 are clear of the dry one, so size 5 passes. The next three calls therefore
  // fail on their arguments alone: sizes 0 and 6 are outside the range and directions end at 7.
  EXPECT_TRUE(u.check_cells(8, 8, 5, 3, false));
  EXPECT_FALSE(u.check_cells(8, 8, 0, 0, false));
  EXPECT_FALSE(u.check_cells(8, 8, 6, 0, false));
  EXPECT_FALSE(u.check_cells(8, 8, 2, 8, false));
  // Size 4 from tile 18 would need corner 22, while the last one is 20.
  EXPECT_FALSE(u.check_cells(18, 18, 4, 1, false));  // corners beyond the map
}

TEST_F(UnitPlacement, AUnitOnAnUnusableTileMovesToTheNearestFreeOne) {
  ProbeUnit& u = add(5, 5, 1);
  EXPECT_FALSE(u.is_on_free_tile());  // its own tile still serves
  block(5, 5);
  EXPECT_FALSE(u.is_on_free_tile());  // marked: the cells under it count as its own
  u.unmark_occupancy();               // unmarked, the search is exclusive
  // Blocked again after the unmarking, so that the tile is surely taken when the search starts.
  block(5, 5);
  block(4, 4);
  EXPECT_TRUE(u.is_on_free_tile());
  // In ring order (4, 4) comes first but is blocked, so the next tile clockwise, (5, 4), is taken.
  // The position becomes that tile's centre, 5 * 32 + 16 = 176.
  EXPECT_EQ(std::make_pair(int{u.tile_x}, int{u.tile_z}), std::make_pair(5, 4));
  EXPECT_FLOAT_EQ(u.x, 5 * 32.0f + 16.0f);
  u.inside_item = 3;
  block(5, 4);
  EXPECT_FALSE(u.is_on_free_tile());  // inside an item nothing happens
}

// The result does not simply mean that the unit moved: the mother gets true and stays where she
// is. The call for the young one breaks the link on both sides, finds it a tile, and also moves
// the mother, who is no longer carrying anyone.
TEST_F(UnitPlacement, AKoalaCarryingItsYoungStaysAndAYoungOneGetsOff) {
  UnitKoala& mother = add<UnitKoala>(5, 5, 1);
  UnitKoala& young = add<UnitKoala>(5, 5, 1);
  mother.is_adult = 1;
  // The pair is linked by two ids, one on each side, and both must be set to match.
  mother.riding_baby_id = young.id;
  young.riding_adult_id = mother.id;
  young.tree_id = 7;  // up her tree
  young.on_tree = 1;
  // A riding young one is off the occupancy map, and so is the mother here:
  // the cells under an unmarked unit are not its own.
  for (UnitKoala* k : {&mother, &young}) k->unmark_occupancy();
  block(5, 5);
  EXPECT_TRUE(mother.is_on_free_tile());  // she carries it: she stays
  EXPECT_EQ(std::make_pair(int{mother.tile_x}, int{mother.tile_z}), std::make_pair(5, 5));
  EXPECT_TRUE(young.is_on_free_tile());
  EXPECT_NE(std::make_pair(int{young.tile_x}, int{young.tile_z}), std::make_pair(5, 5));
  EXPECT_EQ(young.riding_adult_id, 0);
  EXPECT_EQ(mother.riding_baby_id, 0);
  EXPECT_TRUE(young.flags & Unit::FLAG_SHOW_AT_ONCE);
  EXPECT_EQ(young.tree_id, 0) << "moved off, it forgets its tree";
  EXPECT_EQ(young.on_tree, 0);
  EXPECT_NE(std::make_pair(int{mother.tile_x}, int{mother.tile_z}), std::make_pair(5, 5));  // then she moves too
}

TEST_F(UnitPlacement, LeavingAnItemNeedsAFreePlace) {
  ProbeUnit& u = add(5, 5, 1);
  const std::int32_t id = item_array.create(zoo->id, T_TREE, 0, 5, 5);
  Item& tree = *item_array.get(id);
  mark(u);
  // Going inside takes the unit off the occupancy map, so its former cell is free for others while
  // the item counts it.
  u.enter_item(tree);
  EXPECT_EQ(u.inside_item, id);
  EXPECT_EQ(tree.units_inside(), 1);
  EXPECT_FALSE(u.flags & Unit::FLAG_OCCUPANCY_MARKED);
  EXPECT_EQ(zoo->cell(5, 5)->occupancy_value(), OCCUPANCY_FREE);

  block(8, 8);
  // A place named by the caller is used or refused; the unit does not look for another one and
  // keeps its link to the item.
  EXPECT_FALSE(u.leave_item(8, 8));  // a taken place: it stays inside
  EXPECT_EQ(u.inside_item, id);
  const std::uint8_t facing = u.facing.raw();
  block(5, 5);
  // With -1, -1 the unit finds its own place. The tree's tile (5, 5) is blocked, so the first tile
  // of ring 1, (4, 4), is the answer.
  ASSERT_TRUE(u.leave_item(-1, -1));
  EXPECT_EQ(u.inside_item, 0);
  EXPECT_EQ(tree.units_inside(), 0);
  EXPECT_EQ(std::make_pair(int{u.tile_x}, int{u.tile_z}), std::make_pair(4, 4));
  // A raw facing has 256 steps, so adding 128 turns the unit round. The cast wraps the sum: 200 +
  // 128 = 328 becomes 72.
  EXPECT_EQ(u.facing.raw(), static_cast<std::uint8_t>(facing + 128));
  EXPECT_FALSE(u.leave_item(-1, -1));  // not inside any more
}

TEST_F(UnitPlacement, PerformersInATheaterChangeTheZoosAnimalMarks) {
  Firm* firm = zoo->firm();
  ASSERT_NE(firm, nullptr);
  ProbeUnit& u = add(5, 5, 1);
  Item& theater = *item_array.get(item_array.create(zoo->id, T_THEATER, 0, 8, 8));
  const std::uint8_t marks = Firm::DIRTY_HAPPINESS | Firm::DIRTY_REPUTATION;
  // Marks are cleared before each step, here and again before leaving, so those found afterwards
  // were set by that step.
  firm->clear_dirty_marks(0xFF);
  u.enter_item(theater);
  // Both marks have to be set, hence the comparison with the whole mask and not just with 0.
  EXPECT_EQ(firm->dirty_marks() & marks, marks);
  firm->clear_dirty_marks(0xFF);
  ASSERT_TRUE(u.leave_item(-1, -1));
  EXPECT_EQ(firm->dirty_marks() & marks, marks);
}

// Point numbers start at 1. A unit may hold three at a time, and a held point is not offered to
// anyone, including its holder. Releasing one gives back the latest; releasing all must cope with
// an entry whose item no longer exists.
TEST_F(UnitPlacement, UsePointsMatchNameAndSizeAndAreHeldByOne) {
  ProbeUnit& u = add(5, 5, 1);
  ProbeUnit& big = add(9, 9, 3);
  Item& tree = *item_array.get(item_array.create(zoo->id, T_TREE, 0, 2, 2));
  std::int16_t point = 0, position = 0;
  EXPECT_FALSE(u.find_use_point(tree, &point, &position, "USE_TREE_SLEEP"));
  ASSERT_TRUE(big.find_use_point(tree, &point, &position, "USE_TREE_CLIMB"));
  EXPECT_EQ(std::make_pair(int{point}, int{position}), std::make_pair(1, 2));  // sizes must match; case does not
  u.reserve_use_point(tree, 2, 1);
  // Ten tries, so that a single lucky choice cannot hide that the held point 2 is still on offer.
  // The name is written in lower case to show that case is ignored.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(u.find_use_point(tree, &point, nullptr, "use_tree_climb"));
    EXPECT_EQ(point, 1);  // point 2 is held, even by this unit
  }
  u.reserve_use_point(tree, 1, 1);
  EXPECT_FALSE(u.find_use_point(tree, nullptr, nullptr, "USE_TREE_CLIMB"));
  EXPECT_FALSE(big.find_use_point(tree, nullptr, nullptr, "USE_TREE_CLIMB"));
  u.reserve_use_point(tree, 3, 1);
  u.reserve_use_point(tree, 4, 1);  // a fourth is refused
  EXPECT_EQ(u.use_point_count, 3);
  EXPECT_EQ(tree.use_point_user(4), 0);

  u.release_use_point(tree);  // the newest goes
  EXPECT_EQ(u.use_point_count, 2);
  EXPECT_EQ(tree.use_point_user(3), 0);
  EXPECT_EQ(tree.use_point_user(2), u.id);
  // Written into the list by hand, because an item that does not exist cannot be reserved in the
  // regular way.
  u.use_points[u.use_point_count++] = UsePointReservation{999, 1, 1};  // an item that is gone
  u.release_use_points();
  EXPECT_EQ(u.use_point_count, 0);
  EXPECT_EQ(tree.use_point_users_count(), 0);
}

TEST_F(UnitPlacement, CarriedItemsHangOnTheirPlaceAndDropByFilter) {
  // Single bits have a place, except 128. No bit, or two bits as in 3, gives 0, which means no
  // place.
  const std::pair<std::uint8_t, std::int32_t> places[] = {{1, 2}, {2, 3}, {4, 9}, {8, 5}, {16, 6},
                                                          {32, 8}, {64, 10}, {0, 0}, {3, 0}, {128, 0}};
  for (const auto& [bit, place] : places) EXPECT_EQ(Unit::attach_place(bit), place) << int{bit};

  ProbeUnit& u = add(5, 5, 1);
  u.carry_new_item(T_BUCKET, 4, false, Vector{}, Vector{});
  u.carry_new_item(T_BOTTLE, 8, true, Vector{}, Vector{});
  u.carry_new_item(T_BUCKET, 16, true, Vector{}, Vector{});
  // The count is taken before the refused fourth item: it must not be created and then left behind
  // in the array.
  const std::int32_t before = item_array.size();
  u.carry_new_item(T_BOTTLE, 1, true, Vector{}, Vector{});  // a fourth is refused
  EXPECT_EQ(u.carried_count, 3);
  EXPECT_EQ(item_array.size(), before);
  Item& first = *item_array.get(u.carried[0].item_id);
  // The third argument decides this flag: false marks the item as not placed by the player, true
  // leaves the mark off.
  EXPECT_EQ(first.flags & ITEM_NOT_PLACED_BY_PLAYER, ITEM_NOT_PLACED_BY_PLAYER);
  EXPECT_EQ(item_array.get(u.carried[1].item_id)->flags & ITEM_NOT_PLACED_BY_PLAYER, 0);
  EXPECT_EQ(first.owner, &u);
  // Attach bit 4 leads to place 9, as in the table at the top of this test.
  EXPECT_EQ(first.attach_bone, 9);

  // The bottle's id is saved because the list closes up: once the buckets at 0 and 2 are dropped,
  // the bottle moves from index 1 to 0.
  const std::int32_t bottle = u.carried[1].item_id;
  u.drop_carried_items_of_kind(20, false);  // both buckets
  ASSERT_EQ(u.carried_count, 1);
  EXPECT_EQ(u.carried[0].item_id, bottle);
  u.drop_carried_items_of_class(15, false);
  EXPECT_EQ(u.carried_count, 1);
  // The filter is a mask: 8 | 1 covers the bottle, which hangs on bit 8. The class filter before
  // it matched nothing and so left the bottle in place.
  u.drop_carried_items_of_attach(8 | 1, false);
  EXPECT_EQ(u.carried_count, 0);
  EXPECT_TRUE(item_array.is_free(bottle));
}

// The partner's offset is the leader's, turned back by the direction and shifted by the size
// difference d where the turn needs it. Direction 2 gives (-3, 2 + 1), direction 4 gives (2 + 1, 3
// + 1) and direction 6 gives (3 + 1, -2). The direction back is (8 - dir) % 8, so 2 and 6 swap
// while 0 and 4 stay.
TEST_F(UnitPlacement, LinkPairMirrorsTheLeadersOffset) {
  struct Case {
    std::uint8_t dir;
    int dx, dz, dir_back;
  };
  // The leader is size 1 at offset (2, 3); the other is size 2 (d = 1).
  const Case cases[] = {{0, -2, -3, 0}, {2, -3, 3, 6}, {4, 3, 4, 4}, {6, 4, -2, 2}};
  for (const Case& c : cases) {
    ProbeUnit& a = add(2, 2, 1);
    ProbeUnit& b = add(6, 6, 2);
    a.link_pair(b, 2, 3, c.dir, 7);
    EXPECT_EQ(a.pair_leader, 1);
    EXPECT_EQ(b.pair_leader, 0);
    EXPECT_EQ(std::make_pair(int{b.pair_dx}, int{b.pair_dz}), std::make_pair(c.dx, c.dz)) << int{c.dir};
    EXPECT_EQ(b.pair_direction, c.dir_back);
    EXPECT_EQ(b.pair_kind, 7);
    EXPECT_EQ(a.task.code, 379);
    EXPECT_EQ(b.task.code, 379);
    EXPECT_EQ(a.partner_id, b.id);
    EXPECT_EQ(b.partner_id, a.id);
  }
  ProbeUnit& a = add(2, 2, 1);
  ProbeUnit& b = add(6, 6, 1);
  // A diagonal direction has no mirrored offset. The leader still stores the direction, but the
  // pair is not linked.
  a.link_pair(b, 2, 3, 1, 7);
  EXPECT_EQ(a.pair_direction, 1);
  EXPECT_EQ(b.pair_kind, 0);  // the other is untouched and no task starts
  EXPECT_EQ(b.pair_dx, 0);
  EXPECT_EQ(a.task.code, 0);
  EXPECT_EQ(a.partner_id, 0);
}

// One requirement is broken at a time and then restored, so each refusal has a single cause:
// enclosure, age, then sex. The calendar and the species table are globals and are put back at the
// end.
TEST_F(UnitPlacement, MatingNeedsTheSameEnclosure) {
  TableImage subspec(
      "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
      "BEAR,grizzly,Grizzly,,N,,\n");
  species_res.load_subspecies(subspec.table, nullptr, nullptr, SpeciesSettings{});
  const std::int32_t month = calendar.month;
  calendar.month = 1;  // within the season
  // Column 10 gets an area id of its own, so a step onto it puts the female in another enclosure
  // than the male.
  for (int z = 0; z < 20; ++z) zoo->cell(10, z)->set_area_id(1);
  UnitAnimal& he = add<UnitAnimal>(2, 2, 1);
  UnitAnimal& she = add<UnitAnimal>(4, 2, 1);
  for (UnitAnimal* a : {&he, &she}) a->type = 1, a->is_adult = 1, a->health = UnitAnimal::HEALTH_EXCELLENT;
  she.sex_letter = 'F';
  EXPECT_TRUE(he.can_mate_with(she));
  EXPECT_FALSE(he.can_mate_with(he));
  she.set_position(10, 5);  // another enclosure
  EXPECT_FALSE(he.can_mate_with(she));
  she.set_position(4, 2);
  she.is_adult = 0;
  EXPECT_FALSE(he.can_mate_with(she));
  she.is_adult = 1;
  she.sex_letter = 'M';
  EXPECT_FALSE(he.can_mate_with(she));
  calendar.month = month;
  species_res.release();
}

TEST_F(UnitPlacement, RunningFightingAndSeatedReadTheQueueTaskAndAction) {
  ProbeUnit& u = add(5, 5, 1);
  EXPECT_FALSE(u.is_running());
  u.order_count = 1;
  u.orders[0].kind = OrderRecord::BUILT_IN;
  u.orders[0].built_in.code = 18;
  EXPECT_TRUE(u.is_running());
  u.orders[0].built_in.code = 3;
  // Order 3 alone does not count as running here, so the true result comes from the task, although
  // that task is suspended and not the current one.
  u.suspended[0].code = 272;
  u.suspended_count = 1;
  EXPECT_TRUE(u.is_running());
  u.suspended_count = 0;
  EXPECT_FALSE(u.is_fighting());
  // These are the first and last seated codes of two ranges; the loop after it takes the codes
  // just outside them.
  for (std::int16_t code : {35, 45, 75, 77}) {
    u.action.code = code;
    EXPECT_TRUE(u.is_seated()) << code;
  }
  for (std::int16_t code : {34, 46, 74, 78}) {
    u.action.code = code;
    EXPECT_FALSE(u.is_seated()) << code;
  }
}

// The unit of size 2 covers tiles 6 to 7 and 5 to 6 and so lies on the rectangle. The one at (7,
// 6) does too, but it is inside an item and is left alone.
TEST_F(UnitPlacement, PushAwayAsksOthersOnTheRectangleToMove) {
  ProbeUnit& pusher = add(2, 5, 1);
  ProbeUnit& in_way = add(6, 5, 2);
  ProbeUnit& aside = add(12, 12, 1);
  ProbeUnit& inside = add(7, 6, 1);
  inside.inside_item = 4;
  pusher.push_away_units(6, 5, 8, 6);
  ASSERT_EQ(in_way.events.size(), 1u);
  EXPECT_EQ(in_way.events[0], std::make_pair(int{GO_EVENT_UNIT_MOVE_AWAY}, 0));  // along +x
  EXPECT_TRUE(aside.events.empty());
  EXPECT_TRUE(inside.events.empty());
  EXPECT_TRUE(pusher.events.empty());
}

// The push finds units through the zoo's unit grid: one that stepped into
// the rectangle from another block is asked, one that stepped out is not,
// and several are asked in the zoo list's order, last first.
TEST_F(UnitPlacement, PushAwayFollowsUnitsAcrossGridBlocksInListOrder) {
  // Static because a local struct cannot use the function's ordinary local variables. Its contents
  // outlive a run of the test, so it is cleared before use.
  static std::vector<int> asked;
  struct Logged : ProbeUnit {
    std::int32_t handle_event(std::int32_t code, std::va_list args) override {
      asked.push_back(id);
      return ProbeUnit::handle_event(code, args);
    }
  };
  asked.clear();
  Logged& pusher = add<Logged>(2, 2, 1);
  Logged& first = add<Logged>(17, 17, 1);  // another block of the grid
  Logged& leaving = add<Logged>(9, 9, 1);
  Logged& second = add<Logged>(10, 9, 1);
  // Both moves come after the units were added, so the grid has to follow a change of tile, not
  // just the first placing. `first` keeps its earlier place in the list, which is why it is asked
  // after `second`.
  first.set_tile(9, 10);
  leaving.set_tile(1, 18);
  pusher.push_away_units(8, 8, 11, 11);
  EXPECT_EQ(asked, (std::vector<int>{second.id, first.id}));
  EXPECT_TRUE(leaving.events.empty());
  // A unit filed in the list past the zoo's registration: the whole list is walked.
  Logged& unfiled = *new Logged;
  unfiled.init(zoo->id, 10, 10, 1);
  unit_array.add(&unfiled);
  add_id(zoo->list(ZOO_LIST_UNITS), unfiled.id);
  asked.clear();
  pusher.push_away_units(8, 8, 11, 11);
  EXPECT_EQ(asked, (std::vector<int>{unfiled.id, second.id, first.id}));
  // This unit was set up by hand and is taken down by hand: off the zoo's list, out of the unit
  // array, then released and deleted. The id must leave the list before the unit is gone.
  remove_last_id(zoo->list(ZOO_LIST_UNITS), unfiled.id);
  unit_array.remove(unfiled.id);
  unfiled.release();
  delete &unfiled;
}

// The grid keeps blocks on the map in a flat array and blocks off it (a
// footprint hanging over the edge, a unit put far away) apart: a unit moved
// between the two is found where it now stands and nowhere else, and one
// unregistered is found nowhere.
TEST_F(UnitPlacement, PushAwayFindsUnitsMovedOnAndOffTheGridsFlatPart) {
  ProbeUnit& pusher = add(15, 15, 1);
  ProbeUnit& over_edge = add(-2, 5, 3);  // covers cells 0 of x
  // Pushes on a single tile and reports whether the unit was asked. Its events are emptied first,
  // so an earlier push cannot answer for this one.
  const auto asked_on = [&](int x, int z) {
    over_edge.events.clear();
    pusher.push_away_units(static_cast<std::int16_t>(x), static_cast<std::int16_t>(z), static_cast<std::int16_t>(x),
                           static_cast<std::int16_t>(z));
    return !over_edge.events.empty();
  };
  // Size 3 from x = -2 covers -2 to 0, so only the last column is on the map. At 600 the unit
  // covers 600 to 602, and at 4 it covers 4 to 6, which explains the tiles asked below.
  EXPECT_TRUE(asked_on(0, 6));
  over_edge.set_tile(600, 5);
  // After a move the old place is asked as well, since an entry left behind in the grid would
  // still find the unit there.
  EXPECT_FALSE(asked_on(0, 6));
  EXPECT_TRUE(asked_on(601, 7));
  over_edge.set_tile(4, 4);
  EXPECT_FALSE(asked_on(601, 7));
  EXPECT_TRUE(asked_on(6, 6));
  zoo->unregister_unit(over_edge);
  EXPECT_FALSE(asked_on(6, 6));
  zoo->register_unit(over_edge.id);
  EXPECT_TRUE(asked_on(6, 6));
}

// Direction 0 is +x and each step turns an eighth towards +z.
TEST_F(UnitPlacement, DirectionOffsetsAreTheCompassSteps) {
  const std::int16_t steps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (int d = 0; d < 8; ++d) {
    // 9 is no valid step, so a value that was not written shows up. Below, the same start value
    // proves that direction 8 leaves both outputs alone.
    std::int16_t dx = 9, dz = 9;
    Unit::direction_offset(d, dx, dz);
    EXPECT_EQ(dx, steps[d][0]);
    EXPECT_EQ(dz, steps[d][1]);
  }
  std::int16_t dx = 9, dz = 9;
  Unit::direction_offset(8, dx, dz);
  EXPECT_EQ(dx, 9);
  EXPECT_EQ(dz, 9);
}

TEST_F(UnitPlacement, AUnitHoldsAtMostEightEffects) {
  ProbeUnit& u = add(5, 5, 1);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(u.add_particle_effect("DUST", 0, 1, -1, Vector{}, Vector{}));
  EXPECT_FALSE(u.add_particle_effect("DUST", 0, 1, -1, Vector{}, Vector{}));
  // Index 3, so one past the effect that is removed next. The effects behind a removed one move
  // down by one, which brings this object to index 2.
  GameObject* third = u.effects[3].object;
  EXPECT_EQ(u.effects[0].object->owner, nullptr);
  u.remove_effect(2);
  EXPECT_EQ(u.effect_count, 7);
  EXPECT_EQ(u.effects[2].object, third);
  // Seven effects are left at 0 to 6, so index 7 is just past the end.
  u.remove_effect(7);  // past the last: nothing
  EXPECT_EQ(u.effect_count, 7);
}

}  // namespace
