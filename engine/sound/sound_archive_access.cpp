// TEMPORARY: archive and table access until resource archives land.
#include "engine/core/util.h"
#include "engine/sound/music_res.h"
#include "engine/sound/sound_buffer.h"
#include "engine/sound/sound_res.h"

bool SoundBuffer::load_entry(const char*, const char*, bool) {
  file_name.clear();
  load_silence();
  return false;
}

void SoundRes::load_table() { load_rows(TableRows{}); }

void MusicRes::load() {
  entries.clear();
  if (!Util::folder_exists("MUSIC")) return;
  load_rows(TableRows{});
}
