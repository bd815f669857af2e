// The crocodile's heights and look.
#include "game/animals/species/unit_crocodile.h"

namespace {
constexpr std::int16_t COND_CARRYING_FOOD_WITH_MOUTH = 16, COND_SWIM = 21;
// Only a height from this range can have been a real one: a new unit's
// starting height never switches its look.
constexpr float LOWEST_REAL_HEIGHT = -40.0f, HIGHEST_REAL_HEIGHT = 448.0f;
}  // namespace

std::int16_t UnitCrocodile::animation_condition() {
  if (carried_count > 0) return COND_CARRYING_FOOD_WITH_MOUTH;
  if (y <= SURFACE_HEIGHT) return COND_SWIM;
  return UnitAnimal::animation_condition();
}

void UnitCrocodile::recalc_z() {
  UnitAnimal::recalc_z();
  if (floating && y < SURFACE_HEIGHT) y = SURFACE_HEIGHT;
  if (y <= SURFACE_HEIGHT) thirsty_level = 0.0f;
  const bool was_real = previous_y >= LOWEST_REAL_HEIGHT && previous_y <= HIGHEST_REAL_HEIGHT;
  if (was_real && (previous_y > SURFACE_HEIGHT) != (y > SURFACE_HEIGHT)) refresh_action_entry();
}

bool UnitCrocodile::read_own_block(const std::uint8_t* in) {
  if (in[0] > 1) return false;
  floating = in[0];
  return true;
}
