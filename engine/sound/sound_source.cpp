/*
 * Each setter stores its value in the object and sends it to the audio backend under the source's
 * id. queue_buffer and unqueue_buffers keep each buffer's queue_count in step with the backend
 * queues, and that count tells the sound table whether a cached buffer is still in use. To empty a
 * source, stop it first and unqueue afterwards, as reset does.
 */
#include "engine/sound/sound_source.h"

#include <algorithm>
#include <numbers>

#include "engine/sound/sound_buffer.h"
#include "engine/sound/sound_device.h"
#include "platform/audio/audio_backend.h"

using platform::AudioParam;

namespace {

void send(std::uint32_t id, AudioParam param, float value) {
  platform::audio_backend().source_float(id, param, value);
}

void send(std::uint32_t id, AudioParam param, const platform::Vector& v) {
  platform::audio_backend().source_vec3(id, param, v.x, v.y, v.z);
}

}  // namespace

// Goes through the setters so that fields and backend agree. Muting, looping and placement stay as
// they were.
void SoundSource::set_defaults() {
  set_pitch(1.0f);
  set_gain(1.0f);
  set_min_gain(0.0f);
  set_max_gain(1.0f);
  set_cone_outer_gain(1.0f);
  set_cone_inner_angle(2.0f * std::numbers::pi_v<float>);
  set_cone_outer_angle(2.0f * std::numbers::pi_v<float>);
  set_max_distance(10000000.0f);
  set_reference_distance(1000.0f);
  set_rolloff_factor(1.0f);
}

void SoundSource::set_pitch(float v) { send(id, AudioParam::pitch, pitch = v); }

void SoundSource::set_gain(float v) {
  gain = v;
  // While muted, the new gain is only remembered; set_muted(0) sends it later.
  send(id, AudioParam::gain, muted ? 0.0f : gain);
}

void SoundSource::set_min_gain(float v) { send(id, AudioParam::min_gain, min_gain = v); }
void SoundSource::set_max_gain(float v) { send(id, AudioParam::max_gain, max_gain = v); }
void SoundSource::set_cone_outer_gain(float v) { send(id, AudioParam::cone_outer_gain, cone_outer_gain = v); }

// The library takes cone angles in degrees.
void SoundSource::set_cone_inner_angle(float radians) {
  cone_inner_angle = radians;
  // The divisor is pi / 180, so the default of 2 * pi goes out as 360 degrees.
  send(id, AudioParam::cone_inner_angle, radians / 0.017453292f);
}

void SoundSource::set_cone_outer_angle(float radians) {
  cone_outer_angle = radians;
  send(id, AudioParam::cone_outer_angle, radians / 0.017453292f);
}

void SoundSource::set_max_distance(float v) { send(id, AudioParam::max_distance, max_distance = v); }
void SoundSource::set_reference_distance(float v) {
  send(id, AudioParam::reference_distance, reference_distance = v);
}
void SoundSource::set_rolloff_factor(float v) { send(id, AudioParam::rolloff_factor, rolloff_factor = v); }

void SoundSource::set_muted(std::uint8_t on) {
  muted = on;
  send(id, AudioParam::gain, muted ? 0.0f : gain);
}

void SoundSource::set_looping(std::uint8_t on) {
  looping = on;
  platform::audio_backend().source_int(id, AudioParam::looping, on ? 1 : 0);
}

void SoundSource::set_relative(std::uint8_t on) {
  relative = on;
  platform::audio_backend().source_int(id, AudioParam::source_relative, on ? 1 : 0);
}

void SoundSource::set_position(const platform::Vector& v) { send(id, AudioParam::position, position = v); }
void SoundSource::set_velocity(const platform::Vector& v) { send(id, AudioParam::velocity, velocity = v); }
void SoundSource::set_direction(const platform::Vector& v) { send(id, AudioParam::direction, direction = v); }

void SoundSource::play() { platform::audio_backend().source_play(id); }
void SoundSource::stop() { platform::audio_backend().source_stop(id); }
void SoundSource::pause() { platform::audio_backend().source_pause(id); }
void SoundSource::rewind() { platform::audio_backend().source_rewind(id); }

// The count is of queue places: a buffer queued on two sources stands at 2.
void SoundSource::queue_buffer(SoundBuffer* buffer) {
  if (!buffer) return;
  platform::audio_backend().source_queue(id, buffer->id);
  ++buffer->queue_count;
}

void SoundSource::unqueue_buffers(int n) {
  std::uint32_t names[UNQUEUE_BATCH];
  // Works in blocks no larger than the names array. n drops by k even when the backend refuses a
  // block, so the loop ends.
  while (n > 0) {
    const int k = std::min(n, UNQUEUE_BATCH);
    std::fill_n(names, k, 0u);  // a refused unqueue leaves no stale names
    platform::audio_backend().source_unqueue(id, k, names);
    for (int i = 0; i < k; ++i) {
      SoundBuffer* buffer = sound_device.find_buffer(names[i]);
      if (!buffer) continue;
      --buffer->queue_count;
      // Released only when its last queue place is gone, whichever source held it; a buffer
      // without auto_release stays with its owner.
      if (buffer->queue_count == 0 && buffer->auto_release) sound_device.release_buffer(buffer);
    }
    n -= k;
  }
}

std::uint8_t SoundSource::state() {
  return static_cast<std::uint8_t>(platform::audio_backend().source_state(id));
}

int SoundSource::processed_count() {
  return platform::audio_backend().source_get_int(id, AudioParam::buffers_processed);
}

int SoundSource::queued_count() {
  return platform::audio_backend().source_get_int(id, AudioParam::buffers_queued);
}

// Empties the queue so the source can be used again; gain, position and the other settings keep
// their values.
void SoundSource::reset() {
  stop();
  if (state() == 1) {  // an initial source does not stop: play it so its queue counts as processed
    play();
    stop();
  }
  unqueue_buffers(queued_count());
}
