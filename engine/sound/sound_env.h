#pragma once
// What the sound modules read of the application and the options record:
// the real clock and this frame's real time, the running flag, a pending
// exit of the frame loop, and the volume settings.
#include <cstdint>

#include "engine/app/app.h"
#include "engine/app/config.h"

inline std::uint32_t sound_now() { return app.real_time_ms; }
inline std::uint32_t sound_frame_elapsed() { return app.frame_elapsed_ms; }
inline bool game_time_running() { return app.running != 0; }
inline bool frame_loop_exit_pending() { return app.quit_requested != 0; }

inline std::int16_t stream_volume_setting() { return config.stream_volume; }
inline std::int16_t music_volume_setting() { return config.music_volume; }
inline std::int16_t sound_volume_setting() { return config.sound_volume; }
