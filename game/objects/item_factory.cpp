// The item factory: the class of a new item follows its type, the class
// code first, then the kind.
#include "game/objects/item_animal_food.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_education_center.h"
#include "game/objects/item_entrance_machine.h"
#include "game/objects/item_fence.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_kind167.h"
#include "game/objects/item_kind51.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/objects/item_sprinkler.h"
#include "game/objects/item_standard_server.h"
#include "game/objects/item_street_lamp.h"
#include "game/objects/item_structure.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"

// Returns a bare new object that the caller owns; no type or position is set here, as placing does
// that. Saving is virtual and some classes append data of their own, so giving a type another
// class can change its saved layout.
Item* create_item(std::int16_t type) {
  const ItemType& t = item_res[type];
  // Tested before the kind, so a type of class 31 and kind 122 becomes a shop, not an education
  // centre.
  if (t.item_class == 31) return new ItemShop;
  switch (t.kind) {
    case 42:
    case 43: return new ItemFence;
    case 44: return new ItemFenceDoor;
    case 51: return new ItemKind51;
    case 56: return new ItemEntranceMachine;
    case 88: return new ItemTrainStation;
    case 89: return new ItemTrainTrack;
    case 90: return new ItemAnimalTheater;
    case 91: return new ItemBoatRide;
    case 110: return new ItemStreetLamp;
    case ITEM_KIND_SERVER_A:
    case ITEM_KIND_SERVER_B: return new ItemStandardServer;
    case 122: return new ItemEducationCenter;
    case 152: return new ItemSprinkler;
    case 167: return new ItemKind167;
    case 179: return new ItemAnimalFood;
    default: break;
  }
  // Reached only by kinds without a case above: a kind 88 type with a walkable model is still a
  // train station.
  if (t.walkable_model != 0) return new ItemStructure;
  return new Item;
}
