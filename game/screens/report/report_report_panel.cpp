/*
 * Runs the frame around the five report pages: the shared widgets, the current page and period,
 * the input, and the drawing passes that call the page methods. On a tick, process_derived
 * refreshes months_since_start and, while the tab is open, the sales and comments lists that
 * drawing reads later. Input changes the page through select_page and the period through the
 * arrows or the drop-down list, and period_slots turns that period into a range of month slots.
 * init_derived has to run first, because input, layout and drawing all work on the widgets it
 * creates.
 */
#include "game/screens/report/report_report_panel.h"

#include <algorithm>

#include "engine/app/input.h"
#include "engine/core/dates.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/firm_array.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_tab.h"

ReportReportPanel report_report_panel;

namespace {

constexpr Color LABEL{232, 216, 78, 255};
constexpr Color ROW_UNDER_MOUSE{252, 230, 42, 255};
constexpr Color BLACK{0, 0, 0, 255};

// Places inside the tab.
constexpr std::int16_t REPORT_REPORT_TAB_X = 76, TAB_STEP = 50, TAB_Y = 43;
constexpr std::int16_t PREVIOUS_X = 368, NEXT_X = 521, PERIOD_BUTTON_Y = 101;
constexpr std::int32_t BOX_X1 = 365, BOX_Y1 = 99, BOX_X2 = 541, BOX_Y2 = 117;
// The part of the box that opens the list starts 16 pixels in from each end (365 + 16 = 381, 541 -
// 16 = 525), leaving the ends to the arrows.
constexpr std::int32_t BOX_HOT_X1 = 381, BOX_HOT_X2 = 525;
// The bottoms must hold the rows: four from 118 end at 118 + 4 * 21 = 202, inside 204, and the
// graph's two end at 160, inside 164. A change to period_rows needs a change here too.
constexpr std::int32_t LIST_X1 = 365, LIST_Y1 = 110, LIST_X2 = 542, LIST_Y2 = 204, GRAPH_LIST_Y2 = 164;
constexpr std::int32_t LIST_ROW_Y = 118, LIST_ROW_STEP = 21;

struct BarPlace {
  std::int16_t x1, y1, x2, y2;       // the bar
  std::int16_t wx1, wy1, wx2, wy2;   // where its wheel acts
};
constexpr BarPlace SALES_BAR{581, 122, 590, 370, 77, 112, 589, 356};
constexpr BarPlace COMMENTS_BAR{576, 152, 585, 353, 80, 152, 592, 352};

struct ReportReportTabSpec {
  std::int16_t page;
  const char* pictures[3];
  const char* tooltip;
};
// A tab's index is not its page number: entry 2 opens PAGE_INCOME, which is 3. Code that starts
// from a button must therefore go through the page field.
constexpr ReportReportTabSpec REPORT_REPORT_TABS[ReportReportPanel::TAB_BUTTONS] = {
    {ReportReportPanel::PAGE_RATING, {"ratingU", "ratingD", "ratingO"}, "ReResRt"},
    {ReportReportPanel::PAGE_SALES, {"salesU", "salesD", "salesO"}, "ReSales"},
    {ReportReportPanel::PAGE_INCOME, {"incomeU", "incomeD", "incomeO"}, "ReIncome"},
    {ReportReportPanel::PAGE_GRAPH, {"graphU", "graphD", "graphO"}, "ReGraph"},
    {ReportReportPanel::PAGE_COMMENTS, {"compU", "compD", "compO"}, "ReComp"},
};

std::int16_t s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// Texts 3 to 7 name periods 0 to 4.
const char* period_name(std::int16_t p) { return t_report.text(3 + p); }

// A check box draws its tick only while checked, yet takes clicks always.
int draw_series_box(Button& b) {
  if (b.pressed) view_2d.draw_part(b.x1, b.y1, "check", layout_reporepo);
  return 1;
}

void create_list_bar(VScrollBar& bar) {
  bar.create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
  bar.set_range(0, 1, 0);
  bar.enable_wheel(1);
}

}  // namespace

