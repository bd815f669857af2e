// Cages: the head's derived values, the id lists, the slot array of cages
// and the saved form, including damaged records.
#include "game/zoo/cage.h"

#include <gtest/gtest.h>

#include "engine/core/file.h"
#include "game/zoo/cage_array.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_root.h"

namespace {

// Exercises one cage on its own, then an array of cages in memory and on disk. One helper fills an
// array with a free slot between two used ones, and both save tests write it, check byte offsets
// and read it back into an empty array. A second helper assembles a one-cage record by hand, so
// that single fields can be made wrong before the array reads it.
struct GapCase {
  float min_z, max_z;
  std::int32_t cells, water;
  float gap, percent;
};

TEST(Cage, HeightGapAndWaterShare) {
  // Heights below zero count as zero: -10..30 gives a gap of 30, 5..25 gives 20 and -40..-20 gives
  // 0. Water is a percentage of the cells, 2 of 8 being 25, and a cage with no cells gives 0
  // instead of dividing by zero.
  for (const GapCase& c : {GapCase{-40, -20, 10, 0, 0, 0}, {-10, 30, 4, 4, 30, 100}, {5, 25, 8, 2, 20, 25},
                           {0, 0, 0, 0, 0, 0}}) {
    Cage cage;
    cage.min_z = c.min_z;
    cage.max_z = c.max_z;
    cage.cell_count = c.cells;
    cage.water_cell_count = c.water;
    EXPECT_FLOAT_EQ(cage.value_gap(), c.gap) << c.min_z << ".." << c.max_z;
    EXPECT_FLOAT_EQ(cage.water_percent(), c.percent) << c.water << "/" << c.cells;
  }
}

TEST(Cage, CensusIsFourteenClassesFromOne) {
  Cage cage;
  EXPECT_EQ(cage.census_size(), 0);
  cage.init(3);
  EXPECT_EQ(cage.zoo_id, 3);
  EXPECT_EQ(cage.census_size(), Cage::CENSUS_SIZE);
  // Classes run from 1 to 14. Those two read 0 because the counters start cleared, while 0, 15 and
  // -1 are out of range and must read 0 as well.
  for (int c : {0, 1, 14, 15, -1}) EXPECT_EQ(cage.census_count(c), 0) << c;
  cage.free_census();
  EXPECT_EQ(cage.census_size(), 0);
}

TEST(Cage, ListsRemoveTheNewestMatchingEntry) {
  Cage cage;
  for (std::int16_t id : {4, 7, 4}) cage.add_animal(id);
  // The ids 4, 7, 4 lose the last 4, which leaves 4, 7 in the order they were added. Positions
  // count from 1, and one past the end reads as id 0.
  cage.remove_animal(4);
  cage.remove_animal(9);  // not listed: nothing
  ASSERT_EQ(cage.animal_count(), 2);
  EXPECT_EQ(cage.animal_id(1), 4);
  EXPECT_EQ(cage.animal_id(2), 7);
  EXPECT_EQ(cage.animal_id(3), 0);

  cage.add_view_road(5);
  cage.add_view_road(6);
  cage.add_near_road(5);
  // 0x8005 without its top bit is 5, so piece 5 leaves the view list. The near list holds its own
  // 5 and keeps it.
  cage.remove_view_road(std::int16_t(0x8005));  // only the low 15 bits identify the piece
  EXPECT_EQ(cage.view_road_count(), 1);
  EXPECT_EQ(cage.view_road_id(1), 6);
  EXPECT_EQ(cage.near_road_count(), 1);

  for (std::int32_t id : {100000, 8, 100000}) cage.add_item(id);
  // The search returns the position of the newest match, 3 here, and 0 when nothing matches. Item
  // ids need 32 bits, since 100000 does not fit in 16.
  EXPECT_EQ(cage.find_item(100000), 3);
  EXPECT_EQ(cage.find_item(9), 0);
  cage.remove_item(100000);
  EXPECT_EQ(cage.item_count(), 2);
  EXPECT_EQ(cage.item_id(1), 100000);
}

TEST(CageArray, RemovedSlotsAreReusedSoIdsStayPut) {
  CageArray cages;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(cages.add_cage(1)->area_id, i);
  cages.remove_cage(2);
  EXPECT_TRUE(cages.is_free(2));
  EXPECT_EQ(cages.get(3)->area_id, 3);
  for (int i : {0, 4, -1}) EXPECT_EQ(cages.get(i), nullptr) << i;
  // The new cage takes free slot 2 rather than a fourth one, and gets a full census of its own.
  Cage* again = cages.add_cage(2);
  EXPECT_EQ(again->area_id, 2);
  EXPECT_EQ(again->census_size(), Cage::CENSUS_SIZE);
  cages.clear_all();
  EXPECT_EQ(cages.size(), 0);
}

// Leaves slot 2 free so that a save has to carry a hole, and puts distinct values in slot 3 only.
// Slot 1 stays as added, which is why its census bytes can be compared with zeros.
CageArray& filled(CageArray& cages) {
  for (int i = 0; i < 3; ++i) cages.add_cage(7);
  cages.remove_cage(2);
  Cage& cage = *cages.get(3);
  cage.x1 = 10, cage.y1 = 11, cage.x2 = 20, cage.y2 = 21;
  cage.min_z = -24.5f, cage.max_z = 40.0f;
  cage.food_count = 3, cage.cell_count = 121, cage.water_cell_count = 11, cage.flags = Cage::UNCLAIMED;
  cage.add_animal(9);
  cage.add_view_road(12);
  cage.add_near_road(13);
  cage.add_item(70000);
  return cages;
}

TEST(CageArray, SavedFormRoundTrips) {
  TempRoot root;
  CageArray cages;
  File f;
  ASSERT_TRUE(f.create("C.DAT", true, false));
  ASSERT_TRUE(filled(cages).write(f));
  ASSERT_TRUE(f.close());
  const std::string bytes = root.read("C.DAT");
  // Slot count, slot 1 used, then the cage's head: id 1, zoo 7, census
  // present and its size at 29 and 33, the 14 counters after the 46 bytes.
  ASSERT_GT(bytes.size(), 3u + 46u + 56u);
  EXPECT_EQ(bytes.substr(0, 3), le16(3) + std::string(1, '\0'));
  EXPECT_EQ(bytes.substr(3, 4), le16(1) + le16(7));
  // Any non-zero word means a census is present, so the exact value is not pinned.
  EXPECT_NE(bytes.substr(3 + 29, 4), le32(0));
  EXPECT_EQ(bytes.substr(3 + 33, 4), le32(14));
  EXPECT_EQ(bytes.substr(3 + 46, 56), std::string(56, '\0'));

  CageArray back;
  ASSERT_TRUE(f.open_read("C.DAT", true, false));
  ASSERT_TRUE(back.read(f));
  ASSERT_EQ(back.size(), 3);
  EXPECT_TRUE(back.is_free(2));
  const Cage& cage = *back.get(3);
  EXPECT_EQ(cage.zoo_id, 7);
  EXPECT_EQ(cage.x2, 20);
  EXPECT_EQ(cage.y2, 21);
  EXPECT_FLOAT_EQ(cage.min_z, -24.5f);
  EXPECT_EQ(cage.food_count, 3);
  EXPECT_EQ(cage.cell_count, 121);
  EXPECT_EQ(cage.water_cell_count, 11);
  EXPECT_EQ(cage.flags, Cage::UNCLAIMED);
  EXPECT_EQ(cage.census_size(), 14);
  EXPECT_EQ(cage.animal_id(1), 9);
  EXPECT_EQ(cage.view_road_id(1), 12);
  EXPECT_EQ(cage.near_road_id(1), 13);
  EXPECT_EQ(cage.item_id(1), 70000);
  // Without the restored free list the new cage would get id 4.
  EXPECT_EQ(back.add_cage(7)->area_id, 2);  // the free list came back too
}

TEST(CageArray, ASavedGameHoldsEachPartAsOneBlock) {
  TempRoot root;
  CageArray cages;
  File f;
  ASSERT_TRUE(f.create("C.SAV", false, true));
  ASSERT_TRUE(filled(cages).write(f));
  ASSERT_TRUE(f.close());
  const std::string bytes = root.read("C.SAV");
  // block(2) 3, block(1) 0, then the head block(46), the census block(56),
  // and the four lists, each a block(29) header first.
  ASSERT_GT(bytes.size(), 7u + 48u + 58u + 2u);
  EXPECT_EQ(bytes.substr(0, 7), le16(2) + le16(3) + le16(1) + std::string(1, '\0'));
  // Each block starts with a two-byte length. The head block therefore takes 48 bytes and the
  // census block 58, which puts the first list header at 7 + 48 + 58.
  EXPECT_EQ(bytes.substr(7, 2), le16(46));
  EXPECT_EQ(bytes.substr(7 + 48, 2), le16(56));
  EXPECT_EQ(bytes.substr(7 + 48 + 58, 2), le16(29));
  CageArray back;
  ASSERT_TRUE(f.open_read("C.SAV", false, true));
  ASSERT_TRUE(back.read(f));
  EXPECT_EQ(back.get(3)->census_size(), 14);
  EXPECT_EQ(back.get(3)->item_id(1), 70000);
  EXPECT_TRUE(back.is_free(2));
}

// One used slot holding a cage record built from its parts.
std::string one_cage(std::int16_t area_id, std::uint32_t census_present, std::int32_t census_size,
                     std::size_t counters) {
  // The parts before the census word add up to 2 + 2 + 25 = 29 bytes, and the whole head to 29 + 8
  // + 9 = 46.
  std::string head = le16(std::uint16_t(area_id)) + le16(1) + std::string(8 + 8 + 1 + 8, '\0') +
                     le32(census_present) + le32(std::uint32_t(census_size)) + std::string(9, '\0');
  std::string list2 = le32(0) + le32(10) + le32(0) + le32(0) + le32(2) + le32(0xFFFFFFFF) + std::string(5, '\0');
  std::string list4 = le32(0) + le32(20) + le32(0) + le32(0) + le32(4) + le32(0xFFFFFFFF) + std::string(5, '\0');
  // The number of counters written is separate from the size stored in the head, so a record can
  // claim more than it holds.
  return le16(1) + std::string(1, '\0') + head + std::string(counters * 4, '\0') + list2 + list2 + list2 + list4 +
         le32(0);
}

struct HostileCase {
  const char* what;
  std::string bytes;
  bool ok;
  std::int32_t census;
};

TEST(CageArray, DamagedRecordsAreRefusedWhole) {
  // The stored size decides how many counters are read, but only when the word at 29 is non-zero;
  // with zero there the 14 is ignored and no counters follow. The cut record ends after 5 of its
  // 14 counters.
  const HostileCase cases[] = {
      {"sound", one_cage(1, 1, 14, 14), true, 14},
      {"no census when the word at 29 is zero", one_cage(1, 0, 14, 0), true, 0},
      {"census sized from the stored count", one_cage(1, 5, 3, 3), true, 3},
      {"negative census size", one_cage(1, 1, -2, 0), false, 0},
      {"huge census size", one_cage(1, 1, 0x7FFFFFFF, 0), false, 0},
      {"area id not its slot", one_cage(2, 1, 14, 14), false, 0},
      {"census cut short", one_cage(1, 1, 14, 14).substr(0, 3 + 46 + 20), false, 0},
  };
  for (const HostileCase& c : cases) {
    TempRoot root;
    root.write("C.DAT", c.bytes);
    File f;
    ASSERT_TRUE(f.open_read("C.DAT", false, false));
    CageArray cages;
    // A cage already in the array shows that a read replaces the contents: one slot after success,
    // not two, and none after a refusal.
    cages.add_cage(1);
    EXPECT_EQ(cages.read(f), c.ok) << c.what;
    EXPECT_EQ(cages.size(), c.ok ? 1 : 0) << c.what;
    if (c.ok) {
      EXPECT_EQ(cages.get(1)->census_size(), c.census) << c.what;
    }
  }
}

}  // namespace
