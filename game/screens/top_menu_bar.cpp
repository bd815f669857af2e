/*
 * Defines the global top menu bar object, constructed with its defaults.
 */
#include "game/screens/top_menu_bar.h"

TopMenuBar top_menu_bar;
