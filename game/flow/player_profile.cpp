/*
 * Keeps the player's career between scenarios: past results, rewards, money, and the reputation
 * and score worked out from them. When a scenario ends, record_scenario_result notes the result
 * and then hands out awards, maps, species and exhibits, which touch the animal profile, the
 * company's group and player_data as well. The profile is stored as a fixed-size image followed by
 * its two lists, either through a File or through the byte buffers of the career file. That career
 * file holds the animal profile first and this one second, so both directions have to keep that
 * order.
 */
#include "game/flow/player_profile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/core/compare_text.h"
#include "engine/core/file.h"
#include "engine/core/res_archive.h"
#include "engine/core/utf8_cut.h"
#include "engine/core/saved_image.h"
#include "engine/core/util.h"
#include "engine/sound/music_player.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/game.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/player_data.h"
#include "game/flow/player_zoos.h"
#include "game/flow/profile_bytes.h"
#include "game/flow/scenario_res.h"
#include "game/zoo/cage_file_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

PlayerProfile player_profile;

namespace {

constexpr int PLAYER_GROUP = 1;

void stop_music_and_voices() {
  music_player.stop();
  sound_man.stop(0);
}

// A whole of 0, such as an empty scenario table, gives 0 instead of a division by zero.
float percentage_of(float part, float whole) { return whole > 0.0f ? part / whole * 100.0f : 0.0f; }

// A ready-made exhibit file: the archive's entry written whole, replacing
// the old file only once complete.
bool copy_entry(const char* archive_path, const std::string& key, const std::string& path) {
  if (!Util::file_exists(archive_path)) return false;
  ResFile archive;
  if (!archive.open(archive_path)) return false;
  // Archive entries count from 1, so 0 means the key was not found.
  const int i = archive.find(key.c_str());
  const std::uint8_t* bytes = i > 0 ? archive.get_at(i) : nullptr;
  if (!bytes) return false;
  File file;
  if (!file.create_replacing(path, false)) return false;
  if (!file.write(bytes, archive.entry_size_at(i))) return false;
  return file.commit();
}

}  // namespace

void PlayerProfile::init() {
  // This empties the lists and the finished count only; the name, gender, attributes and money are
  // set one by one below.
  release();
  const char* default_name = t_basic.name_1();
  set_name(default_name && default_name[0] ? default_name : "Player");
  gender = 'M';
  std::fill(std::begin(attributes), std::end(attributes), NEW_ATTRIBUTE);
  money = 0.0f;
}

void PlayerProfile::release() {
  results.clear();
  rewards.clear();
  finished_count = 0;
}

void PlayerProfile::set_name(const char* text) {
  name.assign(text ? text : "");
  name.resize(utf8_fit(name, NAME_LENGTH));
}

// Gives a 1-based position, so that 0 can mean the scenario has no entry.
int PlayerProfile::find_scenario(std::int16_t scenario) const {
  for (std::size_t i = 0; i < results.size(); ++i)
    if (results[i].scenario == scenario) return static_cast<int>(i + 1);
  return 0;
}

void PlayerProfile::add_scenario(std::int16_t scenario) {
  stop_music_and_voices();
  // The entry starts as run out of time and keeps that value unless record_scenario_result
  // overwrites it.
  results.push_back({scenario, RESULT_TIME_RAN_OUT});
}

void PlayerProfile::record_scenario_result(std::int16_t scenario) {
  stop_music_and_voices();
  const Scenario* s = scenario_res.find_number(scenario);
  const bool won = s && s->goals_met(false);
  const std::uint8_t value = won ? RESULT_WON : RESULT_WITHOUT_ALL_GOALS;
  // Searching from the back finds the newest entry, so when a scenario was added more than once
  // the earlier results stay as they were.
  auto it = std::find_if(results.rbegin(), results.rend(),
                         [&](const ScenarioResult& r) { return r.scenario == scenario; });
  if (it != results.rend())
    it->result = value;
  else
    results.push_back({scenario, value});
  // Counts each recorded ending, won or not and repeats included, so it can grow past the number
  // of scenarios.
  ++finished_count;
  // The steps below dereference find_number's answer without a test, so an unknown scenario has to
  // stop here, with its result already noted.
  if (!s) return;
  apply_awards(scenario);
  unlock_zoo_maps(scenario);
  unlock_species();
  unlock_exhibits(scenario);
  // The scan comes after the exhibit files are written, so that the list takes them in;
  // player_data is written last, once the maps and species have been added to it.
  cage_file_array.scan();
  player_data.write();
}

