/*
 * Turns fixed-width table rows into entries and answers lookups by id or by animation. load_rows
 * reads the rows, appends copies for related animation groups, then builds two sorted indexes that
 * hold 1-based positions in entries, so a change to the entries calls for a rebuild. Buffers are
 * fetched on first use, belong to the entry's slots, and go back through trim_cache or
 * drop_buffers; when the device closes, the pointers are only forgotten.
 */
#include "engine/sound/sound_res.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <span>

#include "engine/core/util.h"
#include "engine/sound/sound_game_hooks.h"
#include "engine/sound/sound_name_format.h"

SoundRes sound_res;

namespace {

// Entry numbers travel as int16, with 0 for none, so the table stops at 32767 rows, copies
// included.
constexpr std::size_t MAX_ENTRIES = std::numeric_limits<std::int16_t>::max();

// Animation groups whose sounds also serve other groups.
constexpr const char* GROUP_COPIES[][2] = {
    {"SZKeeper", "SPlayChM"}, {"SZKeeper", "SPlayChF"}, {"AGRedDee", "AGReinD"},  {"AGRedDeS", "AGReinDS"},
    {"AGRedDee", "AGSika"},   {"AGRedDeS", "AGSikaS"},  {"HNormAM1", "HNormAM2"}, {"HNormAM1", "HNormAM3"},
    {"HNormAM1", "HNormAF1"}, {"HNormAM1", "HNormAF2"}, {"HNormAM1", "HShrtKM1"}, {"HNormAM1", "HShrtKF1"},
    {"HNormAM1", "HNormOM1"}, {"HNormAM1", "HNormOF1"}, {"HNormAM1", "HTallAF"},  {"HNormAM1", "HTallAM2"},
};

template <std::size_t N>
void text_field(char (&dest)[N], const std::uint8_t* record, int offset, int width) {
  Util::field_text(std::span<char>(dest, N), reinterpret_cast<const char*>(record) + offset, width);
}

const char* field(const std::uint8_t* record, int offset) {
  return reinterpret_cast<const char*>(record) + offset;
}

std::int16_t to_i16(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

// In a per-sex row the male buffers follow the others: with five variants, variant 2 is slot 1, or
// slot 6 when s is 1. Rows without "%2" use one slot for both sexes.
int SoundEntry::slot(int v, int s) const {
  if (v < 1 || v > variant_count) return -1;
  return v - 1 + (s == 1 && per_sex ? variant_count : 0);
}

void SoundRes::init() {
  load_table();
  watch_device();
}

void SoundRes::watch_device() {
  if (!observing_) sound_device.add_observer(this);
  observing_ = true;
}

void SoundRes::release() {
  // Buffers go back first, because clearing the entries loses the table's pointers to them.
  drop_buffers();
  entries.clear();
  id_index.clear();
  animation_index.clear();
  if (observing_) sound_device.remove_observer(this);
  observing_ = false;
}

// All or nothing: a refusal leaves entries empty, load_error set and the indexes rebuilt, so no
// index row points at an entry that is gone.
bool SoundRes::load_rows(const TableRows& rows) {
  entries.clear();
  load_error.clear();
  if (rows.count < 0 || static_cast<std::size_t>(rows.count) > MAX_ENTRIES) {
    load_error = "SOUND table has too many records";
  } else if (rows.count > 0 && rows.length < RECORD_LENGTH) {
    load_error = "SOUND table records are too short";
  }
  if (!load_error.empty()) {
    build_indexes();
    return false;
  }
  entries.reserve(static_cast<std::size_t>(rows.count));
  for (int n = 1; n <= rows.count; ++n) {
    const std::uint8_t* record = rows.record(n);
    if (!record) {
      entries.clear();
      load_error = "SOUND table record missing";
      build_indexes();
      return false;
    }
    read_row(record, static_cast<std::int16_t>(n));
  }
  add_group_copies();
  build_indexes();
  return true;
}

void SoundRes::read_row(const std::uint8_t* record, std::int16_t number) {
  SoundEntry e;
  e.number = number;
  text_field(e.category, record, 0, 8);
  text_field(e.id, record, 8, 10);
  text_field(e.pattern, record, 18, 48);
  for (char& c : e.pattern) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  e.per_sex = std::strstr(e.pattern, "%2") != nullptr;
  // Ten slots: at most ten variants, or five for each sex.
  const int limit = e.per_sex ? SoundEntry::MAX_SLOTS / 2 : SoundEntry::MAX_SLOTS;
  // A count of 0 becomes 1, so random_buffer has a variant to draw. A count of 12 is cut to 10, or
  // to 5 when the pattern holds "%2".
  e.variant_count = static_cast<std::uint8_t>(std::clamp(util.field_int(field(record, 66), 2), 1, limit));
  e.volume = util.field_float(field(record, 68), 6);
  e.reference_distance = util.field_float(field(record, 74), 8);
  e.max_distance = util.field_float(field(record, 82), 8);
  e.rolloff_factor = util.field_float(field(record, 90), 7);
  e.looping = record[97] == 'Y';
  // Holds the widest name field, 32 characters, plus a terminator. An empty field leaves its code
  // at 0.
  char name[33];
  SoundGameHooks& game = sound_game_hooks();
  text_field(name, record, 98, 8);
  if (name[0]) e.group = game.find_animation_group(name);
  text_field(name, record, 106, 32);
  if (name[0]) e.action = game.action_code(name);
  text_field(name, record, 138, 32);
  if (name[0]) e.condition = game.condition_code(name);
  // Five characters can spell 99999, which int16 cannot hold; it is clamped to 32767 instead of
  // wrapping.
  e.window_start = to_i16(util.field_int(field(record, 170), 5));
  e.window_end = to_i16(util.field_int(field(record, 175), 5));
  entries.push_back(e);
}

void SoundRes::add_group_copies() {
  SoundGameHooks& game = sound_game_hooks();
  for (const auto& pair : GROUP_COPIES) {
    const std::int16_t from = game.find_animation_group(pair[0]);
    const std::int16_t to = game.find_animation_group(pair[1]);
    // An unknown group would match every row without a group.
    if (from == 0 || to == 0) continue;
    // Counts down from the size before this pair, so the copies being appended are not visited.
    // They land behind the table's rows, and the stable sort then keeps a row the target group
    // already has ahead of a copy with the same key.
    for (std::size_t i = entries.size(); i-- > 0;) {
      if (entries[i].group != from || entries.size() >= MAX_ENTRIES) continue;
      SoundEntry copy = entries[i];
      copy.group = to;
      // Each entry owns its buffers; with shared pointers the same buffer would be released twice.
      std::fill(std::begin(copy.buffers), std::end(copy.buffers), nullptr);
      entries.push_back(copy);
    }
  }
}

void SoundRes::build_indexes() {
  id_index.clear();
  animation_index.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The position is stored, not e.number, because a copy carries the number of the row it came
    // from.
    const auto position = static_cast<std::int16_t>(i + 1);
    const SoundEntry& e = entries[i];
    if (e.id[0]) {
      IdRow row{position, {}};
      std::memcpy(row.id, e.id, sizeof row.id);
      id_index.push_back(row);
    }
    animation_index.push_back(AnimationRow{position, e.group, e.action, e.condition});
  }
  // The stable sort keeps entry order among equal ids, so find returns the original row and not a
  // group copy of it.
  std::stable_sort(id_index.begin(), id_index.end(),
                   [](const IdRow& a, const IdRow& b) { return strcasecmp(a.id, b.id) < 0; });
  std::stable_sort(animation_index.begin(), animation_index.end(),
                   [](const AnimationRow& a, const AnimationRow& b) {
                     if (a.group != b.group) return a.group < b.group;
                     if (a.action != b.action) return a.action < b.action;
                     return a.condition < b.condition;
                   });
}

std::int16_t SoundRes::find(const char* id) const {
  if (!id) return 0;
  // The comparison must ignore case just as the sort does, or the binary search would miss rows.
  auto at = std::lower_bound(id_index.begin(), id_index.end(), id,
                             [](const IdRow& row, const char* key) { return strcasecmp(row.id, key) < 0; });
  return at != id_index.end() && strcasecmp(at->id, id) == 0 ? at->entry : 0;
}

std::int16_t SoundRes::find_by_animation(std::int16_t group, std::int16_t action,
                                         std::int16_t condition) const {
  const AnimationRow key{0, group, action, condition};
  auto less = [](const AnimationRow& a, const AnimationRow& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.action != b.action) return a.action < b.action;
    return a.condition < b.condition;
  };
  auto at = std::lower_bound(animation_index.begin(), animation_index.end(), key, less);
  // The row found is not below the key; if the key is not below the row either, the two are equal.
  return at != animation_index.end() && !less(key, *at) ? at->entry : 0;
}

