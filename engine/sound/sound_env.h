#pragma once
// What the sound modules read of the application, in one place: the real
// clock and frame time, the running flag and a pending exit.
#include <cstdint>

#include "engine/app/config.h"

struct SoundEnv {
  std::uint32_t real_time_ms = 0;
  std::uint32_t frame_elapsed_ms = 0;
  bool running = true;
  bool exit_pending = false;
};

// TEMPORARY until the application object lands.
inline SoundEnv& sound_env() {
  static SoundEnv env;
  return env;
}
inline std::uint32_t sound_now() { return sound_env().real_time_ms; }
inline std::uint32_t sound_frame_elapsed() { return sound_env().frame_elapsed_ms; }
inline bool game_time_running() { return sound_env().running; }
inline bool frame_loop_exit_pending() { return sound_env().exit_pending; }

inline std::int16_t stream_volume_setting() { return config.stream_volume; }
inline std::int16_t music_volume_setting() { return config.music_volume; }
inline std::int16_t sound_volume_setting() { return config.sound_volume; }
