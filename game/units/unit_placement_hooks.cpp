#include "game/units/unit_placement_hooks.h"

#include "game/data/game_play_res.h"

namespace {

UnitPlacementHooks default_hooks;
UnitPlacementHooks* current_hooks = &default_hooks;

std::int32_t int_setting(const char* section, const char* key, std::int32_t fallback) {
  const GamePlayKey* k = game_play_res.find(section, key);
  return k ? setting_int(k->value) : fallback;
}

float float_setting(const char* section, const char* key, float fallback) {
  const GamePlayKey* k = game_play_res.find(section, key);
  return k ? setting_float(k->value) : fallback;
}

}  // namespace

void set_unit_placement_hooks(UnitPlacementHooks* hooks) { current_hooks = hooks ? hooks : &default_hooks; }
UnitPlacementHooks& unit_placement_hooks() { return *current_hooks; }

// Read on every call: the settings are reloaded with each game and a search
// or a chase test costs far more than the lookup.
const UnitPlacementSettings& unit_placement_settings() {
  static UnitPlacementSettings s;
  const UnitPlacementSettings defaults;
  s.path_budget = int_setting("UNIT", "PFindMax", defaults.path_budget);
  s.max_chase = int_setting("UNIT", "MaxChase", defaults.max_chase);
  s.chase_fierceness = float_setting("UANIMAL", "ChaseFiM", defaults.chase_fierceness);
  s.chase_strength = float_setting("UANIMAL", "ChaseStM", defaults.chase_strength);
  s.chase_compare = float_setting("UANIMAL", "ChaseCmp", defaults.chase_compare);
  return s;
}
