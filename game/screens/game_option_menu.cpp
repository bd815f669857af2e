/*
 * Defines the shared options panel, whose behaviour all comes from ScreenPanel.
 */
#include "game/screens/game_option_menu.h"

GameOptionMenu game_option_menu;
