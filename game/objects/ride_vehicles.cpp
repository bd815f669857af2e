/*
 * Takes a snapshot of a ride's vehicles by copying, so the result does not follow them as they
 * move.
 */
#include "game/objects/ride_vehicles.h"

#include "game/objects/boat_fleet.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train.h"
#include "game/objects/train_system.h"

std::vector<RideVehicle> ride_vehicles(Item& item) {
  std::vector<RideVehicle> vehicles;
  if (ItemTrainStation* station = item.as_train_station()) {
    if (const TrainSystem* system = station->system)
      for (const auto& car : system->cars)
        if (car) vehicles.push_back({car->position, car->yaw, car->pitch});
  } else if (ItemBoatRide* ride = item.as_boat_ride()) {
    // Null entries are skipped, so a place in the result can differ from the boat's index in the
    // fleet.
    if (const BoatFleet* fleet = ride->fleet)
      for (const auto& boat : fleet->boats)
        if (boat) vehicles.push_back({boat->position, boat->heading, boat->second_angle});
  }
  return vehicles;
}
