/*
 * Answers the environment's questions from the item hooks and the zoo, through one replaceable
 * pointer that is never null.
 */
#include "game/zoo/environment_hooks.h"

#include "game/objects/item_hooks.h"
#include "game/zoo/zoo.h"

namespace {

EnvironmentHooks default_hooks;
EnvironmentHooks* current_hooks = &default_hooks;

}  // namespace

float EnvironmentHooks::time_of_day() { return item_hooks().calendar_time(); }
float EnvironmentHooks::minutes_since(float time) {
  const float d = time_of_day() - time;
  // With 1430 given and 10 now, d is -1420 and the result 20 minutes.
  return d < 0.0f ? d + 1440.0f : d;
}
void EnvironmentHooks::revalidate_items(Zoo& zoo) { zoo.revalidate_items(); }

void set_environment_hooks(EnvironmentHooks* hooks) { current_hooks = hooks != nullptr ? hooks : &default_hooks; }
EnvironmentHooks& environment_hooks() { return *current_hooks; }
