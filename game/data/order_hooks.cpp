/*
 * Keeps one OrderHooks pointer that is never null: passing null restores the default
 * nothing_above.
 */
#include "game/data/order_hooks.h"

namespace {
OrderHooks nothing_above;
OrderHooks* current = &nothing_above;
}  // namespace

void set_order_hooks(OrderHooks* hooks) { current = hooks ? hooks : &nothing_above; }
OrderHooks& order_hooks() { return *current; }
