// What an animal out of every exhibit gets up to (species_outside.h).
#include "game/animals/species/species_outside.h"

#include <string>
#include <vector>

#include "engine/core/util.h"
#include "game/messages/post_message.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo.h"

namespace species_step {

namespace {

// Finds work for animals that stand in no cage: an item to rob, an item to damage, or a boat or
// train ride. Each of the three choosing steps starts with outside_zoo, scans a list of the zoo,
// then sends an order or starts a sub-task, and fails the step when nothing qualifies. The theft
// and damage choices leave their target behind as a use-point reservation on the animal.
// report_theft and damage_done read that reservation back through first_reserved, so both depend
// on the points not having been released yet.
std::int32_t gap_to(const Unit& u, const Item& item) {
  return Util::rect_gap(item.x1, item.z1, item.x2, item.z2, u.tile_x, u.tile_z, u.tile_x2(), u.tile_z2());
}

}  // namespace

Zoo* outside_zoo(UnitAnimal& animal) {
  Zoo* zoo = animal.cage() ? nullptr : animal.zoo();
  // The failure is reported here, so a caller that gets null just returns and must not call
  // step_done again.
  if (!zoo) animal.step_done(0);
  return zoo;
}

Item* first_reserved(const Unit& unit) {
  // The count is tested before the first entry is read, and the id before the lookup, because the
  // item may have gone since it was reserved.
  if (unit.use_point_count <= 0 || item_array.is_free(unit.use_points[0].item_id)) return nullptr;
  return item_array.get(unit.use_points[0].item_id);
}

void steal_from_nearest(UnitAnimal& animal, const StealPlan& plan) {
  Zoo* zoo = outside_zoo(animal);
  if (!zoo) return;
  Item* best = nullptr;
  std::int16_t best_point = 0, best_position = 0;
  std::int32_t best_gap = 0;
  for (std::int32_t n = zoo->item_count(true); n >= 1; --n) {
    Item* item = zoo->item(n, true);
    if (!item || item->type_codes().kind != plan.kind) continue;
    const std::int32_t gap = gap_to(animal, *item);
    // On equal gaps the earlier find stays: gaps 5, 3, 3 in walk order give the second item. best
    // changes only after the tests below, so a near stall without a fitting point does not shut
    // out a farther one.
    if (gap > plan.reach || (best && gap >= best_gap)) continue;
    std::int16_t point = 0, position = 0;
    if (!animal.find_use_point(*item, &point, &position, plan.point)) continue;
    const ItemPart p = item->item_type().placed_part(point, position, item->x1, item->z1, item->direction);
    if (!animal.fits_in_area(p.x, p.z, p.last_x(), p.last_y(), false)) continue;
    best = item, best_point = point, best_position = position, best_gap = gap;
  }
  if (!best) {
    animal.step_done(0);
    return;
  }
  if (plan.draws_again) animal.find_use_point(*best, &best_point, &best_position, plan.point);
  animal.reserve_use_point(*best, best_point, best_position);
  order(animal, plan.steal_order, best->x1, best->z1, best->item_id);
}

void report_theft(UnitAnimal& animal, const StealPlan& plan) {
  Item* stall = first_reserved(animal);
  if (!stall) return;
  // The animal's name lives in a buffer the stall's name may reuse.
  const std::string name = animal.display_name();
  post_message_to(plan.message, animal.id, animal_task::firm_id(animal),
                  {name.c_str(), stall->display_name()});
}

void damage_near_item(UnitAnimal& animal, const DamagePlan& plan) {
  Zoo* zoo = outside_zoo(animal);
  if (!zoo) return;
  std::vector<Item*> near;
  for (std::int32_t n = 1; n <= zoo->interactive_item_count(); ++n) {
    Item* item = zoo->item_of_list6(n);
    // The map test has to precede the cell lookup on the next line.
    if (!item || item->damage > plan.most_damage || !zoo->in_map(item->x1, item->z1)) continue;
    if (zoo->cell(item->x1, item->z1)->area_id() != 0 || gap_to(animal, *item) > plan.reach) continue;
    near.push_back(item);
  }
  // The explicit 0 picks the overload that does not pass on the task's argument. An empty list
  // needs no check here, since use_random_item fails the step itself.
  use_random_item(animal, near, plan.point, plan.order_name, 0);
}

void damage_done(UnitAnimal& animal, const DamagePlan& plan, std::int16_t result) {
  if (Item* item = result ? first_reserved(animal) : nullptr) {
    item->set_damage(item->damage + plan.damage_done);
    post_message_to(plan.message, animal.id, animal_task::firm_id(animal), {animal.display_name()});
  }
  // Released last, because first_reserved above still needs the reservation.
  animal.release_use_points();
}

void ride_open_ride(UnitAnimal& animal, bool boat) {
  Zoo* zoo = outside_zoo(animal);
  if (!zoo) return;
  std::vector<std::int32_t> open;  // item ids, the last ride first
  const std::int32_t count = boat ? zoo->boat_station_count() : zoo->train_station_count();
  for (std::int32_t n = count; n >= 1; --n) {
    if (boat) {
      if (ItemBoatRide* ride = zoo->boat_ride(n); ride && ride->is_open()) open.push_back(ride->item_id);
    } else if (ItemTrainStation* station = zoo->train_station(n); station && station->is_open()) {
      open.push_back(station->item_id);
    }
  }
  if (open.empty()) {
    animal.step_done(0);
    return;
  }
  // The draw is 1-based: with rides 4, 3 and 1 open, a draw of 2 reads index 1, which is ride 3.
  const std::int32_t r = util.random_range(1, static_cast<std::int32_t>(open.size()));
  animal_task::sub_task(animal, boat ? UNIT_TASK_USE_TOURING_BOAT : UNIT_TASK_USE_TOURING_TRAIN,
                        open[static_cast<std::size_t>(r - 1)]);
}

}  // namespace species_step
