/*
 * Defines the global panel object shared by saving and loading exhibit designs.
 */
#include "game/screens/save_load_exhibit_panel.h"

SaveLoadExhibitPanel save_load_exhibit_panel;
