/*
 * Turns widgets into screen rectangles and uses them to test the mouse and to aim arrows. The
 * button, panel and bar forms of mouse_over first check that the widget is there, then hand its
 * rect_of to the rectangle form, which asks the input; arrows_at for a button goes the same way to
 * the tutorial panel. The animal count and the corner locks work on the zoo on view, fetched anew
 * at each call, and change nothing when there is none.
 */
#include "game/screens/tutorial/lesson_kit.h"

#include "engine/app/input.h"
#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/view2d.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/top_menu_bar.h"
#include "game/screens/setup/game_option_menu.h"
#include "game/screens/setup/option_menu.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/animals/unit_animal.h"
#include "game/units/unit.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

constexpr std::int32_t LESSON_KIT_ENTER_KEY = 13;
// The lessons' map outlines: opaque blue, outline only.
constexpr Color OUTLINE_COLOUR{0, 0, 255, 255};

// A rectangle with right equal to left still counts as filled; the default LessonRect is empty
// because -1 < 0.
bool is_empty(const LessonRect& r) { return r.right < r.left || r.bottom < r.top; }

// A button that is on screen: created and visible.
bool button_shown(const Button& button) { return button.created && button.is_visible(); }

}  // namespace

LessonRect rect_of(const Button& button) {
  // The default rectangle is empty, so a button not yet made gets neither arrows nor mouse hits.
  if (!button.created) return {};
  std::int32_t r[4] = {button.x1, button.y1, button.x2, button.y2};
  // The button keeps its 640 x 480 layout coordinates; only r receives the scaled ones, and the
  // factors sx and sy are dropped.
  if (button.scale640) {
    float sx = 1.0f, sy = 1.0f;
    view_2d.scale_rect_from(button.x1, button.y1, button.x2, button.y2, sx, sy, r[0], r[1], r[2], r[3], 640, 480);
  }
  return {r[0], r[1], r[2], r[3]};
}

// Whether the panel is open is not checked here; mouse_on_map_outside relies on that for its bars.
LessonRect rect_of(const Panel& panel) { return {panel.x1, panel.y1, panel.x2, panel.y2}; }

LessonRect rect_of(const HScrollBar& bar) {
  std::int32_t r[4] = {bar.x1, bar.y1, bar.x2, bar.y2};
  if (bar.scale640) {
    float sx = 1.0f, sy = 1.0f;
    view_2d.scale_rect_from(bar.x1, bar.y1, bar.x2, bar.y2, sx, sy, r[0], r[1], r[2], r[3], 640, 480);
  }
  return {r[0], r[1], r[2], r[3]};
}

bool mouse_over(const LessonRect& rect) {
  return !is_empty(rect) && input.mouse_in_rect(rect.left, rect.top, rect.right, rect.bottom);
}

bool mouse_over(const Button& button) { return button_shown(button) && mouse_over(rect_of(button)); }

bool mouse_over(const Panel& panel) { return panel.is_open() && mouse_over(rect_of(panel)); }

bool mouse_over(const HScrollBar& bar) { return bar.created && bar.is_visible() && mouse_over(rect_of(bar)); }

bool lesson_free_area() {
  if (mouse_over(bot_menu_bar.system_menu_button)) return true;
  // These buttons count one by one, so the mouse on another part of the system menu is not in the
  // free area.
  if (option_menu.is_open())
    for (const Button* b : {&option_menu.options_button, &option_menu.restart_button, &option_menu.main_menu_button,
                            &option_menu.quit_button, &option_menu.career_button, &option_menu.close_button})
      if (mouse_over(*b)) return true;
  return mouse_over(game_option_menu);
}

bool mouse_on_map_outside(const Panel* excluded, std::initializer_list<int> modes) {
  bool in_mode = false;
  for (int m : modes) in_mode = in_mode || zoo_view.mode == m;
  // An empty list of modes also ends here, with false.
  if (!in_mode) return false;
  // The bars count as long as they lie on screen, open or sliding.
  if (mouse_over(rect_of(top_menu_bar)) || mouse_over(rect_of(bot_menu_bar))) return false;
  // A closed `excluded` panel takes nothing from the map, since mouse_over is false for it.
  return !(excluded && mouse_over(*excluded));
}

bool lesson_next_clicked() {
  return tutorial_panel.next_button.process_input(LESSON_KIT_ENTER_KEY, 0, -1, 0, 0, 0) != 0;
}

void arrows_at(const Button& button) {
  if (button_shown(button)) arrows_at(rect_of(button));
}

void arrows_at(const LessonRect& rect) {
  if (!is_empty(rect)) tutorial_panel.draw_arrows(rect.left, rect.top, rect.right, rect.bottom);
}

void outline_cells(int x1, int y1, int x2, int y2) {
  zoo_view.draw_area_outline(x1, y1, x2, y2, OUTLINE_COLOUR, false);
}

SexCount count_by_sex(const std::function<bool(Unit&)>& is_species) {
  SexCount count;
  const Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return count;
  for (std::int32_t n = zoo->animal_count(); n >= 1; --n) {
    Unit* animal = zoo->animal(n);
    if (!animal || !is_species(*animal)) continue;
    // Any code other than 'M' counts as female, so the two counts add up to the animals that
    // matched.
    if (animal->sex() == 'M')
      ++count.males;
    else
      ++count.females;
  }
  return count;
}

void back_to_select_mode() { zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true); }

// Corners run 0..width and 0..height: one more each way than the cells.
// The corners inside the rectangle keep their bit as it is.
void lock_all_corners_but(int x1, int y1, int x2, int y2) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  // Bits are only cleared here, so a second call with another rectangle leaves at most the overlap
  // of both buildable. On a 10 x 10 zoo, (2, 2)-(4, 4) spares 9 of the 121 corners and clears 112.
  for (int y = 0; y <= zoo->height; ++y)
    for (int x = 0; x <= zoo->width; ++x)
      if (x < x1 || x > x2 || y < y1 || y > y2) zoo->corner(x, y)->set_bit(CORNER_BUILDABLE, false);
}

void unlock_all_corners() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  // Sets the bit whatever it was before the lock; no earlier state is kept to return to.
  for (int y = 0; y <= zoo->height; ++y)
    for (int x = 0; x <= zoo->width; ++x) zoo->corner(x, y)->set_bit(CORNER_BUILDABLE, true);
}
