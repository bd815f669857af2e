/*
 * Defines the one message panel object that other code reaches through its extern declaration.
 */
#include "game/screens/message_panel.h"

MessagePanel message_panel;
