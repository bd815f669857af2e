/*
 * Routes rider questions through one replaceable hooks object, whose base class answers straight
 * from the unit.
 */
#include "game/objects/train_rider_hooks.h"

#include "game/objects/item_train_station.h"
#include "game/units/unit.h"

namespace {

TrainRiderHooks defaults;
// Starts at the defaults and is never null, so train_rider_hooks can dereference it unchecked.
TrainRiderHooks* current = &defaults;

}  // namespace

std::int32_t TrainRiderHooks::waiting_station(Unit& unit) {
  const ItemTrainStation* station = unit.riding_train_station();
  return station ? station->item_id : 0;
}

std::int32_t TrainRiderHooks::seated_station(Unit& unit) {
  const ItemTrainStation* station = unit.aboard_train_station();
  return station ? station->item_id : 0;
}

void TrainRiderHooks::step_done(Unit& unit, bool success) { unit.step_done(success ? 1 : 0); }

std::int32_t TrainRiderHooks::creation_stamp(Unit& unit) { return static_cast<std::int32_t>(unit.created_clock); }

std::int32_t TrainRiderHooks::seat_time(Unit& unit) { return static_cast<std::int32_t>(unit.task_clocks[1]); }

TrainRiderHooks& train_rider_hooks() { return *current; }

// Only the pointer is kept, so an installed object must outlive its use or be replaced first.
void set_train_rider_hooks(TrainRiderHooks* hooks) { current = hooks ? hooks : &defaults; }
