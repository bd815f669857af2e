/*
 * Defines the single touring facility panel object shared through its header.
 */
#include "game/screens/touring_facility_panel.h"

TouringFacilityPanel touring_facility_panel;
