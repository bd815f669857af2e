#include "engine/effects/particle_emitter.h"

#include "engine/effects/particle_event.h"

void ParticleEmitter::init() {
  if (created != 0) return;
  sequences.init(sizeof(ParticleSequence*), 30);
  owns_sequences = 1;
  share_count = 0;
  sequence_source = nullptr;
  attach_mode = 1;
  game_clock = 1;
  created = 1;
}

void ParticleEmitter::release() {
  if (created == 0) return;
  free_sequences();
  sequences.release();
  created = 0;
}

ParticleSequence* ParticleEmitter::sequence(std::int32_t i) const {
  const void* slot = sequences.item(i);
  return slot != nullptr ? *static_cast<ParticleSequence* const*>(slot) : nullptr;
}

// Owned sequences are deleted; a borrowed list is only let go.
void ParticleEmitter::free_sequences() {
  if (owns_sequences == 0 && sequence_source != nullptr) {
    sequence_source->share_count -= 1;
    sequence_source = nullptr;
    owns_sequences = 1;
  } else {
    for (std::int32_t i = 1; i <= sequences.count(); ++i) delete sequence(i);
  }
  sequences.clear();
}

std::unique_ptr<ParticleEvent> ParticleEmitter::create_event(const char* word) {
  return make_particle_event(word);
}
