// The panther's task kinds.
#include "game/animals/species/unit_panther.h"

void register_panther_tasks() {}
