#pragma once
// What placing units asks of the koala, which is not there yet: its own
// links. It registers its answer at start-up; until then a koala keeps no
// fields of its own.
#include <cstdint>

class Unit;

class UnitPlacementHooks {
 public:
  virtual ~UnitPlacementHooks() = default;

  // A koala was moved off an unusable tile: it forgets its climbing fields.
  virtual void koala_moved(Unit& /*koala*/) {}
};

// nullptr puts the defaults back.
void set_unit_placement_hooks(UnitPlacementHooks* hooks);
UnitPlacementHooks& unit_placement_hooks();

// The [UNIT] and [UANIMAL] game-play settings placing reads, with the data
// kit's values while the settings are not loaded.
struct UnitPlacementSettings {
  std::int32_t path_budget = 4000;  // PFindMax
  std::int32_t max_chase = 20;      // MaxChase
  float chase_fierceness = 1.0f, chase_strength = 1.0f, chase_compare = 1.0f;  // ChaseFiM, ChaseStM, ChaseCmp
};
const UnitPlacementSettings& unit_placement_settings();
