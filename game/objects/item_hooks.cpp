#include "game/objects/item_hooks.h"

namespace {
ItemHooks defaults;
ItemHooks* current = &defaults;
}  // namespace

void set_item_hooks(ItemHooks* hooks) { current = hooks ? hooks : &defaults; }
ItemHooks& item_hooks() { return *current; }
