/*
 * Shows the finished month's money for the firm of the zoo on view and holds the game paused
 * meanwhile. show stops a running game, notes the time and mouse position and opens the window;
 * each tick process_derived closes it after too long without input and otherwise recomputes the
 * reported month from the calendar. The figures are not stored: every draw reads them from the
 * firm through MONEY_ROWS, which fixes the order of both labels and amounts. The ways out by
 * button, Escape key and idling all go through hide, which undoes the pause, opens the scenario
 * window if one is due and saves.
 */
#include "game/screens/report/end_of_month_report.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/dates.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/monthly_series.h"
#include "game/screens/main_menu.h"
#include "game/screens/report/report_tab.h"
#include "game/screens/win_lose_screen.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

EndOfMonthReport end_of_month_report;

namespace {

constexpr std::int32_t ESCAPE = 27;
constexpr std::uint32_t END_OF_MONTH_REPORT_SLIDE_FROM_LEFT = 1;
constexpr std::int8_t ZOO_MODE = 1;
// Used for the column heads, the ordinary rows and the word beside the okay button; heading rows
// are white instead.
constexpr Color LABEL_YELLOW{232, 216, 78, 255};

// Places inside the window.
constexpr std::int16_t CLOSE_Y = 4, CLOSE_FROM_RIGHT = 23, OKAY_X = 521, OKAY_Y = 367;  // close at (580, 4)
constexpr std::int32_t TITLE_X = 20, TITLE_Y = 8, LABEL_X = 56, CLOSE_WORD_X = 509, CLOSE_WORD_Y = 374;
constexpr std::int32_t TABLE_LEFT = 46, TABLE_RIGHT = 558, TABLE_Y = 78, ROW_STEP = 23, ROW_HEIGHT = 19;
struct Span {
  std::int32_t from, to;
};
// Left and right edges of the three columns, relative to the window. draw_table, draw_labels and
// draw_figures share them, so a column is moved here and nowhere else.
constexpr Span LABEL_CELL{47, 264}, DAILY_CELL{270, 413}, TOTAL_CELL{419, 558};

// A table row from the money table: the category read (-1 all expenses, -2
// the profit), its label and whether it stands out in white.
struct MoneyRow {
  int category;
  // A function rather than a string, so the text is fetched from the text tables at each draw and
  // the table itself can be a compile-time constant.
  const char* (*label)();
  bool heading;
};
// Negative codes mark sums that are not a single category. money_of resolves them before it asks
// the firm for a category value.
constexpr int ALL_EXPENSES = -1, PROFIT = -2;
// Row r here is table row r + 1 on screen, because row 0 holds the column heads. draw_table lights
// the first and last rows by position, so reordering the entries also changes which of them lie on
// a light frame.
constexpr MoneyRow MONEY_ROWS[EndOfMonthReport::FIGURE_ROWS] = {
    {MONEY_INCOME, [] { return t_endmon.endmonth_4(); }, true},
    {ALL_EXPENSES, [] { return t_endmon.endmonth_6(); }, true},
    {MONEY_GOODS_COST, [] { return t_report.text_140(); }, false},
    {MONEY_SALARIES, [] { return t_endmon.endmonth_7(); }, false},
    {MONEY_TRAINING, [] { return t_endmon.endmonth_8(); }, false},
    {MONEY_RESEARCH, [] { return t_endmon.endmonth_17(); }, false},
    {MONEY_ADVERTISING, [] { return t_endmon.endmonth_9(); }, false},
    {MONEY_UPKEEP, [] { return t_endmon.endmonth_10(); }, false},
    {MONEY_BUILDING, [] { return t_endmon.endmonth_16(); }, false},
    {MONEY_OTHER, [] { return t_endmon.endmonth_13(); }, false},
    {PROFIT, [] { return t_endmon.endmonth_12(); }, true},
};

// Null when no zoo is on view or the zoo has no firm; callers then leave out the figures and the
// date heading.
const Firm* firm_on_view() {
  const Zoo* zoo = zoo_view.current_zoo();
  return zoo ? zoo->firm() : nullptr;
}

// Profit is income minus all expenses, so it turns negative in a losing month: 2000 earned and
// 2500 spent give -500.
float money_of(const Firm& firm, int category) {
  if (category == ALL_EXPENSES) return firm.last_month_expense_total();
  if (category == PROFIT) return firm.last_month_income() - firm.last_month_expense_total();
  return firm.last_month_value(category);
}

// Relative to the window: row 0 starts at 78, row 1 at 78 + 23 = 101 and row 11 at 78 + 253 = 331.
std::int32_t row_top(int table_row) { return TABLE_Y + ROW_STEP * table_row; }

}  // namespace

