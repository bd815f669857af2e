// The leopard's task kinds.
#include "game/animals/species/unit_leopard.h"

void register_leopard_tasks() {}
