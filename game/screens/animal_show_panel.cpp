#include "game/screens/animal_show_panel.h"

AnimalShowPanel animal_show_panel;
