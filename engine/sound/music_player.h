/*
 * Declares the music player, a wrapper that guards one stream channel with an open flag, so open()
 * has to come before play().
 */
#pragma once
// Streams the background music into the sound manager's music source.
#include <cstdint>

#include "engine/sound/stream_channel.h"

class MusicPlayer {
 public:
  // The same 8 seconds are passed to the channel on a start, an update and a change of state.
  static constexpr std::int32_t FADE_MS = 8000;

  std::uint32_t open_flag = 0;
  std::int32_t volume = 0;  // 0-100
  std::uint32_t last_update = 0;
  StreamChannel channel;

  ~MusicPlayer() { close(); }
  void open();
  void close();
  int stop();  // -1 when not open
  bool play(const char* path, std::int32_t state);
  bool is_playing(const char* name);
  void set_volume(std::int32_t v);
  void update();
  void set_state(std::int32_t state) { channel.set_state(state, FADE_MS); }
  const std::string& file_name() const { return channel.file_name; }
};

extern MusicPlayer music_player;
