// The zoo's flock list: adding, finding by kind and centre, removing.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/firm_array.h"
#include "game/zoo/flock.h"
#include "game/zoo/flock_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

// Checks that the zoo's flock numbers and the global flock array stay in step. Flocks are added
// and searched through the zoo by 1-based number, with 0 for no match, while ids taken beforehand
// show whether the array's entry went too. Setup must write the QUIET script before a test adds a
// flock from it.
class ZooFlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    // A script without groups: no settings are read for it.
    datakit::ArchiveWriter w(LONG_NAME_ARCHIVE);
    const std::string script = "WIDTH 2\r\nHEIGHT 2\r\nNUMFLOCK 0\r\n";
    w.add("QUIET", {script.begin(), script.end()});
    const std::vector<std::uint8_t> image = w.build();
    root.write("RESOURCE/FLOCK.RES", std::string(image.begin(), image.end()));
    zoo = zoo_array.add_zoo(nullptr, 1, 40, 40, false);
    ASSERT_NE(zoo, nullptr);
  }
  // The zoos go first, while the firm and flock arrays they may refer to still hold their entries.
  void TearDown() override {
    zoo_array.release_all();
    firm_array.release();
    flock_array.clear_all();
  }

  TempRoot root;
  Zoo* zoo = nullptr;
};

TEST_F(ZooFlocks, FlocksAreFoundByKindAndCentreNeverForOtherKinds) {
  Flock* around = zoo->add_flock(10, 10, 12, 12, 40.0f, "QUIET");
  ASSERT_NE(around, nullptr);
  Flock* high = zoo->add_flock(0, 0, 39, 39, 40.0f, "QUIET");
  ASSERT_NE(high, nullptr);
  high->kind = Flock::BIRDS;
  ASSERT_EQ(zoo->flock_count(), 2);
  // The corners average to (10 + 12) / 2 = 11 both ways, so the single cell 11,11 matches below
  // and 13,13 does not.
  EXPECT_EQ(zoo->find_flock(10, 10, 12, 12, Flock::BUTTERFLIES), 1);
  EXPECT_EQ(zoo->find_flock(11, 11, 11, 11, Flock::BUTTERFLIES), 1) << "the same middle cell";
  EXPECT_EQ(zoo->find_flock(13, 13, 13, 13, Flock::BUTTERFLIES), 0);
  EXPECT_EQ(zoo->find_flock(30, 30, 30, 30, Flock::BIRDS), 2) << "any bird flock";
  around->kind = 2;
  high->kind = 2;
  EXPECT_EQ(zoo->find_flock(10, 10, 12, 12, 2), 0);
  EXPECT_EQ(zoo->find_flock(0, 0, 39, 39, 2), 0);

  // The id is copied first because the flock is gone after the removal.
  const std::int16_t first = around->id;
  zoo->remove_flock(1);
  EXPECT_EQ(zoo->flock_count(), 1);
  EXPECT_EQ(flock_array.get(first), nullptr);
  // Numbers close up after a removal: the flock that was number 2 is now number 1.
  EXPECT_EQ(zoo->flock(1), high);
  const std::int16_t second = high->id;
  zoo->release();  // the zoo's flocks go with it
  EXPECT_EQ(flock_array.get(second), nullptr);
}

TEST_F(ZooFlocks, ANewSceneTakesTheOldScenesFlocksAlong) {
  Flock* loose = zoo->add_flock(10, 10, 12, 12, 40.0f, "QUIET");
  ASSERT_NE(loose, nullptr);
  const std::int16_t id = loose->id;
  zoo->build_terrain_sectors();  // the old scene is freed
  EXPECT_EQ(zoo->flock_count(), 0) << "no item carries it, so nothing seeds it again";
  EXPECT_EQ(flock_array.get(id), nullptr);
  Flock* again = zoo->add_flock(10, 10, 12, 12, 40.0f, "QUIET");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->scene, zoo->scene);
}

}  // namespace
