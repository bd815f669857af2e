/*
 * Turns PLAYER.DAT into the unlock lists and back, and answers whether a species, name or item
 * type is open to the player. Loading runs from init through read to read_bytes, which checks the
 * sizes, fills the species and name lists and has the item list rebuilt from the stored
 * percentage. Species are table numbers in memory but codes in the file, so the species and item
 * tables have to be loaded before the record is read. The unlock methods change memory only; write
 * makes the changes last.
 */
#include "game/flow/player_data.h"

#include <cmath>
#include <cstring>

#include "engine/core/byte_order.h"
#include "engine/core/compare_text.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "game/data/game_play_res.h"
#include "game/data/species_res.h"
#include "game/objects/item_res.h"

PlayerConstants player_constants;
PlayerData player_data;

using namespace byte_order;

namespace {

// Header fields.
constexpr int AT_PERCENTAGE = 0, AT_ITEM_COUNT = 8, AT_SPECIES_COUNT = 14, AT_NAMES = 16, AT_NAME_COUNT = 20;

}  // namespace

// The career percentage and score are sums over these weights, so both come out as 0 until this
// has run.
void player_constants_load() {
  const GamePlayRes& g = game_play_res;
  PlayerConstants& c = player_constants;
  c.reputation_weight1 = g.get_float("PLAYER", "RepWeig1");
  c.reputation_weight2 = g.get_float("PLAYER", "RepWeig2");
  c.score_weight1 = g.get_float("PLAYER", "ScoWei1");
  c.score_weight2 = g.get_float("PLAYER", "ScoWei2");
  c.score_weight3 = g.get_float("PLAYER", "ScoWei3");
  c.score_weight3a = g.get_float("PLAYER", "ScoWei3A");
  c.score_weight3b = g.get_float("PLAYER", "ScoWei3B");
}

void PlayerData::init() {
  // A failed read leaves the members as they were, so older unlocks have to be cleared here.
  if (!read()) clear();
}

bool PlayerData::read() {
  if (!Util::file_exists(FILE_NAME)) return false;
  File file;
  if (!file.open_read(FILE_NAME, false, false, FileUse::player)) return false;
  const std::int64_t size = file.size();
  // A size below the header or above 16 MiB is refused before memory is taken for it.
  if (size < HEADER_SIZE || size > (1 << 24)) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file.read(bytes.data(), static_cast<std::uint32_t>(size))) return false;
  return read_bytes(bytes);
}

bool PlayerData::read_bytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < HEADER_SIZE) return false;
  const std::uint8_t* p = bytes.data();
  float percentage = get_f32(p + AT_PERCENTAGE);
  const std::int16_t species_count = get_i16(p + AT_SPECIES_COUNT);
  // The word is used only as a flag; when it is 0 the name count is ignored.
  const bool has_names = get_u32(p + AT_NAMES) != 0;
  const std::int16_t name_count = has_names ? get_i16(p + AT_NAME_COUNT) : 0;
  if (species_count < 0 || name_count < 0) return false;
  std::size_t at = HEADER_SIZE;
  // Two species and one name need 22 + 2 * 9 + 33 = 73 bytes. The test comes before the loops
  // because they do not check the size again.
  const std::size_t need = at + static_cast<std::size_t>(species_count) * CODE_SIZE +
                           static_cast<std::size_t>(name_count) * NAME_SIZE;
  if (need > bytes.size()) return false;

  std::vector<std::int16_t> species;
  for (int i = 0; i < species_count; ++i, at += CODE_SIZE) {
    // Only 8 characters go into a zeroed buffer, so the code ends in a NUL whatever the ninth byte
    // in the file holds.
    char code[CODE_SIZE] = {};
    std::memcpy(code, p + at, CODE_SIZE - 1);
    const std::int16_t found = species_res.subspecies_count() > 0 ? species_res.find_subspecies(code) : 0;
    if (found > 0) species.push_back(found);  // an unknown code is dropped
  }
  std::vector<std::string> names;
  for (int i = 0; i < name_count; ++i, at += NAME_SIZE) {
    char name[NAME_SIZE] = {};
    std::memcpy(name, p + at, NAME_SIZE - 1);
    names.emplace_back(name);
  }
  // Tested before the clamp, so an infinite percentage becomes 0 and not 100.
  if (!std::isfinite(percentage)) percentage = 0.0f;
  percentage = std::fmin(std::fmax(percentage, 0.0f), 100.0f);
  species_ = std::move(species);
  names_ = std::move(names);
  build_item_list(percentage);
  return true;
}

