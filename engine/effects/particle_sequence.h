#pragma once
// One EVENTSEQUENCE block of a compiled script, shared by every particle it
// emits. Owns its events and its model.
#include <cstdint>

#include "engine/core/dyn_array.h"
#include "engine/effects/particle_resource_hooks.h"
#include "engine/effects/particle_values.h"

class ParticleEvent;

// Emitter, sequence, texture and model names: 32 characters and a terminator.
constexpr int PARTICLE_NAME_SIZE = 33;

struct ParticleSequence {
  ParticleSequence() : events(sizeof(ParticleEvent*), 16) {}
  ~ParticleSequence();
  ParticleSequence(const ParticleSequence&) = delete;
  ParticleSequence& operator=(const ParticleSequence&) = delete;

  std::int32_t event_count() const { return events.count(); }
  // Event i (1-based), null outside the list. Inline: every particle looks
  // at its next event each step.
  ParticleEvent* event(std::int32_t i) const {
    const void* slot = events.item(i);
    return slot != nullptr ? *static_cast<ParticleEvent* const*>(slot) : nullptr;
  }
  // Takes ownership.
  void add_event(ParticleEvent* e);
  // Draws each event's time, sorts by time and links fade targets.
  void finish();

  std::uint8_t initialised = 0;
  ValueRange lifetime;
  ValueRange emit_rate;
  VectorRange spawn_dir;
  VectorRange emit_radius;
  VectorRange gravity;
  std::uint8_t follow_camera = 0;
  Vector orientation;
  float roll = 0.0f;  // degrees
  Vector offset;
  float time_delay = 0.0f;  // milliseconds
  std::uint8_t self_rotation = 0;
  Vector self_rot_axis;
  ValueRange self_rot_speed;
  std::uint8_t has_rotation = 0;
  ValueRange rotation_speed;
  Vector rotation_center;
  Vector rotation_axis;
  char model_name[PARTICLE_NAME_SIZE] = {};
  char texture_name[PARTICLE_NAME_SIZE] = {};
  char name[PARTICLE_NAME_SIZE] = {};
  std::uint8_t random_frame = 0;
  float frame_period = 0.0f;
  std::int32_t frame_count = 0;
  std::int32_t color_op = 0;
  std::int32_t alpha_op = 0;
  std::int32_t particle_limit = 0;
  std::int32_t burst = 0;
  std::uint8_t model_particles = 0;
  ParticleModelHandle model = 0;
  DynArray events;  // ParticleEvent pointers, sorted by time once finished

 private:
  void free_model();
  friend class ParticleEmitter;
};
