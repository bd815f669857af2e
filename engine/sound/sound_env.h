#pragma once
// What the sound modules read of the application and the options record, in
// one place: the real clock and frame time, the running flag and the volumes.
#include <cstdint>

struct SoundEnv {
  std::uint32_t real_time_ms = 0;
  std::uint32_t frame_elapsed_ms = 0;
  bool running = true;
  bool exit_pending = false;
  std::int16_t stream_volume = 50;
  std::int16_t music_volume = 50;
  std::int16_t sound_volume = 70;
};

// TEMPORARY until the application object lands.
inline SoundEnv& sound_env() {
  static SoundEnv env;
  return env;
}
inline std::uint32_t sound_now() { return sound_env().real_time_ms; }
inline std::uint32_t sound_frame_elapsed() { return sound_env().frame_elapsed_ms; }
inline std::int16_t stream_volume_setting() { return sound_env().stream_volume; }
inline std::int16_t music_volume_setting() { return sound_env().music_volume; }
inline std::int16_t sound_volume_setting() { return sound_env().sound_volume; }
inline bool game_time_running() { return sound_env().running; }
inline bool frame_loop_exit_pending() { return sound_env().exit_pending; }
