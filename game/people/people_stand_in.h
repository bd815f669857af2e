#pragma once
// STAND-IN until the people's own task choice and tasks land: a person with
// nothing to do goes on an outing and then rests. A visitor (and any staff
// member but a zoo keeper) walks to a random road tile on its own side of
// the zoo walls, a zoo keeper into a random exhibit through its fence door;
// each runs "UNIT_TASK_HUMAN_WALK_AROUND" for the walk, then
// "UNIT_TASK_IDLE" for 1 to 5 game minutes, and starts over. The two task
// kinds below fill those registry slots until their owners replace them;
// the headless simulation and its golden trace run on them meanwhile.
#include <cstdint>

class UnitHuman;

inline constexpr std::int32_t STAND_IN_WALK_TASK = 354;  // "UNIT_TASK_HUMAN_WALK_AROUND"
inline constexpr std::int32_t STAND_IN_IDLE_TASK = 375;  // "UNIT_TASK_IDLE"
inline constexpr std::int32_t STAND_IN_IDLE_MIN_MINUTES = 1, STAND_IN_IDLE_MAX_MINUTES = 5;

// The stand-in task choice (UnitHuman::select_task): nothing while the person
// has a task, a suspended one or an order; after a walk an idle spell,
// otherwise a walk to a new place (none when there is no place to go).
void stand_in_choose_task(UnitHuman& person);

// The tile a stand-in walk heads for; false when there is none (no road on
// the person's side of the walls, or for a keeper no exhibit with a door).
bool stand_in_walk_target(UnitHuman& person, std::int16_t& x, std::int16_t& z);

// Puts the two stand-in kinds in the registry's slots; run by
// register_task_types.
void register_stand_in_people_tasks();
