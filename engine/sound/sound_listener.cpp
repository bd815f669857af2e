/*
 * Keeps the listener's gain, position, velocity and orientation, and passes each change straight
 * to the audio backend. set_from_camera() derives position and orientation from a camera; init()
 * applies full gain and a default camera.
 */
#include "engine/sound/sound_listener.h"

#include <cmath>

#include "platform/audio/audio_backend.h"

using platform::AudioParam;

void SoundListener::init() {
  set_gain(1.0f);
  set_from_camera(CameraState{});
}

void SoundListener::set_gain(float v) {
  gain = v;
  platform::audio_backend().listener_float(AudioParam::gain, muted ? 0.0f : gain);
}

// Muting sends 0 but leaves `gain` alone, so a gain of 0.5 set while muted is sent on unmuting.
void SoundListener::set_muted(std::uint8_t on) {
  muted = on;
  platform::audio_backend().listener_float(AudioParam::gain, muted ? 0.0f : gain);
}

void SoundListener::set_position(const platform::Vector& v) {
  position = v;
  platform::audio_backend().listener_vec3(AudioParam::position, v.x, v.y, v.z);
}

void SoundListener::set_velocity(const platform::Vector& v) {
  velocity = v;
  platform::audio_backend().listener_vec3(AudioParam::velocity, v.x, v.y, v.z);
}

void SoundListener::set_orientation(const platform::Vector& at_vector, const platform::Vector& up_vector) {
  at = at_vector;
  up = up_vector;
  const float six[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
  platform::audio_backend().listener_floats(AudioParam::orientation, six, 6);
}

void SoundListener::set_from_camera(const CameraState& camera) {
  const float ch = std::cos(camera.heading), sh = std::sin(camera.heading);
  const float cp = std::cos(camera.pitch), sp = std::sin(camera.pitch);
  // With heading and pitch 0 this looks along (1, 0, 0) with up at (0, 0, 1); a positive pitch
  // tilts the view downwards.
  const platform::Vector at_vector{cp * ch, cp * sh, -sp};
  set_orientation(at_vector, platform::Vector{sp * ch, sp * sh, cp});
  // Steps back from the focus along the view to the eye point: focus at the origin, distance 10
  // and zero angles give (-10, 0, 0).
  const float d = camera.distance;
  set_position(platform::Vector{camera.focus.x - d * at_vector.x, camera.focus.y - d * at_vector.y,
                                camera.focus.z - d * at_vector.z});
}
