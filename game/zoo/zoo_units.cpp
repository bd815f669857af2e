// The zoo's unit lists as units, through unit_array and the as-kind queries.
#include "game/units/unit_array.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

Unit* Zoo::unit_in(ZooList which, std::int32_t n) const {
  if (n < 1 || n > lists_[which].count()) return nullptr;
  return unit_array.get(id_at(lists_[which], n));
}

Unit* Zoo::unit(std::int32_t n) const { return unit_in(ZOO_LIST_UNITS, n); }

UnitAnimal* Zoo::animal(std::int32_t n) const {
  Unit* u = unit_in(ZOO_LIST_ANIMALS, n);
  return u ? u->as_animal() : nullptr;
}

UnitStaff* Zoo::staff(std::int32_t n) const {
  Unit* u = unit_in(ZOO_LIST_STAFF, n);
  return u ? u->as_staff() : nullptr;
}

UnitVisitor* Zoo::visitor(std::int32_t n) const {
  Unit* u = unit_in(ZOO_LIST_VISITORS, n);
  return u ? u->as_visitor() : nullptr;
}
