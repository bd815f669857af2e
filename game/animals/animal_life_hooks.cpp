/*
 * Keeps one current hooks pointer that is never null; the setter does not own the caller's object,
 * which must stay alive while it is set.
 */
#include "game/animals/animal_life_hooks.h"

#include "game/animals/unit_animal.h"

namespace {
AnimalLifeHooks default_animal_life_hooks;
AnimalLifeHooks* current_animal_life_hooks = &default_animal_life_hooks;
}  // namespace

void set_animal_life_hooks(AnimalLifeHooks* hooks) {
  current_animal_life_hooks = hooks ? hooks : &default_animal_life_hooks;
}
AnimalLifeHooks& animal_life_hooks() { return *current_animal_life_hooks; }
