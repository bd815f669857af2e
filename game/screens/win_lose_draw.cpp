// The scenario goal window's drawing: frame, backdrop and time bar, the dates
// box and the goal table.
#include "engine/core/dates.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/top_menu_bar.h"
#include "game/screens/kit/goal_table.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/screens/win_lose_screen.h"

namespace {

constexpr Color WHITE{255, 255, 255, 255};
constexpr Color LABEL{232, 216, 78, 255};
constexpr Color REACHED{255, 255, 0, 255};
constexpr Color EMPTY_ROW{26, 90, 16, 200};

// The table's columns (from the window's x): goal text, target, value, status.
constexpr std::int32_t ROW_X1 = 46, ROW_X2 = 545, TEXT_X = 56, TEXT_CUT = 276;
// Each column ends where the next one starts, 90 pixels apiece, so a caption and the cells below
// it are centred between the same two bounds.
constexpr std::int32_t TARGET_X1 = 278, VALUE_X1 = 368, STATE_X1 = 458, STATE_X2 = 548;
// The time bar's length in pixels when all the time is gone.
constexpr std::int32_t TIME_BAR_LENGTH = 472;

std::int16_t s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

std::string month_and_year(std::int32_t month, std::int32_t year) {
  return t_basic.game_date_text(month, year, 0);
}

}  // namespace

// Given to both section arrows as their drawing callback when init_derived creates them.
int WinLoseScreen::draw_section_arrow(Button& b) { return draw_expand_arrow(b); }

// Draws from back to front: frame and backdrop first, then the dates, then the table over its
// striped rows. A return of 0 means nothing was drawn because the month report still has the
// screen.
int WinLoseScreen::draw_derived() {
  if (!texture) texture = texture_manager.load("MONTHRPT", TextureManager::LOAD_2D);
  if (end_of_month_report.on_screen()) return 0;
  // The result is shown without the menu bars. They are put away on each draw in this mode, and
  // hide() brings them back.
  if (mode == MODE_RESULT) {
    top_menu_bar.close();
    bot_menu_bar.hide();
  }
  // Zero in the monthly mode and RESULT_OFFSET in the result mode. What is drawn with it shifts as
  // one block, so a new element of that block has to add it too.
  const std::int32_t o = content_offset;
  if (mode == MODE_MONTHLY) draw_month_report_frame(x1, y1);
  view_2d.draw_frame(x1 + 53, y1 + o + 305, x1 + 551, y1 + o + 348, "inBg", layout_common);
  // Only the monthly window has these two buttons; process_input_derived tests the same mode
  // before it lets them take input.
  if (mode == MODE_MONTHLY) {
    close_button().draw();
    ok_button.draw();
  }
  draw_backdrop();
  draw_dates();
  draw_goal_table();
  return 1;
}

void WinLoseScreen::draw_backdrop() {
  const InterfaceLayout& l = layout_monthrpt;
  // mid_y is the top that would centre a block 296 pixels high in the window.
  const std::int32_t o = content_offset, mid_y = (y1 + y2 - 296) / 2;
  view_2d.draw_part(x1 + 48, y1 + o + 80, "goalHead", l);
  if (mode == MODE_MONTHLY) {
    view_2d.draw_frame(x1 + 53, y1 + o + 263, x1 + 550, y1 + o + 279, "TimeBg", l);
    const float f = time_gone(calendar.start_day, calendar.date, game.deadline_date());
    // The share of time gone, 0 to 1, is turned into pixels and cut to a whole number: at 0.25 the
    // fill is 118, which makes the right end x1 + 65 + 118 = x1 + 183.
    const auto fill = static_cast<std::int32_t>(TIME_BAR_LENGTH * f);
    view_2d.draw_part(x1 + 65, y1 + o + 267, "TimeP", l, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 65 + fill);
  }
  view_2d.draw_part((x1 + x2 - 536) / 2 + 32, mid_y + o + 260, "infoBar", l);
  // The stripe follows the row number, not the slot, so it travels with its row when the list
  // scrolls. At scroll value 1, row 2 lies in slot 1 and is dark; at value 2 it lies in slot 0 and
  // is still dark.
  for (int s = 0; s < visible_rows; ++s)
    view_2d.draw_part(x1 + 48, slot_top(s), (goal_bar().value + s) % 2 == 0 ? "goalDa" : "goalLi", l);
  if (result == RESULT_MET) view_2d.draw_part((x1 + x2 - 389) / 2, mid_y + 228, "congrats", l);
  if (result == RESULT_LATE) view_2d.draw_part((x1 + x2 - 353) / 2, mid_y + 228, "failed", l);
}

