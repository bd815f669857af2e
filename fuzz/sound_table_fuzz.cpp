// SOUND and MUSIC table rows from arbitrary bytes: every row loads or the
// table is refused, and the look-ups stay inside the loaded entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/sound/music_res.h"
#include "engine/sound/sound_name_format.h"
#include "engine/sound/sound_res.h"

namespace {

// Division rounds down, so a trailing partial row is dropped: 25 bytes with length 10 give two
// rows. Rows count from 1, so row 2 starts at byte 10. The lambda keeps the pointer, not a copy,
// so the bytes must outlive the result.
TableRows rows_of(const std::uint8_t* data, std::size_t size, int length) {
  return TableRows{static_cast<int>(size / static_cast<std::size_t>(length)), length,
                   [data, length](int n) { return data + static_cast<std::size_t>(n - 1) * length; }};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SoundRes sounds;
  if (sounds.load_rows(rows_of(data, size, SoundRes::RECORD_LENGTH))) {
    for (const SoundEntry& e : sounds.entries) {
      // The slot of the last variant must still lie below the slot limit.
      if (e.variant_count < 1 || e.slot(e.variant_count, 1) >= SoundEntry::MAX_SLOTS) __builtin_trap();
      const std::int16_t found = sounds.find(e.id);
      if (found < 0 || found > sounds.count()) __builtin_trap();
      (void)format_sound_name(e.pattern, e.variant_count, 1);
    }
  }
  MusicRes music;
  if (music.load_rows(rows_of(data, size, MusicRes::RECORD_LENGTH))) {
    for (int use = 0; use <= 4; ++use) {
      const std::int16_t pick = music.pick(use, 1, 0);
      if (pick < 0 || pick > music.count()) __builtin_trap();
      // A pick of 0 passes the range check but is not used as an index.
      if (pick > 0 && music[pick].path.rfind("MUSIC\\", 0) != 0) __builtin_trap();
    }
  }
  return 0;
}