int ReportReportPanel::init_derived() {
  place_report_tab(*this);
  slide_mode = 2;
  layout = &layout_reporepo;
  // The widgets are created at 0, 0 and get their real places from place_widgets below. They must
  // exist before the series boxes are pressed.
  create_widgets();
  // Page and periods are set directly, because select_page would first swap periods according to
  // whatever page was left from earlier use.
  page = PAGE_RATING;
  period = other_period = PERIOD_MONTH;
  graph_period = PERIOD_ALL;
  period_list_open = 0;
  for (int b = 0; b < SERIES_BOXES; ++b) series_boxes[b].set_pressed(b < 3);
  comments.clear();
  place_widgets();
  return 1;
}

void ReportReportPanel::create_widgets() {
  for (int t = 0; t < TAB_BUTTONS; ++t) {
    const ReportReportTabSpec& s = REPORT_REPORT_TABS[t];
    tab_buttons[t].create(0, 0, &layout_reporepo, s.pictures[0], s.pictures[1], s.pictures[2], nullptr, 0, 0, 0, 1, 1);
    tab_buttons[t].set_tooltip(s.tooltip);
  }
  period_buttons[0].create(0, 0, &layout_common, "prevu", "prevd", "prevo", nullptr, 1, 0, 0, 1, 1);
  period_buttons[0].set_tooltip("LstPeri");
  period_buttons[1].create(0, 0, &layout_common, "nextu", "nextd", "nexto", nullptr, 1, 0, 0, 1, 1);
  period_buttons[1].set_tooltip("NxtPeri");
  for (Button& b : series_boxes) b.create_custom(0, 0, 12, 12, draw_series_box, 0, 0, 0, 1, 1);
  create_list_bar(sales_bar);
  create_list_bar(comments_bar);
}

int ReportReportPanel::deinit_derived() {
  if (texture) texture_manager.release(texture);
  // draw_derived loads the texture only when this pointer is null, so clearing it lets a reopened
  // panel load it again.
  texture = nullptr;
  for (Button& b : tab_buttons) b.release();
  for (Button& b : period_buttons) b.release();
  for (Button& b : series_boxes) b.release();
  sales_bar.release();
  comments_bar.release();
  for (SalesGroup& g : sales_groups) {
    g.goods.clear();
    g.goods.shrink_to_fit();
  }
  comments.clear();
  comments.shrink_to_fit();
  return 1;
}

void ReportReportPanel::place_widgets() {
  for (int t = 0; t < TAB_BUTTONS; ++t)
    tab_buttons[t].move(s16(x1 + REPORT_REPORT_TAB_X + TAB_STEP * t), s16(y1 + TAB_Y), -1, -1, false);
  period_buttons[0].move(s16(x1 + PREVIOUS_X), s16(y1 + PERIOD_BUTTON_Y), -1, -1, false);
  period_buttons[1].move(s16(x1 + NEXT_X), s16(y1 + PERIOD_BUTTON_Y), -1, -1, false);
  // Two columns of three boxes: box index 4 lands at x 362 and y 297 + 15 * 1 = 312.
  for (int b = 0; b < SERIES_BOXES; ++b)
    series_boxes[b].move(s16(x1 + (b < 3 ? 179 : 362)), s16(y1 + 297 + 15 * (b % 3)), -1, -1, false);
  for (auto [bar, p] : {std::pair{&sales_bar, SALES_BAR}, std::pair{&comments_bar, COMMENTS_BAR}}) {
    bar->move(s16(x1 + p.x1), s16(y1 + p.y1), s16(x1 + p.x2), s16(y1 + p.y2));
    bar->set_bounds(s16(x1 + p.wx1), s16(y1 + p.wy1), s16(x1 + p.wx2), s16(y1 + p.wy2));
  }
}

