/*
 * Keeps a borrowed pointer to the current hooks, so a registered object must outlive its use here.
 */
#include "game/units/unit_placement_hooks.h"

namespace {

UnitPlacementHooks default_hooks;
UnitPlacementHooks* current_hooks = &default_hooks;

}  // namespace

void set_unit_placement_hooks(UnitPlacementHooks* hooks) { current_hooks = hooks ? hooks : &default_hooks; }
UnitPlacementHooks& unit_placement_hooks() { return *current_hooks; }
