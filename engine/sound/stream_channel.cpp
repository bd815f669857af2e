/*
 * Plays one streamed piece through a reader that is made on the first start and reused afterwards.
 * start notes the name, play state and start time, and the reader is then advanced by the time
 * since that start: by is_playing for a piece that does not loop, by update for one that does. In
 * the loop state update uses the reader without a null test, so playing may be true only after a
 * start.
 */
#include "engine/sound/stream_channel.h"

#include <strings.h>

#include <algorithm>

#include "engine/sound/sound_env.h"
#include "engine/sound/sound_source.h"

bool StreamChannel::start(const char* path, std::int32_t play_state, SoundSource** source,
                          std::int32_t fade_ms) {
  stop();
  if (!reader) reader = std::make_unique<MediaReader>();
  reader->open(path, source);
  if (reader->has_audio_output()) {
    (*reader->audio_source)->set_position(platform::Vector{0, 0, 0});
    (*reader->audio_source)->set_relative(1);  // plays at the listener
  }
  file_name = path ? path : "";
  state = play_state;
  start_time = sound_now();
  fade_remaining = fade_ms;
  return reader->has_audio();
}

void StreamChannel::stop() {
  if (reader) reader->close();
  file_name.clear();
}

bool StreamChannel::is_playing(const char* name, bool once_needs_status) {
  // A piece whose open failed never plays (and must not block the next one).
  if (file_name.empty() || !reader || !reader->has_audio()) return false;
  if (name && strcasecmp(name, file_name.c_str()) != 0) return false;
  if (state == STREAM_LOOP) return true;
  const int status = reader->update(sound_now() - start_time);
  if (status == MediaReader::ENDED || status == MediaReader::ENDED_WITH_FRAME) return false;
  if (state == STREAM_FADE_OUT) return fade_remaining > 0;
  return once_needs_status ? status != MediaReader::NOTHING : true;
}

void StreamChannel::update(bool playing, float gain, std::int32_t fade_ms, bool new_frame,
                           SoundSource* source) {
  if (!playing) return;
  if (state == STREAM_LOOP) {
    const int status = reader->update(sound_now() - start_time);
    if (status == MediaReader::ENDED || status == MediaReader::ENDED_WITH_FRAME) {
      reader->seek(0);
      start_time = sound_now();
    }
  } else if (state == STREAM_FADE_OUT) {
    // The gain falls in a straight line: with gain 0.8, 500 ms left and a fade_ms of 2000 it is
    // 0.2.
    if (source) source->set_gain(gain * static_cast<float>(fade_remaining) / static_cast<float>(fade_ms));
    // The time comes off once per frame, however often update runs within it.
    if (new_frame)
      fade_remaining =
          std::max<std::int32_t>(0, fade_remaining - static_cast<std::int32_t>(sound_frame_elapsed()));
  }
}

void StreamChannel::set_state(std::int32_t play_state, std::int32_t fade_ms) {
  // Asking again for a fade that is already running must not refill the remaining time.
  if (play_state == STREAM_FADE_OUT && state != STREAM_FADE_OUT) fade_remaining = fade_ms;
  state = play_state;
}