void PlayerProfile::apply_awards(std::int16_t scenario) {
  const Scenario& s = *scenario_res.find_number(scenario);
  Group* company = group_array.get(PLAYER_GROUP);
  for (const ScenarioAward& award : s.awards) {
    // A condition that evaluates to 0 means the award was not earned.
    if (award.condition->evaluate_for(0) == 0.0f) continue;
    ProfileReward r;
    r.scenario = game.scenario_number;
    r.award = award.award;
    r.animal = award.reward_kind == REWARD_ANIMAL ? 1 : 0;
    if (r.animal) {
      r.subspecies = award.subspecies;
      // Asked before the new animal is added, so the flag tells whether a pair was there without
      // it.
      r.breeding = animal_profile.has_breeding_pair(award.subspecies) ? 1 : 0;
      const bool known = award.subspecies >= 1 && award.subspecies <= species_res.subspecies_count();
      // The order of the tests matters: the subspecies must be in the table before it is used, and
      // the company's assets rise by the price only if the animal was really added.
      if (known && animal_profile.add_adult(award.subspecies, animal_profile.choose_sex(award.subspecies)) != 0 && company)
        company->add_to_balance(ACCOUNT_ASSETS, species_res.subspecies(award.subspecies).price);
    } else {
      r.money = award.cash;
      // Award cash goes to the career money; transfer_money is what moves it to a company.
      money += award.cash;
    }
    rewards.push_back(r);
  }
}

void PlayerProfile::unlock_zoo_maps(std::int16_t scenario) {
  const Scenario& s = *scenario_res.find_number(scenario);
  Group* company = group_array.get(PLAYER_GROUP);
  for (std::int32_t id = zoo_array.size(); id >= 1; --id) {
    const Zoo* zoo = zoo_array.get(id);
    if (!zoo) continue;
    for (const ScenarioZooEntry& entry : s.zoos) {
      if (compare_ignore_case(entry.zoo_file.c_str(), zoo->name) != 0) continue;
      // A map the player already has is not listed as new again.
      if (entry.can_be_unlocked && !player_data.has_name(entry.zoo_file.c_str())) {
        // A full list only leaves the map out of the company's new ones; the player gets it all
        // the same.
        if (company && company->unlocked_map_count < Group::MAX_UNLOCKED_MAPS) {
          char* slot = company->unlocked_maps[company->unlocked_map_count++];
          std::strncpy(slot, entry.zoo_file.c_str(), Group::MAP_NAME_LENGTH);
          // strncpy adds no NUL when the name fills the length, so it is set by hand.
          slot[Group::MAP_NAME_LENGTH] = '\0';
        }
        player_data.unlock_name(entry.zoo_file.c_str());
      }
      // Only the first entry that names this zoo counts.
      break;
    }
  }
}

// The rare species bred in the company's zoos become the player's; the list
// keeps only those, as the ones newly unlocked.
void PlayerProfile::unlock_species() {
  Group* company = group_array.get(PLAYER_GROUP);
  if (!company) return;
  // Counting down lets entry i be removed without disturbing those still to be visited. If a
  // locked rare species was born twice, the later entry unlocks it and stays, and the earlier one
  // then finds it unlocked and is removed.
  for (int i = company->rare_born_count(); i >= 1; --i) {
    const std::int16_t species = company->rare_born(i);
    if (PlayerData::is_rare_species(species) && !player_data.is_species_unlocked(species))
      player_data.unlock_species(species);
    else
      company->remove_rare_born(i);
  }
}

void PlayerProfile::unlock_exhibits(std::int16_t scenario) {
  const Scenario& s = *scenario_res.find_number(scenario);
  Group* company = group_array.get(PLAYER_GROUP);
  for (const std::int16_t subspecies : s.unlock_exhibits)
    if (unlock_exhibit(subspecies) && company && company->new_exhibit_count < Group::MAX_NEW_EXHIBITS)
      company->new_exhibits[company->new_exhibit_count++] = subspecies;
}

bool PlayerProfile::unlock_exhibit(std::int16_t subspecies) {
  if (subspecies < 1 || subspecies > species_res.subspecies_count()) return false;
  // The key is made of letters and digits only, so the paths stay in the folder.
  std::string key = "00";
  // A code such as "Ab_1" gives the key "00AB1". The casts to unsigned char are needed because the
  // character functions are undefined for negative values.
  for (const char* c = species_res.subspecies(subspecies).code; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c)))
      key += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  const std::string folder = CageFileArray::UNLOCKED_FOLDER;
  const std::string design = folder + key + ".XBT", picture = folder + key + ".JPG";
  // Looked up before the copying; the answer tells whether the design was new to the list, not
  // whether the copies succeeded.
  const bool before = cage_file_array.find(design.c_str()) != nullptr;
  if (!Util::folder_exists(CageFileArray::OWN_FOLDER)) Util::create_folder(CageFileArray::OWN_FOLDER);
  if (!Util::folder_exists(CageFileArray::UNLOCKED_FOLDER))
    Util::create_folder(CageFileArray::UNLOCKED_FOLDER);
  copy_entry("RESOURCE\\EXHIBIT.RES", key, design);
  copy_entry("RESOURCE\\EXHIBITJ.RES", key, picture);
  return !before;
}

