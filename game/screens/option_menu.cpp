/*
 * Defines the one in-game option menu, whose buttons also govern quick save and quick load.
 */
#include "game/screens/option_menu.h"

OptionMenu option_menu;
