/*
 * Shows the campaign map's legend in a centred window, in a short form or in a full one with extra
 * texts. The form chosen on show sets the window's height and, through row_top, where the rows
 * start, so the window is centred again whenever it changes. Drawing pairs a picture with a line
 * of text per row, and the step button or Enter closes the window.
 */
#include "game/screens/setup/path_legend_panel.h"

#include "engine/app/input.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/player_profile.h"
#include "game/screens/setup/tutorial_window_kit.h"

namespace {

constexpr Color LEGEND_WHITE{255, 255, 255, 255};
// The node pictures of rows 0 to 4; row 5 is the player figure.
constexpr const char* LEGEND_PICTURES[] = {"new1", "passMain", "fail", "passAll", "locked"};

}  // namespace

int PathLegendPanel::init_derived() {
  centre_window(*this, WIDTH, short_form ? SHORT_HEIGHT : FULL_HEIGHT);
  slide_mode = 3;
  layout = &layout_tutorin;
  create_tutorin_step_button(next_button);
  next_button.set_tooltip("LegClose");
  relayout();
  return 1;
}

int PathLegendPanel::deinit_derived() {
  release_window_textures(*this, path_texture);
  next_button.release();
  return 1;
}

void PathLegendPanel::relayout() { place_step_button(*this, next_button); }

// The form is stored before the window is centred, since it picks the height of 320 or 460;
// relayout then moves the button to the new frame.
void PathLegendPanel::show(std::uint8_t short_form_flag) {
  Panel::show();
  short_form = short_form_flag ? 1 : 0;
  centre_window(*this, WIDTH, short_form ? SHORT_HEIGHT : FULL_HEIGHT);
  relayout();
}

int PathLegendPanel::draw_derived() {
  load_window_textures(*this, path_texture);
  draw_window_frame(*this, x1 + WIDTH / 2, t_tutor.text_3());
  next_button.draw();
  for (int n = 0; n < ROWS; ++n) {
    // Row 5 has no entry in the picture table, so the index must stay below ROWS - 1.
    const char* picture = n < ROWS - 1 ? LEGEND_PICTURES[n] : player_profile.gender == 'M' ? "m1" : "f1";
    view_2d.draw_part(x1 + 24, row_top(n), picture, layout_scenpath, LEGEND_WHITE);
    draw_legend_line(n);
  }
  if (!short_form) draw_intro_texts();
  return 1;
}

void PathLegendPanel::draw_legend_line(int n) {
  // The text keys count from 1, the rows from 0.
  const char* text = t_scenar.keyed_text("LEGEND", n + 1);
  const std::int32_t top = row_top(n);
  // The wrapped box runs from x1 + 60 to x1 + 600, which is 541 pixels inclusive. A text of 540
  // stays on one line, set 7 lower to sit beside its picture; one of 541 wraps from the row's top.
  if (font_verdana_12.text_width(text) < ONE_LINE_WIDTH)
    font_verdana_12.draw_text(x1 + 60, top + 7, text, LEGEND_WHITE);
  else
    font_verdana_12.draw_text_wrapped(x1 + 60, top, x1 + 600, top + ROW_GAP, text, LEGEND_WHITE);
}

void PathLegendPanel::draw_intro_texts() {
  const Font2D& font = font_verdana_12;
  const std::int32_t right = x2 - 24;
  font.draw_text_wrapped(x1 + 24, y1 + 32, x1 + 604, y1 + 64, t_scenar.text_38(), LEGEND_WHITE);
  font.draw_text(x1 + 24, y1 + 320, t_scenar.text_45(), LEGEND_WHITE, right, 0, 1, 2, 0, 1.0f, 1.0f, -1, 1);
  font.draw_text_wrapped(x1 + 24, y1 + 350, x1 + 604, y1 + 382, t_scenar.text_46(), LEGEND_WHITE);
  font.draw_text(x1 + 24, y1 + 395, t_scenar.text_47(), LEGEND_WHITE, right, 0, 1, 2, 0, 1.0f, 1.0f, -1, 1);
}

int PathLegendPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  // Worked out before the button can hide the window. A press or release inside the frame is
  // reported as used even when it hits no button.
  const int used = input.pressed_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1) ? 1 : 0;
  if (next_button.process_input() != 0 || input.key_pressed(KEY_ENTER)) {
    hide();
    return 1;
  }
  return used;
}
