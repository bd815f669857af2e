// The tutorial window's life: its buttons, showing, minimising and
// restoring, keeping on screen, the input with the drag, the tick that
// pulses the arrows, and the calls into the running tutorial's lesson.
#include "game/screens/tutorial/tutorial_panel.h"

#include <iterator>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/setup/option_menu.h"

TutorialPanel tutorial_panel;

namespace {

constexpr std::int16_t START_LEFT = 8, START_TOP = 32, START_SIZE = 200;
constexpr std::int32_t ESCAPE_KEY = 27, TUTORIAL_ENTER_KEY = 13;
constexpr std::uint32_t PULSE_MS = 50;
constexpr std::int8_t PULSE_LAST = 10;
// The minimised bar: its distance from the screen's right edge beyond the
// title, its top and its restore button's rectangle inside it.
constexpr std::int32_t BAR_EXTRA = 80, BAR_TOP = 32, BAR_RIGHT = 120, BAR_BOTTOM_EXTRA = 25;
constexpr std::int32_t RESTORE_LEFT = 20, RESTORE_TOP = 11, RESTORE_BOTTOM = 26, RESTORE_RIGHT_EXTRA = 40;

// The application time at which the arrows next creep; the window is being dragged.
std::uint32_t pulse_due_ms = 0;
bool window_dragged = false;

// Each lesson's operations, by tutorial number 1 to 5.
struct Lesson {
  int (TutorialPanel::*input)();
  void (TutorialPanel::*process)();
  void (TutorialPanel::*draw_under)();
  void (TutorialPanel::*draw_over)();
};
constexpr Lesson LESSONS[] = {
    {&TutorialPanel::lesson1_input, &TutorialPanel::lesson1_process, &TutorialPanel::lesson1_draw_under,
     &TutorialPanel::lesson1_draw_over},
    {&TutorialPanel::lesson2_input, &TutorialPanel::lesson2_process, &TutorialPanel::lesson2_draw_under,
     &TutorialPanel::lesson2_draw_over},
    {&TutorialPanel::lesson3_input, &TutorialPanel::lesson3_process, &TutorialPanel::lesson3_draw_under,
     &TutorialPanel::lesson3_draw_over},
    {&TutorialPanel::lesson4_input, &TutorialPanel::lesson4_process, &TutorialPanel::lesson4_draw_under,
     &TutorialPanel::lesson4_draw_over},
    {&TutorialPanel::lesson5_input, &TutorialPanel::lesson5_process, &TutorialPanel::lesson5_draw_under,
     &TutorialPanel::lesson5_draw_over},
};

// The running tutorial's lesson; none outside 1 to 5.
const Lesson* running_lesson() {
  const int n = tutorial_state.tutorial_number();
  return n >= 1 && n <= static_cast<int>(std::size(LESSONS)) ? &LESSONS[n - 1] : nullptr;
}

// A click of a window button: left button only, on release, no repeat.
bool clicked(Button& button, std::int32_t hot_key = 0) { return button.process_input(hot_key, 0, -1, 0, 0, 0) != 0; }

// A note window open with the mouse inside it.
bool over_open_note(const Panel& note) { return note.is_open() && input.mouse_in_rect(note.x1, note.y1, note.x2, note.y2); }

bool mouse_over_button(const Button& b) { return b.is_visible() && input.mouse_in_rect(b.x1, b.y1, b.x2, b.y2); }

}  // namespace

std::int32_t TutorialPanel::title_width() { return font_verdana_10_bold.text_width(t_tutor.text_4()); }
std::int32_t TutorialPanel::title_height() { return font_verdana_10_bold.text_height(); }

