/*
 * Defines the global rename_panel object that its header declares extern.
 */
#include "game/screens/rename_panel.h"

RenamePanel rename_panel;
