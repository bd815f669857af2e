/*
 * Defines the shared career panel object that the header declares extern.
 */
#include "game/screens/career_panel.h"

CareerPanel career_panel;
