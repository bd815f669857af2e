/*
 * Defines the one hire_staff_panel object that other code shares.
 */
#include "game/screens/hire_staff_panel.h"

HireStaffPanel hire_staff_panel;
