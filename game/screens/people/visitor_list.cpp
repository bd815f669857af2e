// The visitor panel's list view: every visitor of the current zoo, one
// striped row each, with gauges of satisfaction, the seriousness of its
// complaints and the time left of a four-day visit; a click on a row shows
// that visitor.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "engine/render/screen_layout.h"
#include "game/people/unit_visitor.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/people/visitor_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color ROW_WHITE{255, 255, 255, 255};
constexpr Color ROW_SECOND{255, 204, 0, 255};
constexpr std::int32_t VISITOR_LIST_ROW_X = 31, VISITOR_LIST_NAME_X = 38, VISITOR_LIST_NAME_RIGHT = 218,
                       GAUGE_HEIGHT = 10;
constexpr std::int32_t SATISFACTION_X = 157, COMPLAINT_X = 173, TIME_X = 189, GAUGE_WIDTH = 6;

// An upright gauge of "energy" filled from the bottom by f (0..1).
void draw_visitor_gauge(std::int32_t x, std::int32_t ry, float f) {
  // The cut is the number of pixel lines left out at the top of the 10-line gauge. For f = 0.73 it
  // is trunc(10 * 0.27) = 2, so the lower 8 lines are drawn, starting at ry + 6. Truncating the
  // cut rounds the fill up: f = 0.05 still shows one line.
  const auto cut = static_cast<std::int32_t>(std::trunc(GAUGE_HEIGHT * (1.0f - std::clamp(f, 0.0f, 1.0f))));
  // A cut of the whole height means f was 0 or less, and nothing is left to draw.
  if (cut >= GAUGE_HEIGHT) return;
  view_2d.draw_part(x, ry + 4 + cut, "energy", layout_visitin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, cut, -1, -1);
}

// The hover box spans the gauge's full height, not just its filled part, so the figure can be read
// even when the gauge is empty.
void gauge_tooltip(std::int32_t x, std::int32_t ry, const std::string& title, const std::string& text) {
  help_text.hover_text(x, ry + 4, x + GAUGE_WIDTH, ry + 14, title.c_str(), text.c_str());
}

}  // namespace

// Rebuilds the rows from the zoo's visitor slots. The tick calls this each time it runs in list
// view, so a row keeps no state from one tick to the next; only the scroll position survives, in
// list_bar.
void VisitorPanel::fill_list() {
  release_rows();
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) {
    list_bar.set_range(0, 0, 0);
    return;
  }
  // Positions count from 1, and a row is made even for an empty slot, so rows[t] stands for
  // position t + 1.
  for (std::int32_t i = 1; i <= zoo->visitor_count(); ++i) {
    auto row = std::make_unique<VisitorListRow>();
    row->list_pos = static_cast<std::int16_t>(i);
    row->button.create(static_cast<std::int16_t>(x1 + VISITOR_LIST_ROW_X),
                       static_cast<std::int16_t>(y1 + LIST_TOP), &layout_visitin,
                       i % 2 == 1 ? "LISTDARK" : "LISTLIGH", "listD", "listO", "", 0, 0, 0, 1, 1);
    row->button.tooltip_kind = 0;
    rows.push_back(std::move(row));
  }
  const auto count = static_cast<std::int32_t>(rows.size());
  // Passing the bar's own value back keeps the scroll position. The range has to be set before the
  // rows are placed, because place_row reads list_bar.value.
  list_bar.set_range(0, list_bar_maximum(count, list_rows), list_bar.value);
  for (std::int32_t t = 0; t < count; ++t) place_row(*rows[static_cast<std::size_t>(t)], t);
}

// Takes the row's zero-based index and offsets it by the scroll value. With the bar at 3, row 3
// lands at LIST_TOP and row 2 one ROW_HEIGHT above it, outside the window, where draw_list hides
// it.
void VisitorPanel::place_row(VisitorListRow& row, std::int32_t t) {
  const std::int32_t top = y1 + LIST_TOP + ROW_HEIGHT * (t - list_bar.value);
  row.button.move(static_cast<std::int16_t>(x1 + VISITOR_LIST_ROW_X), static_cast<std::int16_t>(top), -1,
                  static_cast<std::int16_t>(top + ROW_HEIGHT - 1), false);
}

