#pragma once
// What one emitter keeps for one of its sequences: the particles in slots
// that births and deaths reuse, and the sequence's emission state.
#include <cstdint>

#include "engine/core/slot_array.h"
#include "engine/effects/particle.h"

struct ParticleSequenceState {
  static constexpr std::int32_t GROW_STEP = 100;
  // Most sequences hold a few particles at a time (a visitor's thought icon
  // holds one); the big zoo starts dozens of emitters a frame, and zeroing a
  // hundred slots for each cost its frame about 4 %.
  static constexpr std::int32_t FIRST_SLOTS = 4;

  ParticleSequenceState() : particles(sizeof(Particle), GROW_STEP, 0, FIRST_SLOTS) {}

  // Slot i (1-based) when a particle lives there, else null.
  Particle* live(std::int32_t i) {
    auto* p = static_cast<Particle*>(particles.item(i));
    return p != nullptr && p->in_use != 0 ? p : nullptr;
  }
  std::int32_t slot_count() const { return particles.count(); }

  SlotArray particles;
  std::int32_t finished = 0;
  std::int32_t emitted = 0;
  std::uint32_t start_time = 0;  // ms of the chosen clock
  float carry = 0.0f;
  std::int32_t live_count = 0;
};
