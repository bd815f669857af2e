/*
 * Keeps the need levels and rate factors as plain globals and fills them from the "TASK" section
 * of game_play_res. Two tables pair each key with the address of its global, so one loop per table
 * does the reading. The animal keys are read first, because levels 2 and 3 for drink and eat are
 * computed from the level 1 values just stored. Until load_task_settings has run, each of these
 * globals is 0.
 */
#include "game/units/task_settings.h"

#include "game/data/game_play_res.h"

float task_start_drink_level = 0.0f, task_start_eat_level = 0.0f, task_start_or_c_level = 0.0f,
      task_start_sleep_level = 0.0f, task_start_mate_level = 0.0f;
float task_start_drink_level2 = 0.0f, task_start_drink_level3 = 0.0f;
float task_start_eat_level2 = 0.0f, task_start_eat_level3 = 0.0f;
float visitor_task_start_drink_level = 0.0f, visitor_task_start_drink_level2 = 0.0f,
      visitor_task_start_drink_level3 = 0.0f;
float visitor_task_start_eat_level = 0.0f, visitor_task_start_eat_level2 = 0.0f, visitor_task_start_eat_level3 = 0.0f;
float visitor_task_start_goto_restroom_level = 0.0f, visitor_task_start_goto_restroom_level2 = 0.0f,
      visitor_task_start_goto_restroom_level3 = 0.0f;
float visitor_task_start_rest_level = 0.0f, visitor_task_start_rest_level2 = 0.0f,
      visitor_task_start_rest_level3 = 0.0f;
float thirst_rate_factor = 0.0f, hunger_rate_factor = 0.0f, sleepiness_rise_factor = 0.0f,
      sleepiness_fall_factor = 0.0f, mating_rate_factor = 0.0f;

namespace {

struct TaskKey {
  const char* key;
  float* global;
};

// In reading order; the derived animal levels come after "MATING".
const TaskKey ANIMAL_KEYS[] = {
    {"DRINK", &task_start_drink_level}, {"EAT", &task_start_eat_level},   {"OR_C", &task_start_or_c_level},
    {"SLEEP", &task_start_sleep_level}, {"MATING", &task_start_mate_level},
};
// Visitor levels 2 and 3 have keys of their own and are read as they stand, so nothing here
// depends on the order of the rows.
const TaskKey VISITOR_AND_RATE_KEYS[] = {
    {"VDRINK", &visitor_task_start_drink_level},
    {"VDRINK2", &visitor_task_start_drink_level2},
    {"VDRINK3", &visitor_task_start_drink_level3},
    {"VEAT", &visitor_task_start_eat_level},
    {"VEAT2", &visitor_task_start_eat_level2},
    {"VEAT3", &visitor_task_start_eat_level3},
    {"VPEE", &visitor_task_start_goto_restroom_level},
    {"VPEE2", &visitor_task_start_goto_restroom_level2},
    {"VPEE3", &visitor_task_start_goto_restroom_level3},
    {"VREST", &visitor_task_start_rest_level},
    {"VREST2", &visitor_task_start_rest_level2},
    {"VREST3", &visitor_task_start_rest_level3},
    {"IncThirs", &thirst_rate_factor},
    {"IncHungr", &hunger_rate_factor},
    {"IncSleep", &sleepiness_rise_factor},
    {"DecSleep", &sleepiness_fall_factor},
    {"IncMate", &mating_rate_factor},
};

}  // namespace

// Splits the span from level1 to 100 into three equal parts: 40 gives a third of 20, so the levels
// are 60 and 80. A level1 of 130 gives a third of -10, so 120 and 110. The sums are done in double
// and narrowed to float only when stored.
void derive_need_levels(float level1, float& level2, float& level3) {
  const double third = (100.0 - static_cast<double>(level1)) / 3.0;
  level2 = static_cast<float>(level1 + third);
  level3 = static_cast<float>(level1 + 2.0 * third);
}

void load_task_settings() {
  for (const TaskKey& k : ANIMAL_KEYS) *k.global = game_play_res.get_float("TASK", k.key);
  // Has to follow the loop above: with level 1 still 0 the results would be about 33.3 and 66.7
  // whatever the data says.
  derive_need_levels(task_start_drink_level, task_start_drink_level2, task_start_drink_level3);
  derive_need_levels(task_start_eat_level, task_start_eat_level2, task_start_eat_level3);
  for (const TaskKey& k : VISITOR_AND_RATE_KEYS) *k.global = game_play_res.get_float("TASK", k.key);
}
