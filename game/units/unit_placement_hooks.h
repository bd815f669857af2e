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

