// "UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER", steps 91 to 95: the animal takes
// cover in a shelter of its cage from rain or snow, to sleep, or for a time,
// and the shelter test that says which shelters it may use.
#include <memory>
#include <strings.h>

#include "engine/core/util.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/animation_names.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/cage.h"

using namespace animal_task;

namespace {

constexpr std::int16_t ITEM_CLASS_SHELTER = 6;
constexpr const char* SHELTER_POINT = "USE_SHELTER";
constexpr int MAX_SHELTERS = 64;

// The placed "USE_SHELTER" point of the animal's size the animal stands on
// with its facing; false when it stands on none.
bool stands_on_shelter_point(UnitAnimal& a, const Item& shelter) {
  const ItemType& type = shelter.item_type();
  // Groups and parts count from 1 while the arrays start at 0. The second bound keeps a
  // group_count larger than the array from reading past its end.
  for (int g = 1; g <= type.group_count && g <= ItemType::GROUPS; ++g)
    for (int i = 1; i <= static_cast<int>(type.groups[g - 1].size()); ++i) {
      const ItemPart* part = type.part(g, i);
      if (!part || part->size != a.size || strcasecmp(part->name, SHELTER_POINT) != 0) continue;
      // The part is stored relative to the item, so its tile and facing are worked out from the
      // shelter's corner and direction before they are compared with the animal's.
      const ItemPart p = type.placed_part(g, i, shelter.x1, shelter.z1, shelter.direction);
      // The mask brings the facing into 0 to 7, so 9 counts as 1. go_to_shelter masks the ordered
      // facing the same way, so the two agree.
      if (p.x == a.tile_x && p.z == a.tile_z && (p.direction & 7) == a.direction()) return true;
    }
  return false;
}

// The reason to stay still holds.
bool keeps_staying(UnitAnimal& a) {
  switch (a.task.argument) {
    case SHELTER_UNTIL_RESTED: return a.sleepy_level > 0.0f;
    case SHELTER_WHILE_RAIN_OR_SNOW: {
      Zoo* zoo = a.zoo();
      // Without a zoo there is no weather to wait for, and the stay ends.
      return zoo && (zoo->raining() || zoo->snowing());
    }
    default:
      // Any other argument is a length of stay in game clock units, counted from the entry:
      // entered at 1000 with 300, the animal stays while the clock is below 1300.
      return unit_hooks().game_clock() - a.shelter_entry_clock < static_cast<std::uint32_t>(a.task.argument);
  }
}

Item* live_shelter(UnitAnimal& a) {
  // The animal keeps only an id, which can outlast the shelter, so the slot is checked before the
  // item is fetched.
  if (a.shelter_id == 0 || item_array.is_free(a.shelter_id)) return nullptr;
  return item_array.get(a.shelter_id);
}

class LiveInsideShelterTask : public AnimalTask {
 public:
  LiveInsideShelterTask() : AnimalTask("UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER") {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 91, true); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case 91:
      case 95: a.step_done(1); break;
      case 92: go_to_shelter(a); break;
      case 93: enter(a); break;
      case 94:
        // Repeated on each update without reporting the step. Leaving is tried only once the
        // reason to stay is gone, and if it fails the animal remains at 94 and tries again next
        // time.
        if (!keeps_staying(a) && a.leave_item(-1, -1)) a.finish_task(1);
        break;
      default: break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    // Step 95 is reached only from a failure at 92 or 93, so it ends the task with 0 even though
    // the step itself succeeds. A completed stay ends with 1 at step 94.
    if (step == 95) a.finish_task(0);
    else if (!result && (step == 92 || step == 93)) step = 95;
    else if (result && step >= 91 && step <= 93) ++step;
  }
  // Also brings the animal out when the task ends by another way than step 94.
  void on_end(UnitAnimal& a) override { a.leave_item(-1, -1); }

