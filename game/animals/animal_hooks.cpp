/*
 * Holds the one hook object that animal code reaches through animal_hooks(), with a built-in
 * default so that the reference is valid from the start.
 */
#include "game/animals/animal_hooks.h"

#include "game/animals/unit_animal.h"
#include "game/objects/item_shop.h"
#include "game/zoo/zoo.h"

namespace {
AnimalHooks default_animal_hooks;
AnimalHooks* current_animal_hooks = &default_animal_hooks;
}  // namespace

// The object is not owned: it must outlive its registration.
void set_animal_hooks(AnimalHooks* hooks) { current_animal_hooks = hooks ? hooks : &default_animal_hooks; }
AnimalHooks& animal_hooks() { return *current_animal_hooks; }

void AnimalHooks::add_toy_sales(UnitAnimal& animal) {
  if (Zoo* zoo = animal.zoo()) ItemShop::switch_stuffed_toy(*zoo, animal.id, true);
}
