// Two units acting together (a chase, mating, a joint action at an offset)
// and the small state queries tasks and conditions ask.
#include <strings.h>

#include "engine/core/util.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/units/unit.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace {

// The task link_pair starts on both units.
constexpr std::int32_t TASK_WALK_TO_OTHER = 379;
constexpr std::int16_t SUBSPECIES_EXCLUDED_LEOPARD = 21;
constexpr std::int32_t ORDER_CHASING = 17, ORDER_CHASED = 18;
// Sleeping actions of the action-name table: "SLEEP_UP" .. "SLEEPING",
// then the tree sleeps to "SLEEP_ON_TREE_UP", and the koala's own three.
constexpr std::int16_t ACTION_SLEEP_UP = 5, ACTION_SLEEPING = 8, ACTION_SLEEP_ON_TREE_UP = 11;
constexpr std::int16_t ACTION_KOALA_SLEEP_DOWN = 660, ACTION_KOALA_SLEEP_UP = 662;
constexpr std::int16_t ITEM_CLASS_SHELTER = 6;

// The area number of the unit's first cell; -1 off the map.
std::int32_t area_of(Unit& unit) {
  // Gives -1 where Unit::area gives 0. Callers reject negative numbers, so two units off the map
  // do not pass as sharing an area.
  Zoo* zoo = unit.zoo();
  if (!zoo || !zoo->in_map(unit.tile_x, unit.tile_z)) return -1;
  return zoo->cell(unit.tile_x, unit.tile_z)->area_id();
}

// Standing on the grid without its footprint marked: between places.
bool off_grid(Unit& unit) { return unit.is_outside_item() && !(unit.flags & Unit::FLAG_OCCUPANCY_MARKED); }

// The hunter's own state is tested first, then the species pairing. Prey that is neither staff nor
// an animal needs no pairing test.
bool may_attack(UnitAnimal& hunter, Unit& prey) {
  if (!hunter.is_adult || prey.as_staff()) return false;
  const std::int16_t condition = hunter.animation_condition();
  if (condition == 5 || condition == 7 || condition == 13 || condition == 15) return false;
  if (hunter.stamina <= 30.0f) return false;
  const AnimalSettings& s = unit_constants.animal;
  // A weighted score against a threshold: with both weights 0.5, fierceness 60 and strength 40
  // score 50, which a threshold of 50 accepts and 51 refuses.
  if (s.chasefim * hunter.fierceness + s.chasestm * hunter.strength < s.chasecmp) return false;
  UnitAnimal* other = prey.as_animal();
  if (!other) return true;
  // Two leopards may fight without asking the kill table, unless either has the excluded
  // subspecies; that pair falls through to the table below.
  if (hunter.as_leopard() && prey.as_leopard() && hunter.subspecies() != SUBSPECIES_EXCLUDED_LEOPARD &&
      other->subspecies() != SUBSPECIES_EXCLUDED_LEOPARD)
    return true;
  if (hunter.as_rhino() && prey.as_rhino() && hunter.subspecies() == other->subspecies()) return true;
  const std::int32_t n = species_res.subspecies_count();
  const std::int16_t a = hunter.subspecies(), b = other->subspecies();
  // The range checks come first so that the kill table is asked about existing subspecies numbers.
  return a >= 1 && a <= n && b >= 1 && b <= n && species_res.kills(a, b);
}

}  // namespace

bool Unit::can_chase(Unit& other) {
  if (&other == this || id == other.id || zoo_index != other.zoo_index) return false;
  if (inside_item != 0 || other.inside_item != 0) return false;
  if (off_grid(*this) || off_grid(other)) return false;
  const std::int32_t area = area_of(*this);
  if (area < 0 || area != area_of(other)) return false;
  // Measured between the whole footprints, not the first cells, so large units count from their
  // edges. A gap equal to maxchase is already too far.
  const std::int32_t gap = Util::rect_gap(tile_x, tile_z, tile_x2(), tile_z2(), other.tile_x, other.tile_z,
                                          other.tile_x2(), other.tile_z2());
  if (gap >= unit_constants.unit.maxchase) return false;
  if (as_visitor()) return false;
  if (as_staff()) return other.as_animal() != nullptr;
  UnitAnimal* animal = as_animal();
  // Visitors have been turned away and staff limited to animals above; a unit of no such type
  // passes without further tests.
  return animal ? may_attack(*animal, other) : true;
}

