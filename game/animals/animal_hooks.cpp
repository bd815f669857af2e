#include "game/animals/animal_hooks.h"

#include <cstring>

#include "game/animals/unit_animal.h"
#include "game/objects/item_shop.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {
AnimalHooks default_animal_hooks;
AnimalHooks* current_animal_hooks = &default_animal_hooks;
}  // namespace

void set_animal_hooks(AnimalHooks* hooks) { current_animal_hooks = hooks ? hooks : &default_animal_hooks; }
AnimalHooks& animal_hooks() { return *current_animal_hooks; }

void AnimalHooks::add_toy_sales(UnitAnimal& animal) {
  if (Zoo* zoo = animal.zoo()) ItemShop::switch_stuffed_toy(*zoo, animal.id, true);
}

bool AnimalHooks::is_name_used(const char* name) {
  for (std::int32_t z = 1; z <= zoo_array.size(); ++z)
    if (const Zoo* zoo = zoo_array.get(z))
      for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
        if (UnitAnimal* a = zoo->animal(n); a && std::strcmp(a->display_name(), name) == 0) return true;
  return false;
}
