/*
 * Defines the one global object that draws the floating cost read-outs.
 */
#include "game/screens/action_cost_display.h"

ActionCostDisplay action_cost_display;
