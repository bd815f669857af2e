// Particle effects hung on a unit (mood icons, splashes, dust), each on an
// object of its own; a unit holds at most eight.
#include <cstring>

#include "engine/effects/particle_emitter.h"
#include "engine/effects/particle_sequence_state.h"
#include "game/units/unit.h"
#include "game/units/unit_hooks.h"

bool Unit::add_particle_effect(const char* script) { return add_particle_effect(script, 0, 1, 0, Vector{}, Vector{}); }

bool Unit::add_particle_effect(const char* script, std::uint8_t start, std::uint8_t mode, std::int32_t place,
                               const Vector& offset, const Vector& rotation) {
  if (effect_count < 0 || effect_count >= MAX_EFFECTS || !script) return false;
  GameObject* object = new GameObject;
  object->init();
  // Without an owner the offset is a world position.
  object->attach_to_owner(place >= 0 ? this : nullptr, place >= 0 ? place : 0, offset, rotation);
  object->attach_particle_script(script, start, mode, false);
  effects[effect_count++] = UnitEffect{object, unit_hooks().game_clock()};
  return true;
}

void Unit::remove_effect(std::int32_t index) {
  if (index < 0 || index >= effect_count) return;
  if (GameObject* object = effects[index].object) {
    object->release_visuals();
    delete object;
  }
  for (std::int32_t k = index; k + 1 < effect_count; ++k) effects[k] = effects[k + 1];
  effects[--effect_count] = UnitEffect{};
}

void Unit::remove_particle_effect(const char* script) {
  if (!script) return;
  for (std::int32_t i = 0; i < effect_count; ++i)
    if (effects[i].object && std::strcmp(effects[i].object->effect_script, script) == 0) {
      remove_effect(i);
      return;
    }
}

namespace {

// Every sequence of the effect has stopped emitting and no particle lives.
bool effect_finished(const GameObject& object) {
  ParticleEmitter* emitter = object.effect;
  if (!emitter || emitter->particle_count() != 0) return false;
  for (std::int32_t i = 1; i <= emitter->sequence_count(); ++i) {
    const ParticleSequenceState* state = emitter->run_state(i);
    if (!state || state->finished == 0) return false;
  }
  return true;
}

}  // namespace

void Unit::remove_finished_effects() {
  for (std::int32_t i = effect_count - 1; i >= 0; --i)
    if (effects[i].object && effect_finished(*effects[i].object)) remove_effect(i);
}
