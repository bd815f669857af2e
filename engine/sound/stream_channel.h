#pragma once
// One streamed piece on one source: the part the music player and each
// ambience channel share. The source belongs to the sound manager; the
// channel holds the address of its pointer, so a missing source is no output.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sound/media_reader.h"

class SoundSource;

// Play states.
constexpr std::int32_t STREAM_PLAY_ONCE = 0;
constexpr std::int32_t STREAM_LOOP = 1;
constexpr std::int32_t STREAM_FADE_OUT = 2;

struct StreamChannel {
  std::string file_name;  // empty: nothing plays
  std::int32_t state = 0;
  std::uint32_t start_time = 0;
  std::int32_t fade_remaining = 0;
  std::unique_ptr<MediaReader> reader;

  // Opens the piece on the source; true when it has an audio stream.
  bool start(const char* path, std::int32_t play_state, SoundSource** source, std::int32_t fade_ms);
  void stop();
  // Advances the stream; `once_needs_status` makes a play-once piece count
  // as playing only while the reader reports a status.
  bool is_playing(const char* name, bool once_needs_status);
  // Loop restart and fade of one frame; `gain` is the full-volume gain.
  void update(bool playing, float gain, std::int32_t fade_ms, bool new_frame, SoundSource* source);
  void set_state(std::int32_t play_state, std::int32_t fade_ms);
};
