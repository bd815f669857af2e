// The visitor's tasks at the animals, the shows and its mischief.
#include "game/people/visitor_animal_tasks.h"

void register_visitor_animal_tasks() {}
