// Every species' task kinds, one registration each.
#include "game/animals/species/species_tasks.h"

#include "game/animals/species/unit_koala.h"

void register_species_tasks() {
  register_koala_tasks();
}
