// The zoo map: grid sizes, a new map's cells and corners, the queries over
// corners, the footprint markers, corner holds and the sector look-up.
#include <gtest/gtest.h>

#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/zoo/zoo.h"
#include "tests/support/table_image.h"
#include "game/zoo/zoo_draw_constants.h"

namespace {

// Sets up bare Zoo objects with init and checks the grids, the corner and cell queries and the
// marker methods on them. A map has width x height cells but one more corner each way, and a cell
// rectangle reads the corners up to one past its far end. The markers write to shared words in a
// cell or corner, so the tests also check that neighbouring bits survive. Species tables and
// drawing constants are global, and the tests that change them put them back or release them.
struct ZooMapCase {
  int width, height;
  int sector_columns, sector_rows;
};

TEST(ZooMap, InitBuildsGridsSectorsAndTheBorder) {
  // Sector counts are the sides divided by 8 and rounded up: 100 gives 13, 250 gives 32, and 9
  // gives 2 where 8 gives 1.
  for (const ZooMapCase& c : {ZooMapCase{100, 100, 13, 13}, {250, 250, 32, 32}, {8, 9, 1, 2}, {480, 1, 60, 1}}) {
    Zoo zoo;
    ASSERT_TRUE(zoo.init(nullptr, 1, c.width, c.height));
    EXPECT_EQ(zoo.sector_columns, c.sector_columns) << c.width;
    EXPECT_EQ(zoo.sector_rows, c.sector_rows) << c.height;
    // The distance between the first and last pointer shows that the grid is one unbroken block:
    // 10000 cells and 10201 corners for a 100 x 100 map.
    EXPECT_EQ(zoo.cell(c.width - 1, c.height - 1) - zoo.cell(0, 0) + 1, c.width * c.height);
    EXPECT_EQ(zoo.corner(c.width, c.height) - zoo.corner(0, 0) + 1, (c.width + 1) * (c.height + 1));
    for (int y = 0; y <= c.height; ++y)
      for (int x = 0; x <= c.width; ++x) {
        // On the 480 x 1 map both corner rows, 0 and 1, are border, so that map has no buildable
        // corner at all.
        const bool border = x == 0 || y == 0 || x == c.width || y == c.height;
        ASSERT_EQ(zoo.corner(x, y)->has(CORNER_BUILDABLE), !border) << x << "," << y;
        ASSERT_EQ(zoo.corner(x, y)->terrain_type(), 1);
      }
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const ZooCell& cell = *zoo.cell(x, y);
        ASSERT_TRUE(cell.human_passable() && cell.has(CELL_ANIMAL) && cell.has(CELL_SWIMMER));
        ASSERT_EQ(cell.area_id(), 0);
        ASSERT_FALSE(cell.has(CELL_RESERVED) || cell.has(CELL_OUTSIDE) || cell.has(CELL_PENDING));
      }
  }
}

TEST(ZooMap, ANewMapIsOpenWithItsArrivalBlockAndTheFileName) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 3, 100, 100));
  EXPECT_EQ(zoo.group_id, 3);
  EXPECT_TRUE(zoo.is_open());
  EXPECT_EQ(zoo.zoo_x2, 3);
  EXPECT_EQ(zoo.zoo_y2, 3);
  EXPECT_NE(zoo.hot_area_analyzer, nullptr);
  EXPECT_NE(zoo.road_graph, nullptr);
  zoo.close();
  EXPECT_FALSE(zoo.is_open());

  // init works on a zoo that already holds a map, with no release in between, and the sizes follow
  // the new sides: 30 rows of cells need 4 rows of sectors.
  ASSERT_TRUE(zoo.init(nullptr, 3, 20, 30));  // set up again
  EXPECT_EQ(zoo.sector_rows, 4);
  zoo.release();
  EXPECT_EQ(zoo.width, 0);
  EXPECT_EQ(zoo.sector_columns, 0);
  EXPECT_EQ(zoo.hot_area_analyzer, nullptr);
  zoo.release();  // twice is harmless
}

