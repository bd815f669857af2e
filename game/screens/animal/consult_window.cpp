/*
 * Shows the advice about one unit, or a fixed text, in a drawer that slides out from behind the
 * window's frame. Opening has two stages: the base Panel slides the window in, then relayout()
 * runs the drawer out. hide() goes the other way, and relayout() starts the window's own slide
 * once the drawer is in. drawer_offset ties this together: it is computed from the time since
 * drawer_start, and widgets and drawing shift left by it. A nonzero subject_unit selects the
 * advice, 0 the fixed text; either is measured at each draw to set the scroll bar's range.
 */
#include "game/screens/animal/consult_window.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/core/dyn_array.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/units/unit_array.h"

namespace {

constexpr Color CONSULT_WINDOW_WHITE{255, 255, 255, 255};
constexpr Color CONSULT_WINDOW_LABEL{232, 216, 78, 255};
constexpr Color CONSULT_WINDOW_SECOND{255, 204, 0, 255};
constexpr std::int32_t TEXT_TOP = 70, TEXT_BOTTOM = 200, TEXT_WIDTH = 280;
constexpr std::int32_t CONSULT_WINDOW_BAR_X = 302, CONSULT_WINDOW_BAR_RIGHT = 311, NOTE_X = 291, NOTE_Y = 43,
                       CLOSE_INSET = 25, CONSULT_WINDOW_CLOSE_Y = 4;
// Below this many lines the text is not scrolled: 7 lines give a scroll maximum of 1, 8 lines give
// 7.
constexpr std::int32_t FEW_LINES = 8;

}  // namespace

// Starts fast and slows to a stop: with s = t / T the offset is 256s - 128s², so 96 at half time
// and 128 at the end. The guard also keeps a zero T out of the divisions.
std::int16_t ConsultWindow::extending_offset(std::uint32_t t_ms, std::uint32_t T_ms) {
  if (T_ms == 0 || t_ms >= T_ms) return DRAWER_OUT;
  const double t = t_ms / 1000.0, T = T_ms / 1000.0;
  return static_cast<std::int16_t>(std::trunc(256.0 / T * t - 256.0 / (T * T) * t * t / 2.0));
}

// Starts slowly and speeds up: 128 - 128s², so 96 at half time. It is the exact mirror in time of
// extending_offset(), on which reverse_drawer() relies.
std::int16_t ConsultWindow::retracting_offset(std::uint32_t t_ms, std::uint32_t T_ms) {
  if (T_ms == 0 || t_ms >= T_ms) return 0;
  const double t = t_ms / 1000.0, T = T_ms / 1000.0;
  return static_cast<std::int16_t>(std::trunc(128.0 - 256.0 / (T * T) * t * t / 2.0));
}

// Joins the entries into one text and counts wrapped lines through the caller's measure, so it
// needs no font itself. Entries of 2, 1 and 3 lines, each with a blank line after it, total 9: the
// third has advice_line 5, and the scroll maximum is 8.
ConsultWindow::AdviceLayout ConsultWindow::lay_out_advice(const std::vector<AdviceEntry>& entries,
                                                          std::int16_t advice, const LineMeasure& lines) {
  AdviceLayout out;
  for (const AdviceEntry& e : entries) {
    out.text += "* ";
    out.text += e.text;
    out.text += "\n\n";
    // Taken before this entry's lines are added, so it is the number of lines above it. If the
    // advice occurs twice, the later entry wins.
    if (advice != 0 && e.advice == advice) out.advice_line = out.total_lines;
    out.total_lines += lines((std::string("- ") + e.text).c_str()) + 1;
  }
  // The cut comes after the counting, so total_lines still covers the whole text.
  if (out.text.size() > TEXT_LIMIT) out.text.resize(TEXT_LIMIT);
  out.scroll_maximum = out.total_lines < FEW_LINES ? 1 : out.total_lines - 1;
  return out;
}