void ReportReportPanel::relayout() { place_widgets(); }

void ReportReportPanel::show() {
  if (is_open()) return;
  period_list_open = 0;
  show_report_tab(*this);
  place_widgets();
}

void ReportReportPanel::hide() { hide_report_tab(*this); }

Firm* ReportReportPanel::firm() const { return firm_array.get(report_panel.zoo_index); }

// --- pages and periods ---

void ReportReportPanel::select_page(std::int16_t new_page) {
  // Moving between the sales, income and graph pages leaves an open period list open; its rows and
  // height follow the new page at once, since both are worked out from page when needed.
  switch (new_page) {
    case PAGE_RATING:
      period_list_open = 0;
      break;
    case PAGE_SALES:
    case PAGE_INCOME:
      // Coming straight from the graph, its period is put away and the one saved on entering it
      // returns. Between sales and income nothing is swapped, so both share one period.
      if (page == PAGE_GRAPH) {
        graph_period = period;
        period = other_period;
      }
      break;
    case PAGE_GRAPH:
      // Chosen again while shown, it keeps both periods as they are.
      if (page == PAGE_GRAPH) break;
      other_period = period;
      period = graph_period;
      break;
    case PAGE_COMMENTS:
      period_list_open = 0;
      period = PERIOD_MONTH;
      break;
    // Any other number, such as 2, which the page enum skips, leaves page and periods untouched.
    default:
      return;
  }
  page = new_page;
  // Rebuilt here so that the page has its lines without waiting for the next tick.
  if (page == PAGE_COMMENTS) rebuild_comments();
}

void ReportReportPanel::previous_period() {
  // The graph has no single-month periods, so its cycle is 2, 3, 4 while the other pages run from
  // 0 to 4. Stepping back from the lowest wraps to PERIOD_ALL.
  const std::int16_t lowest = page == PAGE_GRAPH ? PERIOD_YEAR : PERIOD_MONTH;
  period = period <= lowest ? s16(PERIOD_ALL) : s16(period - 1);
}

void ReportReportPanel::next_period() {
  const std::int16_t lowest = page == PAGE_GRAPH ? PERIOD_YEAR : PERIOD_MONTH;
  period = period >= PERIOD_ALL ? lowest : s16(period + 1);
}

std::int16_t ReportReportPanel::period_of_row(int row) const {
  // e is the first period the page offers. Rows below the current period map directly and later
  // ones skip over it: on the graph with period 3, row 0 gives 2 and row 1 gives 1 + 2 + 1 = 4.
  const int e = page == PAGE_GRAPH ? 2 : 0;
  return s16(row + e < period ? row + e : row + e + 1);
}

std::int16_t ReportReportPanel::count_months_since_start() {
  const std::int32_t start_month = dates.day_number_to_date(calendar.start_day, 'M');
  // A start in April and a current month of February two years later give 2 * 12 + 2 - 4 = 22. The
  // upper limit keeps 119 minus this count from falling below slot 0.
  const std::int32_t months = (calendar.year - calendar.start_year) * 12 + calendar.month - start_month;
  return s16(std::clamp(months, 0, MAX_MONTHS));
}

// Slot 119 is the running month; m and s the current and start months.
PeriodSlots ReportReportPanel::period_slots() const {
  const std::int32_t m = calendar.month, s = dates.day_number_to_date(calendar.start_day, 'M');
  const std::int32_t years = calendar.year - calendar.start_year;
  // A month lying n months back has slot 119 - n. The running month counts only in PERIOD_MONTH;
  // the year and the whole time stop at 118.
  switch (period) {
    case PERIOD_MONTH:
      return {119, 119};
    case PERIOD_LAST_MONTH:
      return {118, 118};
    case PERIOD_YEAR:
      // January is m - 1 months back, hence 120 - m: in May the range is 115 to 118, January to
      // April. In the first year it begins at the start month instead, and in January it is empty
      // (119 to 118).
      return {years == 0 ? 119 + s - m : 120 - m, 118};
    case PERIOD_LAST_YEAR:
      // Last December is m months back, so in May the range is 103 to 114. If the game began last
      // year in March, the first slot becomes 107 + 3 - 5 = 105.
      return {years == 1 ? 107 + s - m : 108 - m, 119 - m};
    default:
      return {119 - months_since_start, 118};
  }
}

