/*
 * Defines the single staff information panel object shared through its header.
 */
#include "game/screens/staff_info_panel.h"

StaffInfoPanel staff_info_panel;
