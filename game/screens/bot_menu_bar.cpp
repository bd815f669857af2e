#include "game/screens/bot_menu_bar.h"

BotMenuBar bot_menu_bar;
