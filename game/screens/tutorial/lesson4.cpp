#include "game/screens/tutorial/tutorial_panel.h"

// Lesson 4: filled by its own work; until then it lets everything through.
bool TutorialPanel::lesson4_free_area() { return false; }
int TutorialPanel::lesson4_input() { return 0; }
void TutorialPanel::lesson4_process() {}
void TutorialPanel::lesson4_draw_under() {}
void TutorialPanel::lesson4_draw_over() {}
void TutorialPanel::point_at_exhibit_item(int, const char*) {}
bool TutorialPanel::pointer_over_top_bar_buttons() { return false; }
bool TutorialPanel::pointer_over_bottom_bar_buttons() { return false; }
