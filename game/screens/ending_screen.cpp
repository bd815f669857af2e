/*
 * Defines the shared ending panel object, which adds nothing to ScreenPanel.
 */
#include "game/screens/ending_screen.h"

EndingScreen ending_screen;
