// The anteater's class: the task rules' anteater variables.
#include "game/animals/species/unit_anteater.h"
#include "game/units/unit_hooks.h"

float UnitAnteater::species_value(std::uint16_t code) {
  switch (code) {
    case VAR_RIDING_ADULT: {
      UnitAnimal* adult = riding_adult();
      return adult ? static_cast<float>(adult->id) : 0.0f;
    }
    case VAR_CARRYING_BABY: {
      UnitAnimal* baby = riding_baby();
      return baby ? static_cast<float>(baby->id) : 0.0f;
    }
    // Only meaningful during a ride: once put_down has cleared the start clock to 0, this gives
    // the whole game clock. The ids above use 0 for no partner.
    case VAR_CARRYING_TIME: return static_cast<float>(unit_hooks().game_clock() - carry_start_clock);
    default: return 0.0f;
  }
}
