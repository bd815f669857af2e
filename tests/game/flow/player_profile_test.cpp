// The player profile's rules and its stored form, with no tables loaded.
#include "game/flow/player_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/animal_profile.h"
#include "game/flow/profile_bytes.h"

namespace {

// Checks the profile's scoring rules at and just below their thresholds, then its byte form. A
// sample profile is written through ProfileWriter into a growing vector, and ProfileReader walks
// the same bytes to fill a second profile. The animal profile shares that stream and comes first,
// so its read must stop exactly where the player's image begins. Shortened or altered copies of
// the bytes must be refused.
TEST(PlayerProfileRules, ReputationLevelsAndGradesByThreshold) {
  struct Level {
    float percentage;
    int level;
  };
  for (const Level c : {Level{80.0f, 5}, Level{79.9f, 4}, Level{60.0f, 4}, Level{40.0f, 3}, Level{20.0f, 2},
                        Level{19.99f, 1}, Level{0.0f, 1}})
    EXPECT_EQ(PlayerProfile::reputation_level_of(c.percentage), c.level) << c.percentage;
  struct Grade {
    float score;
    char grade;
  };
  for (const Grade c : {Grade{95.0f, 'S'}, Grade{94.99f, 'A'}, Grade{80.0f, 'A'}, Grade{70.0f, 'B'},
                        Grade{60.0f, 'C'}, Grade{59.99f, 'D'}})
    EXPECT_EQ(PlayerProfile::grade_of(c.score), c.grade) << c.score;
}

TEST(PlayerProfileRules, NamesAreCutTo32Characters) {
  PlayerProfile p;
  // 32 characters and a NUL fill the 33-byte name field of the stored image.
  p.set_name(std::string(40, 'x').c_str());
  EXPECT_EQ(p.name.size(), 32u);
  p.set_name(nullptr);
  EXPECT_TRUE(p.name.empty());
}

TEST(PlayerProfileRules, WithNoScenarioTheScoreHasNoAnimalTerm) {
  PlayerProfile p;
  EXPECT_FLOAT_EQ(p.finished_percentage(), 0.0f) << "no scenario table: divisor 0";
  EXPECT_FLOAT_EQ(p.score(), 0.0f);
  EXPECT_EQ(p.reputation_level(), 1);
}

// Values differ between entries so that a misplaced field shows: attribute i is 20 + i, which
// makes attribute 4 read back as 24.
PlayerProfile sample() {
  PlayerProfile p;
  p.set_name("Ada");
  p.gender = 'F';
  for (int i = 0; i < PlayerProfile::ATTRIBUTE_COUNT; ++i) p.attributes[i] = 20.0f + static_cast<float>(i);
  p.money = 1500.0f;
  p.results = {{6, RESULT_WON}, {7, RESULT_TIME_RAN_OUT}};
  p.finished_count = 3;
  p.rewards = {{6, 2, 0, 5000.0f, 0, 0}, {7, 3, 1, 0.0f, 33, 1}};
  return p;
}

TEST(PlayerProfileFile, TheImageIs72BytesAndTheListsFollow) {
  ProfileWriter out;
  sample().write(out);
  EXPECT_EQ(out.out.size(), static_cast<std::size_t>(PlayerProfile::IMAGE_SIZE + 2 * ScenarioResult::SIZE +
                                                     2 * ProfileReward::SIZE));
  EXPECT_EQ(out.out[33], 'F') << "the gender letter follows the 33-byte name";
  ProfileReader in(out.out);
  PlayerProfile back;
  ASSERT_TRUE(back.read(in));
  EXPECT_EQ(back.name, "Ada");
  EXPECT_EQ(back.gender, 'F');
  EXPECT_FLOAT_EQ(back.attributes[4], 24.0f);
  EXPECT_FLOAT_EQ(back.money, 1500.0f);
  ASSERT_EQ(back.result_count(), 2);
  EXPECT_EQ(back.results[1].scenario, 7);
  EXPECT_EQ(back.finished_count, 3);
  ASSERT_EQ(back.reward_count(), 2);
  EXPECT_EQ(back.rewards[1].subspecies, 33);
  EXPECT_EQ(back.rewards[1].breeding, 1);
  EXPECT_FLOAT_EQ(back.rewards[0].money, 5000.0f);
  // Nothing is left over, so the counts in the image led the reader through both lists to the
  // exact end.
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(PlayerProfileFile, ShortOrBadBytesAreRefusedAndLeaveTheListsEmpty) {
  ProfileWriter out;
  sample().write(out);
  // 0, 40 and 71 bytes all end inside the 72-byte image; the last length cuts one byte off the
  // final reward.
  for (const std::size_t keep : {std::size_t{0}, std::size_t{40}, std::size_t{71}, out.out.size() - 1}) {
    std::vector<std::uint8_t> cut(out.out.begin(), out.out.begin() + static_cast<std::ptrdiff_t>(keep));
    ProfileReader in(cut);
    // Starts with full lists, so finding them empty proves that a failed read clears them.
    PlayerProfile back = sample();
    EXPECT_FALSE(back.read(in)) << keep;
    EXPECT_EQ(back.result_count(), 0) << keep;
    EXPECT_EQ(back.reward_count(), 0) << keep;
  }
  std::vector<std::uint8_t> negative = out.out;
  negative[62] = 0xFF, negative[63] = 0xFF;  // a result count of -1
  ProfileReader in(negative);
  PlayerProfile back;
  EXPECT_FALSE(back.read(in));
}

TEST(PlayerProfileFile, TheAnimalPartComesFirstAndBadAnimalDataIsRefused) {
  ProfileWriter out;
  AnimalProfile animals;
  EXPECT_TRUE(animals.write(out));
  EXPECT_EQ(out.out.size(), 2u) << "an empty animal profile is its count alone";
  // Appended to the same writer, directly after the 2-byte animal count.
  sample().write(out);
  ProfileReader in(out.out);
  EXPECT_TRUE(animals.read(in));
  PlayerProfile back;
  EXPECT_TRUE(back.read(in));
  EXPECT_EQ(back.name, "Ada");
  // A count of one animal, low byte first, followed by 108 zero bytes up to the name's length.
  std::vector<std::uint8_t> long_name = {1, 0};
  long_name.resize(2 + 108, 0);
  // The length reads as 0x7FFF, or 32767, with no bytes after it. It is positive even as a signed
  // 16-bit number, so only a comparison with the bytes left can refuse it.
  long_name.push_back(0xFF), long_name.push_back(0x7F);  // a name longer than the bytes left
  ProfileReader bad(long_name);
  EXPECT_FALSE(animals.read(bad));
}

}  // namespace
