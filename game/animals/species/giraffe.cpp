// The giraffe: its saved time of the last meal, which the task rules read,
// and its weather handler.
#include <cmath>

#include "engine/core/byte_order.h"
#include "game/animals/species/species_steps.h"
#include "game/animals/species/unit_giraffe.h"
#include "game/flow/calendar.h"
#include "game/objects/game_object.h"

namespace {

// The task-rule variable "last_eat_minute".
constexpr std::uint16_t TASK_VAR_LAST_EAT_MINUTE = 60;

}  // namespace

void UnitGiraffe::write_own_block(std::uint8_t* out) const { byte_order::put_f32(out, last_eat_minute); }

// Refuses NaN, infinite, negative or month-long values before assigning, so a failed read leaves
// the old meal time in place. Zero passes, being what a finished rumination stores.
bool UnitGiraffe::read_own_block(const std::uint8_t* in) {
  const float minute = byte_order::get_f32(in);
  if (!std::isfinite(minute) || minute < 0.0f || minute >= Calendar::MONTH_MINUTES) return false;
  last_eat_minute = minute;
  return true;
}

// Any other code reads as 0, the same value as a cleared meal time.
float UnitGiraffe::species_value(std::uint16_t code) {
  return code == TASK_VAR_LAST_EAT_MINUTE ? last_eat_minute : 0.0f;
}

// Lightning and snow end here: the result of the attempted start is returned even when the task
// was not started, and UnitAnimal's handler sees only the other events.
std::int32_t UnitGiraffe::handle_event(std::int32_t code, std::va_list args) {
  switch (code) {
    case GO_EVENT_LIGHTNING:
      return species_step::start_if_allowed(*this, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER,
                                            SHELTER_WHILE_RAIN_OR_SNOW);
    case GO_EVENT_START_SNOW:
      return species_step::start_if_allowed(*this, UNIT_TASK_GIRAFFE_JUMP_AROUND, 0);
    default:
      return UnitAnimal::handle_event(code, args);
  }
}
