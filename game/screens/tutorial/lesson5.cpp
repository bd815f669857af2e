#include "game/screens/tutorial/tutorial_panel.h"

// Lesson 5: filled by its own work; until then it lets everything through.
bool TutorialPanel::lesson5_free_area() { return false; }
int TutorialPanel::lesson5_input() { return 0; }
void TutorialPanel::lesson5_process() {}
void TutorialPanel::lesson5_draw_under() {}
void TutorialPanel::lesson5_draw_over() {}
