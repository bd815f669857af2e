/*
 * Keeps one replaceable pointer to the zoo's unit hooks, so callers get a usable object even when
 * nothing was registered.
 */
#include "game/zoo/zoo_unit_hooks.h"

namespace {
ZooUnitHooks defaults;
ZooUnitHooks* current = &defaults;
}  // namespace

void set_zoo_unit_hooks(ZooUnitHooks* hooks) { current = hooks ? hooks : &defaults; }
ZooUnitHooks& zoo_unit_hooks() { return *current; }