TEST(ZooMap, SwimmersAskTheWaterFlag) {
  // The tables build on each other by code, from the top down: a subspecies row names PENGUIN, the
  // PENGUIN row names BIRD, and the model rows name the subspecies.
  TableImage types("CODE:C:8,NAME:C:32\nBIRD,Birds\n");
  species_res.load_types(types.table);
  TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nBIRD,PENGUIN,Penguin\n");
  species_res.load_species(species.table);
  TableImage subspecies("SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
                        "PENGUIN,EMPPENG,,,,,\nPENGUIN,ROCKPENG,,,,,\n");
  species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
  // Adult emperor males swim (the female row says otherwise and is not asked); the rest walk.
  TableImage models(
      "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,PX:N:6.1,PY:N:6.1,PZ:N:6.1,"
      "SWIM:C:1,FACTOR:N:7.2\n"
      "EMPPENG,F,A,1,1,0,peng,0,0,0,N,1\nEMPPENG,M,A,1,1,0,peng,0,0,0,Y,1\n"
      "EMPPENG,M,B,1,1,0,peng,0,0,0,N,1\nROCKPENG,M,A,1,1,0,peng,0,0,0,N,1\n");
  model_species_res.load(models.table);

  // A fresh cell lets both walkers and swimmers through, so clearing one flag leaves a cell for
  // the other group alone.
  ZooCell land_only;
  land_only.set_flag(CELL_SWIMMER, false);
  ZooCell water_only;
  water_only.set_flag(CELL_ANIMAL, false);
  const std::int16_t emperor = species_res.find_subspecies("EMPPENG");
  const std::int16_t rock = species_res.find_subspecies("ROCKPENG");
  EXPECT_FALSE(ZooCell::passable_for_animal(land_only, emperor, 'A'));
  EXPECT_TRUE(ZooCell::passable_for_animal(water_only, emperor, 'A'));
  // The age letter picks the model row: the same subspecies swims as 'A' and walks as 'B'.
  EXPECT_TRUE(ZooCell::passable_for_animal(land_only, emperor, 'B'));
  EXPECT_FALSE(ZooCell::passable_for_animal(water_only, rock, 'A'));
  EXPECT_TRUE(ZooCell::passable_for_animal(land_only, 0, 'A'));  // no model record: walks
  model_species_res.release();
  species_res.release();
}

// Each side must lie in 1 .. 480, tested one side at a time with the other valid. A refused init
// leaves the width at 0, and in_map takes 0 up to, but not including, the side.
TEST(ZooMap, SidesOutsideThePathGridAreRefused) {
  for (const auto& [w, h] : {std::pair{0, 10}, {10, 0}, {481, 10}, {10, 481}, {-5, 10}}) {
    Zoo zoo;
    EXPECT_FALSE(zoo.init(nullptr, 1, w, h)) << w << "x" << h;
    EXPECT_EQ(zoo.width, 0);
  }
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 10, 20));
  EXPECT_TRUE(zoo.in_map(0, 0));
  EXPECT_TRUE(zoo.in_map(9, 19));
  EXPECT_FALSE(zoo.in_map(10, 0));
  EXPECT_FALSE(zoo.in_map(0, 20));
  EXPECT_FALSE(zoo.in_map(-1, 5));
}

TEST(ZooMap, CornerHeightsAndWater) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 10, 10));
  // Cell (2, 2): corners -10, -20, -16, -18: mean -16, so the cell is under water.
  zoo.corner(2, 2)->z = -10;
  zoo.corner(3, 2)->z = -20;
  zoo.corner(2, 3)->z = -16;
  zoo.corner(3, 3)->z = -18;
  EXPECT_FLOAT_EQ(zoo.min_corner_z(2, 2, 2, 2), -20);
  EXPECT_FLOAT_EQ(zoo.max_corner_z(2, 2, 2, 2), -10);
  EXPECT_FLOAT_EQ(zoo.average_corner_z(2, 2, 2, 2), -16);
  // The two water tests treat the level of -16 differently: a cell whose mean is exactly -16
  // counts as under water, while a corner at -16 does not.
  EXPECT_TRUE(zoo.cell_under_water(2, 2));
  EXPECT_FALSE(zoo.corner_under_water(2, 3));  // at the level is not below it
  EXPECT_TRUE(zoo.corner_under_water(3, 3));
  // The mean becomes -63.9 / 4 = -15.975, just above the level, so a rise of 0.1 at one corner
  // dries the cell.
  zoo.corner(3, 3)->z = -17.9f;
  EXPECT_FALSE(zoo.cell_under_water(2, 2));
  // A rectangle covers x1 .. x2+1 by y1 .. y2+1: 9 corners here.
  EXPECT_FLOAT_EQ(zoo.average_corner_z(2, 2, 3, 3), (-10 - 20 - 16 - 17.9f) / 9);
  // Cell (1, 1) shares only corner (2, 2) with the lowered ones; its other three are still 0,
  // which is the maximum.
  EXPECT_FLOAT_EQ(zoo.max_corner_z(1, 1, 1, 1), 0);
  // The map stores any height.
  zoo.corner(5, 5)->z = 1000;
  EXPECT_FLOAT_EQ(zoo.max_corner_z(4, 4, 5, 5), 1000);
}

