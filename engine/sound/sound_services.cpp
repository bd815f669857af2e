/*
 * Lets the application shell drive the sound modules through the SoundHooks interface. One object
 * without state of its own forwards each call to the global player, device or table that does the
 * work, and register_sound_services has to run before the shell can reach it.
 */
#include "engine/sound/sound_services.h"

#include "engine/app/sound_hooks.h"
#include "engine/sound/ambient_player.h"
#include "engine/sound/music_player.h"
#include "engine/sound/music_res.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_res.h"

namespace {

class SoundServices final : public SoundHooks {
 public:
  void open_music_player() override { music_player.open(); }
  void open_ambient_player() override { ambient_player.open(); }
  void open_sound_device() override { sound_device.open(); }
  void close_sound_device() override { sound_device.close(); }
  void close_ambient_player() override { ambient_player.close(); }
  void close_music_player() override { music_player.close(); }

  void trim_sound_cache() override { sound_res.trim_cache(); }
  void stop_sounds(int kind) override { sound_man.stop(kind); }

  int music_entries() override { return music_res.count(); }
  std::int16_t pick_music(int use, std::int16_t scenario, std::int16_t avoid) override {
    return music_res.pick(use, scenario, avoid);
  }
  // A pick of 0 means nothing fits: never ask the table for entry 0.
  void play_music(std::int16_t entry) override {
    // Entries are 1-based, so the count itself is valid: of 12 entries, 12 plays and 13 is
    // ignored.
    if (entry >= 1 && entry <= music_res.count())
      music_player.play(music_res[entry].path.c_str(), STREAM_PLAY_ONCE);
  }
  bool music_playing() override { return music_player.is_playing(nullptr); }
  void stop_music() override { music_player.stop(); }
};

SoundServices services;

}  // namespace

// The hooks are passed by address, which holds because services has static lifetime.
void register_sound_services() { set_sound_hooks(&services); }