// Fills the dates box with two lines: the game's dates above, the time played and the deadline
// below. The title, the months left and the button's caption are added only in the monthly mode.
void WinLoseScreen::draw_dates() {
  if (!running_scenario()) return;
  const std::int32_t o = content_offset;
  if (mode == MODE_MONTHLY) {
    font_verdana12_bold_outline.draw_text(x1 + 20, y1 + 8, t_winlos.winlosin_5(), WHITE);
    font_verdana12_bold_outline.draw_text(x1 + 46, y1 + 50, t_winlos.winlosin_8(), WHITE);
  }
  font_verdana_10.draw_text(x1 + 68, y1 + o + 313, t_report.text_101(), LABEL);
  font_verdana_10.draw_text(x1 + 68, y1 + o + 329, t_report.text_102(), LABEL);
  const std::string gone = t_basic.days_between_text(calendar.start_day, calendar.date, false, false, true);
  font_verdana_10.draw_text_centred(x1 + 163, y1 + o + 313, x1 + 438, y1 + o + 325, t_report.text_105(gone.c_str()),
                                    LABEL);
  const std::string played = t_basic.seconds_between_text(0.0, played_seconds() / 60.0, false, false, true);
  font_verdana_10.draw_text_centred(x1 + 163, y1 + o + 329, x1 + 438, y1 + o + 341,
                                    t_report.text_106(played.c_str()), LABEL);
  const std::int32_t start_month = dates.day_number_to_date(calendar.start_day, 'M');
  const std::int32_t deadline = game.deadline_date();
  // The deadline is kept as a day number, so its month and year are both worked out from it; for
  // the start only the month is, as the calendar holds the start year itself.
  const std::int32_t deadline_month = dates.day_number_to_date(deadline, 'M');
  const std::int32_t deadline_year = dates.day_number_to_date(deadline, 'Y');
  font_verdana_10.draw_text_right(x1 + 541, y1 + o + 313, month_and_year(start_month, calendar.start_year).c_str(),
                                  LABEL);
  font_verdana_10.draw_text_right(x1 + 541, y1 + o + 329, month_and_year(deadline_month, deadline_year).c_str(),
                                  LABEL);
  if (mode != MODE_MONTHLY) return;
  const std::int32_t left = months_left(calendar.month, calendar.year, deadline_month, deadline_year);
  font_verdana10_bold_outline.draw_text_centred(x1 + 78, y1 + 295 - 6, x1 + 526, y1 + 295 + 6,
                                                months_left_text(left).c_str(), WHITE);
  font_verdana12_bold_outline.draw_text_right(x2 - 95, (y1 + y2 - 296) / 2 + o + 310, t_winlos.winlosin_7(), WHITE);
}

void WinLoseScreen::draw_goal_table() {
  const Scenario* s = running_scenario();
  if (!s) return;
  // Reached goals, main at index 0 and side at index 1. They are counted from the scenario before
  // any row is drawn, because the headers print them, and so goals that are collapsed or scrolled
  // out of view still count.
  std::int16_t met[2] = {0, 0};
  for (std::size_t i = 0; i < s->goals.size(); ++i)
    if (s->goal_reached(static_cast<int>(i), use_last_month)) ++met[s->goals[i].is_main() ? 0 : 1];
  const std::int32_t o = content_offset;
  if (mode == MODE_MONTHLY)
    font_verdana12_bold_outline.draw_text_right(
        x1 + 545, y1 + 49, t_report.text_96(met[0] + met[1], static_cast<int>(s->goals.size())), LABEL);
  font_verdana_10_bold.draw_text(x1 + 56, y1 + o + 82, t_report.text_97(), LABEL);
  const std::int32_t head_y1 = y1 + o + 80, head_y2 = y1 + o + 97;
  font_verdana_10_bold.draw_text_centred(x1 + TARGET_X1, head_y1, x1 + VALUE_X1, head_y2, t_report.text_98(), LABEL);
  font_verdana_10_bold.draw_text_centred(x1 + VALUE_X1, head_y1, x1 + STATE_X1, head_y2, t_report.text_99(), LABEL);
  font_verdana_10_bold.draw_text_centred(x1 + STATE_X1, head_y1, x1 + STATE_X2, head_y2, t_report.text_100(), LABEL);
  // Both arrows start each draw disabled, and draw_header_row enables the one whose header is in
  // view. Without this, an arrow scrolled out of the table would stay enabled at its old place.
  main_arrow().disable();
  side_arrow().disable();
  for (int slot = 0; slot < visible_rows; ++slot) draw_goal_row(slot, met);
  goal_bar().move(s16(x1 + 550), s16(y1 + o + 105), s16(x1 + 559), s16(y1 + o + 254));
  goal_bar().draw();
}

