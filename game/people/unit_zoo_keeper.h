#pragma once
// The zoo keeper: captures, cures and feeds the animals and picks up the
// droppings.
#include <vector>

#include "game/people/unit_worker.h"

class UnitZooKeeper : public UnitWorker {
 public:
  UnitZooKeeper* as_zoo_keeper() override { return this; }
  // UWORKER "ZKSkilCA" to "ZKSkilCD" weigh subdue, care, feeding and curing.
  float ability() override;

  // The feeding orders' work (people_work.cpp): one food item of the type
  // put down in front of the keeper; a food container's empty slots filled;
  // hungry animals of its enclosure let eat at once.
  virtual void place_food(std::int16_t item_type);
  virtual void fill_food_container(std::int32_t container_id);
  virtual void clear_eating_history();
  // The tranquilizer: its range in tiles and whether the next dart hits
  // (always from the fifth dart at one target), by the subdue skill.
  virtual float dart_range();
  virtual bool dart_hits();

  float subdue = 0.0f, care = 0.0f, feeding = 0.0f, curing = 0.0f;  // skills, 0 to 100
  std::int16_t food_list[4] = {};  // item types; the first is the food it carries
  std::int16_t food_list_count = 0;
  std::int32_t second_car_item = 0, car_item = 0;  // item ids while it takes or leaves a car
  std::int16_t dart_count = 0;  // darts fired at the current target

  // The exhibits it is assigned to, as their exhibit items (kind 51); a
  // keeper without any works in every cage (zoo_keeper_assignments.cpp).
  std::int32_t assignment_count() const { return static_cast<std::int32_t>(assignments.size()); }
  // Entry i from 1; null outside the list or for an item gone.
  Item* assignment(std::int32_t i) const;
  // The 1-based index of the item's entry; 0 when it has none.
  std::int32_t assignment_index(const Item& item) const;
  void add_assignment(const Item& item);
  void remove_assignment(const Item& item);
  // The newest assignment of its zoo whose first cell lies in the cage;
  // null for none or without a cage.
  Item* assigned_item_in_cage(const Cage* enclosure) const;

  std::vector<std::int32_t> assignments;  // item ids
};

// Puts the zoo keeper's tasks in their registry slots; run by register_task_types.
void register_zoo_keeper_tasks();
