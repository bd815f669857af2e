#pragma once
// The player's career: the character's name, gender and attributes, the
// career money, the result of every scenario played and the rewards earned.
// The career screens read its percentage, reputation level, score and grade;
// a won scenario applies its rewards here, ready-made exhibits included.
#include <cstdint>
#include <string>
#include <vector>

class File;
class ProfileWriter;
class ProfileReader;

inline constexpr std::uint8_t RESULT_TIME_RAN_OUT = 0, RESULT_WITHOUT_ALL_GOALS = 1, RESULT_WON = 2;

struct ScenarioResult {
  static constexpr int SIZE = 3;
  std::int16_t scenario = 0;
  std::uint8_t result = RESULT_TIME_RAN_OUT;

  template <class Io>
  void image_fields(Io& io) {
    io.i16(scenario).u8(result);
  }
};

struct ProfileReward {
  static constexpr int SIZE = 12;
  std::int16_t scenario = 0;  // the scenario being played when it was earned
  std::int16_t award = 0;     // award table record
  std::uint8_t animal = 0;
  float money = 0.0f;
  std::int16_t subspecies = 0;
  std::uint8_t breeding = 0;  // the animal profile already held a pair

  template <class Io>
  void image_fields(Io& io) {
    io.i16(scenario).i16(award).u8(animal).f32(money).i16(subspecies).u8(breeding);
  }
};

// The profile's 72-byte image as stored: the two list pointers are presence
// values (1 when the list follows), each beside its count.
struct PlayerProfileImage {
  static constexpr int NAME_FIELD = 33, ATTRIBUTE_COUNT = 5;
  char name[NAME_FIELD] = {};
  std::uint8_t gender = 0;
  float attributes[ATTRIBUTE_COUNT] = {};
  float money = 0.0f;
  const void* results = nullptr;
  std::int16_t result_count = 0;
  std::int16_t finished_count = 0;
  const void* rewards = nullptr;
  std::int16_t reward_count = 0;

  template <class Io>
  void image_fields(Io& io) {
    io.text(name).u8(gender).each(attributes, [](Io& v, float& x) { v.f32(x); }).f32(money);
    io.pointer(results).i16(result_count).i16(finished_count).pointer(rewards).i16(reward_count);
  }
};

class PlayerProfile {
 public:
  static constexpr int NAME_LENGTH = 32, ATTRIBUTE_COUNT = 5, IMAGE_SIZE = 72;
  static constexpr float NEW_ATTRIBUTE = 20.0f;
  static constexpr const char* FILE_NAME = "SAVE\\CURRENT.PRF";

  void init();
  void release();
  void set_name(const char* text);
  PlayerProfile& self() { return *this; }

  // 1-based position of the first result of the scenario; 0 when none.
  int find_scenario(std::int16_t scenario) const;
  const ProfileReward& reward(int i) const { return rewards[static_cast<std::size_t>(i - 1)]; }
  // The time limit ran out: the scenario is appended with result 0.
  void add_scenario(std::int16_t scenario);
  // A won scenario: its result, its rewards and its unlocks.
  void record_scenario_result(std::int16_t scenario);
  // Of the company's bred rare species, unlocks those the player lacks and
  // keeps only them in its list, as the newly unlocked ones.
  void unlock_species();
  void transfer_money(float amount);

  float finished_percentage() const;
  float reward_percentage() const;
  float career_percentage() const;
  int reputation_level() const;
  float score() const;
  char grade() const;
  static int reputation_level_of(float career_percentage);
  static char grade_of(float score);

  // Writes the ready-made exhibit of the subspecies into EXHIBIT\UNLOCKED\;
  // true when it was not unlocked before.
  bool unlock_exhibit(std::int16_t subspecies);

  // The career profile's form: the 72-byte image, the results (3 bytes
  // each), the rewards (12 bytes each). Reading false, leaving the profile
  // released, for short or bad data.
  void write(ProfileWriter& out) const;
  bool read(ProfileReader& in);
  // The saved game's section (sized blocks): block(72) the image, then
  // block(3 x results) and block(12 x rewards), each only when its list is
  // there. Reading releases the lists first; false for short or bad data.
  bool write(File& file) const;
  bool read(File& file);

  std::string name;
  char gender = 'M';
  float attributes[ATTRIBUTE_COUNT] = {};
  float money = 0.0f;
  std::vector<ScenarioResult> results;
  std::int16_t result_count() const { return static_cast<std::int16_t>(results.size()); }
  std::int16_t finished_count = 0;
  std::vector<ProfileReward> rewards;
  std::int16_t reward_count() const { return static_cast<std::int16_t>(rewards.size()); }

 private:
  void apply_awards(std::int16_t scenario);
  void unlock_zoo_maps(std::int16_t scenario);
  void unlock_exhibits(std::int16_t scenario);
  PlayerProfileImage image() const;
  // The image's counts of the lists that follow; false for a negative one.
  static bool list_counts(const PlayerProfileImage& image, bool had_results, bool had_rewards, int& results,
                          int& rewards);
  void take_image(const PlayerProfileImage& image);
  void take_lists(const std::uint8_t* results, int result_count, const std::uint8_t* rewards, int reward_count);
};

extern PlayerProfile player_profile;

// SAVE\CURRENT.PRF: the animal profile, then the player profile, as they
// were when the running scenario began. Storing replaces the file only once
// it is complete; restoring false (profiles released) when it is missing or bad.
bool store_career_profile();
bool restore_career_profile();
// Both profiles emptied (a free game, a load).
void clear_career_profiles();
