// Stand-ins for the animal values the task choice and the task variables
// call before the animal's comfort, sickness and tree climbing are built:
// remove this file when they land. No sickness check runs (the animal keeps
// its health), no comfort factor is known (0) and an animal is on a tree
// while its current action is a climbing one.
#include "game/animals/UAnimal.h"

bool UnitAnimal::check_sickness() { return health != HEALTH_DEATH; }

bool UnitAnimal::is_on_tree() { return action.code >= 9 && action.code <= 11; }

float UnitAnimal::comfort_factor_d() { return 0.0f; }
float UnitAnimal::comfort_factor_e() { return 0.0f; }
float UnitAnimal::comfort_factor_g() { return 0.0f; }
