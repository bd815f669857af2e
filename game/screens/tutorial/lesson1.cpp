#include "game/screens/tutorial/tutorial_panel.h"

// Lesson 1: filled by its own work; until then it lets everything through.
bool TutorialPanel::lesson1_free_area() { return false; }
int TutorialPanel::lesson1_input() { return 0; }
void TutorialPanel::lesson1_process() {}
void TutorialPanel::lesson1_draw_under() {}
void TutorialPanel::lesson1_draw_over() {}
