// The steps the needs tasks share (animal_needs_tasks.h).
#include <strings.h>

#include "engine/core/util.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_grid.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float UNDER_WATER = -16.0f;

// The cage of a cell; null outside any cage or off the map.
const Cage* cage_at(Zoo& zoo, int x, int z) {
  // The bounds test must come first, since cell() is read with the same coordinates.
  return zoo.in_map(x, z) ? zoo.cage_array.get(zoo.cell(x, z)->area_id()) : nullptr;
}

// The stack of put-aside tasks is full: starting another would end them all.
bool stack_full(UnitAnimal& a) { return a.suspended_count >= Unit::MAX_SUSPENDED; }

// The other units standing on the rectangle, outside items, with their
// footprints marked.
std::vector<Unit*> units_standing_on(Unit& a, Zoo& zoo, int x1, int z1, int x2, int z2) {
  std::vector<Unit*> found;
  const auto standing = [&](Unit* u) {
    return u && u != &a && u->overlaps(x1, z1, x2, z2) && u->is_outside_item() &&
           (u->flags & Unit::FLAG_OCCUPANCY_MARKED);
  };
  // The grid is used only while its count for this zoo equals the zoo's own; on a mismatch it
  // could miss units, so the whole unit list is scanned instead. Both paths apply the same test
  // but may return the units in a different order.
  if (unit_grid.count(zoo.id) != zoo.unit_count()) {
    for (std::int32_t n = zoo.unit_count(); n >= 1; --n)
      if (Unit* u = zoo.unit(n); standing(u)) found.push_back(u);
    return found;
  }
  std::vector<std::int16_t> near;
  unit_grid.candidates(zoo.id, x1, z1, x2, z2, near);
  for (const std::int16_t id : near)
    if (Unit* u = unit_array.get(id); standing(u)) found.push_back(u);
  return found;
}

}  // namespace

