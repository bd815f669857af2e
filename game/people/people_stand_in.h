#pragma once
// STAND-IN until the people's own task choice and tasks land: a person with
// nothing to do goes on an outing and then rests. A visitor (and any staff
// member but a zoo keeper) walks to a random road tile on its own side of
// the zoo walls, a zoo keeper into a random exhibit through its fence door;
// each runs "UNIT_TASK_HUMAN_WALK_AROUND" for the walk, then
// the units' own "UNIT_TASK_IDLE" for 1 to 5 game minutes (its argument),
// and starts over. The walk kind below fills its registry slot until its
// owner replaces it; the headless simulation and its golden trace run on it
// meanwhile.
#include <cstdint>

class UnitHuman;

inline constexpr std::int32_t STAND_IN_WALK_TASK = 354;  // "UNIT_TASK_HUMAN_WALK_AROUND"
inline constexpr std::int32_t STAND_IN_IDLE_MIN_MINUTES = 1, STAND_IN_IDLE_MAX_MINUTES = 5;

// The stand-in task choice (UnitHuman::select_task): nothing while the person
// has a task, a suspended one or an order; after a walk an idle spell,
// otherwise a walk to a new place (none when there is no place to go).
void stand_in_choose_task(UnitHuman& person);

// The tile a stand-in walk heads for; false when there is none (no road on
// the person's side of the walls, or for a keeper no exhibit with a door).
bool stand_in_walk_target(UnitHuman& person, std::int16_t& x, std::int16_t& z);

// Puts the stand-in walk in its registry slot; run by
// register_task_types.
void register_stand_in_people_tasks();
