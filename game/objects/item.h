#pragma once
// An object the player places in a zoo from the item table. So far it holds
// what the zoo's lists and sectors need: its id, zoo, type and the cell
// rectangle it occupies, and the as-kind queries through which code holding
// an Item finds out what it is. Placing, wear, use points, orders and saving
// join it with the item base.
#include <cstdint>

#include "game/objects/game_object.h"

class ItemAnimalFood;
class ItemAnimalTheater;
class ItemBoatRide;
class ItemEducationCenter;
class ItemEntranceMachine;
class ItemFence;
class ItemFenceDoor;
class ItemKind167;
class ItemKind51;
class ItemShop;
class ItemSprinkler;
class ItemStandardServer;
class ItemStreetLamp;
class ItemStructure;
class ItemTrainStation;
class ItemTrainTrack;

// What the zoo's lists ask of an item's type in the item table.
struct ItemTypeCodes {
  std::int16_t item_class = 0;  // first code
  std::int16_t kind = 0;        // second code
  std::int16_t number = 0;      // third code: the type's own number in the table
  std::uint8_t kind_flags = 0;  // of the kind record; ITEM_KIND_LIST is footprint flag 1
  std::int16_t group_count = 0;  // use-point groups
};

class Item : public GameObject {
 public:
  Item* as_item() override { return this; }

  virtual ItemAnimalTheater* as_animal_theater() { return nullptr; }
  virtual ItemBoatRide* as_boat_ride() { return nullptr; }
  virtual ItemKind51* as_kind_51() { return nullptr; }
  virtual ItemKind167* as_kind_167() { return nullptr; }
  virtual ItemEducationCenter* as_education_center() { return nullptr; }
  virtual ItemEntranceMachine* as_entrance_machine() { return nullptr; }
  virtual ItemFence* as_fence() { return nullptr; }
  virtual ItemFenceDoor* as_fence_door() { return nullptr; }
  virtual ItemAnimalFood* as_animal_food() { return nullptr; }
  virtual ItemStreetLamp* as_street_lamp() { return nullptr; }
  virtual ItemShop* as_shop() { return nullptr; }
  virtual ItemSprinkler* as_sprinkler() { return nullptr; }
  virtual ItemStandardServer* as_standard_server() { return nullptr; }
  virtual ItemTrainTrack* as_train_track() { return nullptr; }
  virtual ItemTrainStation* as_train_station() { return nullptr; }
  virtual ItemStructure* as_structure() { return nullptr; }

  // The codes of the item's type; zeros for a number outside the table.
  ItemTypeCodes type_codes() const;

  std::int32_t item_id = 0;  // slot in item_array
  std::int16_t zoo_id = 0;   // slot of its zoo in zoo_array
  std::int16_t type = 0;     // index in the item table
  std::uint8_t direction = 0;
  std::int16_t x1 = 0, z1 = 0, x2 = 0, z2 = 0;  // occupied cells, inclusive
};
