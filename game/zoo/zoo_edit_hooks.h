#pragma once
// What the zoo's placement tests, item edits and recalculations ask of the
// subsystems beside them: items and roads. The defaults are the game's own
// answers (zoo_edit_hooks.cpp); tests put fakes in their place.
#include <cstdint>
#include <memory>

class Item;
class ItemBoatRide;
class ItemFenceDoor;
class ItemKind167;
class Zoo;

// What a kind-167 item took over and put down when it was placed; undoing it
// puts the zoo back as it was.
class ItemChangeRecord {
 public:
  virtual ~ItemChangeRecord() = default;
  virtual void undo(Zoo& zoo) = 0;
};

class ZooEditHooks {
 public:
  virtual ~ZooEditHooks() = default;

  // Items: a new boat ride's basin, strip by strip (x1, y1, x2, y2 inclusive)
  // with its water level or its depth pair; the area ids under a fence
  // door's use points; the filled food slots of an animal-food item (class
  // 38, four slots).
  // The ride digs it (zoo_edit_hooks.cpp).
  virtual void shape_boat_basin(Zoo& zoo, ItemBoatRide& ride, int x1, int y1, int x2, int y2, float level,
                                float level2);
  // The door, the food dispenser and kind 167 answer these themselves
  // (zoo_edit_hooks.cpp).
  virtual void record_fence_door_areas(ItemFenceDoor& door);
  virtual int filled_food_slots(Item& item);

  // Kind 167: what the new item takes over (before it is removed) and puts
  // down in its place; taking its change record off it when it goes.
  virtual void record_taken_over(ItemKind167& item, Item& taken);
  virtual void record_put_down(ItemKind167& item, Item& added);
  virtual std::unique_ptr<ItemChangeRecord> detach_change_record(ItemKind167& item);

  // Roads: whether a road block of the type may stand; laying a cell's road
  // type (0 lifts it). The zoo's own road operations answer.
  virtual bool can_build_road(Zoo& zoo, int x1, int y1, int x2, int y2, int road_type, int flag);
  virtual void set_road(Zoo& zoo, int x, int y, int road_type);
};

// nullptr puts the defaults back.
void set_zoo_edit_hooks(ZooEditHooks* hooks);
ZooEditHooks& zoo_edit_hooks();