 private:
  static Item* choose(UnitAnimal& a) {
    // A remembered shelter is taken or refused with no look at others. On refusal go_to_shelter
    // stores 0, so the next attempt chooses afresh.
    if (Item* kept = live_shelter(a)) return a.can_use_shelter(*kept) ? kept : nullptr;
    Zoo* zoo = a.zoo();
    if (!zoo) return nullptr;
    // The bounds are inclusive, hence the -1. They cover the whole zoo unless the animal has a
    // cage, whose y values are the map's z.
    std::int32_t x1 = 0, z1 = 0, x2 = zoo->width - 1, z2 = zoo->height - 1;
    if (Cage* cage = a.cage()) x1 = cage->x1, z1 = cage->y1, x2 = cage->x2, z2 = cage->y2;
    Item* found[MAX_SHELTERS];
    int count = 0;
    for (std::int32_t n = 1; n <= zoo->item_count(true) && count < MAX_SHELTERS; ++n) {
      Item* item = zoo->item(n, true);
      if (!item || item->x1 < x1 || item->x1 > x2 || item->z1 < z1 || item->z1 > z2) continue;
      if (a.can_use_shelter(*item)) found[count++] = item;
    }
    return count ? found[util.random_range(1, count) - 1] : nullptr;
  }
  static void go_to_shelter(UnitAnimal& a) {
    Item* shelter = choose(a);
    // Stored before the walk because enter() finds the shelter again through this id at step 93.
    a.shelter_id = shelter ? shelter->item_id : 0;
    std::int16_t group = 0, position = 0;
    if (!shelter || !a.find_use_point(*shelter, &group, &position, SHELTER_POINT)) {
      a.step_done(0);
      return;
    }
    const ItemPart p = shelter->item_type().placed_part(group, position, shelter->x1, shelter->z1, shelter->direction);
    order(a, "UNIT_ORDER_MOVE", p.x, p.z, 0, 0, static_cast<std::int16_t>(p.direction & 7));
  }
  static void enter(UnitAnimal& a) {
    Item* shelter = live_shelter(a);
    // Everything is tested again on arrival: during the walk the shelter may have filled up or
    // been removed, or the animal may have stopped short of the point or with another facing.
    if (!shelter || !a.can_use_shelter(*shelter) || !stands_on_shelter_point(a, *shelter)) {
      a.step_done(0);
      return;
    }
    a.enter_item(*shelter);
    // Starts the timed stay that keeps_staying measures.
    a.shelter_entry_clock = unit_hooks().game_clock();
    a.step_done(1);
  }
};

}  // namespace

bool UnitAnimal::can_use_shelter(Item& item) {
  // The code is looked up on the first call and kept for all later ones.
  static const int sick = condition_code("COND_SICK");
  if (animation_condition() == sick) return false;
  if (item.zoo_id != zoo_index) return false;
  if (item.units_inside() >= item.capacity()) return false;
  if (item.type_codes().item_class != ITEM_CLASS_SHELTER) return false;
  if (animal_task::area_at(*this, item.x1, item.z1) != animal_task::area_at(*this, tile_x, tile_z)) return false;
  const Subspecies* own = subspecies_record();
  // An index of 0 means the animal's subspecies does not list this kind of shelter.
  if (!own || own->shelter_index(item.type_codes().kind) == 0) return false;
  for (int n = 1; n <= item.units_inside(); ++n) {
    Unit* inside = unit_array.get(item.unit_inside(n));
    if (!inside) continue;
    UnitAnimal* other = inside->as_animal();
    // A unit that is no animal bars the shelter, whoever asks.
    if (!other) return false;
    const std::int16_t a = subspecies(), b = other->subspecies();
    const int count = species_res.subspecies_count();
    // An occupant whose subspecies number lies outside the table is passed over, so relation_of is
    // not asked about it.
    if (b < 1 || b > count) continue;
    const std::int32_t relation = species_res.relation_of(a, b);
    // Both directions count: the animal neither joins its prey nor walks in on its killer. One
    // such occupant is enough to refuse.
    if (relation == RELATION_KILL || relation == RELATION_KILL_BY) return false;
  }
  return true;
}

void register_animal_shelter_task() {
  task_types.replace(UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, std::make_unique<LiveInsideShelterTask>());
}
