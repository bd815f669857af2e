#pragma once
// The task kinds every unit runs, animal or person: the idle pause (also
// the animals' heavy breathing), the chase pair, stepping aside, meeting a
// partner, the touring train and boat (unit_task_touring.cpp), staying
// inside an item a zoo file put it in (unit_task_live_inside.cpp) and the
// player's move command.
#include <cstdint>

inline constexpr std::int32_t UNIT_TASK_ANIMAL_BREATHE_HEAVILY = 24;
inline constexpr std::int32_t UNIT_TASK_IDLE = 375, UNIT_TASK_CHASING = 376, UNIT_TASK_CHASED = 377,
                              UNIT_TASK_MOVE_AWAY = 378, UNIT_TASK_WALK_TO_OTHER = 379,
                              UNIT_TASK_USE_TOURING_TRAIN = 380, UNIT_TASK_USE_TOURING_BOAT = 381;

// The step codes other parts read.
inline constexpr std::int32_t STEP_IDLE_WAITING = 1264;
inline constexpr std::int32_t STEP_CHASING_START = 1265, STEP_CHASING_CHASE = 1266, STEP_CHASING_ATTACK = 1267,
                              STEP_CHASING_WALK_AROUND = 1268, STEP_CHASING_DONE = 1269;
inline constexpr std::int32_t STEP_CHASED_START = 1270, STEP_CHASED_FLEE = 1271, STEP_CHASED_ATTACKED = 1272,
                              STEP_CHASED_SETTLE = 1273, STEP_CHASED_DONE = 1274;
inline constexpr std::int32_t STEP_MOVE_AWAY = 1275, STEP_RTS_MOVE = 1298, STEP_LIVE_INSIDE = 1297;
inline constexpr std::int32_t STEP_WALK_TO_OTHER_SETTLE = 1276, STEP_WALK_TO_OTHER_MEET = 1277,
                              STEP_WALK_TO_OTHER_ARRANGE = 1278, STEP_WALK_TO_OTHER_GIVE_UP = 1279;

inline constexpr std::int32_t STEP_TRAIN_START = 1280, STEP_TRAIN_WALK = 1281, STEP_TRAIN_ENTER = 1282,
                              STEP_TRAIN_PAUSE = 1283, STEP_TRAIN_WAIT = 1284, STEP_TRAIN_RIDE = 1285,
                              STEP_TRAIN_AFTER = 1286, STEP_TRAIN_LEAVE = 1287, STEP_TRAIN_DONE = 1288;
inline constexpr std::int32_t STEP_BOAT_START = 1289, STEP_BOAT_WALK = 1290, STEP_BOAT_ENTER = 1291,
                              STEP_BOAT_WAIT = 1292, STEP_BOAT_RIDE = 1293, STEP_BOAT_AFTER = 1294,
                              STEP_BOAT_LEAVE = 1295, STEP_BOAT_DONE = 1296;

// Puts the unit tasks in their registry slots; run by register_task_types.
void register_unit_tasks();
// The touring train and boat, and the zoo file's live-inside task; run by
// register_unit_tasks.
void register_touring_tasks();
void register_live_inside_task();

class Unit;
// What an attack does to the attacked unit: an animal's anger, injury and
// fear grow by its subspecies' multipliers (the attacker's terms only when
// it is an animal); a visitor loses its wish to visit and remembers it.
void take_harm(Unit& unit, Unit* attacker);
