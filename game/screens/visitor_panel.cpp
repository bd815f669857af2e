/*
 * Defines the one visitor panel that its header declares extern.
 */
#include "game/screens/visitor_panel.h"

VisitorPanel visitor_panel;