std::vector<std::uint8_t> PlayerData::write_bytes() const {
  // The zero fill supplies the closing NULs and the padding of short codes and names.
  std::vector<std::uint8_t> out(HEADER_SIZE + species_.size() * CODE_SIZE + names_.size() * NAME_SIZE, 0);
  put_f32(out.data() + AT_PERCENTAGE, percentage_);
  put_i16(out.data() + AT_ITEM_COUNT, static_cast<std::int16_t>(items_.size()));
  put_i16(out.data() + AT_SPECIES_COUNT, static_cast<std::int16_t>(species_.size()));
  // The names word says names follow; the list pointers are not kept.
  put_u32(out.data() + AT_NAMES, names_.empty() ? 0u : 1u);
  put_i16(out.data() + AT_NAME_COUNT, static_cast<std::int16_t>(names_.size()));
  std::size_t at = HEADER_SIZE;
  for (const std::int16_t s : species_) {
    // A number outside the table leaves its record zeroed, but the position still moves on, so the
    // count in the header stays right.
    if (s >= 1 && s <= species_res.subspecies_count())
      std::memcpy(out.data() + at, species_res.subspecies(s).code, CODE_SIZE - 1);
    at += CODE_SIZE;
  }
  for (const std::string& name : names_) {
    std::memcpy(out.data() + at, name.data(), std::min<std::size_t>(name.size(), NAME_SIZE - 1));
    at += NAME_SIZE;
  }
  return out;
}

bool PlayerData::write() const {
  const std::vector<std::uint8_t> bytes = write_bytes();
  File file;
  if (!file.create_replacing(FILE_NAME, false)) return false;
  if (!file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) return false;
  return file.commit();
}

void PlayerData::release() {
  build_item_list(0.0f);
  species_.clear();
  names_.clear();
}

void PlayerData::clear() {
  percentage_ = 0.0f;
  items_.clear();
  species_.clear();
  names_.clear();
}

void PlayerData::unlock_species(std::int16_t species) {
  // Species that are not rare count as unlocked already, so this adds only rare ones, and none
  // twice.
  if (!is_species_unlocked(species)) species_.push_back(species);
}

void PlayerData::unlock_name(const char* name) {
  if (!name || has_name(name)) return;
  names_.emplace_back(name, std::min<std::size_t>(std::strlen(name), NAME_SIZE - 1));
}

bool PlayerData::is_rare_species(std::int16_t species) {
  return species >= 1 && species <= species_res.subspecies_count() && species_res.subspecies(species).rare();
}

bool PlayerData::is_species_unlocked(std::int16_t species) const {
  if (!is_rare_species(species)) return true;
  for (const std::int16_t s : species_)
    if (s == species) return true;
  return false;
}

// An item type the research unlocks (research speed above 0) is restricted.
bool PlayerData::is_restricted_item(std::int16_t type) {
  return type >= 1 && type <= item_res.count() && item_res.is_researchable(type);
}

bool PlayerData::is_item_unlocked(std::int16_t type) const {
  if (!is_restricted_item(type)) return true;
  for (const std::int16_t t : items_)
    if (t == type) return true;
  return false;
}

bool PlayerData::has_name(const char* name) const {
  for (const std::string& n : names_)
    if (compare_ignore_case(n.c_str(), name) == 0) return true;
  return false;
}

void PlayerData::build_item_list(float percentage) {
  std::vector<std::int16_t> restricted;
  for (int i = 1; i <= item_res.count(); ++i)
    if (is_restricted_item(static_cast<std::int16_t>(i))) restricted.push_back(static_cast<std::int16_t>(i));
  build_item_list_from(std::move(restricted), percentage);
}

void PlayerData::build_item_list_from(std::vector<std::int16_t> restricted, float percentage) {
  items_.clear();
  percentage_ = percentage;
  // The negated test also turns a NaN percentage away with no items.
  if (!(percentage > 0.0f)) return;
  const int n = static_cast<int>(restricted.size());
  if (n > 1) {
    // A private generator seeded alike every time: the same types every start.
    Util shuffle;
    shuffle.set_seed(1);
    // The order depends on the list and the seed but not on the percentage, so a higher percentage
    // keeps the types a lower one gave and can only add to them.
    for (int k = 0; k < 2 * n; ++k) {
      const int i = shuffle.random_range(0, n - 1);
      const int j = shuffle.random_range(0, n - 1);
      if (i != j) std::swap(restricted[static_cast<std::size_t>(i)], restricted[static_cast<std::size_t>(j)]);
    }
  }
  // The share is rounded down: 25 percent of 10 types is 2.5, so 2 are kept, and 5 percent keeps
  // none.
  const auto keep =
      static_cast<std::size_t>(std::trunc(static_cast<float>(n) * std::fmin(percentage, 100.0f) / 100.0f));
  restricted.resize(std::min(keep, restricted.size()));
  items_ = std::move(restricted);
}
