#include "game/screens/adopt_animal_panel.h"

AdoptAnimalPanel adopt_animal_panel;
