#include "game/screens/tutorial/tutorial_panel.h"

// Lesson 3: filled by its own work; until then it lets everything through.
bool TutorialPanel::lesson3_free_area() { return false; }
int TutorialPanel::lesson3_input() { return 0; }
void TutorialPanel::lesson3_process() {}
void TutorialPanel::lesson3_draw_under() {}
void TutorialPanel::lesson3_draw_over() {}
