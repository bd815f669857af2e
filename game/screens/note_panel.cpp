/*
 * Defines the three note windows, separate objects of one class, each with its own position.
 */
#include "game/screens/note_panel.h"

NotePanel note_preference_panel;
NotePanel note_consultant_panel;
NotePanel note_goal_panel;
