#include "game/zoo/building_hooks.h"

namespace {
BuildingHooks defaults;
BuildingHooks* current = &defaults;
}  // namespace

void set_building_hooks(BuildingHooks* hooks) { current = hooks ? hooks : &defaults; }
BuildingHooks& building_hooks() { return *current; }
