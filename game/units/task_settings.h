#pragma once
// The [TASK] settings the units share, read once at start-up with the other
// constants, before the species table (whose need rates use the factors):
// the need levels at which animals and visitors start their need tasks, and
// the factors on every subspecies' need rates. An animal's thirst and hunger
// levels 2 and 3 lie a third and two thirds of the way from level 1 to 100.

extern float task_start_drink_level, task_start_eat_level, task_start_or_c_level, task_start_sleep_level,
    task_start_mate_level;
extern float task_start_drink_level2, task_start_drink_level3;
extern float task_start_eat_level2, task_start_eat_level3;
extern float visitor_task_start_drink_level, visitor_task_start_drink_level2, visitor_task_start_drink_level3;
extern float visitor_task_start_eat_level, visitor_task_start_eat_level2, visitor_task_start_eat_level3;
extern float visitor_task_start_goto_restroom_level, visitor_task_start_goto_restroom_level2,
    visitor_task_start_goto_restroom_level3;
extern float visitor_task_start_rest_level, visitor_task_start_rest_level2, visitor_task_start_rest_level3;
extern float thirst_rate_factor, hunger_rate_factor, sleepiness_rise_factor, sleepiness_fall_factor,
    mating_rate_factor;

void load_task_settings();

// The levels 2 and 3 of a level 1 (above 100 they fall below it).
void derive_need_levels(float level1, float& level2, float& level3);
