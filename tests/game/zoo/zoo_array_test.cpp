// The zoo array: slots as ids, the first firm of every zoo, release.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/flow/firm_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file.h"

namespace {

// Empties the zoo and firm arrays around each test, since the tests expect exact ids such as 1 for
// the first zoo.
class ZooArrayTest : public ::testing::Test {
 protected:
  // Ids and firms count from empty arrays, as in a new game.
  void SetUp() override { TearDown(); }
  void TearDown() override {
    // Letting a zoo go also frees its firm, so the zoos are released while the firm array is still
    // filled.
    zoo_array.release_all();
    firm_array.release();
  }
};

TEST_F(ZooArrayTest, AZooWithoutAFileHasItsSizeAndTheDummyFirm) {
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, 100, 150, false);
  ASSERT_NE(zoo, nullptr);
  EXPECT_EQ(zoo->id, 1);
  EXPECT_EQ(zoo_array.get(1), zoo);
  EXPECT_EQ(zoo->width, 100);
  EXPECT_EQ(zoo->height, 150);
  EXPECT_EQ(zoo->name[0], '\0');
  ASSERT_NE(zoo->firm(), nullptr);
  EXPECT_STREQ(zoo->firm()->name(), "Dummy Zoo");
  EXPECT_EQ(zoo->firm()->zoo(), zoo);
  // The second argument of add_zoo becomes the group of the firm.
  EXPECT_EQ(zoo->firm()->group_id(), 1);
}

TEST_F(ZooArrayTest, IdsAreReusedAfterRemoval) {
  Zoo* a = zoo_array.add_zoo(nullptr, 1, 10, 10, false);
  Zoo* b = zoo_array.add_zoo(nullptr, 2, 10, 10, false);
  // A third zoo behind b makes slot 2 a gap in the middle, not the end of the array.
  zoo_array.add_zoo(nullptr, 2, 10, 10, false);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Copied now, since b must not be read once its zoo is removed.
  const std::int16_t firm_of_b = b->firm_id;
  zoo_array.remove_zoo(2);
  EXPECT_TRUE(zoo_array.is_free(2));
  EXPECT_TRUE(firm_array.is_free(firm_of_b));
  Zoo* c = zoo_array.add_zoo(nullptr, 2, 20, 20, false);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->id, 2);
  EXPECT_EQ(c->firm_id, firm_of_b);
  // The new zoo filled the gap, so the array did not grow past its three slots.
  EXPECT_EQ(zoo_array.size(), 3);
  EXPECT_EQ(zoo_array.get(1), a);
  zoo_array.remove_zoo(7);  // no such zoo
  EXPECT_EQ(zoo_array.size(), 3);
}

TEST_F(ZooArrayTest, ARefusedSizeLeavesNoZooBehind) {
  EXPECT_EQ(zoo_array.add_zoo(nullptr, 1, 481, 10, false), nullptr);
  EXPECT_EQ(zoo_array.get(1), nullptr);
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, 10, 10, false);
  ASSERT_NE(zoo, nullptr);
  // The refused zoo gave its slot back, or this one would have got id 2.
  EXPECT_EQ(zoo->id, 1);
}

TEST_F(ZooArrayTest, ReleaseAllEmptiesTheArrayAndDoesNothingWhenEmpty) {
  zoo_array.release_all();
  EXPECT_EQ(zoo_array.size(), 0);
  zoo_array.add_zoo(nullptr, 1, 10, 10, false);
  zoo_array.add_zoo(nullptr, 1, 10, 10, false);
  zoo_array.release_all();
  EXPECT_EQ(zoo_array.size(), 0);
  EXPECT_EQ(zoo_array.get(1), nullptr);
  zoo_array.release_all();
  EXPECT_EQ(zoo_array.size(), 0);
}

TEST_F(ZooArrayTest, TheZooIsNamedAfterItsFileAndAFileThatFailsMakesNone) {
  const ZooFile file("ZOO\\Savanna Springs And A Name Too Long To Keep.ZOO");
  Zoo zoo;
  // init takes the name from the path without needing the file to exist; add_zoo, further down,
  // does need it.
  ASSERT_TRUE(zoo.init(&file, 1, 50, 50));
  // The folder and the extension are cut off, then the name is cut to 32 characters.
  EXPECT_STREQ(zoo.name, "Savanna Springs And A Name Too L");
  EXPECT_EQ(std::strlen(zoo.name), 32u);
  // The file is not there: no zoo and no firm are left behind.
  EXPECT_EQ(zoo_array.add_zoo(&file, 1, 50, 50, false), nullptr);
  EXPECT_EQ(zoo_array.get(1), nullptr);
  EXPECT_EQ(firm_array.get(1), nullptr);
  EXPECT_NE(std::string(zoo_file_message()).find("Savanna"), std::string::npos);
}

// A firm on its own is enough here: it stores door ids and none of these calls needs a zoo.
TEST(FirmDoors, TheEntranceListHoldsFourDoors) {
  Firm firm;
  for (std::int32_t id : {11, 12, 13, 14}) EXPECT_TRUE(firm.add_auto_door(id));
  EXPECT_FALSE(firm.add_auto_door(15));
  EXPECT_EQ(firm.auto_door_count(), 4);
  EXPECT_TRUE(firm.remove_auto_door(12));
  EXPECT_FALSE(firm.remove_auto_door(12));
  // Removing 12 closes the gap, so 13 and 14 move up to places 2 and 3. Places count from 1, and
  // one past the last door answers 0.
  EXPECT_EQ(firm.auto_door_count(), 3);
  EXPECT_EQ(firm.auto_door(1), 11);
  EXPECT_EQ(firm.auto_door(2), 13);
  EXPECT_EQ(firm.auto_door(3), 14);
  EXPECT_EQ(firm.auto_door(4), 0);
}

}  // namespace
