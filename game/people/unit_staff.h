#pragma once
// Staff of a zoo: the managers (whom the research screens list), the
// workers, and the player's character, who works as a zoo keeper of its own
// kind (11). So far each class answers its kind queries and keeps what the
// orders and the people's tasks read; their own tasks run through the
// placeholders of the task registry until the staff land.
#include <vector>

#include "game/people/unit_human.h"

class Cage;
class Item;

class UnitStaff : public UnitHuman {
 public:
  UnitStaff* as_staff() override { return this; }
  float morale = 0.0f;
  // --- MERGE: the least the managers need until the staff base lands; the
  // staff base's own diligence and ability replace these two lines. ---
  float diligence = 0.0f;
  virtual float ability() { return 0.0f; }
  // --- end of the managers' block ---
};

class UnitWorker : public UnitStaff {
 public:
  UnitWorker* as_worker() override { return this; }
};

class UnitZooKeeper : public UnitWorker {
 public:
  UnitZooKeeper* as_zoo_keeper() override { return this; }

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

class UnitTourGuide : public UnitWorker {
 public:
  UnitTourGuide* as_tour_guide() override { return this; }

  float communication = 0.0f;  // the job skill, 0 to 100; a talk with a visitor trains it
};

class UnitMaintenance : public UnitWorker {
 public:
  UnitMaintenance* as_maintenance() override { return this; }

  // The repair order's work (people_work.cpp): a sign item (kind 164) put
  // beside the worker; the sign taken away and the carry tool taken back.
  virtual void place_sign();
  virtual void take_tool(bool fade);

  std::int16_t tool_type = 0, repair_tool_type = 0;  // item types
  float technical = 0.0f;  // the repair skill, 0 to 100
  std::int32_t sign_item = 0;
};

class UnitGroundsKeeper : public UnitWorker {
 public:
  UnitGroundsKeeper* as_grounds_keeper() override { return this; }

  float cleaning = 0.0f;  // 0 to 100
};

class UnitPlayerCharacter : public UnitZooKeeper {
 public:
  UnitPlayerCharacter* as_player_character() override { return this; }
};

// The managers and their kinds (unit_manager.h) complete the staff classes.
#include "game/people/unit_manager.h"
