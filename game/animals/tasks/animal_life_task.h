#pragma once
// The frame of the generic animal tasks: a task kind over the animal's own
// operations, and the small moves every step table is written in (first
// step, sub-tasks, orders that fail when they cannot start, searches).
//
// animal_life_task.cpp: the shared moves; animal_task_move.cpp: climbing a
// tree, walking and running around; animal_task_idle.cpp: sitting,
// cleaning, roaring, yawning, relieving itself, rolling, looking around;
// animal_task_shelter.cpp; _treatment.cpp: being cured and tranquilized;
// _trouble.cpp: attacking fences and frightening stalls; _mating.cpp with
// _birth.cpp; _grow_up.cpp; _death.cpp.
#include <cstdint>

#include "game/animals/unit_animal.h"
#include "game/units/task_type.h"

// Task codes the generic tasks start by number.
inline constexpr std::int32_t UNIT_TASK_ANIMAL_CLIMB_TREE = 6,
                              UNIT_TASK_ANIMAL_WALK_AROUND = 7, UNIT_TASK_ANIMAL_RUN_AROUND = 8,
                              UNIT_TASK_ANIMAL_MATE = 9, UNIT_TASK_ANIMAL_NEW_BORN = 10,
                              UNIT_TASK_ANIMAL_GROW_UP = 11, UNIT_TASK_ANIMAL_SIT = 17,
                              UNIT_TASK_ANIMAL_CLEAN = 20, UNIT_TASK_ANIMAL_IDLE_ROAR = 21,
                              UNIT_TASK_ANIMAL_IDLE_YAWN = 22, UNIT_TASK_ANIMAL_OR_C = 23,
                              UNIT_TASK_ANIMAL_ROLL = 25, UNIT_TASK_ANIMAL_BEING_CURED = 26,
                              UNIT_TASK_ANIMAL_BEING_TRANQUILIZED = 27, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER = 28,
                              UNIT_TASK_ANIMAL_IDLE_STAND_LOOK_AROUND = 29,
                              UNIT_TASK_ANIMAL_FRIGHTEN_STANDARD_SERVER = 31, UNIT_TASK_HIPPO_ROLL = 157,
                              UNIT_TASK_KOALA_CLIMB_DOWN_TREE = 171;
// The shelter task's argument: stay until rested; stay while it rains or snows.
inline constexpr std::int32_t SHELTER_UNTIL_RESTED = -2, SHELTER_WHILE_RAIN_OR_SNOW = -1;
// Step codes other units read: the keeper's cure waits on these.
inline constexpr std::int32_t STEP_CURED_WAIT_KEEPER = 84, STEP_CURED_IN_BOX = 86, STEP_KEEPER_CURE_DONE = 1229;

// A generic animal task: applies to every animal, and its operations get
// the animal. A unit of another kind that is started on it all the same (a
// keeper's chase ends in a walk around; a saved game names any code) has
// the task finished with 0 on its first update.
class AnimalTask : public TaskType {
 public:
  explicit AnimalTask(const char* name) : TaskType(name, 0) {}
  void begin(Unit& unit) override {
    if (UnitAnimal* a = unit.as_animal()) on_begin(*a);
  }
  void update(Unit& unit) override {
    if (UnitAnimal* a = unit.as_animal()) on_update(*a);
    else unit.finish_task(0);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    if (UnitAnimal* a = unit.as_animal()) on_step_done(*a, result);
  }
  void end(Unit& unit) override {
    if (UnitAnimal* a = unit.as_animal()) on_end(*a);
  }
  bool applies_to(Unit& unit) override { return unit.as_animal() != nullptr; }

 protected:
  virtual void on_begin(UnitAnimal& animal) = 0;
  virtual void on_update(UnitAnimal& animal) = 0;
  virtual void on_step_done(UnitAnimal& animal, std::int16_t result) = 0;
  virtual void on_end(UnitAnimal& /*animal*/) {}
};

namespace animal_task {

// The first step; with previous also the previous step.
void first_step(Unit& unit, std::int32_t step, bool with_previous);
// Suspends the task and starts `code`; its result comes back as this task's
// step done.
void sub_task(Unit& unit, std::int32_t code, std::int32_t argument);
// The same when the animal may start `code`; otherwise the task resumes and
// the step fails.
void guarded_sub_task(UnitAnimal& animal, std::int32_t code, std::int32_t argument);
// Issues the order; an order the tables lack fails the step instead of
// leaving the task to ask again every frame.
void order(Unit& unit, const char* name, std::int16_t x = 0, std::int16_t z = 0, std::int32_t target = 0,
           std::int16_t parameter = 0, std::int16_t direction = -1, std::int16_t move_flags = 0);
// UNIT_ORDER_MOVE to the tile the search finds; the step fails without one.
void move_to_found_tile(Unit& unit, const TileSearch& search, std::int16_t direction = -1);
// The lowest corner of its footprint is under water.
bool in_deep_water(Unit& unit);
// Its zoo's firm and group post and book; null without them.
std::int32_t firm_id(Unit& unit);
// The area (cage) id of a cell; -1 off the map or without a zoo.
std::int32_t area_at(Unit& unit, std::int32_t x, std::int32_t z);
// Past the second level of hunger or thirst ([TASK] EAT and DRINK): a sick
// animal eats and drinks before it waits for a keeper's cure.
bool must_eat_or_drink_first(const UnitAnimal& a);
// A draw at or below UNIT "FWALKCHA": the animal walks around instead.
bool walk_chance();

}  // namespace animal_task

// The sit order's parameter: the task argument; for a panda its activeness's
// share of its subspecies' range times 20, and 0 when the range is empty.
std::int16_t animal_sit_parameter(UnitAnimal& animal);

// Registers the generic animal tasks of moving, idling, sheltering,
// treatment, trouble, mating, birth, growing up and death; run by
// register_task_types.
void register_animal_life_tasks();
void register_animal_move_tasks();
void register_animal_idle_tasks();
void register_animal_shelter_task();
void register_animal_treatment_tasks();
void register_animal_trouble_tasks();
void register_animal_mating_tasks();
void register_animal_grow_up_task();
void register_animal_death_tasks();
