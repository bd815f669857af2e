// Every species' task kinds, one registration each.
#include "game/animals/species/species_tasks.h"

#include "game/animals/species/unit_anteater.h"
#include "game/animals/species/unit_hippo.h"

void register_species_tasks() {
  register_anteater_tasks();
  register_hippo_tasks();
}
