// Every species' task kinds, one registration each.
#include "game/animals/species/species_tasks.h"

#include "game/animals/species/unit_deer.h"
#include "game/animals/species/unit_giraffe.h"

void register_species_tasks() {
  register_deer_tasks();
  register_giraffe_tasks();
}