PeriodSlots ReportReportPanel::period_range() const {
  // In the first year the formula for last year would give slots from before the start, so the
  // default, empty range is returned.
  if (period == PERIOD_LAST_YEAR && calendar.year == calendar.start_year) return {};
  return period_slots();
}

// --- per tick ---

void ReportReportPanel::process_derived() {
  if (page != PAGE_SALES) sales_bar.disable();
  if (page != PAGE_COMMENTS) comments_bar.disable();
  // Must come before the sales lists are rebuilt, because their sums for PERIOD_ALL take the first
  // slot from this count.
  months_since_start = count_months_since_start();
  if (is_open()) {
    rebuild_sales_lists();
    rebuild_comments();
  }
  // The pressed look is set from page on each tick, so it also follows a page chosen by a caller
  // other than the buttons.
  for (int t = 0; t < TAB_BUTTONS; ++t) tab_buttons[t].set_pressed(REPORT_REPORT_TABS[t].page == page);
}

// --- input ---

int ReportReportPanel::process_input_derived(bool /*handled*/) {
  if (!is_open()) return 0;
  // Opening comes first and ends the handling of that click. The box reaches above the list (99
  // against 110), so the same click could otherwise count as one outside the list and close it
  // again. Tabs and arrows still work while the list is open.
  if (open_period_list() || process_tab_buttons() || process_period_buttons()) return 1;
  // close_period_list lets a click inside the list pass, and pick_period then looks for the row
  // under it. A click on the border above the first row does neither, and the list stays open.
  if (close_period_list() || pick_period()) return 1;
  if (page == PAGE_SALES && sales_scroll_input()) return 1;
  if (page == PAGE_GRAPH && graph_checkbox_input()) return 1;
  return comments_scroll_input() ? 1 : 0;
}

bool ReportReportPanel::open_period_list() {
  if (!period_shown() || period_list_open) return false;
  if (!input.pressed_in(x1 + BOX_HOT_X1, y1 + BOX_Y1, x1 + BOX_HOT_X2, y1 + BOX_Y2, 1)) return false;
  period_list_open = 1;
  return true;
}

bool ReportReportPanel::process_tab_buttons() {
  for (int t = 0; t < TAB_BUTTONS; ++t)
    if (tab_buttons[t].process_input(0, 0, -1, 0, 1) > 0) {
      select_page(REPORT_REPORT_TABS[t].page);
      return true;
    }
  return false;
}

bool ReportReportPanel::process_period_buttons() {
  if (!period_shown()) return false;
  for (int b = 0; b < 2; ++b) {
    const int r = period_buttons[b].process_input(0, 0, -1, 0, 0, 1);
    if (r != 1 && r != -1) continue;
    if (b == 0)
      previous_period();
    else
      next_period();
    return true;
  }
  return false;
}

bool ReportReportPanel::close_period_list() {
  if (!period_list_open || !input.pressed(1)) return false;
  const std::int32_t bottom = page == PAGE_GRAPH ? GRAPH_LIST_Y2 : LIST_Y2;
  if (input.pressed_in(x1 + LIST_X1, y1 + LIST_Y1, x1 + LIST_X2, y1 + bottom, 1)) return false;
  period_list_open = 0;
  return true;
}

bool ReportReportPanel::pick_period() {
  if (!period_list_open) return false;
  for (int k = 0; k < period_rows(); ++k) {
    // The row geometry must stay the same as in draw_period_list, or the highlighted row and the
    // picked one would differ.
    const std::int32_t top = y1 + LIST_ROW_Y + LIST_ROW_STEP * k;
    if (!input.pressed_in(x1 + LIST_X1, top, x1 + LIST_X2, top + LIST_ROW_STEP, 1)) continue;
    period = period_of_row(k);
    period_list_open = 0;
    return true;
  }
  return false;
}

