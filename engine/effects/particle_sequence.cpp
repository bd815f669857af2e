/*
 * Prepares a sequence's events for playback and frees what the sequence owns. Events are collected
 * first, then finish draws a time for each, sorts them and links fades by position, so events
 * added later need another finish.
 */
#include "engine/effects/particle_sequence.h"

#include <cmath>

#include "engine/core/util.h"
#include "engine/effects/particle_event.h"

ParticleSequence::~ParticleSequence() {
  // The array holds bare pointers, so the events must be deleted one by one.
  for (std::int32_t i = 1; i <= events.count(); ++i) delete event(i);
  free_model();
}

void ParticleSequence::free_model() {
  if (model != 0 && particle_resource_hooks() != nullptr) particle_resource_hooks()->free_model(model);
  model = 0;
}

void ParticleSequence::add_event(ParticleEvent* e) { events.add(&e); }

namespace {
// Times drawn from infinite ranges may be NaN: they sort after every number
// so that the order stays a strict one.
int earlier_event(const void* a, const void* b) {
  const float ta = (*static_cast<ParticleEvent* const*>(a))->time;
  const float tb = (*static_cast<ParticleEvent* const*>(b))->time;
  if (std::isnan(ta) || std::isnan(tb)) return int(std::isnan(ta)) - int(std::isnan(tb));
  return ta < tb ? -1 : (tb < ta ? 1 : 0);
}
}  // namespace

void ParticleSequence::finish() {
  const std::int32_t n = events.count();
  for (std::int32_t i = 1; i <= n; ++i) {
    ParticleEvent* e = event(i);
    e->time = util.random_float_range(e->time_range.a, e->time_range.b);
  }
  events.sort(earlier_event);
  for (std::int32_t i = 1; i <= n; ++i) {
    ParticleEvent* e = event(i);
    // Positions are 1-based, so 0 means no target. With three events of one kind where only the
    // third fades, events 1 and 2 both get target 3.
    e->fade_target = 0;
    for (std::int32_t j = i + 1; j <= n; ++j) {
      const ParticleEvent* later = event(j);
      if (later->kind == e->kind && later->fade != 0) {
        e->fade_target = j;
        break;
      }
    }
  }
}
