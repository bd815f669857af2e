#include "game/zoo/zoo_hooks.h"

namespace {
ZooHooks defaults;
ZooHooks* current = &defaults;
}  // namespace

void set_zoo_hooks(ZooHooks* hooks) { current = hooks ? hooks : &defaults; }
ZooHooks& zoo_hooks() { return *current; }
