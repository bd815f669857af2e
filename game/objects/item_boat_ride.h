#pragma once
// A boat ride: its station with the channel its boats run in. So far it holds
// the list of bridges over its channel; the track, the fleet and the ride
// itself come with the boat rides.
#include <cstdint>

#include "engine/core/dyn_array.h"
#include "game/objects/item.h"

class ItemBoatRide : public Item {
 public:
  ItemBoatRide* as_boat_ride() override { return this; }

  // Appends a bridge's item id; called when a bridge is placed over the
  // channel and when a zoo map file is read.
  void add_bridge(std::int32_t item_id);
  std::int32_t bridge_count() const { return bridges.count(); }
  std::int32_t bridge(std::int32_t n) const { return static_cast<std::int32_t>(bridges.get_word(n)); }

 private:
  DynArray bridges{4, 4};
};
