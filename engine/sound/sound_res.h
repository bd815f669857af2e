#pragma once
// The SOUND table of the current resource set: one row per sound effect with
// its bank entry pattern, variants, volume and distances, and for animation
// sounds the group, action, condition and time window they start in. Each
// row caches one buffer per variant, loaded from its bank on first use.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/sound_device.h"
#include "engine/sound/table_rows.h"

struct SoundEntry {
  static constexpr int MAX_SLOTS = 10;

  std::int16_t number = 0;  // record it was read from
  char category[9] = {};
  char id[11] = {};
  char pattern[49] = {};           // upper case
  std::uint8_t variant_count = 1;  // cut to 10, or 5 per sex
  std::uint8_t per_sex = 0;        // the pattern holds "%2"
  float volume = 0, reference_distance = 0, max_distance = 0, rolloff_factor = 0;
  std::uint8_t looping = 0;
  std::int16_t group = 0, action = 0, condition = 0;
  std::int16_t window_start = 0, window_end = 0;
  SoundBuffer* buffers[MAX_SLOTS] = {};

  // Slot of variant v (1-based) for sex s (1 male); -1 outside the variants.
  int slot(int v, int s) const;
};

class SoundRes : private SoundDeviceObserver {
 public:
  static constexpr int RECORD_LENGTH = 180;  // field data a row needs
  static constexpr int TRIM_EVERY = 400;     // the trim runs on the call after this many

  std::vector<SoundEntry> entries;
  struct IdRow {
    std::int16_t entry;
    char id[11];
  };
  struct AnimationRow {
    std::int16_t entry, group, action, condition;
  };
  std::vector<IdRow> id_index;
  std::vector<AnimationRow> animation_index;
  int trim_counter = 0;
  std::string load_error;  // why the table was refused, empty when loaded

  void init();
  void release();
  // Forget cached buffers when the device closes (init does this).
  void watch_device();
  void load_table();
  // Loads from the given rows; false (nothing loaded) when a row is too short.
  bool load_rows(const TableRows& rows);
  std::int16_t find(const char* id) const;
  std::int16_t find_by_animation(std::int16_t group, std::int16_t action, std::int16_t condition) const;
  int count() const { return static_cast<int>(entries.size()); }
  SoundEntry& entry(std::int16_t n) { return entries[n - 1]; }
  SoundBuffer* buffer(SoundEntry& e, int v, int s);
  // Variant drawn at random, sex from the unit ('M' is male).
  SoundBuffer* random_buffer(SoundEntry& e, char sex);
  static const char* archive_for_category(const SoundEntry& e);
  void trim_cache();

 private:
  void read_row(const std::uint8_t* record, std::int16_t number);
  void add_group_copies();
  void build_indexes();
  void drop_buffers();
  void sound_device_closing() override;
  bool observing_ = false;
};

extern SoundRes sound_res;
