/*
 * Defines the shared demo panel object, which adds nothing to ScreenPanel.
 */
#include "game/screens/demo_screen.h"

DemoScreen demo_screen;