namespace needs_step {

void first(UnitAnimal& a, std::int32_t step, bool with_previous) {
  a.task.step = step;
  if (with_previous) a.task.previous_step = step;
}

void move_step(UnitAnimal& a, std::int16_t result, std::span<const StepMoves> moves) {
  for (const StepMoves& m : moves) {
    if (m.step != a.task.step) continue;
    // Any nonzero result counts as success. The first row for the current step decides; a step
    // without a row stays as it is, and so does one whose row says STAY.
    const std::int32_t to = result != 0 ? m.on_success : m.on_failure;
    if (to == FINISH_DONE || to == FINISH_FAILED)
      a.finish_task(to == FINISH_DONE ? 1 : 0);
    else if (to != STAY)
      a.task.step = to;
    return;
  }
}

void succeed(UnitAnimal& a) { a.step_done(1); }
void fail(UnitAnimal& a) { a.step_done(0); }

void order(UnitAnimal& a, const char* name, std::int16_t x, std::int16_t z, std::int32_t target,
           std::int16_t parameter, std::int16_t direction, std::int16_t move_flags) {
  // A 0 from issue_order is a failure only if the animal is also left without orders; while it
  // still has some, the step goes on.
  if (a.issue_order(name, x, z, target, parameter, direction, move_flags) != 0 || !a.has_no_orders()) return;
  a.pending_walk_stop = nullptr;  // meant for this order only
  fail(a);
}

void sub_task(UnitAnimal& a, std::int32_t code, std::int32_t argument) {
  // Checked before the suspension, so on a full stack the current task stays in place and receives
  // the failed step itself.
  if (stack_full(a)) {
    fail(a);
    return;
  }
  a.suspend_task();
  a.start_task(code, argument);
}

void guarded_sub_task(UnitAnimal& a, std::int32_t code, std::int32_t argument) {
  if (stack_full(a)) {
    fail(a);
    return;
  }
  // Asked once the task is put aside: its own priority does not bar the sub-task.
  a.suspend_task();
  if (!a.can_start_task(code)) {
    // The task has to be back in place before fail, which reports to the step of the current task.
    a.resume_task();
    fail(a);
    return;
  }
  a.start_task(code, argument);
}

bool walk_chance() { return util.random_float_range(0.0f, 100.0f) <= unit_constants.unit.fwalkcha; }

bool in_deep_water(UnitAnimal& a) {
  Zoo* zoo = a.zoo();
  return zoo && zoo->min_corner_z(a.tile_x, a.tile_z, a.tile_x2(), a.tile_z2()) < UNDER_WATER;
}

std::int16_t need_repetitions(float level, std::int32_t divisor) {
  // The fraction is dropped before the whole-number division: level 59.9 with divisor 20 gives 59
  // / 20 = 2, and level 19 gives 0. The divisor must not be 0.
  return static_cast<std::int16_t>(static_cast<std::int32_t>(level) / divisor);
}

bool in_same_cage(UnitAnimal& a, const Item& item) {
  Zoo* zoo = a.zoo();
  // Only the first corner of each is compared. Two null cages are equal, so an item and an animal
  // that both stand outside any cage count as together.
  return zoo && cage_at(*zoo, item.x1, item.z1) == cage_at(*zoo, a.tile_x, a.tile_z);
}

bool point_fits(UnitAnimal& a, Item& item, int group, int position) {
  const ItemPart p = item.item_type().placed_part(group, position, item.x1, item.z1, item.direction);
  // The far corner is inclusive: size 2 at x 10 covers cells 10 and 11.
  return a.fits_in_area(p.x, p.z, static_cast<std::int16_t>(p.x + a.size - 1),
                        static_cast<std::int16_t>(p.z + a.size - 1), false);
}

// A point blocked only by idle units still counts as fitting. The plain test runs first; if it
// fails, the units on the footprint are lifted for a second test, unless one of them has to keep
// its cells.
bool need_point_fits(UnitAnimal& a, Item& item, int group, int position, bool walks_there) {
  if (point_fits(a, item, group, position)) return true;
  Zoo* zoo = a.zoo();
  if (!zoo) return false;
  const ItemPart p = item.item_type().placed_part(group, position, item.x1, item.z1, item.direction);
  const int x2 = p.x + a.size - 1, z2 = p.z + a.size - 1;
  const std::vector<Unit*> in_way = units_standing_on(a, *zoo, p.x, p.z, x2, z2);
  // With nobody standing there, something other than a unit blocks the point, and lifting units
  // would not help.
  if (in_way.empty()) return false;
  // One busy at an item (eating, drinking, passing a door) keeps its cells;
  // in the way of a walk, so does one no push moves.
  for (Unit* u : in_way)
    if (u->use_point_count > 0 || (walks_there && !u->can_start_task(UNIT_TASK_MOVE_AWAY))) return false;
  // The test with the idlers lifted off the map, then put back.
  for (Unit* u : in_way) u->unmark_occupancy();
  // The result is kept until the units are marked again; returning straight from the test would
  // leave their cells unmarked.
  const bool fits = point_fits(a, item, group, position);
  for (Unit* u : in_way) u->set_tile(u->tile_x, u->tile_z);
  return fits;
}

void collect_points(UnitAnimal& a, Item& item, const char* name, std::int32_t weight,
                    std::vector<PointCandidate>& out, bool walks_there) {
  const ItemType& type = item.item_type();
  const int groups = type.group_count < ItemType::GROUPS ? type.group_count : ItemType::GROUPS;
  for (int g = 1; g <= groups; ++g) {
    // One user takes the whole group, so none of its other positions is offered. Groups and
    // positions count from 1, the vectors from 0.
    if (item.use_point_user(g) != 0) continue;
    const std::vector<ItemPart>& parts = type.groups[static_cast<std::size_t>(g - 1)];
    for (std::size_t p = 0; p < parts.size(); ++p) {
      const int position = static_cast<int>(p) + 1;
      if (parts[p].size != a.size || strcasecmp(parts[p].name, name) != 0) continue;
      // Tested last because it may lift units off the map for a moment; only parts of the right
      // size and name get that far.
      if (need_point_fits(a, item, g, position, walks_there))
        out.push_back({&item, static_cast<std::int16_t>(g), static_cast<std::int16_t>(position), weight});
    }
  }
}

void reserve(UnitAnimal& a, const PointCandidate& c) { a.reserve_use_point(*c.item, c.group, c.position); }

void use_drawn_point(UnitAnimal& a, const std::vector<PointCandidate>& candidates, const char* order_name,
                     std::int16_t repetitions) {
  if (candidates.empty()) {
    fail(a);
    return;
  }
  const auto count = static_cast<std::int32_t>(candidates.size());
  // The draw runs from 1 to count, so 1 is taken off for the index: of three candidates, a draw of
  // 3 picks index 2. An item with several listed points has as many entries in the draw; the
  // weight is not read here.
  const PointCandidate& pick = candidates[static_cast<std::size_t>(util.random_range(1, count) - 1)];
  // Reserved before the order is issued, so the point already has its user when the order starts.
  reserve(a, pick);
  order(a, order_name, pick.item->x1, pick.item->z1, pick.item->item_id, repetitions);
}

}  // namespace needs_step
