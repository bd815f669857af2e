#pragma once
// One audio source of the sound device. Every setter keeps the value and
// passes it on, so the source can be read back without asking the library.
#include <cstdint>

#include "platform/math/vector.h"

class SoundBuffer;
class SoundDevice;

class SoundSource {
 public:
  std::uint32_t id = 0;
  float pitch = 0, gain = 0, min_gain = 0, max_gain = 0, cone_outer_gain = 0;
  float cone_inner_angle = 0, cone_outer_angle = 0;  // radians
  float max_distance = 0, reference_distance = 0, rolloff_factor = 0;
  std::uint8_t muted = 0, looping = 0, relative = 0;
  platform::Vector position, velocity, direction;

  // Largest number of buffers taken off a source in one call.
  static constexpr int UNQUEUE_BATCH = 128;

  void set_defaults();
  void set_pitch(float v);
  void set_gain(float v);
  void set_min_gain(float v);
  void set_max_gain(float v);
  void set_cone_outer_gain(float v);
  void set_cone_inner_angle(float radians);
  void set_cone_outer_angle(float radians);
  void set_max_distance(float v);
  void set_reference_distance(float v);
  void set_rolloff_factor(float v);
  void set_muted(std::uint8_t on);
  void set_looping(std::uint8_t on);
  void set_relative(std::uint8_t on);
  void set_position(const platform::Vector& v);
  void set_velocity(const platform::Vector& v);
  void set_direction(const platform::Vector& v);

  void play();
  void stop();
  void pause();
  void rewind();
  void queue_buffer(SoundBuffer* buffer);
  void unqueue_buffers(int n);
  // 1 initial, 2 playing, 3 paused, 4 stopped, 0 other.
  std::uint8_t state();
  int processed_count();
  int queued_count();
  // Stops and takes every queued buffer off.
  void reset();

 private:
  friend class SoundDevice;
  SoundSource() = default;
};
