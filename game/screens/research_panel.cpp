/*
 * Defines the global research panel that the header declares for other code.
 */
#include "game/screens/research_panel.h"

ResearchPanel research_panel;
