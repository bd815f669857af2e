// A hungry or thirsty animal's push wakes a herd mate asleep in its way: the
// mate gets up and steps aside, and may lie down again after. In a small
// exhibit young asleep in the only corridor past the food boxed a grown
// grizzly in for longer than it could go without eating. Such an animal also
// plans its way through the mates and keepers its push would move, those
// with room to step aside: planned round them, the way to the food in a
// crowded exhibit ended short, and the walk gave up with nobody pushed.
#include <vector>

#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/unit_animal.h"
#include "game/people/unit_staff.h"
#include "game/units/built_in_order_table.h"
#include "game/units/order_record.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

bool pushes_hard(const UnitAnimal& walker) { return animal_task::must_eat_or_drink_first(walker); }

// The sleeper may step aside but for its sleep, and the walker is a hungry
// or thirsty mate of its kind in its exhibit.
bool woken_by(UnitAnimal& sleeper, UnitAnimal& walker) {
  return &sleeper != &walker && sleeper.subspecies() == walker.subspecies() && sleeper.area() == walker.area() &&
         pushes_hard(walker) && sleeper.asleep() && sleeper.start_allowed(UNIT_TASK_MOVE_AWAY, false);
}

// A step of one footprint in some direction stands free in its own area:
// a mate boxed in by the fence, items and others cannot step aside, and a
// way planned through it only ended at its back.
bool has_room_to_step_aside(Unit& mate) {
  Zoo* zoo = mate.zoo();
  if (!zoo || !zoo->in_map(mate.tile_x, mate.tile_z)) return false;
  const std::int16_t area = mate.area();
  for (std::int32_t d = 0; d < 8; ++d) {
    std::int16_t dx = 0, dz = 0;
    Unit::direction_offset(d, dx, dz);
    const int x = mate.tile_x + mate.size * dx, z = mate.tile_z + mate.size * dz;
    if (!zoo->in_map(x, z) || !zoo->in_map(x + mate.size - 1, z + mate.size - 1)) continue;
    if (zoo->cell(x, z)->area_id() != area) continue;
    if (mate.fits_in_area(static_cast<std::int16_t>(x), static_cast<std::int16_t>(z),
                          static_cast<std::int16_t>(x + mate.size - 1), static_cast<std::int16_t>(z + mate.size - 1),
                          false))
      return true;
  }
  return false;
}

}  // namespace

bool UnitAnimal::asleep() {
  static const std::int16_t sleep_order = built_in_order_code("UNIT_ORDER_SLEEP");
  const BuiltInOrder* head = head_built_in_order();
  return head && head->code == sleep_order;
}

bool UnitAnimal::steps_aside_for(Unit* pusher) {
  if (can_start_task(UNIT_TASK_MOVE_AWAY)) return true;
  UnitAnimal* walker = pusher ? pusher->as_animal() : nullptr;
  return walker && woken_by(*this, *walker);
}

std::vector<Unit*> UnitAnimal::units_moved_by_walk() {
  std::vector<Unit*> found;
  Cage* own = pushes_hard(*this) ? cage() : nullptr;
  Zoo* map = zoo();
  if (!own || !map) return found;
  const auto here = [this](Unit& u) { return &u != this && (u.flags & FLAG_OCCUPANCY_MARKED) && u.area() == area(); };
  for (std::int32_t n = own->animal_count(); n >= 1; --n) {
    UnitAnimal* mate = own->animal(n);
    if (!mate || !here(*mate)) continue;
    if ((mate->can_start_task(UNIT_TASK_MOVE_AWAY) || woken_by(*mate, *this)) && has_room_to_step_aside(*mate))
      found.push_back(mate);
  }
  // A keeper idling in the exhibit boxed its animals in as a mate would.
  for (std::int32_t n = map->staff_count(); n >= 1; --n) {
    UnitStaff* keeper = map->staff(n);
    if (keeper && here(*keeper) && keeper->can_start_task(UNIT_TASK_MOVE_AWAY) && has_room_to_step_aside(*keeper))
      found.push_back(keeper);
  }
  return found;
}