TEST(ZooMap, AreaAllRoadNeedsARoadTypeOnEveryCell) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 20, 20));
  // The cells store the piece's id, and the type is read from the piece: 0x402 answers as type 2,
  // so the 0x400 bit must be masked off.
  const std::int16_t piece = zoo.road_piece_array.add_piece(zoo.id, 4, 4, 0x402);  // type 2, dirty
  for (int y = 4; y < 8; ++y)
    for (int x = 4; x < 8; ++x) zoo.cell(x, y)->set_road_piece_id(static_cast<std::uint16_t>(piece));
  zoo.cell(4, 4)->road |= 0x8000;  // the road code's bit is not part of the id
  EXPECT_EQ(zoo.road_at_cell(*zoo.cell(4, 4)), 2);
  EXPECT_TRUE(zoo.area_all_road(4, 4, 7, 7));
  // Column 8 has no road, and one such cell is enough to fail the whole rectangle.
  EXPECT_FALSE(zoo.area_all_road(4, 4, 8, 7));
  zoo.road_piece_array.remove_piece(piece);  // a cell naming an empty slot has no road
  EXPECT_FALSE(zoo.area_all_road(4, 4, 4, 4));
}

TEST(ZooMap, UsableAreaTakesTheBorderOff) {
  // The border size is global, so it is saved here and restored at the end. The checks after the
  // change are EXPECT, which do not leave the test early and so cannot skip the restore.
  const std::int16_t saved = zoo_draw_constants.border_size;
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 100, 150));
  zoo_draw_constants.border_size = 10;
  // The border comes off each side length once, not twice: (100 - 10) * (150 - 10) = 12600.
  EXPECT_EQ(zoo.usable_area(), 12600);
  zoo_draw_constants.border_size = 100;
  EXPECT_EQ(zoo.usable_area(), 0);
  zoo_draw_constants.border_size = 0;
  EXPECT_EQ(zoo.usable_area(), 15000);
  zoo_draw_constants.border_size = saved;
}

struct MarkerCase {
  const char* what;
  std::uint16_t before;
  void (*mark)(Zoo&);
  std::uint16_t after;
};

// The low three bits hold one value: 0 free, 1 item, 2 unit, 3 gate, 4 unit on a gate. Unit marks
// only switch between 0 and 2 or between 3 and 4, and leave a solid item's 1 alone. Item marks
// take 1 for solid, -1 for a gate and 0 for clear; clearing a 4 must leave 2, because the unit is
// still there.
TEST(ZooMap, FootprintMarkersKeepUnitsAndGatesApart) {
  const MarkerCase cases[] = {
      {"unit on free", 0, [](Zoo& z) { z.mark_unit_footprint(1, 1, 1, 1, true); }, 2},
      {"unit on gate", 3, [](Zoo& z) { z.mark_unit_footprint(1, 1, 1, 1, true); }, 4},
      {"unit leaves gate", 4, [](Zoo& z) { z.mark_unit_footprint(1, 1, 1, 1, false); }, 3},
      {"unit leaves", 2, [](Zoo& z) { z.mark_unit_footprint(1, 1, 1, 1, false); }, 0},
      {"unit on item", 1, [](Zoo& z) { z.mark_unit_footprint(1, 1, 1, 1, true); }, 1},
      {"unit leaves item", 1, [](Zoo& z) { z.mark_unit_footprint(1, 1, 1, 1, false); }, 1},
      {"item blocks unit", 2, [](Zoo& z) { z.mark_item_footprint(1, 1, 1, 1, 1); }, 1},
      {"gate under unit", 2, [](Zoo& z) { z.mark_item_footprint(1, 1, 1, 1, -1); }, 4},
      {"gate on item", 1, [](Zoo& z) { z.mark_item_footprint(1, 1, 1, 1, -1); }, 3},
      {"clear keeps unit", 4, [](Zoo& z) { z.mark_item_footprint(1, 1, 1, 1, 0); }, 2},
      {"clear", 3, [](Zoo& z) { z.mark_item_footprint(1, 1, 1, 1, 0); }, 0},
      {"set", 0, [](Zoo& z) { z.set_occupancy(1, 1, 1, 1, 4); }, 4},
  };
  for (const MarkerCase& c : cases) {
    Zoo zoo;
    ASSERT_TRUE(zoo.init(nullptr, 1, 4, 4));
    // 0xA8 has its low three bits clear, so or-ing in the start value keeps both parts readable: 4
    // gives 0xAC. Masking with 0xFFF8 afterwards must give 0xA8 again.
    zoo.cell(1, 1)->occupancy = static_cast<std::uint16_t>(0xA8 | c.before);  // high bits belong to others
    c.mark(zoo);
    EXPECT_EQ(zoo.cell(1, 1)->occupancy_value(), c.after) << c.what;
    EXPECT_EQ(zoo.cell(1, 1)->occupancy & 0xFFF8, 0xA8) << c.what;
  }
}

