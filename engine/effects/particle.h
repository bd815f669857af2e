#pragma once
// One live particle of a sequence: a slot of the sequence's run state. The
// first word is 1 while the particle lives and 0 in a free slot.
#include <cstdint>

#include "engine/render/math_types.h"

class Actor;

struct Particle {
  std::uint32_t in_use;
  float lifetime;     // s
  float age;          // s
  float head_start;   // s, added to the first step's time
  float event_clock;  // s, what event times are compared with
  Actor* actor;       // model particles only
  float size;
  float size_rate;
  std::uint8_t colour[4];  // red, green, blue, alpha
  float colour_rates[4];
  float orbit_speed;  // turns per s
  float spin_angle;   // radians in [0, 2 pi)
  float spin_speed;   // turns per s
  Vector offset;      // from the emission origin
  Vector position;
  Vector velocity;
  Vector velocity_rate;
  std::int16_t next_event;  // 1-based, the first event not yet applied
  float frame_timer;        // s
  std::int16_t frame;
};
