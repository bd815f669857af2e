// The steps the needs tasks share (animal_needs_tasks.h).
#include <strings.h>

#include "engine/core/util.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float UNDER_WATER = -16.0f;

// The cage of a cell; null outside any cage or off the map.
const Cage* cage_at(Zoo& zoo, int x, int z) {
  return zoo.in_map(x, z) ? zoo.cage_array.get(zoo.cell(x, z)->area_id()) : nullptr;
}

// The stack of put-aside tasks is full: starting another would end them all.
bool stack_full(UnitAnimal& a) { return a.suspended_count >= Unit::MAX_SUSPENDED; }

}  // namespace

namespace needs_step {

void first(UnitAnimal& a, std::int32_t step, bool with_previous) {
  a.task.step = step;
  if (with_previous) a.task.previous_step = step;
}

void succeed(UnitAnimal& a) { a.step_done(1); }
void fail(UnitAnimal& a) { a.step_done(0); }

void order(UnitAnimal& a, const char* name, std::int16_t x, std::int16_t z, std::int32_t target,
           std::int16_t parameter, std::int16_t direction, std::int16_t move_flags) {
  if (a.issue_order(name, x, z, target, parameter, direction, move_flags) != 0 || !a.has_no_orders()) return;
  a.pending_walk_stop = nullptr;  // meant for this order only
  fail(a);
}

void sub_task(UnitAnimal& a, std::int32_t code, std::int32_t argument) {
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
  return static_cast<std::int16_t>(static_cast<std::int32_t>(level) / divisor);
}

bool in_same_cage(UnitAnimal& a, const Item& item) {
  Zoo* zoo = a.zoo();
  return zoo && cage_at(*zoo, item.x1, item.z1) == cage_at(*zoo, a.tile_x, a.tile_z);
}

bool point_fits(UnitAnimal& a, Item& item, int group, int position) {
  const ItemPart p = item.item_type().placed_part(group, position, item.x1, item.z1, item.direction);
  return a.fits_in_area(p.x, p.z, static_cast<std::int16_t>(p.x + a.size - 1),
                        static_cast<std::int16_t>(p.z + a.size - 1), false);
}

void collect_points(UnitAnimal& a, Item& item, const char* name, std::int32_t weight,
                    std::vector<PointCandidate>& out) {
  const ItemType& type = item.item_type();
  const int groups = type.group_count < ItemType::GROUPS ? type.group_count : ItemType::GROUPS;
  for (int g = 1; g <= groups; ++g) {
    if (item.use_point_user(g) != 0) continue;
    const std::vector<ItemPart>& parts = type.groups[static_cast<std::size_t>(g - 1)];
    for (std::size_t p = 0; p < parts.size(); ++p) {
      const int position = static_cast<int>(p) + 1;
      if (parts[p].size != a.size || strcasecmp(parts[p].name, name) != 0) continue;
      if (point_fits(a, item, g, position))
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
  const PointCandidate& pick = candidates[static_cast<std::size_t>(util.random_range(1, count) - 1)];
  reserve(a, pick);
  order(a, order_name, pick.item->x1, pick.item->z1, pick.item->item_id, repetitions);
}

}  // namespace needs_step
