// The shared moves of the generic animal tasks' step tables.
#include "game/animals/tasks/animal_life_task.h"

#include "engine/core/util.h"
#include "game/flow/firm.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace animal_task {

namespace {
constexpr float WATER_DEPTH = -16.0f;
}  // namespace

void first_step(Unit& unit, std::int32_t step, bool with_previous) {
  unit.task.step = step;
  if (with_previous) unit.task.previous_step = step;
}

void sub_task(Unit& unit, std::int32_t code, std::int32_t argument) {
  unit.suspend_task();
  unit.start_task(code, argument);
}

void guarded_sub_task(UnitAnimal& animal, std::int32_t code, std::int32_t argument) {
  animal.suspend_task();
  // Asked only after the suspension, so the task being put aside is not the running one during the
  // test. On refusal it is resumed before step_done(0), because the failure belongs to its step
  // and not to the refused task.
  if (!animal.can_start_task(code)) {
    animal.resume_task();
    animal.step_done(0);
    return;
  }
  animal.start_task(code, argument);
}

void order(Unit& unit, const char* name, std::int16_t x, std::int16_t z, std::int32_t target, std::int16_t parameter,
           std::int16_t direction, std::int16_t move_flags) {
  // The failure runs inside this call, so the task's step may already have changed when order
  // returns.
  if (unit.issue_order(name, x, z, target, parameter, direction, move_flags) == 0) unit.step_done(0);
}

void move_to_found_tile(Unit& unit, const TileSearch& search, std::int16_t direction) {
  std::int16_t x = 0, z = 0;
  if (unit.find_free_tile(x, z, &search)) order(unit, "UNIT_ORDER_MOVE", x, z, 0, 0, direction);
  else unit.step_done(0);
}

bool in_deep_water(Unit& unit) {
  Zoo* zoo = unit.zoo();
  // The comparison is strict: a lowest corner at exactly -16 is not deep, one at -16.5 is. Without
  // a zoo the answer is false.
  return zoo && zoo->min_corner_z(unit.tile_x, unit.tile_z, unit.tile_x2(), unit.tile_z2()) < WATER_DEPTH;
}

std::int32_t firm_id(Unit& unit) {
  Zoo* zoo = unit.zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  // 0 stands for a missing zoo as well as for a zoo without a firm.
  return firm ? firm->id() : 0;
}

std::int32_t area_at(Unit& unit, std::int32_t x, std::int32_t z) {
  Zoo* zoo = unit.zoo();
  if (!zoo || !zoo->in_map(x, z)) return -1;
  return zoo->cell(x, z)->area_id();
}

// The bound counts as a hit: with the setting at 25, a draw of 25.0 succeeds and 25.1 does not.
bool walk_chance() { return util.random_float_range(0.0f, 100.0f) <= unit_constants.unit.fwalkcha; }

}  // namespace animal_task

void register_animal_life_tasks() {
  register_animal_move_tasks();
  register_animal_idle_tasks();
  register_animal_shelter_task();
  register_animal_treatment_tasks();
  register_animal_trouble_tasks();
  register_animal_mating_tasks();
  register_animal_grow_up_task();
  register_animal_death_tasks();
}
