#pragma once
// What the building tools ask of later subsystems beyond the zoo's edit
// hooks: the track of boat rides and the drawn train track. Those register
// their answers at start-up; until then the defaults below answer (no track).
#include <cstdint>

class Item;
class ItemBoatRide;
class ItemTrainStation;
class Zoo;

class BuildingHooks {
 public:
  virtual ~BuildingHooks() = default;

  // Boat rides: the editable flag of every corner under its track; a bridge
  // linked to and unlinked from its channel. The ride answers
  // (building_hooks.cpp).
  virtual void mark_track_cells(ItemBoatRide& ride, bool on);
  virtual void link_bridge(ItemBoatRide& /*ride*/, Item& /*bridge*/) {}
  virtual void unlink_bridge(ItemBoatRide& /*ride*/, Item& /*bridge*/) {}

  // Train stations: the drawn track is built again, with the station's
  // track path when one is given.
  virtual void rebuild_track(Zoo& zoo, ItemTrainStation* station);
};

// nullptr puts the defaults back.
void set_building_hooks(BuildingHooks* hooks);
BuildingHooks& building_hooks();
