// Every species' task kinds, one registration each.
#include "game/animals/species/species_tasks.h"

#include "game/animals/animal_species.h"

void register_species_tasks() {
  register_gorilla_tasks();
}
