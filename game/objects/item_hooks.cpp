/*
 * Answers the hooks that zoos and units can serve directly, and holds the one hook object in use,
 * which starts as the built-in defaults.
 */
#include "game/objects/item_hooks.h"

#include "game/units/unit.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

bool ItemHooks::raining(std::int16_t zoo_id) {
  const Zoo* zoo = zoo_array.get(zoo_id);
  return zoo != nullptr && zoo->raining();
}

void ItemHooks::revalidate_all_zoos() {
  // Zoo ids start at 1, and empty slots are skipped.
  for (std::int32_t id = 1; id <= zoo_array.size(); ++id)
    if (Zoo* zoo = zoo_array.get(id)) zoo->revalidate_items();
}

std::int16_t ItemHooks::unit_task_step(Unit& unit) { return static_cast<std::int16_t>(unit.task.step); }
std::int32_t ItemHooks::unit_task_item(Unit& unit) { return unit.task.argument; }
std::int32_t ItemHooks::unit_stamp(Unit& unit) { return static_cast<std::int32_t>(unit.created_clock); }
void ItemHooks::unit_step_done(Unit& unit, bool success) { unit.step_done(success ? 1 : 0); }



namespace {
ItemHooks defaults;
ItemHooks* current = &defaults;
}  // namespace

// Only the pointer is kept, so the caller's object must outlive its use here.
void set_item_hooks(ItemHooks* hooks) { current = hooks ? hooks : &defaults; }
ItemHooks& item_hooks() { return *current; }
