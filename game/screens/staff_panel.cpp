/*
 * Defines the single staff list panel object shared through its header.
 */
#include "game/screens/staff_panel.h"

StaffPanel staff_panel;