int TutorialPanel::init_derived() {
  x1 = START_LEFT, y1 = START_TOP, width = height = START_SIZE;
  x2 = static_cast<std::int16_t>(x1 + width - 1), y2 = static_cast<std::int16_t>(y1 + height - 1);
  layout = &layout_tutorin;
  minimise_button.create(static_cast<std::int16_t>(x2 - 25), static_cast<std::int16_t>(y1 + 5), &layout_tutorin,
                         "minU", "minD", "minO", "minDi", 1, 0, 0, 1, 1);
  restore_button.create_custom(static_cast<std::int16_t>(x1 + RESTORE_LEFT), static_cast<std::int16_t>(y1 + RESTORE_TOP),
                               static_cast<std::int16_t>(x1 + title_width() + RESTORE_RIGHT_EXTRA),
                               static_cast<std::int16_t>(y1 + RESTORE_BOTTOM), draw_restore_button, 1, 0, 0, 1, 1);
  for (Button* b : {&next_button, &complete_button})
    b->create(static_cast<std::int16_t>(x2 - 57), static_cast<std::int16_t>(y2 - 45), &layout_tutorin, "nextU",
              "nextD", "nextO", "nextDi", 1, 0, 0, 1, 1);
  skip_button.create(static_cast<std::int16_t>(x1 + 20), static_cast<std::int16_t>(y2 - 45), &layout_tutorin, "ST_U",
                     "ST_D", "ST_O", "ST_Di", 1, 0, 0, 1, 1);
  const char* const topics[BUTTON_COUNT] = {"HELPMIN", "HELPMAX", "HELPNEXT", "HELPCOMP", "HELPSKIP"};
  Button* const buttons[BUTTON_COUNT] = {&minimise_button, &restore_button, &next_button, &complete_button,
                                         &skip_button};
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    buttons[i]->set_id(i);
    buttons[i]->set_tooltip(topics[i]);
  }
  texture = nullptr;
  closed_time = 0;
  return 1;
}

int TutorialPanel::deinit_derived() {
  skip_button.release();
  complete_button.release();
  next_button.release();
  restore_button.release();
  minimise_button.release();
  layout = nullptr;
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  return 1;
}

void TutorialPanel::show() {
  pulse_due_ms = 0;  // the arrows creep from the first tick
  minimise();
  restore();  // keeps the rectangle anew and re-shows the page's buttons
  Panel::show();
  minimised_by_menu = 0;
}

void TutorialPanel::hide() {
  Panel::hide();
  window_dragged = false;
}

void TutorialPanel::minimise() {
  if (minimised) return;
  kept_left = x1, kept_top = y1, kept_right = x2, kept_bottom = y2;
  const std::int32_t left = view_2d.screen_width() - (title_width() + BAR_EXTRA);
  x1 = static_cast<std::int16_t>(left);
  y1 = BAR_TOP;
  x2 = static_cast<std::int16_t>(left + BAR_RIGHT);
  y2 = static_cast<std::int16_t>(BAR_TOP + title_height() + BAR_BOTTOM_EXTRA);
  // The next tick's set_window makes right and bottom of these.
  width = static_cast<std::int16_t>(title_width());
  height = static_cast<std::int16_t>(title_height());
  minimised = 1;
  for (Button* b : {&next_button, &minimise_button, &complete_button, &skip_button}) b->hide();
  restore_button.show();
  restore_button.clear_pressed();
}

void TutorialPanel::restore() {
  if (!minimised) return;
  x1 = kept_left, y1 = kept_top, x2 = kept_right, y2 = kept_bottom;
  width = static_cast<std::int16_t>(x2 - x1 + 1);
  height = static_cast<std::int16_t>(y2 - y1 + 1);
  minimised = 0;
  minimise_button.show();
  skip_button.show();
  if (tutorial_state.is_finished()) {
    complete_button.show();
    next_button.hide();
  } else {
    next_button.show();
    complete_button.hide();
  }
  restore_button.hide();
}

void TutorialPanel::set_window(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, int) {
  const std::int32_t screen_w = view_2d.screen_width(), screen_h = view_2d.screen_height();
  // A decision: the window stops at the bottom bar, not the screen's edge:
  // the pages send the player to the bar's buttons, which it would cover.
  const std::int32_t bottom = bot_menu_bar.is_open() && bot_menu_bar.y1 > 0 ? bot_menu_bar.y1 : screen_h;
  if (x + w > screen_w) x = screen_w - w;
  if (y + h > bottom) y = bottom - h;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  x1 = static_cast<std::int16_t>(x), y1 = static_cast<std::int16_t>(y);
  width = static_cast<std::int16_t>(w), height = static_cast<std::int16_t>(h);
  x2 = static_cast<std::int16_t>(x + w - 1), y2 = static_cast<std::int16_t>(y + h - 1);
  minimise_button.move(static_cast<std::int16_t>(x2 - 25), static_cast<std::int16_t>(y1 + 5), -1, -1, false);
  for (Button* b : {&next_button, &complete_button})
    b->move(static_cast<std::int16_t>(x2 - 57), static_cast<std::int16_t>(y2 - 45), -1, -1, false);
  skip_button.move(static_cast<std::int16_t>(x1 + 20), static_cast<std::int16_t>(y2 - 45), -1, -1, false);
}

