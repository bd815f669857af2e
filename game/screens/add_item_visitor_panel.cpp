/*
 * Defines the global AddItemVisitorPanel object and adds no behaviour of its own.
 */
#include "game/screens/add_item_visitor_panel.h"

AddItemVisitorPanel add_item_visitor_panel;
