/*
 * Defines the shared character creation panel object for the other screens.
 */
#include "game/screens/character_creation_panel.h"

CharacterCreationPanel character_creation_panel;
