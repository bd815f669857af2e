#include "game/zoo/zoo_edit_hooks.h"

namespace {
ZooEditHooks defaults;
ZooEditHooks* current = &defaults;
}  // namespace

void set_zoo_edit_hooks(ZooEditHooks* hooks) { current = hooks ? hooks : &defaults; }
ZooEditHooks& zoo_edit_hooks() { return *current; }
