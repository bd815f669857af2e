#include "game/screens/free_game_panel.h"

FreeGamePanel free_game_panel;