int EndOfMonthReport::init_derived() {
  // Centred on the screen: at a width of 1024 the left edge is (1024 - 604) / 2 = 210. The right
  // and bottom edges are inclusive, hence the - 1 below, which makes x2 813.
  x1 = home_x = rest_x = static_cast<std::int16_t>((screen_layout.width() - WIDTH) / 2);
  y1 = home_y = rest_y = static_cast<std::int16_t>((screen_layout.height() - HEIGHT) / 2);
  width = WIDTH;
  height = HEIGHT;
  x2 = static_cast<std::int16_t>(x1 + WIDTH - 1);
  y2 = static_cast<std::int16_t>(y1 + HEIGHT - 1);
  slide_mode = END_OF_MONTH_REPORT_SLIDE_FROM_LEFT;
  layout = &layout_monthrpt;
  close_button.create(0, 0, &layout_common, "closeU", "CloseD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  close_button.tooltip_kind = 0;  // no tooltip, not the picture's name
  okay_button.create(0, 0, &layout_monthrpt, "okayU", "okayD", "okayO", "okayDi", 1, 0, 0, 1, 1);
  okay_button.set_tooltip("WinLosOK");
  // Both buttons were created at (0, 0), and relayout needs the edges set above, so it has to come
  // after both.
  relayout();
  return 1;
}

int EndOfMonthReport::deinit_derived() {
  // The flag is cleared directly instead of through hide, which would also resume the game, open
  // the scenario window and write a save during teardown.
  set_flag(OPEN, false);  // a released report holds back nothing (the research notices wait on it)
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  close_button.release();
  okay_button.release();
  return 1;
}

// The close button hangs from the right edge, the okay button from the top left corner. Both must
// be moved again whenever the window's edges change.
void EndOfMonthReport::relayout() {
  close_button.move(static_cast<std::int16_t>(x2 - CLOSE_FROM_RIGHT), static_cast<std::int16_t>(y1 + CLOSE_Y), -1,
                    -1, false);
  okay_button.move(static_cast<std::int16_t>(x1 + OKAY_X), static_cast<std::int16_t>(y1 + OKAY_Y), -1, -1, false);
}

void EndOfMonthReport::show(std::uint8_t kind) {
  // A report never set up (a world run without the screens) stays shut.
  if (!initialised || main_menu.is_open()) return;
  // Months crossed in one update: the open report stays and shows the newest.
  if (is_open()) {
    // paused_game is left alone here: it still records what the first opening did, and hide needs
    // that to know whether to resume.
    report_kind = kind;
    idle_since = app.real_time_ms;
    follow_calendar();
    return;
  }
  // Must be read before app.pause below. It stays 0 for a game that already stood still or is not
  // in zoo mode, and hide then leaves the clock alone.
  paused_game = app.game_speed != 0.0f && app.mode == ZOO_MODE ? 1 : 0;
  if (paused_game) app.pause();
  if (!texture) texture = texture_manager.load("MONTHRPT", TextureManager::LOAD_2D);
  zoo_view.close_panels(false, false);
  report_kind = kind;
  idle_since = app.real_time_ms;
  // The resting mouse position is taken as the starting point, so only movement after the opening
  // counts as activity.
  last_mouse_x = static_cast<std::int16_t>(input.mouse_x);
  last_mouse_y = static_cast<std::int16_t>(input.mouse_y);
  follow_calendar();
  Panel::show();
}

void EndOfMonthReport::hide() {
  // Without this test a second call would write another automatic save and overwrite the closing
  // time.
  if (!is_open()) return;
  closed_time = app.real_time_ms;
  // Only the report's own pause: a game the player had stopped stays stopped.
  if (paused_game) app.resume();
  paused_game = 0;
  // The kind is tested before it is cleared, so the scenario window is opened once per report.
  if (report_kind != 0) {
    win_lose_screen.show(0, 2, 1);
    report_kind = 0;
  }
  Panel::hide();
  game.auto_save();
}

bool EndOfMonthReport::on_screen() const {
  if (is_open()) return true;
  // Bounded by the slide's time too: a report no longer drawn ends its slide never.
  const auto slide_ms = static_cast<std::uint32_t>(Panel::slide_seconds() * 1000.0f);
  // The unsigned difference stays right when the millisecond clock wraps past its maximum.
  return slide_state == 2 && app.real_time_ms - slide_start < slide_ms;
}

void EndOfMonthReport::process_derived() {
  // Only an open report can time out. After closing it the tick ends, and the month is next
  // recomputed on the following tick.
  if (is_open() && idle_too_long()) {
    hide();
    return;
  }
  follow_calendar();
}

// A moved mouse or a key press starts the count again.
bool EndOfMonthReport::idle_too_long() {
  const std::uint32_t now = app.real_time_ms;
  if (input.mouse_x != last_mouse_x || input.mouse_y != last_mouse_y || input.current.kind == EVENT_KEY_PRESS) {
    idle_since = now;
    last_mouse_x = static_cast<std::int16_t>(input.mouse_x);
    last_mouse_y = static_cast<std::int16_t>(input.mouse_y);
  }
  // A start time of 0 means no count is running. Otherwise the limit must be exceeded: 50000 ms
  // exactly still keeps the report open, 50001 closes it.
  return idle_since != 0 && now - idle_since > IDLE_LIMIT_MS;
}

// The month that has just ended: December of the year before in January.
void EndOfMonthReport::follow_calendar() {
  // In January of year 5 the report covers month 12 of year 4; in March of year 5 it covers month
  // 2 of year 5.
  if (calendar.month == 1) {
    report_month = 12;
    report_year = calendar.year - 1;
  } else {
    report_month = calendar.month - 1;
    report_year = calendar.year;
  }
}

std::int32_t EndOfMonthReport::report_days() const {
  // The comparison adds 1 for a leap February, so 28 becomes 29. The result divides the monthly
  // amounts, which is why it must never be 0.
  const std::int32_t days = dates.days_in_month(report_month) + (report_month == 2 && Dates::is_leap_year(report_year));
  return days > 0 ? days : 1;  // before the calendar has named a month
}

int EndOfMonthReport::process_input_derived(bool /*handled*/) {
  if (!is_open() || main_menu.is_open()) return 0;
  // The close button is also given the Escape key. If it fires, the okay button is not polled, so
  // hide runs once.
  if (close_button.process_input(ESCAPE) > 0 || okay_button.process_input() > 0) {
    hide();
    return 1;
  }
  return 0;
}

// Daily and total texts come from the same unrounded value: 3100 over a month of 31 days gives 100
// a day. When there is no firm, out is left untouched and must not be used.
bool EndOfMonthReport::figure_texts(Figures& out) const {
  const Firm* firm = firm_on_view();
  if (!firm) return false;
  const auto days = static_cast<float>(report_days());
  for (int r = 0; r < FIGURE_ROWS; ++r) {
    const float value = money_of(*firm, MONEY_ROWS[r].category);
    out[static_cast<std::size_t>(r)] = {report_money_text(value / days), report_money_text(value)};
  }
  return true;
}

int EndOfMonthReport::draw_derived() {
  if (main_menu.is_open()) return 1;
  // show loads the texture as well; this covers a draw that finds it missing, and deinit_derived
  // releases whichever load took place.
  if (!texture) texture = texture_manager.load("MONTHRPT", TextureManager::LOAD_2D);
  draw_background();
  draw_table();
  draw_labels();
  draw_figures();
  okay_button.draw();
  close_button.draw();
  return 1;
}

// The five strips meet without gap or overlap: the second ends at x + 352 and the third starts at
// x + 353; the fourth ends at right - 45 and the fifth starts at right - 44. The second and fourth
// are given explicit right and bottom edges.
void draw_month_report_frame(std::int32_t x, std::int32_t y) {
  const InterfaceLayout& l = layout_monthrpt;
  const std::int32_t right = x + EndOfMonthReport::WIDTH - 1, bottom = y + EndOfMonthReport::HEIGHT - 1;
  view_2d.draw_part(x, y, "fm0", l);
  view_2d.draw_part(x + 49, y, "fm1", l, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, x + 352, bottom);
  view_2d.draw_part(x + 353, y, "fm2", l);
  view_2d.draw_part(x + 402, y, "fm3", l, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, right - 45, bottom);
  view_2d.draw_part(right - 44, y, "fm4", l);
  view_2d.draw_frame(x + 38, y + 70, x + 570, y + 356, "PreBg", layout_common);
}

void EndOfMonthReport::draw_background() { draw_month_report_frame(x1, y1); }

// A heading row, then eleven rows of three cells, the first and last light.
void EndOfMonthReport::draw_table() {
  view_2d.draw_frame(x1 + TABLE_LEFT, y1 + row_top(0), x1 + TABLE_RIGHT, y1 + row_top(0) + ROW_HEIGHT, "GHead",
                     layout_monthrpt);
  for (int row = 1; row <= FIGURE_ROWS; ++row) {
    const char* frame = row == 1 || row == FIGURE_ROWS ? "TxtBgLG" : "TxtBgDG";
    for (const Span& cell : {LABEL_CELL, DAILY_CELL, TOTAL_CELL})
      view_2d.draw_frame(x1 + cell.from, y1 + row_top(row), x1 + cell.to, y1 + row_top(row) + ROW_HEIGHT, frame,
                         layout_common);
  }
}

void EndOfMonthReport::draw_labels() {
  font_verdana12_bold_outline.draw_text(x1 + TITLE_X, y1 + TITLE_Y, t_endmon.text_18());
  if (const Firm* firm = firm_on_view()) {
    const std::string date = t_endmon.endmonth_1(t_basic.game_date_text(report_month, report_year, 0));
    const std::string heading = date + " " + firm->name();
    font_verdana12_bold_outline.draw_text_centred(x1 + TABLE_LEFT, y1 + 50, x1 + TABLE_RIGHT, y1 + 69,
                                                  heading.c_str());
  }
  const std::int32_t head = y1 + row_top(0);
  font_verdana_10_bold.draw_text_centred(x1 + DAILY_CELL.from, head, x1 + DAILY_CELL.to, head + ROW_HEIGHT,
                                         t_endmon.endmonth_2(), LABEL_YELLOW);
  font_verdana_10_bold.draw_text_centred(x1 + TOTAL_CELL.from, head, x1 + TOTAL_CELL.to, head + ROW_HEIGHT,
                                         t_endmon.endmonth_3(), LABEL_YELLOW);
  for (int r = 0; r < FIGURE_ROWS; ++r) {
    const MoneyRow& row = MONEY_ROWS[r];
    const Font2D& font = row.heading ? font_verdana_12_bold : font_verdana_10_bold;
    font.draw_text(x1 + LABEL_X, y1 + 103 + ROW_STEP * r, row.label(), row.heading ? OPAQUE_WHITE_COLOUR : LABEL_YELLOW);
  }
  font_verdana12_bold_outline.draw_text_right(x1 + CLOSE_WORD_X, y1 + CLOSE_WORD_Y, t_endmon.endmonth_14(),
                                              LABEL_YELLOW);
}

void EndOfMonthReport::draw_figures() {
  Figures figures;
  if (!figure_texts(figures)) return;  // no zoo or firm on view: no figures
  for (int r = 0; r < FIGURE_ROWS; ++r) {
    const Font2D& font = MONEY_ROWS[r].heading ? font_verdana_12_bold : font_verdana_10_bold;
    const Color colour = MONEY_ROWS[r].heading ? OPAQUE_WHITE_COLOUR : LABEL_YELLOW;
    // 101 is row_top(1), so r = 0 falls in the first row below the heads. Changing TABLE_Y means
    // changing this number and the 103 in draw_labels too.
    const std::int32_t top = y1 + 101 + ROW_STEP * r, bottom = y1 + 119 + ROW_STEP * r;
    const FigureRow& f = figures[static_cast<std::size_t>(r)];
    font.draw_text_centred(x1 + DAILY_CELL.from, top, x1 + DAILY_CELL.to, bottom, f.daily.c_str(), colour);
    font.draw_text_centred(x1 + TOTAL_CELL.from, top, x1 + TOTAL_CELL.to, bottom, f.total.c_str(), colour);
  }
}
