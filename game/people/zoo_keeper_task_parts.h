#pragma once
// Pieces the zoo keeper's tasks share (zoo_keeper_*.cpp).
#include <cstdint>

#include "game/people/unit_zoo_keeper.h"
#include "game/units/task_type.h"

class Cage;
class UnitAnimal;

namespace keeper_tasks {

inline void first_step(Unit& unit, std::int32_t step) { unit.task.step = unit.task.previous_step = step; }

// A task of the zoo keeper (and of the player's character).
class KeeperTask : public TaskType {
 public:
  explicit KeeperTask(const char* name) : TaskType(name, 0) {}
  bool applies_to(Unit& unit) override { return unit.as_zoo_keeper() != nullptr; }
};

// What every job task's end does: drops what it carries, clears the
// player's order.
void end_job(UnitZooKeeper& keeper);

// The animal's current task, or the one suspended last while it has any.
std::int32_t governing_task(const Unit& animal);
// Being cured or tranquilized (tasks 26 and 27) by that measure.
bool under_treatment(const Unit& animal);
// A koala busy with its tree, its mate or its young: mating, climbing,
// growing up, loading a young (by its current task), up a tree.
bool koala_busy(UnitAnimal& animal);
// Its condition is one of the three sick ones.
bool looks_sick(UnitAnimal& animal);
// Another keeper of the zoo running the task with this unit as its partner.
UnitZooKeeper* other_keeper_on(UnitZooKeeper& keeper, std::int32_t task_code, std::int16_t target_id);
// The keeper may work in the enclosure: it has no assignments, or one of
// them stands in it; outside every enclosure always.
bool works_in(UnitZooKeeper& keeper, const Cage* enclosure);
// Starts the sub-task with the task suspended, whatever the rules'
// priorities say: the keeper's own task runs it.
void sub_task(Unit& unit, std::int32_t code, std::int32_t argument);
// Turns to the even direction at or below its facing; false when it faces
// one already (or the turn cannot start).
bool square_up(Unit& unit);

// The walk-stop tests of the capture task (saved as codes 3 and 4): the
// watch stops the walk once the watched cage is reached or the countdown
// ran out outside every cage; the pursuit once the target is in range.
inline constexpr std::int32_t WALK_STOP_KEEPER_WATCH = 2, WALK_STOP_KEEPER_PURSUIT = 3;
std::int32_t watch_test(Unit& unit, std::int16_t x, std::int16_t z);
std::int32_t pursuit_test(Unit& unit, std::int16_t x, std::int16_t z);

}  // namespace keeper_tasks

// The four job tasks' registrations (zoo_keeper_*.cpp).
void register_zoo_keeper_capture_task();
void register_zoo_keeper_cure_task();
void register_zoo_keeper_feed_task();
void register_zoo_keeper_pick_up_task();
