// The lion's class: its saved block, its answers to lightning and rain and
// the rain flag the task rules read.
#include <cstdarg>

#include "engine/core/util.h"
#include "game/animals/species/species_steps.h"
#include "game/animals/species/unit_lion.h"
#include "game/objects/game_object.h"

namespace {
// "lion_rain_flag"'s code among the task rules' variables.
constexpr std::uint16_t TASK_VAR_LION_RAIN_FLAG = 61;
constexpr int AT_RAIN_FLAG = 0;
}  // namespace

void UnitLion::write_own_block(std::uint8_t* out) const { out[AT_RAIN_FLAG] = rain_flag; }

bool UnitLion::read_own_block(const std::uint8_t* in) {
  rain_flag = in[AT_RAIN_FLAG];
  return true;
}

std::int32_t UnitLion::handle_event(std::int32_t code, std::va_list args) {
  if (code == GO_EVENT_LIGHTNING) {
    if (util.random_range(0, 100) > LIGHTNING_ROAR_UP_TO) return 0;
    return species_step::start_if_allowed(*this, UNIT_TASK_LION_IDLE_ROAR, 0);
  }
  if (code == GO_EVENT_STOP_RAIN) {
    rain_flag = 1;
    return 1;
  }
  return UnitAnimal::handle_event(code, args);
}

float UnitLion::species_value(std::uint16_t code) {
  if (code == TASK_VAR_LION_RAIN_FLAG) return rain_flag ? 1.0f : 0.0f;
  return UnitAnimal::species_value(code);
}