void VisitorPanel::draw_list() {
  font_verdana12_bold_outline.draw_text(x1 + 22, y1 + 8, t_visin.text_1(), ROW_WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f, -1,
                                        0, 0, ROW_SECOND);
  const std::int32_t line_end = screen_layout.mode() == 0 ? 514 : 669;
  for (const std::int32_t x : {152, 168, 184})
    view_2d.draw_part(x1 + x, y1 + 44, "cropline", layout_visitin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                      x1 + x + 2, line_end);
  view_2d.draw_part(x1 + 155, y1 + 82, "i_happy", layout_visitin);
  help_text.hover_topic(x1 + 155, y1 + 82, x1 + 169, y1 + 95, "VSatIc");
  view_2d.draw_part(x1 + 171, y1 + 82, "i_angry", layout_visitin);
  help_text.hover_topic(x1 + 171, y1 + 82, x1 + 185, y1 + 95, "VComIc");
  view_2d.draw_part(x1 + 186, y1 + 81, "i_time", layout_visitin);
  help_text.hover_topic(x1 + 186, y1 + 82, x1 + 202, y1 + 97, "VTimeIc");
  Zoo* zoo = zoo_view.current_zoo();
  const std::int32_t s = list_bar.value;
  for (std::size_t t = 0; t < rows.size(); ++t) {
    VisitorListRow& row = *rows[t];
    // The row's place in the window, counted from 1: with s = 5, row index 5 gives 1. Places 1 to
    // list_rows are visible.
    const auto shown = static_cast<std::int32_t>(t) - s + 1;
    // Placed again here because input can scroll the bar after the tick has filled the rows.
    place_row(row, static_cast<std::int32_t>(t));
    if (shown < 1 || shown > list_rows) {
      // Out of the window: neither drawn nor clickable.
      row.button.disable();
      row.button.drawn = 0;
      continue;
    }
    // The row holds only a position, so the visitor is looked up afresh for each drawing and may
    // be null.
    UnitVisitor* visitor = zoo ? zoo->visitor(row.list_pos) : nullptr;
    // An empty slot of the zoo's list is an empty row that takes no click.
    if (visitor) {
      row.button.set_tooltip("VListB");
      row.button.enable();
    } else {
      row.button.disable();
    }
    row.button.draw();
    if (!visitor) continue;
    const std::int32_t ry = row.button.y1;
    font_verdana_10.draw_text(x1 + VISITOR_LIST_NAME_X, ry + 3, visitor->display_name(), ROW_WHITE,
                              x1 + VISITOR_LIST_NAME_RIGHT, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0, ROW_SECOND);
    draw_row_gauges(*visitor, ry);
  }
  list_bar.draw();
}

// Satisfaction and seriousness are divided by 100 to give a fill, while the tooltips show the
// plain figures, satisfaction with its fraction dropped.
void VisitorPanel::draw_row_gauges(UnitVisitor& visitor, std::int32_t ry) {
  const float satisfaction = visitor.satisfaction();
  draw_visitor_gauge(x1 + SATISFACTION_X, ry, satisfaction / 100.0f);
  gauge_tooltip(x1 + SATISFACTION_X, ry, t_visin.text_24(),
                Util::format_int(static_cast<std::int32_t>(satisfaction), 1));
  const std::int16_t seriousness = visitor.complaint_level(OPINION_LIST_COMPLAINTS);
  draw_visitor_gauge(x1 + COMPLAINT_X, ry, static_cast<float>(seriousness) / 100.0f);
  gauge_tooltip(x1 + COMPLAINT_X, ry, std::string(t_visin.text_21()) + ":", Util::format_int(seriousness, 1));
  const std::int32_t hours = hours_in_zoo(visitor.created_date, visitor.created_time);
  // This gauge runs down: full on arrival, empty once HOURS_SHOWN hours have passed.
  draw_visitor_gauge(x1 + TIME_X, ry, time_fill(hours));
  // Held to the range of int16 before the cast, so a very long stay cannot wrap to a negative
  // number.
  gauge_tooltip(x1 + TIME_X, ry, t_visin.text_18(),
                t_visin.text_23(static_cast<std::int16_t>(std::clamp(hours, 0, 32767))));
}

// Returns 1 when the input was used. The scroll bar is asked before the rows, so input it takes
// never selects a visitor.
int VisitorPanel::list_input() {
  if (view != LIST_VIEW) return 0;
  if (list_bar.process_input() != 0) return 1;
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return 0;
  for (auto& row : rows) {
    if (row->button.process_input() <= 0) continue;
    UnitVisitor* visitor = zoo->visitor(row->list_pos);
    if (!visitor) continue;  // an empty slot
    // Sets the same state as show_visitor but without show(), since the panel is already open and
    // show() would return it to the list.
    view = VISITOR_VIEW;
    page = PROFILE;
    list_pos = row->list_pos;
    shown_id = visitor->id;
    list_button.enable();
    build_preview();
    return 1;
  }
  return 0;
}
