// The deer: its saved scare time, the excited look after a lightning, and
// its weather handler.
#include <cmath>

#include "engine/core/byte_order.h"
#include "game/animals/species/species_steps.h"
#include "game/animals/species/unit_deer.h"
#include "game/data/animation_names.h"
#include "game/flow/calendar.h"
#include "game/objects/game_object.h"

// Keeps the minute of the last lightning scare and derives the deer's excited look from it.
// Lightning sets the time, the regular processing clears it once it has run out, and -1 stands for
// no scare. The time is saved with the deer and checked on loading.
void UnitDeer::write_own_block(std::uint8_t* out) const { byte_order::put_f32(out, scare_time); }

bool UnitDeer::read_own_block(const std::uint8_t* in) {
  // A rejected value returns before the assignment, so the deer keeps its former scare time.
  const float time = byte_order::get_f32(in);
  // -1 for none, else a minute of the month.
  if (!std::isfinite(time) || time >= Calendar::MONTH_MINUTES || (time < 0.0f && time != -1.0f)) return false;
  scare_time = time;
  return true;
}

bool UnitDeer::is_startled() const {
  return scare_time >= 0.0f && calendar.minutes_since(scare_time) < SCARE_MINUTES;
}

std::int16_t UnitDeer::animation_condition() {
  static const int sick = condition_code("COND_SICK"), tired = condition_code("COND_TIRED"),
                   excited = condition_code("COND_EXCITED");
  const std::int16_t own = UnitAnimal::animation_condition();
  // Sickness and tiredness outrank the scare; other looks give way to it.
  if (own != sick && own != tired && is_startled()) return static_cast<std::int16_t>(excited);
  return own;
}

void UnitDeer::process_derived() {
  // The time is a minute of the month, which comes round again, so an old scare must be cleared.
  if (scare_time >= 0.0f && calendar.minutes_since(scare_time) > SCARE_MINUTES) scare_time = -1.0f;
  update_needs();
}

std::int32_t UnitDeer::handle_event(std::int32_t code, std::va_list args) {
  switch (code) {
    case GO_EVENT_LIGHTNING:
      // Startled even when it may not leap now.
      scare_time = calendar.minutes;
      return species_step::start_if_allowed(*this, UNIT_TASK_DEER_LEAP, 0);
    case GO_EVENT_START_RAIN:
      // This subspecies ignores rain but still shelters from snow.
      if (subspecies() == RAIN_PROOF_SUBSPECIES) return 0;
      return species_step::start_if_allowed(*this, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER,
                                            SHELTER_WHILE_RAIN_OR_SNOW);
    case GO_EVENT_START_SNOW:
      return species_step::start_if_allowed(*this, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER,
                                            SHELTER_WHILE_RAIN_OR_SNOW);
    default:
      return UnitAnimal::handle_event(code, args);
  }
}