// A positive amount moves from the career money to the company's cash, a negative one the other
// way. The amount is not compared with the money here, so a caller that must not overdraw has to
// check first.
void PlayerProfile::transfer_money(float amount) {
  money -= amount;
  if (Group* company = group_array.get(PLAYER_GROUP)) company->add_to_balance(ACCOUNT_CASH, amount);
}

float PlayerProfile::finished_percentage() const {
  return percentage_of(finished_count, scenario_res.scenario_count());
}

float PlayerProfile::reward_percentage() const {
  return percentage_of(reward_count(), static_cast<float>(scenario_res.total_award_count()));
}

float PlayerProfile::career_percentage() const {
  // The clamp is needed because repeated scenarios can lift the finished share above 100. With
  // both weights at 0.5, shares of 40 and 60 give 50, which is reputation level 3.
  const float p = finished_percentage() * player_constants.reputation_weight1 +
                  reward_percentage() * player_constants.reputation_weight2;
  return std::clamp(p, 0.0f, 100.0f);
}

int PlayerProfile::reputation_level() const { return reputation_level_of(career_percentage()); }

// Each bound belongs to the higher level: 60 is level 4, 59.9 is level 3.
int PlayerProfile::reputation_level_of(float p) {
  if (p >= 80.0f) return 5;
  if (p >= 60.0f) return 4;
  if (p >= 40.0f) return 3;
  if (p >= 20.0f) return 2;
  return 1;
}

// Adds three weighted parts: career percentage, money as a share of all award cash, and the
// animals. The animal part joins the mean rating with the share of rare subspecies held, under a
// common weight. The parts are not limited one by one; only the sum is held to 0 to 100.
float PlayerProfile::score() const {
  const float total_money = scenario_res.total_award_cash();
  const float m = total_money > 0.0f ? money / total_money : 0.0f;
  float a = 0.0f, k = 0.0f;
  // Without a current scenario the animal part stays 0.
  if (game.scenario_number >= 1) {
    float sum = 0.0f;
    int count = 0;
    std::vector<std::int16_t> rare;
    // Every animal enters the mean rating, but a rare subspecies is noted once, however many
    // animals of it there are.
    auto take = [&](std::int16_t subspecies, float rating) {
      sum += rating;
      ++count;
      if (PlayerData::is_rare_species(subspecies) &&
          std::find(rare.begin(), rare.end(), subspecies) == rare.end())
        rare.push_back(subspecies);
    };
    // Animals in the career profile and those living in the player's zoos count alike.
    for (std::int32_t i = 1; i <= animal_profile.count(); ++i)
      if (const AnimalRecord* r = animal_profile.get(i)) take(r->subspecies, r->rating_value());
    for_each_player_zoo([&](Zoo& zoo) {
      for (std::int32_t n = zoo.animal_count(); n >= 1; --n)
        if (UnitAnimal* animal = zoo.animal(n)) take(animal->subspecies(), animal->rating());
    });
    a = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    k = static_cast<float>(rare.size());
  }
  int rare_total = 0;
  for (int s = 1; s <= species_res.subspecies_count(); ++s)
    if (species_res.subspecies(static_cast<std::int16_t>(s)).rare()) ++rare_total;
  // Without rare subspecies in the table their share counts as 0.
  const float rare_share = rare_total > 0 ? k / static_cast<float>(rare_total) * 100.0f : 0.0f;
  const PlayerConstants& w = player_constants;
  const float s = career_percentage() * w.score_weight1 + m * 100.0f * w.score_weight2 +
                  (a * w.score_weight3a + rare_share * w.score_weight3b) * w.score_weight3;
  return std::clamp(s, 0.0f, 100.0f);
}

char PlayerProfile::grade() const { return grade_of(score()); }

// As with the reputation levels, each bound belongs to the better grade, so 80 is an A and 79.9 a
// B.
char PlayerProfile::grade_of(float s) {
  if (s >= 95.0f) return 'S';
  if (s >= 80.0f) return 'A';
  if (s >= 70.0f) return 'B';
  if (s >= 60.0f) return 'C';
  return 'D';
}

