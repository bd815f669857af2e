// The units' saved records from arbitrary bytes, read as a saved game reads
// them (sized blocks): an animal with its lists, each species class with its
// own block, and the units section into the unit array. What is accepted
// keeps its counts within its arrays, and what uses them runs; what is
// refused is left safe to delete.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/animals/animal_species.h"
#include "game/flow/save_sections.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/units/walk_stop_test.h"

namespace {

void check_unit(Unit& unit) {
  if (unit.order_count < 0 || unit.order_count > Unit::MAX_ORDERS || unit.suspended_count < 0 ||
      unit.suspended_count > Unit::MAX_SUSPENDED || unit.history_count < 0 || unit.history_count > Unit::MAX_HISTORY ||
      unit.use_point_count < 0 || unit.use_point_count > Unit::MAX_USE_POINTS || unit.carried_count < 0 ||
      unit.carried_count > Unit::MAX_CARRIED || unit.waypoint_count > Unit::MAX_WAYPOINTS ||
      unit.passage_count < 0 || unit.passage_count > Unit::MAX_PASSAGES || unit.effect_count != 0 || unit.marker ||
      unit.route.cursor > unit.route.capacity ||
      (unit.route.capacity > 0 && !unit.route.has_buffer()) || walk_stop_code(unit.walk_stop) < 0 ||
      !(unit.flags & Unit::FLAG_SHOW_AT_ONCE))
    __builtin_trap();
  for (int i = 0; i < unit.order_count; ++i) {
    const OrderRecord& o = unit.orders[i];
    if (o.kind == OrderRecord::TABLE && (!o.run.performer || !o.run.on_begin)) __builtin_trap();
  }
  (void)unit.display_name();
  (void)unit.current_order_text();
  unit.end_all_tasks();
  unit.cancel_all(0);
  if (unit.task.code != 0 || unit.suspended_count != 0 || unit.order_count != 0) __builtin_trap();
}

void check_animal(UnitAnimal& a) {
  check_unit(a);
  if (a.health < 0 || a.health > UnitAnimal::HEALTH_DEATH || a.is_adult > 1 || !(a.hungry_level >= 0.0f) ||
      a.hungry_level > 100.0f || a.missing_item_count < 0 || (a.missing_item_count > 0 && !a.missing_items) ||
      a.missing_terrain_count < 0 || (a.missing_terrain_count > 0 && !a.missing_terrains) || a.skin < 0)
    __builtin_trap();
  for (int i = 0; i < a.missing_item_count; ++i) (void)a.missing_items[i];
  for (int i = 0; i < a.missing_terrain_count; ++i) (void)a.missing_terrains[i];
  (void)a.happiness();
  (void)a.rating();
  a.offered_at_stalls = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The task codes a record names are checked against the registry.
  static const bool registered = (register_task_types(), true);
  (void)registered;
  fuzz::put_file("SAVE.BIN", data, size);
  File file;
  // The plain animal, then each species class, each from the start.
  for (std::int16_t species = 0; species <= 26; ++species) {
    if (!file.open_read("SAVE.BIN", false, true)) return 0;
    std::unique_ptr<UnitAnimal> animal(new_species_unit(species));
    if (animal->read(file)) check_animal(*animal);
    animal->release();
  }
  // The units section: whatever it filed goes with the array.
  if (!file.open_read("SAVE.BIN", false, true)) return 0;
  if (read_units_section(file))
    for (std::int32_t id = 1; id <= unit_array.size(); ++id)
      if (Unit* unit = unit_array.get(id); unit && unit->id != id) __builtin_trap();
  unit_array.release_all();
  return 0;
}
