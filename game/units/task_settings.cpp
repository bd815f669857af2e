#include "game/units/task_settings.h"

#include "game/data/game_play_res.h"

float task_start_eat_level1 = 0.0f, task_start_eat_level2 = 0.0f, task_start_eat_level3 = 0.0f;
float task_start_drink_level1 = 0.0f, task_start_drink_level2 = 0.0f, task_start_drink_level3 = 0.0f;

namespace {
void set_levels(float base, float& level1, float& level2, float& level3) {
  level1 = base;
  level2 = base + (100.0f - base) / 3.0f;
  level3 = base + 2.0f * (100.0f - base) / 3.0f;
}
}  // namespace

void load_task_settings() {
  set_levels(game_play_res.get_float("TASK", "EAT"), task_start_eat_level1, task_start_eat_level2,
             task_start_eat_level3);
  set_levels(game_play_res.get_float("TASK", "DRINK"), task_start_drink_level1, task_start_drink_level2,
             task_start_drink_level3);
}
