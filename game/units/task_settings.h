#pragma once
// The [TASK] settings the units share, read once at start-up with the other
// constants: the need levels at which animals start eating and drinking.
// Level 1 is the setting itself; levels 2 and 3 lie a third and two thirds
// of the way from it to 100. The other task values join them with the task
// machine.

extern float task_start_eat_level1, task_start_eat_level2, task_start_eat_level3;
extern float task_start_drink_level1, task_start_drink_level2, task_start_drink_level3;

void load_task_settings();
