/*
 * Keeps one pointer to the hooks in use; it starts at a default object.
 */
#include "game/zoo/zoo_terrain_hooks.h"

namespace {
ZooTerrainHooks default_hooks;
ZooTerrainHooks* current_hooks = &default_hooks;
}  // namespace

ZooTerrainHooks& zoo_terrain_hooks() { return *current_hooks; }
void set_zoo_terrain_hooks(ZooTerrainHooks* hooks) { current_hooks = hooks ? hooks : &default_hooks; }
