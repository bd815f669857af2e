#pragma once
// The task kinds every unit runs, animal or person: the idle pause (also
// the animals' heavy breathing), the chase pair, stepping aside, meeting a
// partner and the player's move command.
#include <cstdint>

inline constexpr std::int32_t UNIT_TASK_ANIMAL_BREATHE_HEAVILY = 24;
inline constexpr std::int32_t UNIT_TASK_IDLE = 375, UNIT_TASK_CHASING = 376, UNIT_TASK_CHASED = 377,
                              UNIT_TASK_MOVE_AWAY = 378, UNIT_TASK_WALK_TO_OTHER = 379;

// The step codes other parts read.
inline constexpr std::int32_t STEP_IDLE_WAITING = 1264;
inline constexpr std::int32_t STEP_CHASING_START = 1265, STEP_CHASING_CHASE = 1266, STEP_CHASING_ATTACK = 1267,
                              STEP_CHASING_WALK_AROUND = 1268, STEP_CHASING_DONE = 1269;
inline constexpr std::int32_t STEP_CHASED_START = 1270, STEP_CHASED_FLEE = 1271, STEP_CHASED_ATTACKED = 1272,
                              STEP_CHASED_SETTLE = 1273, STEP_CHASED_DONE = 1274;
inline constexpr std::int32_t STEP_MOVE_AWAY = 1275, STEP_RTS_MOVE = 1298;
inline constexpr std::int32_t STEP_WALK_TO_OTHER_SETTLE = 1276, STEP_WALK_TO_OTHER_MEET = 1277,
                              STEP_WALK_TO_OTHER_ARRANGE = 1278, STEP_WALK_TO_OTHER_GIVE_UP = 1279;

// Puts the unit tasks in their registry slots; run by register_task_types.
void register_unit_tasks();
