/*
 * Answers item queries by looking ids up in the unit and zoo arrays and asking the object found.
 * Unit ids go through unit_of and, where an animal is needed, on through animal_of, so an id below
 * 1 or one that finds nothing gives a neutral answer (false, 0, an empty name) or changes nothing.
 * The flock calls treat a zoo id that finds no zoo the same way.
 */
#include "game/zoo/zoo_item_hooks.h"

#include "game/animals/unit_animal.h"
#include "game/flow/calendar.h"
#include "game/people/visitor_choice_tasks.h"
#include "game/units/unit_array.h"
#include "game/zoo/flock.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

ZooItemHooks zoo_item_hooks;

float ZooItemHooks::calendar_time() { return calendar.minutes; }

namespace {
Unit* unit_of(std::int16_t unit_id) { return unit_id >= 1 ? unit_array.get(unit_id) : nullptr; }

UnitAnimal* animal_of(std::int16_t unit_id) {
  Unit* u = unit_of(unit_id);
  return u ? u->as_animal() : nullptr;
}
}  // namespace

bool ZooItemHooks::sells_stuffed_toy(std::int16_t animal) {
  const UnitAnimal* a = animal_of(animal);
  return a && a->offered_at_stalls != 0;
}

void ZooItemHooks::set_sells_stuffed_toy(std::int16_t animal, bool on) {
  if (UnitAnimal* a = animal_of(animal)) a->offered_at_stalls = on ? 1 : 0;
}

std::int16_t ZooItemHooks::watched_animal(std::int16_t visitor) {
  Unit* u = unit_of(visitor);
  // The task argument is read as an animal id only under this task code.
  if (!u || !u->as_visitor() || u->task.code != UNIT_TASK_VISITOR_WATCH_ANIMAL_SHOW) return 0;
  return static_cast<std::int16_t>(u->task.argument);
}

const char* ZooItemHooks::unit_name(std::int16_t unit) {
  Unit* u = unit_of(unit);
  return u ? u->display_name() : "";
}

void ZooItemHooks::add_flock(std::int16_t zoo, const char* script, int x1, int z1, int x2, int z2, float size) {
  if (Zoo* z = zoo_array.get(zoo)) z->add_flock(x1, z1, x2, z2, size, script);
}

bool ZooItemHooks::grow_flock_at(std::int16_t zoo, int x, int z) {
  Zoo* owner = zoo_array.get(zoo);
  Flock* f = owner ? owner->flock(owner->find_flock(x, z, x, z, Flock::BIRDS)) : nullptr;
  if (!f) return false;
  f->add_group(f->group_size);
  return true;
}

// The leading :: reaches the free function; without it the method would call itself without end.
bool ZooItemHooks::item_class_has_flock(std::int16_t kind) { return ::item_class_has_flock(kind); }
