// The hippo's class: its saved block, its height in the water and the task
// rules' hippo variables.
#include <cmath>

#include "engine/core/byte_order.h"
#include "game/animals/species/unit_hippo.h"
#include "game/units/unit_hooks.h"

namespace {
constexpr float WATER_DEPTH = -16.0f;
}  // namespace

// The first four bytes hold last_walk_minute and the riding block follows at offset 4.
// read_own_block reads the same layout, so a change here must be made there too.
void UnitHippo::write_own_block(std::uint8_t* out) const {
  byte_order::put_f32(out, last_walk_minute);
  write_riding_block(out + 4);
}

// The minute waits in a local until both checks pass, so a non-finite value or a refused riding
// block leaves last_walk_minute as it was.
bool UnitHippo::read_own_block(const std::uint8_t* in) {
  const float minute = byte_order::get_f32(in);
  if (!std::isfinite(minute) || !UnitRidingAnimal::read_own_block(in + 4)) return false;
  last_walk_minute = minute;
  return true;
}

void UnitHippo::recalc_z() {
  UnitRidingAnimal::recalc_z();
  // The test is strict: y = -20 clears the thirst, y = -16 does not.
  if (y < WATER_DEPTH) thirsty_level = 0.0f;
}

float UnitHippo::species_value(std::uint16_t code) {
  switch (code) {
    case VAR_LAST_WALK_MINUTE: return last_walk_minute;
    case VAR_IS_RIDING_ADULT: return riding_adult() ? 1.0f : 0.0f;
    case VAR_IS_CARRYING_BABY: return riding_baby() ? 1.0f : 0.0f;
    case VAR_CARRYING_BABY: {
      UnitAnimal* baby = riding_baby();
      // As 0 stands for no young, the rules can test this value without asking
      // VAR_IS_CARRYING_BABY first.
      return baby ? static_cast<float>(baby->id) : 0.0f;
    }
    case VAR_CARRYING_TIME: return static_cast<float>(unit_hooks().game_clock() - carry_start_clock);
    default: return 0.0f;
  }
}
