/*
 * Reads a unit's train-ride state, turning station pointers into item ids with 0 for none.
 */
#include "game/objects/train_rider.h"

#include "game/objects/item_train_station.h"
#include "game/units/unit.h"

std::int32_t waiting_station(Unit& unit) {
  const ItemTrainStation* station = unit.riding_train_station();
  return station ? station->item_id : 0;
}

std::int32_t seated_station(Unit& unit) {
  const ItemTrainStation* station = unit.aboard_train_station();
  return station ? station->item_id : 0;
}

// Seat records compare this value for equality, so it must be narrowed the same way wherever it is
// stored or checked.
std::int32_t creation_stamp(const Unit& unit) { return static_cast<std::int32_t>(unit.created_clock); }

std::int32_t seat_time(const Unit& unit) { return static_cast<std::int32_t>(unit.task_clocks[1]); }
