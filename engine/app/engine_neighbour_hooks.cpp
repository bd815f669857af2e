/*
 * Holds the registered hooks, not owned, behind a pointer that is never null, so callers need no
 * check.
 */
#include "engine/app/engine_neighbour_hooks.h"

namespace {

EngineNeighbourHooks fallback;
EngineNeighbourHooks* current = &fallback;

}  // namespace

EngineNeighbourHooks& engine_neighbour_hooks() { return *current; }
void set_engine_neighbour_hooks(EngineNeighbourHooks* hooks) { current = hooks ? hooks : &fallback; }