TEST(ZooMap, FlagMarkersCoverTheRectangleOnly) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 10, 10));
  zoo.mark_class5_footprint(2, 3, 4, 5, true);
  zoo.mark_barrier_footprint(2, 3, 4, 5, true);
  zoo.mark_wall_footprint(2, 3, 2, 3, true);
  zoo.set_item_flag_100(2, 3, 2, 3, true);
  zoo.set_item_flag_200(2, 3, 2, 3, true);
  int fenced = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) fenced += zoo.cell(x, y)->has(CELL_FENCE);
  // Both ends count: x 2 .. 4 by y 3 .. 5 is 9 cells.
  EXPECT_EQ(fenced, 9);
  EXPECT_TRUE(zoo.cell(4, 5)->has(CELL_BARRIER));
  // All five marks meet on this cell and must stand side by side; 0x300 is the two item flags,
  // 0x100 and 0x200, together.
  EXPECT_EQ(zoo.cell(2, 3)->flags & 0x370, CELL_FENCE | CELL_BARRIER | CELL_WALL | 0x300);
  zoo.mark_class5_footprint(2, 3, 4, 5, false);
  EXPECT_FALSE(zoo.cell(3, 4)->has(CELL_FENCE));
  EXPECT_TRUE(zoo.cell(3, 4)->has(CELL_BARRIER) && zoo.cell(3, 4)->has(CELL_ANIMAL));
}

TEST(ZooMap, CornerHoldIsClampedAndLimited) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 10, 10));
  auto held = [&zoo] {
    int n = 0;
    for (int y = 0; y <= 10; ++y)
      for (int x = 0; x <= 10; ++x) n += zoo.corner(x, y)->has(CORNER_HELD);
    return n;
  };
  // The last four arguments are a limiting rectangle in the order x1, y1, x2, y2, where 0 means no
  // limit on that side. Here none is set, and the hold is only clamped to the 11 x 11 corners.
  zoo.set_corner_hold(-3, -3, 50, 50, true, 0, 0, 0, 0);
  EXPECT_EQ(held(), 121);
  zoo.set_corner_hold(0, 0, 10, 10, false, 0, 0, 0, 0);
  EXPECT_EQ(held(), 0);

  // Only the lower x limit is set: x 2 .. 8 shrinks to 5 .. 8, which over rows 2 and 3 makes 8
  // corners.
  zoo.set_corner_hold(2, 2, 8, 3, true, 5, 0, 0, 0);
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(zoo.corner(x, 2)->has(CORNER_HELD), x >= 5 && x <= 8) << x;
  EXPECT_EQ(held(), 8);
  zoo.set_corner_hold(0, 0, 10, 10, true, 2, 3, 4, 3);
  EXPECT_EQ(held(), 8 + 3);  // (2, 3) .. (4, 3)
  EXPECT_TRUE(zoo.corner(5, 2)->has(CORNER_BUILDABLE));  // holding leaves the other bits
}

TEST(ZooMap, SectorLookUpClampsToTheMap) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 100, 100));
  EXPECT_EQ(&zoo.sector(-5, 1000), &zoo.sector(0, 99));
  EXPECT_EQ(&zoo.sector(1000, -1), &zoo.sector(99, 0));
  EXPECT_EQ(&zoo.sector(7, 7), &zoo.sector(0, 0));
  EXPECT_NE(&zoo.sector(8, 7), &zoo.sector(7, 7));
  // Sectors lie row after row in one block: the last is at 12 * 13 + 12 = 168.
  EXPECT_EQ(&zoo.sector(99, 99) - &zoo.sector(0, 0), 13 * 13 - 1);
}

}  // namespace
