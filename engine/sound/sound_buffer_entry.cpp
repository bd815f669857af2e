/*
 * Loads one WAVE entry of a resource archive by opening the archive, fetching the entry's bytes
 * and handing them to load_wav_memory().
 */
#include "engine/core/res_archive.h"
#include "engine/core/util.h"
#include "engine/sound/sound_buffer.h"

bool SoundBuffer::load_entry(const char* archive, const char* entry_name, bool long_names) {
  file_name.clear();
  // Sound never stops the game: a missing bank or entry is a silent sound.
  if (!archive || !entry_name || !Util::file_exists(archive)) {
    load_silence();
    return false;
  }
  ResFile long_archive;
  ShortResFile short_archive;
  // Only the archive class picked by `long_names` is opened; the shared base reference serves
  // both.
  ResArchive& bank = long_names ? static_cast<ResArchive&>(long_archive) : short_archive;
  if (!bank.open(archive, false) || bank.find(entry_name) == 0) {
    load_silence();
    return false;
  }
  const std::uint32_t size = bank.entry_size(entry_name);
  const std::uint8_t* image = bank.get(entry_name);
  const bool ok = image ? load_wav_memory(image, size) : (load_silence(), false);
  // Closed only after load_wav_memory() has finished with the image obtained from the bank.
  bank.close();
  return ok;
}
