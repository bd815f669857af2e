/*
 * Defines the shared item detail panel, which builds on ScreenPanel.
 */
#include "game/screens/item_detail_panel.h"

ItemDetailPanel item_detail_panel;
