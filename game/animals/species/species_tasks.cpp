// Every species' task kinds, one registration each.
#include "game/animals/species/species_tasks.h"

void register_species_tasks() {
}
