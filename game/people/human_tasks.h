#pragma once
// The three tasks every person runs: a stroll to a random tile nearby, a
// talk with the partner of an encounter, and one special idle movement.
#include <cstdint>

inline constexpr std::int32_t UNIT_TASK_HUMAN_WALK_AROUND = 354, UNIT_TASK_HUMAN_TALK = 355,
                              UNIT_TASK_HUMAN_IDLE_SPECIAL = 356;

inline constexpr std::int32_t STEP_HUMAN_WALK_AROUND = 1177;
inline constexpr std::int32_t STEP_HUMAN_TALK_START = 1178, STEP_HUMAN_TALK_FACE = 1179,
                              STEP_HUMAN_TALK_TALK = 1180, STEP_HUMAN_TALK_END = 1181;
inline constexpr std::int32_t STEP_HUMAN_IDLE_SPECIAL = 1182;

// How far a stroll looks for its tile, in cells; the failed searches or
// moves after which it gives up.
inline constexpr std::int16_t HUMAN_WALK_RADIUS = 20;
inline constexpr std::int8_t HUMAN_WALK_TRIES = 3;

// Puts the three tasks in their registry slots; run by register_task_types.
void register_human_tasks();