bool Unit::can_mate_with(Unit& other) {
  if (&other == this || id == other.id) return false;
  UnitAnimal* a = as_animal();
  UnitAnimal* b = other.as_animal();
  if (!a || !b || a->subspecies() != b->subspecies() || a->sex() == b->sex()) return false;
  if (!a->is_adult || !b->is_adult) return false;
  // Just the health values 1 and 2 are accepted, for both animals.
  if (a->health < 1 || a->health > 2 || b->health < 1 || b->health > 2) return false;
  if (a->injured_level > 0.0f || b->injured_level > 0.0f) return false;
  const std::int16_t sub = a->subspecies();
  // The number must be in range before it picks a species record. One season lookup serves both,
  // as their subspecies are equal.
  if (sub < 1 || sub > species_res.subspecies_count()) return false;
  if (!species_res.subspecies(sub).in_mating_season(calendar.month)) return false;
  if (zoo_index != other.zoo_index) return false;
  const std::int32_t area = area_of(*this);
  return area >= 0 && area == area_of(other);
}

// Makes this unit the leader and the other the follower, gives both their offsets, then sets their
// current tasks aside and starts the walk on both.
void Unit::link_pair(Unit& other, std::int16_t dx, std::int16_t dz, std::uint8_t dir, std::uint8_t kind) {
  pair_leader = 1;
  pair_dx = dx;
  pair_dz = dz;
  pair_direction = dir;
  pair_kind = kind;
  other.pair_leader = 0;
  // The follower's offset mirrors the leader's; d corrects for the sizes.
  const std::int16_t d = static_cast<std::int16_t>(other.size - size);
  auto set_other = [&](int odx, int odz, std::uint8_t odir) {
    other.pair_dx = static_cast<std::int16_t>(odx);
    other.pair_dz = static_cast<std::int16_t>(odz);
    other.pair_direction = odir;
  };
  // Directions 2 and 6 swap, while 0 and 4 stay. Example: dir 2, offset (3, 1), sizes 1 and 2 give
  // d = 1 and the other (-1, 4) with direction 6. Mirroring that back with d = -1 returns (3, 1)
  // and direction 2. Another direction value starts no task.
  switch (dir) {
    case 0: set_other(-dx, -dz, 0); break;
    case 2: set_other(-dz, dx + d, 6); break;
    case 4: set_other(dx + d, dz + d, 4); break;
    case 6: set_other(dz + d, -dx, 2); break;
    default: return;
  }
  other.pair_kind = kind;
  suspend_task();
  start_task(TASK_WALK_TO_OTHER, 0);
  partner_id = other.id;
  other.suspend_task();
  other.start_task(TASK_WALK_TO_OTHER, 0);
  other.partner_id = id;
}

// Looks at the head order, then the current task, then the task suspended last, so a runner
// briefly interrupted still counts as running.
bool Unit::is_running() {
  if (order_count > 0 && orders[0].kind == OrderRecord::BUILT_IN &&
      (orders[0].built_in.code == ORDER_CHASING || orders[0].built_in.code == ORDER_CHASED))
    return true;
  auto running_task = [](std::int32_t code) { return code == 8 || code == 119 || code == 272 || code == 273; };
  if (running_task(task.code)) return true;
  // The bounds keep the index inside the array; the last entry is the most recently suspended
  // task.
  return suspended_count > 0 && suspended_count <= MAX_SUSPENDED && running_task(suspended[suspended_count - 1].code);
}

// Just the head order counts, and it must be a table order; an attack waiting further back does
// not.
bool Unit::is_fighting() {
  if (order_count <= 0 || orders[0].kind != OrderRecord::TABLE || !orders[0].run.definition) return false;
  const char* name = orders[0].run.definition->name;
  return strcasecmp(name, "ORDER_ATTACKING") == 0 || strcasecmp(name, "ORDER_ATTACKED") == 0;
}

bool Unit::is_resting() {
  if (inside_item != 0) {
    // The id is checked for being free first, so an item that is gone means not resting.
    Item* item = item_array.is_free(inside_item) ? nullptr : item_array.get(inside_item);
    return item && item->type_codes().item_class == ITEM_CLASS_SHELTER;
  }
  // A riding young is judged by its mother's action, over the narrower range 5 to 8; without a
  // mother its own action decides below.
  if (UnitKoala* young = as_koala()) {
    if (const UnitAnimal* mother = young->riding_adult())
      return mother->action.code >= ACTION_SLEEP_UP && mother->action.code <= ACTION_SLEEPING;
  }
  // Both ranges include their ends: 5 to 11 and 660 to 662.
  const std::int16_t a = action.code;
  return (a >= ACTION_SLEEP_UP && a <= ACTION_SLEEP_ON_TREE_UP) || (a >= ACTION_KOALA_SLEEP_DOWN && a <= ACTION_KOALA_SLEEP_UP);
}

// Both ranges include their ends, so 45 is seated and 46 is not.
bool Unit::is_seated() const { return (action.code >= 35 && action.code <= 45) || (action.code >= 75 && action.code <= 77); }
