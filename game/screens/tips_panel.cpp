/*
 * Defines the single tips panel object shared through its header.
 */
#include "game/screens/tips_panel.h"

TipsPanel tips_panel;
