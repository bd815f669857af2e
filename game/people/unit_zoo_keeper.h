#pragma once
// The zoo keeper: captures, cures and feeds the animals and picks up the
// droppings.
#include <vector>

#include "game/people/unit_worker.h"

// The keeper's tasks and their steps; each task's steps run from its first.
inline constexpr std::int32_t UNIT_TASK_ZKEEPER_MAIN = 365, UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL = 366,
                              UNIT_TASK_ZKEEPER_CURE_ANIMAL = 367, UNIT_TASK_ZKEEPER_FEED_ANIMAL = 368,
                              UNIT_TASK_ZKEEPER_PICK_UP_C = 369;
inline constexpr std::int32_t STEP_ZKEEPER_MAIN = 1217;
inline constexpr std::int32_t STEP_CAPTURE_START = 1218, STEP_CAPTURE_TURN = 1219, STEP_CAPTURE_CHOOSE = 1220,
                              STEP_CAPTURE_PURSUE = 1221, STEP_CAPTURE_WALK_AROUND = 1222,
                              STEP_CAPTURE_PUT_AWAY = 1223, STEP_CAPTURE_SQUARE_UP = 1224;
inline constexpr std::int32_t STEP_CURE_START = 1225, STEP_CURE_CHOOSE = 1226, STEP_CURE_APPROACH = 1227,
                              STEP_CURE_HAND_OVER = 1228, STEP_CURE_WAIT = 1229, STEP_CURE_IN = 1230,
                              STEP_CURE_TREAT = 1231, STEP_CURE_FINISH = 1232, STEP_CURE_DONE = 1233;
inline constexpr std::int32_t STEP_FEED_START = 1234, STEP_FEED_CHOOSE = 1235, STEP_FEED_PUT_DOWN = 1236,
                              STEP_FEED_STEP_BACK = 1237, STEP_FEED_DONE = 1238, STEP_FEED_ORDERED_AIM = 1301,
                              STEP_FEED_ORDERED_PUT_DOWN = 1302;
inline constexpr std::int32_t STEP_PICK_UP_START = 1239, STEP_PICK_UP_CHOOSE = 1240, STEP_PICK_UP_DO = 1241,
                              STEP_PICK_UP_DONE = 1242;

class UnitZooKeeper : public UnitWorker {
 public:
  UnitZooKeeper* as_zoo_keeper() override { return this; }
  // Saved records (staff_saved.cpp): the worker's, the keeper's fields, then
  // its assignments as an array image.
  bool write(File& file) override;
  bool read(File& file) override;
  // Carrying the car (kind 80) or anything else shows in the condition
  // (zoo_keeper_unit.cpp).
  std::int16_t animation_condition() override;
  // Empties the assignments, then releases the person.
  void release() override;
  // Hourly: the managers' and the paid training (zoo_keeper_training.cpp).
  void process_role() override;
  // A keeper walks wherever land animals may.
  bool can_enter_cell(const ZooCell& cell) override;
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
  std::int16_t feeding_cage = 0;  // the enclosure it is feeding now; other keepers keep off
  std::int16_t watched_cage = 0, watch_countdown = 0;  // the walk-stop of the capture and cure walks
  std::int16_t food_list[4] = {};  // item types; the first is the food it carries
  std::int16_t food_list_count = 0;
  std::int32_t second_car_item = 0, car_item = 0;  // item ids while it takes or leaves a car
  std::int16_t dart_count = 0;  // darts fired at the current target
  // The patient it last set out for and could not reach, and when (the
  // calendar's minutes): left alone for a while, so that a patient behind a
  // blocked door is not taken from its meals again and again. Not saved.
  std::int16_t unreached_patient = 0;
  float unreached_at = 0.0f;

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
