#pragma once
// What lessons 2 to 5 share: their free area (the system menu and the game
// options stay usable on every page), rectangles under the mouse, "the map
// outside a panel" in named interaction modes, the Next button as a page
// condition, arrows and cell outlines, counting animals by sex, the view's
// return to select mode and the terrain locks.
#include <cstdint>
#include <functional>
#include <initializer_list>

class Button;
class HScrollBar;
class Panel;
class Unit;

struct LessonRect {
  std::int32_t left = 0, top = 0, right = -1, bottom = -1;
};

LessonRect rect_of(const Button& button);
LessonRect rect_of(const Panel& panel);
bool mouse_over(const LessonRect& rect);
// False for a hidden or never created button.
bool mouse_over(const Button& button);
// False for a closed panel.
bool mouse_over(const Panel& panel);
// Scroll bars and sliders: their track; false for a hidden one.
LessonRect rect_of(const HScrollBar& bar);
bool mouse_over(const HScrollBar& bar);

// The bottom bar's system-menu button; the system menu's options, restart,
// quit, quit-to-desktop and career buttons and its close button while it is
// open; the whole game options screen while it is open.
bool lesson_free_area();
// The map: inside none of the top bar, the bottom bar and `excluded`
// (nullptr: no panel), and only while the view is in one of `modes`.
bool mouse_on_map_outside(const Panel* excluded, std::initializer_list<int> modes);
// The window's Next button clicked (hot key Enter): a page condition.
bool lesson_next_clicked();
void arrows_at(const Button& button);
void arrows_at(const LessonRect& rect);
// A blue outline over the cells (x1, y1)-(x2, y2) of the zoo on view.
void outline_cells(int x1, int y1, int x2, int y2);

struct SexCount {
  int males = 0, females = 0;
};
// The animals of the zoo on view that `is_species` answers, by sex.
SexCount count_by_sex(const std::function<bool(Unit&)>& is_species);

// Back to the select mode unless the view is already in it.
void back_to_select_mode();
// Clears the terrain-edit bit of every corner of the zoo on view outside
// [x1..x2] x [y1..y2]; `unlock_all_corners` sets it everywhere.
void lock_all_corners_but(int x1, int y1, int x2, int y2);
void unlock_all_corners();