// --- drawing ---

int ReportReportPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("REPOREPO", TextureManager::LOAD_2D);
  // Frames and bars come first and texts second, with the period box in between, so the texts lie
  // on top. The sales page draws everything in this first pass.
  draw_page_first();
  if (period_shown()) {
    view_2d.draw_frame(x1 + BOX_X1, y1 + BOX_Y1, x1 + BOX_X2, y1 + BOX_Y2, "TextBg", layout_reporepo);
    help_text.hover_topic(x1 + BOX_HOT_X1, y1 + BOX_Y1, x1 + BOX_HOT_X2, y1 + BOX_Y2, "TDrop");
  }
  draw_page_second();
  if (period_shown()) {
    draw_period_name();
    for (Button& b : period_buttons) b.enable();
    for (Button& b : period_buttons) b.draw();
  } else {
    // Rating and comments have no period, so the arrows are disabled there as well as left
    // undrawn.
    for (Button& b : period_buttons) b.disable();
  }
  for (Button& b : tab_buttons) b.draw();
  return 1;
}

// Between the arrows, in the box's bold letters when they fit there (a
// decision: the longer periods, "This month (per day)", take the regular ones).
void ReportReportPanel::draw_period_name() {
  const char* name = period_name(period);
  // The room is taken from the arrows' current places, both end pixels included, so place_widgets
  // must have run.
  const std::int32_t left = period_buttons[0].x2 + 1, right = period_buttons[1].x1 - 1;
  Font2D& font =
      font_verdana_10_bold.text_width(name) <= right - left + 1 ? font_verdana_10_bold : font_verdana_10;
  font.draw_text_centred(left, y1 + BOX_Y1, right, y1 + BOX_Y2, name, LABEL);
}

void ReportReportPanel::draw_page_first() {
  switch (page) {
    case PAGE_RATING:
      return draw_rating_bars();
    case PAGE_SALES:
      return draw_sales();
    case PAGE_INCOME:
      return draw_income_frame();
    case PAGE_GRAPH:
      return draw_graph_frame();
    case PAGE_COMMENTS:
      return draw_comment_rows();
    default:
      return;
  }
}

void ReportReportPanel::draw_page_second() {
  switch (page) {
    case PAGE_RATING:
      return draw_rating_texts();
    case PAGE_INCOME:
      return draw_income_texts();
    case PAGE_GRAPH:
      return draw_graph_texts();
    case PAGE_COMMENTS:
      return draw_comment_texts();
    default:
      return;
  }
}

void ReportReportPanel::draw_overlay() {
  if (is_open() && period_list_open) draw_period_list();
}

void ReportReportPanel::draw_period_list() {
  const std::int32_t bottom = page == PAGE_GRAPH ? GRAPH_LIST_Y2 : LIST_Y2;
  view_2d.draw_frame(x1 + LIST_X1, y1 + LIST_Y1, x1 + LIST_X2, y1 + bottom, "screen", layout_common);
  for (int k = 0; k < period_rows(); ++k) {
    const std::int32_t top = y1 + LIST_ROW_Y + LIST_ROW_STEP * k, end = top + LIST_ROW_STEP;
    const bool under_mouse = input.mouse_in_rect(x1 + LIST_X1, top, x1 + LIST_X2, end);
    if (under_mouse) view_2d.draw_rect(x1 + LIST_X1, top, x1 + LIST_X2, end, ROW_UNDER_MOUSE);
    font_verdana_10_bold.draw_text_centred(x1 + LIST_X1, top, x1 + LIST_X2, end, period_name(period_of_row(k)),
                                           under_mouse ? BLACK : LABEL);
  }
}
