/*
 * Runs the sleep, drink, eat and water registrations in one call.
 */
#include "game/animals/tasks/animal_needs_tasks.h"

void register_animal_needs_tasks() {
  register_animal_sleep_tasks();
  register_animal_drink_tasks();
  register_animal_eat_task();
  register_animal_water_tasks();
}
