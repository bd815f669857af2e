/*
 * Defines the shared panel object; open stores an item id, then shows it.
 */
#include "game/screens/edu_center_panel.h"

EduCenterPanel edu_center_panel;
