// Every species' task kinds, one registration each.
#include "game/animals/species/species_tasks.h"

#include "game/animals/species/unit_elephant.h"

void register_species_tasks() {
  register_elephant_tasks();
}