PlayerProfileImage PlayerProfile::image() const {
  PlayerProfileImage m;
  std::memcpy(m.name, name.data(), std::min<std::size_t>(name.size(), NAME_LENGTH));
  m.gender = static_cast<std::uint8_t>(gender);
  std::copy(std::begin(attributes), std::end(attributes), std::begin(m.attributes));
  m.money = money;
  // The image borrows the list's memory, so it must not be used after the list changes. A null
  // pointer marks an empty list, and the readers go by that mark.
  m.results = results.empty() ? nullptr : results.data();
  m.result_count = result_count();
  m.finished_count = finished_count;
  m.rewards = rewards.empty() ? nullptr : rewards.data();
  m.reward_count = reward_count();
  return m;
}

// A count counts only if its list pointer was set when stored; otherwise it is taken as 0.
// Negative counts are refused here, because the callers turn them into unsigned sizes.
bool PlayerProfile::list_counts(const PlayerProfileImage& m, bool had_results, bool had_rewards, int& n1, int& n2) {
  n1 = had_results ? m.result_count : 0;
  n2 = had_rewards ? m.reward_count : 0;
  return n1 >= 0 && n2 >= 0 && m.finished_count >= 0;
}

void PlayerProfile::take_image(const PlayerProfileImage& m) {
  // One byte longer than the stored field, so a name that fills the field still ends in a NUL.
  char stored_name[NAME_LENGTH + 1] = {};
  std::memcpy(stored_name, m.name, NAME_LENGTH);
  set_name(stored_name);
  // Any byte other than F is read as M, and numbers that are not finite fall back to their
  // starting values.
  gender = m.gender == 'F' ? 'F' : 'M';
  for (int i = 0; i < ATTRIBUTE_COUNT; ++i)
    attributes[i] = std::isfinite(m.attributes[i]) ? m.attributes[i] : NEW_ATTRIBUTE;
  money = std::isfinite(m.money) ? m.money : 0.0f;
  finished_count = m.finished_count;
}

namespace {

// A list's records one after another, each through its field list.
template <class T>
std::vector<std::uint8_t> list_bytes(const std::vector<T>& list) {
  std::vector<std::uint8_t> bytes(list.size() * T::SIZE);
  for (std::size_t i = 0; i < list.size(); ++i) {
    ImageWriter w(bytes.data() + i * T::SIZE, T::SIZE);
    // One field list serves both reading and writing and so is not const; with a writer the record
    // is only read.
    const_cast<T&>(list[i]).image_fields(w);
  }
  return bytes;
}

// The caller guarantees that n is not negative and that bytes holds n whole records; with n at 0
// the pointer is not touched and may be null.
template <class T>
std::vector<T> list_of(const std::uint8_t* bytes, int n) {
  std::vector<T> list(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < list.size(); ++i) {
    ImageReader r(bytes + i * T::SIZE, T::SIZE);
    list[i].image_fields(r);
  }
  return list;
}

// block(n) of a list's bytes; an empty list's block is its length alone.
bool read_list_block(File& file, std::vector<std::uint8_t>& bytes) {
  // Gives the read of an empty list a valid address, since an empty vector's data may be null.
  std::uint8_t none = 0;
  void* at = bytes.empty() ? &none : bytes.data();
  return file.read(at, static_cast<std::uint32_t>(bytes.size())) && !file.ended_early();
}

}  // namespace

void PlayerProfile::take_lists(const std::uint8_t* stored_results, int n1, const std::uint8_t* stored_rewards,
                               int n2) {
  results = list_of<ScenarioResult>(stored_results, n1);
  // Values above RESULT_WON are brought down to it, so later code meets no result beyond the known
  // range.
  for (ScenarioResult& r : results) r.result = std::min<std::uint8_t>(r.result, RESULT_WON);
  rewards = list_of<ProfileReward>(stored_rewards, n2);
}

// Writes the image, then the results, then the rewards. An empty list adds no bytes, which the
// reader learns from the image's pointers and counts.
void PlayerProfile::write(ProfileWriter& out) const {
  PlayerProfileImage m = image();
  std::uint8_t bytes[IMAGE_SIZE];
  ImageWriter w(bytes, IMAGE_SIZE);
  m.image_fields(w);
  out.bytes(bytes, IMAGE_SIZE);
  const std::vector<std::uint8_t> r1 = list_bytes(results), r2 = list_bytes(rewards);
  for (const std::vector<std::uint8_t>* list : {&r1, &r2})
    if (!list->empty()) out.bytes(list->data(), list->size());
}