// Null means the variant is outside the row's range or the device gave no buffer. A filled slot is
// returned without loading again.
SoundBuffer* SoundRes::buffer(SoundEntry& e, int v, int s) {
  const int slot = e.slot(v, s);
  if (slot < 0) return nullptr;
  if (e.buffers[slot]) return e.buffers[slot];
  SoundBuffer* b = sound_device.get_buffer();
  if (!b) return nullptr;
  e.buffers[slot] = b;
  const std::string name = format_sound_name(e.pattern, v, s);
  b->load_entry(archive_for_category(e), name.c_str(), true);
  return b;
}

SoundBuffer* SoundRes::random_buffer(SoundEntry& e, char sex) {
  return buffer(e, util.random_range(1, e.variant_count), sex == 'M' ? 1 : 0);
}

// The category has to match exactly; an unlisted one falls back to the interface bank.
const char* SoundRes::archive_for_category(const SoundEntry& e) {
  static constexpr const char* BANKS[][2] = {
      {"INTERFAC", "SOUND\\INTERFAC.RES"}, {"ITEM", "SOUND\\ITEM.RES"},   {"ANIMAL", "SOUND\\ANIMAL.RES"},
      {"VISITOR", "SOUND\\VISITOR.RES"},   {"STAFF", "SOUND\\STAFF.RES"}, {"ENVIR", "SOUND\\ENVIR.RES"},
  };
  for (const auto& bank : BANKS)
    if (std::strcmp(e.category, bank[0]) == 0) return bank[1];
  return "SOUND\\INTERFAC.RES";
}

void SoundRes::trim_cache() {
  // Calls 1 to 400 only count; call 401 resets the counter and trims.
  if (++trim_counter <= TRIM_EVERY) return;
  trim_counter = 0;
  for (std::size_t i = entries.size(); i-- > 0;) {
    for (SoundBuffer*& b : entries[i].buffers) {
      // A buffer still queued on a source is in use and must stay. A released one is loaded again
      // when it is next asked for.
      if (b && b->queue_count <= 0) {
        sound_device.release_buffer(b);
        b = nullptr;
      }
    }
  }
}

void SoundRes::drop_buffers() {
  for (SoundEntry& e : entries)
    for (SoundBuffer*& b : e.buffers) {
      sound_device.release_buffer(b);
      b = nullptr;
    }
}

// The device destroys the buffers itself; only forget them.
void SoundRes::sound_device_closing() {
  for (SoundEntry& e : entries) std::fill(std::begin(e.buffers), std::end(e.buffers), nullptr);
}
