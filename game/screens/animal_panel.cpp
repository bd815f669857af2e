/*
 * Defines the shared animal panel object that the header declares extern.
 */
#include "game/screens/animal_panel.h"

AnimalPanel animal_panel;
