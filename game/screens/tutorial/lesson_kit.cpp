#include "game/screens/tutorial/lesson_kit.h"

// Filled by the lessons' work: every answer "nothing" until then.
LessonRect rect_of(const Button&) { return {}; }
LessonRect rect_of(const Panel&) { return {}; }
bool mouse_over(const LessonRect&) { return false; }
bool mouse_over(const Button&) { return false; }
bool mouse_over(const Panel&) { return false; }
bool lesson_free_area() { return false; }
bool mouse_on_map_outside(const Panel*, std::initializer_list<int>) { return false; }
bool lesson_next_clicked() { return false; }
void arrows_at(const Button&) {}
void arrows_at(const LessonRect&) {}
void outline_cells(int, int, int, int) {}
SexCount count_by_sex(const std::function<bool(Unit&)>&) { return {}; }
void back_to_select_mode() {}
void lock_all_corners_but(int, int, int, int) {}
void unlock_all_corners() {}
