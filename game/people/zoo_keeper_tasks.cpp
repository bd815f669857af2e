// The zoo keeper's task kinds.
#include "game/people/unit_zoo_keeper.h"

void register_zoo_keeper_tasks() {}
