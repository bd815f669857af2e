// The finance tab's graph page: up to six monthly series of the zoo as
// lines over this year, last year or all the months since the start, each
// switched by its check box; date labels under the plot and, when the lines
// shown share one scale, value labels beside it.
#include <algorithm>

#include "engine/core/dates.h"
#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_report_panel.h"

namespace {

constexpr Color GRAPH_LABEL{232, 216, 78, 255};
// The plot's edges as offsets from the panel's corner: 335 pixels wide and 140 high.
constexpr std::int32_t PLOT_LEFT = 170, PLOT_TOP = 132, PLOT_RIGHT = 505, PLOT_BOTTOM = 272;
// The two zero limits lie 10 pixels inside the plot's top and bottom; between them the "0" has
// room beside the end labels.
constexpr std::int32_t VALUE_X = 155, ZERO_ABOVE = 142, ZERO_BELOW = 262;

struct SeriesLook {
  Color colour;
  const char* legend;
  std::int32_t x, y;  // the legend's place; the box 14 and the name 43 to its right
  // A function and not a stored string, so the text is asked for at each draw and not when this
  // table is set up.
  const char* (*name)();
};
// Box n takes row n - 1 here and case n in read_series(), so both must keep the same order.
const SeriesLook SERIES[ReportReportPanel::SERIES_BOXES] = {
    {{248, 252, 51, 255}, "yellow", 165, 298, [] { return t_report.text_88(); }},
    {{200, 27, 29, 255}, "red", 165, 313, [] { return t_report.text_89(); }},
    {{0, 143, 10, 255}, "green", 165, 328, [] { return t_report.text_90(); }},
    {{255, 10, 218, 255}, "pink", 348, 298, [] { return t_report.text_91(); }},
    {{16, 147, 225, 255}, "blue", 348, 313, [] { return t_report.text_92(); }},
    {{112, 54, 200, 255}, "purple", 348, 328, [] { return t_report.text_93(); }},
};

// Converting a float beyond the 32-bit range is undefined, so it is held first; 2147483520 is the
// largest float below 2 to the 31st.
std::int32_t whole(float v) { return static_cast<std::int32_t>(std::clamp(v, -2147483520.0f, 2147483520.0f)); }

std::int32_t start_month() { return dates.day_number_to_date(calendar.start_day, 'M'); }

}  // namespace

void ReportReportPanel::read_series(const Firm& f, int box, std::int32_t (&out)[120]) {
  for (int slot = 0; slot < 120; ++slot) {
    // Slot 0 asks for k = -119 and slot 119 for k = 0; plot_graph() picks its period by these slot
    // numbers.
    const int k = slot - 119;
    float v = 0.0f;
    switch (box) {
      case 1:
        v = f.profit_value(k);
        break;
      case 2:
        v = f.income_value(k);
        break;
      case 3:
        v = f.expense_value(k);
        break;
      case 4:
        v = f.series_value(FIRM_SERIES_VISITOR_SATISFACTION, k);
        break;
      case 5:
        v = f.counts.visitors_admitted(k);
        break;
      case 6:
        v = f.series_value(FIRM_SERIES_ZOO_RATING, k);
        break;
      default:
        break;
    }
    out[slot] = whole(v);
  }
}

// Does not look at box itself: with nothing checked it is true for every box, so
// graph_shares_scale() also asks whether the box is checked.
bool ReportReportPanel::only_series_checked(int box) const {
  for (int b = 1; b <= SERIES_BOXES; ++b)
    if (b != box && series_checked(b)) return false;
  return true;
}

bool ReportReportPanel::graph_shares_scale() const {
  const bool money = series_checked(1) || series_checked(2) || series_checked(3);
  const bool others = series_checked(4) || series_checked(5) || series_checked(6);
  // The money boxes may be combined freely, but not with another series: boxes 1 and 3 share a
  // scale, 1 and 4 do not. Boxes 4 to 6 qualify only alone, and no box at all gives false.
  if (money) return !others;
  return (series_checked(4) && only_series_checked(4)) || (series_checked(5) && only_series_checked(5)) ||
         (series_checked(6) && only_series_checked(6));
}

bool ReportReportPanel::graph_checkbox_input() {
  for (Button& b : series_boxes)
    if (b.process_input() > 0) return true;
  return false;
}

void ReportReportPanel::draw_graph_frame() {
  view_2d.draw_frame(x1 + 161, y1 + 123, x1 + 516, y1 + 287, "PreBg", layout_common);
  for (const SeriesLook& s : SERIES) view_2d.draw_part(x1 + s.x, y1 + s.y, s.legend, layout_reporepo);
  // Two columns of three boxes, 15 pixels apart, each 14 to the right of its legend (165 + 14 and
  // 348 + 14).
  for (int k = 0; k < 3; ++k) {
    view_2d.draw_part(x1 + 179, y1 + 297 + 15 * k, "checkbox", layout_reporepo);
    view_2d.draw_part(x1 + 362, y1 + 297 + 15 * k, "checkbox", layout_reporepo);
  }
  for (Button& b : series_boxes) b.draw();
  // Drawn after the frame so that the lines lie on it. It also leaves graph_max, graph_min and
  // graph_zero_y for draw_graph_texts(), which must therefore run later.
  plot_graph();
}