// Draws one visible slot. Needs a running scenario, which draw_goal_table has checked before
// calling.
void WinLoseScreen::draw_goal_row(int slot, const std::int16_t (&met)[2]) {
  // The scroll value counts rows from 1: at value 3, slot 0 shows row 3, which is goal_rows[2].
  // Slots past the last row are painted as empty ones.
  const std::int32_t r = goal_bar().value + slot, top = slot_top(slot), bottom = top + ROW_HEIGHT;
  if (r < 1 || r > static_cast<std::int32_t>(goal_rows.size())) {
    view_2d.draw_rect(x1 + ROW_X1, top - 1, x1 + ROW_X2, bottom, EMPTY_ROW);
    return;
  }
  const std::int16_t goal = goal_rows[static_cast<std::size_t>(r - 1)];
  // Tested before the range check below, since the header marker is not an index into the
  // scenario's goals.
  if (goal == GOAL_HEADER_ROW) {
    draw_header_row(slot, r, met);
    return;
  }
  const Scenario* s = running_scenario();
  if (goal < 0 || goal >= static_cast<std::int32_t>(s->goals.size())) return;
  const bool even = r % 2 == 0;
  // Rows up to main_goal_count + 1 are the main header and its goals; after them the stripes swap.
  // With 3 main goals, rows 2 and 4 are light and 3 is dark, then row 6 is dark and row 7 light.
  const bool light = r <= main_goal_count + 1 ? even : !even;
  view_2d.draw_part(x1 + ROW_X1, top, light ? "GtitleLG" : "GtitleDG", layout_monthrpt);
  const ScenarioGoal& g = s->goals[static_cast<std::size_t>(goal)];
  // The same use_last_month goes to goal_reached below, so that the value shown and the status
  // beside it speak of the same period.
  const float now = g.value->evaluate_for(use_last_month);
  font_verdana_10_bold.draw_text_centred(x1 + TARGET_X1, top, x1 + VALUE_X1, bottom,
                                         goal_value_text(g, g.target).c_str(), WHITE);
  font_verdana_10_bold.draw_text_centred(x1 + VALUE_X1, top, x1 + STATE_X1, bottom, goal_value_text(g, now).c_str(),
                                         WHITE);
  // Wrapped in its row rather than cut: a goal of the kit may take two lines.
  font_verdana_10_bold.draw_text_box(x1 + TEXT_X, top, x1 + TEXT_CUT, bottom, g.text.c_str(), WHITE);
  const bool reached = s->goal_reached(goal, use_last_month);
  font_verdana_10_bold.draw_text_centred(x1 + STATE_X1, top, x1 + STATE_X2, bottom,
                                         reached ? t_report.text_107() : t_report.text_108(),
                                         reached ? REACHED : WHITE);
}

// The header at row 1 is the main goals'; any other is the side goals'.
void WinLoseScreen::draw_header_row(int slot, std::int32_t row, const std::int16_t (&met)[2]) {
  const std::int32_t top = slot_top(slot);
  // The count is needed as well as the row: without main goals the side goals' header can stand at
  // row 1 and must not be taken for the main one.
  const bool main = row == 1 && main_goal_count > 0;
  view_2d.draw_frame(x1 + ROW_X1, top, x1 + ROW_X2, top + ROW_HEIGHT, "GTitle", layout_monthrpt);
  const char* text = main ? t_report.text_95(1, met[0], main_goal_count) : t_report.text_95(2, met[1], side_goal_count);
  font_verdana10_bold_outline.draw_text(x1 + TEXT_X, top + 10, text, LABEL);
  Button& arrow = main ? main_arrow() : side_arrow();
  // The arrow is placed anew on each draw because its header moves with scrolling. The 8 by 8
  // rectangle matches the size it was created with.
  arrow.move(s16(x1 + 525), s16(top + 12), s16(x1 + 533), s16(top + 20), false);
  arrow.enable();
  arrow.draw();
}
