// The visitor's tasks at the animals, the shows and its mischief
// (visitor_animal_tasks.h).
#include "game/people/visitor_animal_tasks.h"

#include "game/units/task_type.h"

// Fills the registry slots for the visitor's animal, show, mischief, run and umbrella tasks. Each
// object goes in under the code that starts the task, so code and factory have to match.
void register_visitor_animal_tasks() {
  using namespace visitor_tasks;
  task_types.replace(UNIT_TASK_VISITOR_SEE_ANIMAL, make_see_animal_task());
  task_types.replace(UNIT_TASK_VISITOR_WATCH_ANIMAL_SHOW, make_show_task());
  task_types.replace(UNIT_TASK_VISITOR_USE_EDUCATION_CENTER, make_education_task());
  // One factory serves all three codes, so it is told which one it builds for.
  for (const std::int32_t code :
       {UNIT_TASK_VISITOR_BREAK_MACHINE, UNIT_TASK_VISITOR_STEAL, UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE})
    task_types.replace(code, make_mischief_task(code));
  task_types.replace(UNIT_TASK_VISITOR_RUN_AWAY, make_run_away_task());
  for (const std::int32_t code : {UNIT_TASK_PICK_UP_UMBRELLA, UNIT_TASK_PICK_DOWN_UMBRELLA})
    task_types.replace(code, make_umbrella_task(code));
}