int TutorialPanel::process_input_derived(bool handled) {
  if (handled) return 0;
  int result = 0;
  if (input.current.kind == EVENT_KEY_PRESS && input.current.character == ESCAPE_KEY) {
    option_menu.is_open() ? option_menu.hide() : option_menu.show();
    result = 1;
  }
  // Ending the tutorial asks nothing of the lesson.
  if (clicked(complete_button, TUTORIAL_ENTER_KEY)) {
    end_tutorial(true);
    return 1;
  }
  if (clicked(minimise_button)) {
    minimise();
    result = 1;
  } else if (clicked(restore_button)) {
    restore();
    result = 1;
  } else if (clicked(skip_button)) {
    end_tutorial(false);
    return 1;
  } else if (drag_input()) {
    result = 1;
  }
  if (result != 0) return result;
  // A decision: the lessons' filters go by where the pointer is, but a name
  // box that holds the focus takes its keys wherever the pointer rests.
  if (text_entry_focused() && keyboard_frame()) return 0;
  const Lesson* lesson = running_lesson();
  return lesson ? (this->*lesson->input)() : 0;
}

bool TutorialPanel::drag_input() {
  bool started = false;
  if (!over_open_note(note_consultant_panel) && !over_open_note(note_preference_panel) && is_expanded() &&
      !mouse_over_button(minimise_button) && !mouse_over_button(next_button) && !mouse_over_button(skip_button) &&
      input.pressed_in(x1, y1, x2, y2, 1)) {
    // From where the button went down: on a slow frame the pointer has
    // moved on by the time the press is read.
    drag_ref_x = static_cast<std::int16_t>(input.press_x(1));
    drag_ref_y = static_cast<std::int16_t>(input.press_y(1));
    window_dragged = true;
    started = true;
  }
  const bool released = input.released(1) != 0;
  if (window_dragged && (released || input.button_held(1))) {
    // The release's own place ends the drag, so moves read with it count.
    const std::int32_t x = released ? input.buttons[0].release_x : input.mouse_x;
    const std::int32_t y = released ? input.buttons[0].release_y : input.mouse_y;
    const std::int32_t left = x1 + x - drag_ref_x, top = y1 + y - drag_ref_y;
    drag_ref_x = static_cast<std::int16_t>(x);
    drag_ref_y = static_cast<std::int16_t>(y);
    set_window(left, top, width, height);
  }
  if (released) window_dragged = false;
  return started;
}

void TutorialPanel::process_derived() {
  if (!is_open()) return;
  if (app.real_time_ms > pulse_due_ms) {
    if (++arrow_pulse > PULSE_LAST) arrow_pulse = 1;
    pulse_due_ms = app.real_time_ms + PULSE_MS;
  }
  set_window(x1, y1, width, height);
  if (const Lesson* lesson = running_lesson()) (this->*lesson->process)();
}

void TutorialPanel::end_tutorial(bool completed) {
  hide();
  tutorial_state.mark_finished();
  tutorial_state.run_end_action();  // while the tutorial's number is still set
  tutorial_state.stop();
  if (completed) option_menu.hide();
  app.resume();
}

int TutorialPanel::draw_derived() {
  if (tutorial_state.page_count() == 0) return 1;  // no pages: nothing to show
  step_narration();
  help_text.hover_topic(x1, y1, x2, y2, "");
  if (is_expanded()) {
    const bool finished = tutorial_state.is_finished() != 0;
    finished ? next_button.hide() : next_button.show();
    finished ? complete_button.show() : complete_button.hide();
  }
  const Lesson* lesson = running_lesson();
  if (lesson) (this->*lesson->draw_under)();
  draw_background();
  if (is_minimised()) {
    restore_button.show();
    for (Button* b : {&minimise_button, &next_button, &complete_button, &skip_button}) b->hide();
    restore_button.draw();
  } else {
    draw_page();
  }
  if (lesson) (this->*lesson->draw_over)();
  return 1;
}