bool PlayerProfile::read(ProfileReader& in) {
  // The lists are emptied first, so a failed read leaves none, while the name and money keep their
  // old values until everything has been read.
  release();
  std::uint8_t bytes[IMAGE_SIZE];
  if (!in.bytes(bytes, IMAGE_SIZE)) return false;
  PlayerProfileImage m;
  ImageReader r(bytes, IMAGE_SIZE);
  m.image_fields(r);
  int n1 = 0, n2 = 0;
  if (!list_counts(m, r.had(&m.results), r.had(&m.rewards), n1, n2)) return false;
  std::vector<std::uint8_t> stored_results(static_cast<std::size_t>(n1) * ScenarioResult::SIZE);
  std::vector<std::uint8_t> stored_rewards(static_cast<std::size_t>(n2) * ProfileReward::SIZE);
  // Both lists have to fit in what is left before either is read.
  if (in.remaining() < stored_results.size() + stored_rewards.size()) return false;
  for (std::vector<std::uint8_t>* list : {&stored_results, &stored_rewards})
    if (!list->empty()) in.bytes(list->data(), list->size());
  if (!in.ok()) return false;
  take_image(m);
  take_lists(stored_results.data(), n1, stored_rewards.data(), n2);
  return true;
}

bool PlayerProfile::write(File& file) const {
  PlayerProfileImage m = image();
  if (!write_image(file, m, IMAGE_SIZE)) return false;
  const std::vector<std::uint8_t> r1 = list_bytes(results), r2 = list_bytes(rewards);
  // The list is written only if the image's pointer is set, matching the reader, which expects a
  // block under the same condition.
  if (m.results && !file.write(r1.data(), static_cast<std::uint32_t>(r1.size()))) return false;
  return !m.rewards || file.write(r2.data(), static_cast<std::uint32_t>(r2.size()));
}

bool PlayerProfile::read(File& file) {
  release();
  PlayerProfileImage m;
  StoredImage image;
  if (!image.read(file, m, IMAGE_SIZE)) return false;
  const bool had_results = image.had(&m.results), had_rewards = image.had(&m.rewards);
  int n1 = 0, n2 = 0;
  if (!list_counts(m, had_results, had_rewards, n1, n2)) return false;
  // The lists are allocated only when the file can hold them.
  std::vector<std::uint8_t> stored_results, stored_rewards;
  // Worked out in 64 bits so that large counts cannot wrap round to a small need and pass the
  // test.
  const std::uint64_t need = std::uint64_t(n1) * ScenarioResult::SIZE + std::uint64_t(n2) * ProfileReward::SIZE;
  if (need > file.source_remaining()) return false;
  stored_results.resize(static_cast<std::size_t>(n1) * ScenarioResult::SIZE);
  stored_rewards.resize(static_cast<std::size_t>(n2) * ProfileReward::SIZE);
  // Goes by the stored pointer and not by the count, so the length of an empty block is still read
  // and the file position stays right for what follows.
  if (had_results && !read_list_block(file, stored_results)) return false;
  if (had_rewards && !read_list_block(file, stored_rewards)) return false;
  take_image(m);
  take_lists(stored_results.data(), n1, stored_rewards.data(), n2);
  return true;
}

bool store_career_profile() {
  ProfileWriter out;
  // The whole content is built in memory first, so a failure here leaves the career file
  // untouched.
  if (!animal_profile.write(out)) return false;
  player_profile.write(out);
  if (!Util::folder_exists("SAVE\\")) Util::create_folder("SAVE\\");
  File file;
  if (!file.create_replacing(PlayerProfile::FILE_NAME, false)) return false;
  if (!file.write(out.out.data(), static_cast<std::uint32_t>(out.out.size()))) return false;
  return file.commit();
}

bool restore_career_profile() {
  // Clearing first means that each early return below leaves both profiles cleared.
  clear_career_profiles();
  if (!Util::file_exists(PlayerProfile::FILE_NAME)) return false;
  File file;
  if (!file.open_read(PlayerProfile::FILE_NAME, false, false, FileUse::player)) return false;
  const std::int64_t size = file.size();
  if (size <= 0 || size > (1 << 24)) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file.read(bytes.data(), static_cast<std::uint32_t>(size))) return false;
  ProfileReader in(bytes);
  if (animal_profile.read(in) && player_profile.read(in)) return true;
  // The animal profile may have loaded before the player's failed, so both are cleared again and
  // no half-restored career remains.
  clear_career_profiles();
  return false;
}

// Leaves the player's name, gender, attributes and money alone, as release only empties the lists
// and the finished count.
void clear_career_profiles() {
  animal_profile.clear();
  player_profile.release();
}
