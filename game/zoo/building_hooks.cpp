/*
 * Keeps one current set of hooks, the defaults until another is set, and answers the default calls
 * through the ride, station and zoo.
 */
#include "game/zoo/building_hooks.h"

#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/zoo/zoo.h"

namespace {
BuildingHooks defaults;
BuildingHooks* current = &defaults;
}  // namespace

void BuildingHooks::rebuild_track(Zoo& zoo, ItemTrainStation* station) {
  if (station) station->build_track_path();
  zoo.invalidate_track_plane();
}

// The object is not owned and must outlive its time as current.
void set_building_hooks(BuildingHooks* hooks) { current = hooks ? hooks : &defaults; }
BuildingHooks& building_hooks() { return *current; }

void BuildingHooks::mark_track_cells(ItemBoatRide& ride, bool on) { ride.mark_track_cells(on); }
