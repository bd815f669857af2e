/*
 * Defines the one tutorial panel that the header declares extern.
 */
#include "game/screens/tutorial_panel.h"

TutorialPanel tutorial_panel;
