/*
 * Runs a particle spray on a timed cycle and rotates it while it runs. Placing attaches the effect
 * and starts the clock; process then lets switch_spray stop or restart it and, if it was running,
 * calls turn_spray. No angle is stored: the turn builds up in the effect's own velocity events.
 */
#include "game/objects/item_sprinkler.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/effects/particle_emitter.h"
#include "engine/effects/particle_event_kinds.h"
#include "game/objects/item_hooks.h"
#include "game/objects/saved_blocks.h"

void ItemSprinkler::place(std::int16_t zoo, std::int16_t new_type, std::uint8_t new_direction, std::int16_t x,
                          std::int16_t z) {
  Item::place(zoo, new_type, new_direction, x, z);
  free_effects();  // one effect only, even when the type names one of its own
  attach_particle_script(EFFECT, 0, 1, false);
  effect_switch_time = item_hooks().calendar_time();
}

void ItemSprinkler::process() {
  Item::process();
  // At 0.0007 radians per millisecond, 1000 ms turn the spray by 0.7 radians, and a full circle
  // takes about 9 seconds.
  if (switch_spray()) turn_spray(static_cast<float>(app.game_elapsed_ms) * TURN_PER_MS);
}

bool ItemSprinkler::switch_spray() {
  if (!effect || effect->sequence_count() < 1) return false;
  const ParticleSequenceState* first = effect->run_state(1);
  // Read before the switch below, so the update that stops the spray still returns true and the
  // one that restarts it returns false. The first sequence stands for the whole effect.
  const bool stopped = first && first->finished != 0;
  ItemHooks& hooks = item_hooks();
  if (hooks.minutes_since(effect_switch_time) > SWITCH_MINUTES) {
    // A restart that falls in rain waits for the next switch.
    if (!stopped)
      effect->stop();
    else if (!hooks.raining(zoo_id))
      effect->start();
    // The clock restarts even when rain held the spray back, so the next try comes a whole
    // interval later.
    effect_switch_time = hooks.calendar_time();
  }
  return !stopped;
}

void ItemSprinkler::turn_spray(float angle) {
  if (!effect) return;
  const auto turn = [angle](Vector& v) {
    // Turns x and y in polar form and leaves z alone: (1, 0) turned by 0.7 becomes about (0.76,
    // 0.64).
    const float r = std::hypot(v.x, v.y);
    const float phi = std::atan2(v.y, v.x) + angle;
    v.x = r * std::cos(phi);
    v.y = r * std::sin(phi);
  };
  for (std::int32_t i = effect->sequence_count(); i >= 1; --i) {
    const ParticleSequence* sequence = effect->sequence(i);
    if (!sequence) continue;
    for (std::int32_t e = 1; e <= sequence->event_count(); ++e) {
      ParticleEvent* event = sequence->event(e);
      if (!event || event->kind != EVENT_VELOCITY) continue;
      VelocityEvent& velocity = static_cast<VelocityEvent&>(*event);
      // Both ends of the velocity range turn by the same angle.
      turn(velocity.value.min);
      turn(velocity.value.max);
    }
  }
}

bool ItemSprinkler::write(File& file) { return Item::write(file) && write_empty_image(file); }
bool ItemSprinkler::read(File& file) { return Item::read(file) && read_empty_image(file); }