// Money lines (boxes 1 to 3) share a range that grows box by box; the
// others each have their own. Every range holds 0.
void ReportReportPanel::plot_graph() {
  const PeriodSlots range = period_range();
  graph_drawn = 0;
  graph_zero_y = 0;
  const Firm* f = firm();
  std::int32_t high = 0, low = 0;
  for (int box = 1; box <= SERIES_BOXES; ++box) {
    Button& b = series_boxes[box - 1];
    // Ahead of the test below, so that unchecked boxes get their tooltip as well.
    b.set_tooltip(b.pressed ? "GCUc" : "GCc");
    if (!b.pressed) continue;
    // Boxes 4 to 6 start over, so neither the money range nor the previous series affects their
    // scale.
    if (box >= 4) high = low = 0;
    std::int32_t values[120] = {};
    if (f) read_series(*f, box, values);
    // Takes in all 120 slots, also those outside the chosen period.
    for (std::int32_t v : values) {
      high = std::max(high, v);
      low = std::min(low, v);
    }
    // A series of nothing but zeros, or a period of a single slot, gives no line and leaves its
    // bit in graph_drawn unset.
    if (high != low && range.last > range.first) {
      graph_zero_y = ReportPanel::draw_line_graph(x1 + PLOT_LEFT, y1 + PLOT_TOP, x1 + PLOT_RIGHT, y1 + PLOT_BOTTOM,
                                                  values, range.first, range.last, high, low,
                                                  SERIES[box - 1].colour);
      // One bit for each line drawn: box 1 sets 1, box 3 sets 4.
      graph_drawn = static_cast<std::uint8_t>(graph_drawn | 1u << (box - 1));
    }
    graph_max = high;
    graph_min = low;
  }
}

void ReportReportPanel::draw_graph_texts() {
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 88, t_report.text_10());
  for (const SeriesLook& s : SERIES) font_verdana_10_bold.draw_text(x1 + s.x + 43, y1 + s.y - 1, s.name(), GRAPH_LABEL);
  draw_graph_labels();
  // Lines on different scales have no common values to write, so only the names and dates appear.
  if (!graph_shares_scale()) return;
  font_verdana_10_bold.draw_text_right(x1 + VALUE_X, y1 + PLOT_TOP, Util::format_int(graph_max, 1));
  font_verdana_10_bold.draw_text_right(x1 + VALUE_X, y1 + ZERO_BELOW, Util::format_int(graph_min, 1));
  // graph_zero_y is a screen position, so y1 comes off before the test. A range of 300 to -100
  // puts zero at 132 + 105 = 237 and the "0" is written; a range of 300 to 0 puts it at 272, where
  // the lower label already says 0.
  const std::int32_t zero = graph_zero_y - y1;
  if (zero > ZERO_ABOVE && zero < ZERO_BELOW) font_verdana_10_bold.draw_text_right(x1 + VALUE_X, graph_zero_y, "0");
}

void ReportReportPanel::draw_graph_labels() {
  const GraphDate start = graph_start_date(), end = graph_end_date();
  if (start.shown)
    font_verdana_10_bold.draw_text(x1 + PLOT_LEFT, y1 + PLOT_BOTTOM, t_basic.game_date_text(start.month, start.year, 0));
  if (!end.shown) return;
  // Last year in a game's second year ends further right.
  const std::int32_t right = period == PERIOD_LAST_YEAR && calendar.year == calendar.start_year + 1 ? 511 : 506;
  font_verdana_10_bold.draw_text_right(x1 + right, y1 + PLOT_BOTTOM, t_basic.game_date_text(end.month, end.year, 0));
}

GraphDate ReportReportPanel::graph_start_date() const {
  const std::int32_t y = calendar.year, s_year = calendar.start_year;
  // The game's first year begins at its start month, any later one in January. In a game begun in
  // May, this year starts at 5 during the first year and at 1 afterwards; last year does not exist
  // until the second.
  switch (period) {
    case PERIOD_YEAR:
      return y == s_year ? GraphDate{true, start_month(), s_year} : GraphDate{true, 1, y};
    case PERIOD_LAST_YEAR:
      if (y == s_year) return {};
      return y == s_year + 1 ? GraphDate{true, start_month(), s_year} : GraphDate{true, 1, y - 1};
    case PERIOD_ALL:
      return {true, start_month(), s_year};
    default:
      return {};
  }
}

GraphDate ReportReportPanel::graph_end_date() const {
  const std::int32_t m = calendar.month, y = calendar.year, s = start_month(), s_year = calendar.start_year;
  switch (period) {
    case PERIOD_YEAR:
      // The end is normally the month before the current one, but in the game's very first month
      // there is none, so the current month is named.
      if (y == s_year && s == m) return {true, m, y};
      // January has no earlier month in its own year and names itself, while the whole-game period
      // below steps back to December of the year before.
      return m > 1 ? GraphDate{true, m - 1, y} : GraphDate{true, 1, y};
    case PERIOD_LAST_YEAR:
      if (y == s_year) return {};
      return y == s_year + 1 ? GraphDate{true, 12, s_year} : GraphDate{true, 12, y - 1};
    case PERIOD_ALL:
      if (s == m && y == s_year) return {true, m, y};
      return m > 1 ? GraphDate{true, m - 1, y} : GraphDate{true, 12, y - 1};
    default:
      return {};
  }
}
