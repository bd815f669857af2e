/*
 * Manages what an emitter holds: its plane, its actor, its list of sequence pointers and one run
 * state per sequence with that sequence's particles. init has to run before the list is used, and
 * release undoes it. Run states are built on demand to match the list and are dropped before the
 * list changes, so state i - 1 belongs to sequence i. Emitters can share sequences by copying
 * pointers; lender and borrower then record each other, which lets either go first.
 */
#include "engine/effects/particle_emitter.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/error_reporter.h"
#include "engine/effects/particle_event.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"

void ParticleEmitter::init() {
  if (created != 0) return;
  plane = new (std::nothrow) Plane(5, true);
  if (plane == nullptr) error_reporter.out_of_memory();
  plane->create(0, 0, 0, 1);
  plane->kind = Plane::KIND_PARTICLES;
  sequences.init(sizeof(ParticleSequence*), 30);
  owns_sequences = 1;
  share_count = 0;
  sequence_source = nullptr;
  run_states.clear();
  attach_mode = ATTACH_TRAIL;
  game_clock = 1;
  created = 1;
}

void ParticleEmitter::release(bool keep_plane) {
  if (created == 0) return;
  free_run_states();
  free_sequences();
  sequences.release();
  // Read before the actor is deleted, since plane may be the actor's own. Afterwards the pointer
  // is only compared, and a match keeps the plane from being deleted here.
  Plane* actor_plane = nullptr;
  if (actor != nullptr) {
    actor_plane = actor->plane;
    delete_particle_actor(actor);
  }
  if (!keep_plane && plane != nullptr && plane != actor_plane) {
    plane->release();
    delete plane;
  }
  plane = nullptr;
  actor = nullptr;
  created = 0;
}

ParticleSequence* ParticleEmitter::sequence(std::int32_t i) const {
  // The list stores pointers, so item gives the address of a slot and the sequence is one
  // dereference further.
  const void* slot = sequences.item(i);
  return slot != nullptr ? *static_cast<ParticleSequence* const*>(slot) : nullptr;
}

std::uint32_t ParticleEmitter::clock_ms() const {
  return game_clock != 0 ? app.game_time_ms : app.real_time_ms;
}

void ParticleEmitter::make_run_states() {
  // Equal counts keep the states and their live particles; on a mismatch all are rebuilt, as when
  // three sequences meet an empty vector.
  if (std::int32_t(run_states.size()) == sequences.count()) return;
  free_run_states();
  run_states.resize(std::size_t(sequences.count()));
}

void ParticleEmitter::delete_particles(ParticleSequenceState& state) {
  for (std::int32_t i = 1; i <= state.slot_count(); ++i) {
    // A slot can be empty after its particle died, so the loop runs over slots and not over
    // live_count.
    Particle* p = state.live(i);
    if (p != nullptr && p->actor != nullptr) delete_particle_actor(p->actor);
  }
  state.particles.clear();
  state.live_count = 0;
}

void ParticleEmitter::free_run_states() {
  for (ParticleSequenceState& state : run_states) delete_particles(state);
  run_states.clear();
}

ParticleSequenceState* ParticleEmitter::run_state(std::int32_t i) {
  return i >= 1 && i <= std::int32_t(run_states.size()) ? &run_states[std::size_t(i - 1)] : nullptr;
}

void ParticleEmitter::start() {
  make_run_states();
  // Read once, so that all sequences measure their delay from the same moment. Particles already
  // alive are left alone.
  const std::uint32_t now = clock_ms();
  for (ParticleSequenceState& state : run_states) {
    state.finished = 0;
    state.emitted = 0;  // else a finished burst would give one particle per restart
    state.start_time = now;
  }
}

void ParticleEmitter::stop() {
  make_run_states();
  for (ParticleSequenceState& state : run_states) state.finished = 1;
}

std::int32_t ParticleEmitter::particle_count() const {
  std::int32_t n = 0;
  for (const ParticleSequenceState& state : run_states) n += state.live_count;
  return n;
}

void ParticleEmitter::clear() {
  if (plane != nullptr) plane->clear();
  for (ParticleSequenceState& state : run_states) {
    delete_particles(state);
    state.finished = 1;
  }
}

// A borrowed list is let go; an owned one is freed, unless others borrow it:
// then the first borrower takes it over, so no borrower is left with freed
// sequences.
void ParticleEmitter::free_sequences() {
  free_run_states();
  if (owns_sequences == 0 && sequence_source != nullptr) {
    ParticleEmitter* source = sequence_source;
    source->share_count -= 1;
    auto& list = source->borrowers;
    // The borrower list and share_count change together, because hand_over_sequences relies on
    // both.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    sequence_source = nullptr;
    owns_sequences = 1;
  } else if (!borrowers.empty()) {
    hand_over_sequences();
  } else {
    for (std::int32_t i = 1; i <= sequences.count(); ++i) delete sequence(i);
  }
  // Drops only the pointers; borrowed or handed-over sequences live on in another emitter's list.
  sequences.clear();
}

// The heir already holds the same pointers, so only the bookkeeping moves. With borrowers A, B and
// C, A becomes owner with a share_count of 2, and B and C now name A as their source.
void ParticleEmitter::hand_over_sequences() {
  ParticleEmitter* heir = borrowers.front();
  heir->owns_sequences = 1;
  heir->sequence_source = nullptr;
  heir->share_count = share_count - 1;
  heir->borrowers.assign(borrowers.begin() + 1, borrowers.end());
  for (ParticleEmitter* other : heir->borrowers) other->sequence_source = heir;
  borrowers.clear();
  share_count = 0;
}

void ParticleEmitter::share_sequences(ParticleEmitter& other) {
  ParticleEmitter* lender =
      other.owns_sequences == 0 && other.sequence_source != nullptr ? other.sequence_source : &other;
  // Covers sharing with itself or with one of its own borrowers, where free_sequences would give
  // away the very list to be copied.
  if (lender == this) return;
  if (created == 0) init();
  free_sequences();
  for (std::int32_t i = 1; i <= lender->sequences.count(); ++i) {
    ParticleSequence* s = lender->sequence(i);
    sequences.add(&s);
  }
  owns_sequences = 0;
  sequence_source = lender;
  lender->share_count += 1;
  lender->borrowers.push_back(this);
}

std::unique_ptr<ParticleEvent> ParticleEmitter::create_event(const char* word) {
  return make_particle_event(word);
}
