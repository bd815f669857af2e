#pragma once
// The sound and music services the application shell uses: opening and
// closing the players and the device, the cache trim of the update tick and
// the music choice. The sound modules register themselves; until then there
// is no music and every call does nothing.
#include <cstdint>

// Uses of a music piece, as the music table numbers them.
constexpr int MUSIC_BACKGROUND = 1;
constexpr int MUSIC_MAINMENU = 2;
constexpr int MUSIC_THEME_WIN = 3;
constexpr int MUSIC_THEME_LOSE = 4;

// Kinds of sounds SoundMan::stop ends.
constexpr int SOUNDS_ALL = 0;
constexpr int SOUNDS_UNIT_VOICES = 3;

class SoundHooks {
 public:
  virtual ~SoundHooks() = default;

  virtual void open_music_player() {}
  virtual void open_ambient_player() {}
  virtual void open_sound_device() {}
  virtual void close_sound_device() {}
  virtual void close_ambient_player() {}
  virtual void close_music_player() {}

  virtual void trim_sound_cache() {}
  virtual void stop_sounds(int /*kind*/) {}

  virtual int music_entries() { return 0; }
  // MusicRes::pick: an entry of the use for the scenario, avoiding one entry; 0 none.
  virtual std::int16_t pick_music(int /*use*/, std::int16_t /*scenario*/, std::int16_t /*avoid*/) {
    return 0;
  }
  virtual void play_music(std::int16_t /*entry*/) {}
  virtual bool music_playing() { return false; }
  virtual void stop_music() {}
};

SoundHooks& sound_hooks();
void set_sound_hooks(SoundHooks* hooks);
