#include "game/screens/main_menu.h"

MainMenu main_menu;