int ConsultWindow::init_derived() {
  slide_mode = 3;
  drawer_state = DRAWER_IDLE;
  drawer_offset = 0;
  layout = &layout_consulin;
  // The drawer takes as long as the base panel's own slide, kept in whole milliseconds.
  slide_ms = static_cast<std::uint32_t>(std::lround(Panel::slide_seconds() * 1000.0f));
  // Position and size are left at 0 here; place_widgets() at the end sets the real places.
  close_button.create(0, 0, &layout_common, "closeU", "CloseD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  close_button.tooltip_kind = 0;  // no tooltip, not the picture's name
  note_button.create(0, 0, &layout_common, "maxU", "maxD", "maxO", "maxDi", 1, 0, 0, 1, 1);
  note_button.set_tooltip("CNote");
  text_bar.create_list(0, 0, 0, 0, SHOWN_LINES, draw_list_scrollbar, 0, 1, 1);
  text_bar.set_range(1, 1, 1);
  text_bar.enable_wheel(1);
  fixed_text.clear();
  place_widgets();
  return 1;
}

int ConsultWindow::deinit_derived() {
  close_button.release();
  note_button.release();
  text_bar.release();
  return 1;
}

// The note button and the scroll bar belong to the drawer and move with its offset; the close
// button belongs to the frame and stays.
void ConsultWindow::place_widgets() {
  const auto o = drawer_offset;
  note_button.move(static_cast<std::int16_t>(x1 + NOTE_X - o), static_cast<std::int16_t>(y1 + NOTE_Y), -1, -1,
                   false);
  close_button.move(static_cast<std::int16_t>(x2 - CLOSE_INSET),
                    static_cast<std::int16_t>(y1 + CONSULT_WINDOW_CLOSE_Y), -1, -1, false);
  text_bar.move(static_cast<std::int16_t>(x1 + CONSULT_WINDOW_BAR_X - o),
                static_cast<std::int16_t>(y1 + TEXT_TOP),
                static_cast<std::int16_t>(x1 + CONSULT_WINDOW_BAR_RIGHT - o),
                static_cast<std::int16_t>(y1 + TEXT_BOTTOM));
  // The bounds take in the text as well as the bar, and must be set again whenever the drawer
  // moves.
  text_bar.set_bounds(static_cast<std::int16_t>(text_left()), static_cast<std::int16_t>(y1 + TEXT_TOP),
                      static_cast<std::int16_t>(x1 + CONSULT_WINDOW_BAR_RIGHT - o),
                      static_cast<std::int16_t>(y1 + TEXT_BOTTOM));
}

void ConsultWindow::relayout() {
  const std::uint32_t now = app.real_time_ms;
  if (slide_state == 0 && slide_mode == 3) {
    // The slide-in has just ended: the drawer starts out of the frame.
    slide_state = SLIDE_DRAWER;
    drawer_state = DRAWER_EXTENDING;
    drawer_offset = 0;
    drawer_start = now;
  }
  if (slide_state == SLIDE_DRAWER) {
    // Unsigned subtraction, so the elapsed time stays right even when the millisecond counter
    // wraps past zero.
    const std::uint32_t t = now - drawer_start;
    if (drawer_state == DRAWER_EXTENDING) {
      drawer_offset = extending_offset(t, slide_ms);
      // Tested after the offset is computed, so the last step lands on the end position even if a
      // frame came late.
      if (t >= slide_ms) {
        slide_state = 0;
        drawer_state = DRAWER_IDLE;
      }
    } else if (drawer_state == DRAWER_RETRACTING) {
      drawer_offset = retracting_offset(t, slide_ms);
      if (t >= slide_ms) {
        // The drawer is in: the window itself slides out now.
        drawer_offset = 0;
        drawer_state = DRAWER_IDLE;
        // Hands the motion back to the base panel; slide_start must be now, or the time spent on
        // the drawer would count towards the window's slide.
        slide_state = 2;
        slide_start = now;
      }
    }
  }
  place_widgets();
}

// Turns the motion round without a jump by moving the start back so that the remaining time counts
// as elapsed. With slide_ms 1000 and 300 elapsed, the new elapsed time is 700: extending at 300
// and retracting at 700 both give 65. The caller must set the new drawer_state itself.
void ConsultWindow::reverse_drawer(std::uint32_t now) {
  const std::uint32_t elapsed = std::min(now - drawer_start, slide_ms);
  drawer_start = now - (slide_ms - elapsed);
}

// Opens the window, or, while its drawer still moves, turns the drawer back
// out from where it stands.
void ConsultWindow::open_or_turn_drawer() {
  if (drawer_state != DRAWER_IDLE) {
    reverse_drawer(app.real_time_ms);
    drawer_state = DRAWER_EXTENDING;
    slide_state = SLIDE_DRAWER;
    // Panel::show() is not called on this path, so the flags are set by hand.
    set_flag(OPEN, true);
    set_flag(DRAWN, false);
    return;
  }
  Panel::show();
}

void ConsultWindow::show(std::int16_t unit, std::int16_t advice) {
  // A request while the window is open is dropped, so the unit shown does not change until it is
  // closed.
  if (is_open()) return;
  subject_unit = unit;
  // Kept until the next draw_advice(), since the line to scroll to is known only once the text is
  // measured.
  scroll_to_advice = advice;
  slide_mode = 3;
  open_or_turn_drawer();
}

void ConsultWindow::show_text(const char* text) {
  if (is_open()) return;
  fixed_text = text ? text : "";
  // Zero makes draw_derived() choose the fixed text and leaves the note button without a subject.
  subject_unit = 0;
  scroll_to_advice = 0;
  open_or_turn_drawer();
}

void ConsultWindow::hide() {
  if (!is_open()) return;
  // Without a slide, or while the window itself is moving, there is no drawer to run in first, so
  // the base panel does it all.
  if (slide_mode == 0 || slide_state == 1 || slide_state == 2) {
    Panel::hide();
    return;
  }
  // Cleared at once, though the drawer is still visible; show() can therefore be called during the
  // retraction and turns the drawer back out.
  set_flag(OPEN, false);
  set_flag(DRAWN, false);
  const std::uint32_t now = app.real_time_ms;
  // A drawer still on its way out turns round where it stands; one at rest starts a full
  // retraction.
  if (drawer_state != DRAWER_IDLE)
    reverse_drawer(now);
  else
    drawer_start = now;
  drawer_state = DRAWER_RETRACTING;
  slide_state = SLIDE_DRAWER;
}

// The unit can disappear while its number is still held here, so both are checked.
bool ConsultWindow::subject_exists() const { return subject_unit != 0 && unit_array.get(subject_unit) != nullptr; }

int ConsultWindow::process_input_derived(bool handled) {
  if (handled) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (note_button.process_input() > 0) {
    // The click is used up even when there is no unit to write a note about.
    if (subject_exists()) note_consultant_panel.show(NotePanel::CONSULTANT, subject_unit);
    return 1;
  }
  return text_bar.process_input() != 0 ? 1 : 0;
}

int ConsultWindow::draw_derived() {
  // Loaded at the first draw that finds no texture.
  if (!texture) texture = texture_manager.load("CONSULIN", TextureManager::LOAD_2D);
  const std::int32_t o = drawer_offset;
  view_2d.draw_part(x1 + 3 - o, y1 + 30, "gradBg", layout_consulin);
  text_bar.draw();
  view_2d.draw_line(x1 + 11 - o, y1 + 65, x1 + 310 - o, y1 + 65, CONSULT_WINDOW_WHITE, CONSULT_WINDOW_WHITE);
  font_verdana_12_bold.draw_text(x1 + 20 - o, y1 + 50, t_animal.text_64(), CONSULT_WINDOW_LABEL, -1, 0, 1, 2,
                                 0, 1.0f, 1.0f, -1, 0, 0, CONSULT_WINDOW_SECOND);
  if (subject_unit != 0)
    draw_advice();
  else
    draw_fixed_text();
  // Drawn after the drawer's parts, so it covers them and the drawer seems to come from behind it.
  // The title and close button follow on top, without the offset.
  view_2d.draw_part(x1, y1, "Frame", layout_consulin);
  font_verdana12_bold_outline.draw_text(x1 + 190, y1 + 7, t_animal.text_65(), CONSULT_WINDOW_WHITE, -1, 0, 1,
                                        2, 0, 1.0f, 1.0f, -1, 0, 0, CONSULT_WINDOW_SECOND);
  close_button.draw();
  return 1;
}

void ConsultWindow::draw_advice() {
  Unit* unit = unit_array.get(subject_unit);
  // With the unit gone the drawer stays empty, and the note button is disabled and not drawn.
  if (!unit) {
    note_button.disable();
    return;
  }
  DynArray list(sizeof(AdviceEntry), advice_res.count() + 1);
  // Collected anew at each draw, so the advice follows the unit's present state.
  advice_res.collect_advice(list, unit, 0, false);
  std::vector<AdviceEntry> entries;
  for (std::int32_t i = 1; i <= list.count(); ++i) entries.push_back(*static_cast<const AdviceEntry*>(list.item(i)));
  const std::int32_t left = text_left(), top = y1 + TEXT_TOP, bottom = y1 + TEXT_BOTTOM;
  // Measures with the same font and width as the drawing below; the line counts would not match
  // the wrapped text otherwise.
  const AdviceLayout laid = lay_out_advice(entries, scroll_to_advice, [&](const char* text) {
    std::int32_t first = 0, total = 0;
    font_verdana_12.measure_wrapped(left, top, left + TEXT_WIDTH, bottom, text, 0, first, total);
    return total;
  });
  // The range is set before the value, so the jump below is made within the new limits. Passing
  // the current value keeps the player's scroll position.
  text_bar.set_range(1, laid.scroll_maximum, text_bar.value);
  if (scroll_to_advice != 0) {
    text_bar.set_value(std::min(laid.advice_line, laid.scroll_maximum));
    // Cleared so that the jump happens once; otherwise each draw would pull the player back to
    // this line.
    scroll_to_advice = 0;
  }
  font_verdana_12.draw_text_wrapped(left, top, left + TEXT_WIDTH, bottom, laid.text.c_str(),
                                    CONSULT_WINDOW_WHITE, 0, text_bar.value);
  note_button.enable();
  note_button.draw();
}

void ConsultWindow::draw_fixed_text() {
  const std::int32_t left = text_left(), top = y1 + TEXT_TOP, bottom = y1 + TEXT_BOTTOM;
  std::int32_t first = 0, total = 0;
  font_verdana_12.measure_wrapped(left, top, left + TEXT_WIDTH, bottom, fixed_text.c_str(), 0, first, total);
  // The text always starts at its first line.
  text_bar.set_range(1, std::max<std::int32_t>(first, 1), 1);
  font_verdana_12.draw_text_wrapped(left, top, left + TEXT_WIDTH, bottom, fixed_text.c_str(),
                                    CONSULT_WINDOW_WHITE, 0, text_bar.value);
  // A fixed text has no unit to attach a note to; the button is still drawn, but disabled.
  note_button.disable();
  note_button.draw();
}
