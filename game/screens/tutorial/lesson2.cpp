#include "game/screens/tutorial/tutorial_panel.h"

// Lesson 2: filled by its own work; until then it lets everything through.
bool TutorialPanel::lesson2_free_area() { return false; }
int TutorialPanel::lesson2_input() { return 0; }
void TutorialPanel::lesson2_process() {}
void TutorialPanel::lesson2_draw_under() {}
void TutorialPanel::lesson2_draw_over() {}
