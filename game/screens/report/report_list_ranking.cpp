// Page 2 of the list tab: the animals of the report's zoo ranked by one of
// the six criteria, at most twenty of those at 50 or above, the criterion
// chosen with two arrows or from a drop-down list over every panel.
#include <algorithm>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/screens/report/report_list_panel.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"

namespace {

// Buttons in ranking_rows carry unit ids, and drawing looks the unit up again through unit_array,
// so an animal that has gone since the build is passed over. A change of criterion goes through
// step_criterion, which rebuilds the rows and drops the choice. Drawing places and enables the
// rows in view, and input then works on those buttons, setting ranking_row and preview_unit before
// update_preview shows the animal. The drop-down list has a drawing and an input method of its
// own, and both must use the same line geometry.
constexpr Color REPORT_LIST_RANKING_LABEL{232, 216, 78, 255};
constexpr Color LINE_UNDER_MOUSE{252, 230, 42, 255};
constexpr Color REPORT_LIST_RANKING_BLACK{0, 0, 0, 255};

// Places inside the tab.
constexpr std::int32_t LIST_X1 = 76, LIST_Y1 = 125, LIST_X2 = 391, LIST_Y2 = 389;
constexpr std::int32_t BOX_X1 = 132, BOX_Y1 = 134, BOX_X2 = 320, BOX_Y2 = 152;
// The part of the box that opens the list leaves 19 pixels free at either end: 132 to 151 and 301
// to 320.
constexpr std::int32_t BOX_HOT_X1 = 151, BOX_HOT_X2 = 301;
constexpr std::int32_t HEADING_BAR_X = 82, HEADING_BAR_Y = 162, HEADING_BAR_BOTTOM = 182;
constexpr std::int32_t RULE_X1 = 83, RULE_X2 = 368, RULE_Y = 155;
// The heading cells: rank, name, value.
constexpr std::int32_t CELL_EDGES[4] = {82, 139, 282, 367};
// ROW_TOP lies one step above the first row because displayed positions count from 1: position 1
// is at 162 + 20 = 182, which is REPORT_LIST_RANKING_ROW_Y.
constexpr std::int32_t ROW_X = 82, REPORT_LIST_RANKING_ROW_Y = 182, ROW_TOP = 162,
                       REPORT_LIST_RANKING_ROW_STEP = 20, SHOWN_ROWS = 10;
// Measured from the row's left edge, not the tab's: 82 + 57 = 139, where the name heading's cell
// begins.
constexpr std::int32_t RANK_CELL = 57, NAME_CELL_X1 = 67, NAME_CELL_X2 = 190;
constexpr std::int32_t REPORT_LIST_RANKING_BAR_X = 305, REPORT_LIST_RANKING_BAR_Y = 169, BAR_WIDTH = 48,
                       BAR_HEIGHT = 8;
// The drop-down list: five lines 21 apart under its frame's top.
constexpr std::int32_t DROP_X1 = 132, DROP_Y1 = 145, DROP_X2 = 321, DROP_Y2 = 265;
// Five lines serve six criteria because the current one is left out; DROP_LINES has to stay one
// less than CRITERION_COUNT.
constexpr std::int32_t DROP_LINE_Y = 153, DROP_LINE_STEP = 21, DROP_LINES = 5;
// Ten rows show; more scroll.
constexpr std::int32_t SCROLLING_RANK = 12;

std::int16_t report_list_ranking_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

Color white() { return OPAQUE_WHITE_COLOUR; }

}  // namespace

// --- the list ---

void ReportListPanel::free_ranking_list() { free_rows(ranking_rows); }

// The ids handed to make_rows include animals below RANKED_FROM; the cut is made while drawing.
// Since draw_ranking_rows stops at the first value below it, the rows must stand in falling order
// of the current criterion. Without a zoo the id list is empty.
void ReportListPanel::build_ranking_list() {
  if (page != PAGE_RANKING) return;
  free_ranking_list();
  std::vector<std::int16_t> animals;
  if (Zoo* zoo = report_zoo())
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
      if (UnitAnimal* a = zoo->animal(n)) animals.push_back(a->id);
  make_rows(ranking_rows, animals, "SAR_", report_list_ranking_s16(x1 + ROW_X),
            report_list_ranking_s16(y1 + REPORT_LIST_RANKING_ROW_Y), ranking_row);
}

// Looks at the rows in any order until one live animal reaches RANKED_FROM, so it can answer false
// although ranking_rows is not empty.
bool ReportListPanel::ranking_has_entries() const {
  for (const std::unique_ptr<Button>& row : ranking_rows) {
    Unit* unit = unit_array.get(row->id);
    if (UnitAnimal* a = unit ? unit->as_animal() : nullptr; a && criterion_value(*a, criterion) >= RANKED_FROM)
      return true;
  }
  return false;
}

std::int8_t ReportListPanel::criterion_of_line(int k) const {
  return static_cast<std::int8_t>(k < criterion ? k : k + 1);
}

// CRITERION_COUNT is added before the remainder so that a step of -1 from 0 gives 5 and not a
// negative index. A step of 0 keeps the criterion and just does the rebuild, which the drop-down
// list uses after setting it directly.
void ReportListPanel::step_criterion(int step) {
  criterion = static_cast<std::int8_t>((criterion + step + CRITERION_COUNT) % CRITERION_COUNT);
  build_ranking_list();
  // A row number is a position in the list and would point at another animal in the new order, so
  // the choice is dropped.
  ranking_row = 0;
  preview_unit = 0;
}

// --- drawing ---

void ReportListPanel::draw_ranking_page() {
  draw_page_title(132);
  view_2d.draw_frame(x1 + LIST_X1, y1 + LIST_Y1, x1 + LIST_X2, y1 + LIST_Y2, "PreBg", layout_common);
  draw_animal_box_frames();
  view_2d.draw_frame(x1 + BOX_X1, y1 + BOX_Y1, x1 + BOX_X2, y1 + BOX_Y2, "TextBg", layout_repolist);
  help_text.hover_topic(x1 + BOX_HOT_X1, y1 + BOX_Y1, x1 + BOX_HOT_X2, y1 + BOX_Y2, "RDrop");
  view_2d.draw_part(x1 + HEADING_BAR_X, y1 + HEADING_BAR_Y, "SAR_Ti", layout_repolist);
  view_2d.draw_line(x1 + RULE_X1, y1 + RULE_Y, x1 + RULE_X2, y1 + RULE_Y, white(), white());
  // The criterion counts from 0 and the text keys from 1, hence the + 1 here and in the other
  // keyed texts.
  const char* headings[3] = {t_report.text(131), t_report.text(112), t_report.keyed_text("ATTR", criterion + 1)};
  for (int h = 0; h < 3; ++h)
    font_verdana_10_bold.draw_text_centred(x1 + CELL_EDGES[h], y1 + HEADING_BAR_Y, x1 + CELL_EDGES[h + 1],
                                           y1 + HEADING_BAR_BOTTOM, headings[h], REPORT_LIST_RANKING_LABEL);
  draw_animal_box_texts();
  ranking_bar.draw();
  next_criterion_button.draw();
  previous_criterion_button.draw();
  // The name is centred in the gap between the two arrow buttons, so it follows them if they are
  // moved.
  font_verdana_10_bold.draw_text_centred(
      previous_criterion_button.x2 + 1, next_criterion_button.y1, next_criterion_button.x1 - 1,
      next_criterion_button.y2, t_report.keyed_text("RANK", criterion + 1), REPORT_LIST_RANKING_LABEL);
  draw_ranking_rows();
}

// The ranks are the displayed positions; the first animal below 50 ends the list.
void ReportListPanel::draw_ranking_rows() {
  // The loop below can end early, at a low value or after MOST_RANKS rows, and would leave the
  // later buttons enabled from an earlier draw; so they are all switched off first.
  for (std::unique_ptr<Button>& row : ranking_rows) row->disable();
  const std::int32_t v = ranking_bar.value;
  std::int32_t k = 1;
  const auto count = static_cast<std::int32_t>(ranking_rows.size());
  for (std::int32_t j = 1; j <= count && j <= MOST_RANKS; ++j) {
    Button& row = *ranking_rows[static_cast<std::size_t>(j - 1)];
    // With the bar at 3, rank 4 gets position 1 and ranks 1 to 3 fall at 0 or less, outside the
    // shown range.
    const std::int32_t shown = k - v;
    row.move(row.x1, report_list_ranking_s16(y1 + ROW_TOP + shown * REPORT_LIST_RANKING_ROW_STEP), -1, -1,
             false);
    Unit* unit = unit_array.get(row.id);
    UnitAnimal* a = unit ? unit->as_animal() : nullptr;
    // Skips the ++k too, so the next live animal takes this rank and this place and the list shows
    // no gap.
    if (!a) continue;
    const float x = criterion_value(*a, criterion);
    if (x < RANKED_FROM) break;
    if (shown >= 1 && shown <= SHOWN_ROWS) {
      row.enable();
      row.draw();
      font_verdana_10.draw_text_centred(row.x1, row.y1, row.x1 + RANK_CELL, row.y2,
                                        Util::format_short(report_list_ranking_s16(k), 1));
      font_verdana_10.draw_text_centred(row.x1 + NAME_CELL_X1, row.y1, row.x1 + NAME_CELL_X2, row.y2,
                                        a->display_name());
      const std::int32_t bar_y = y1 + REPORT_LIST_RANKING_BAR_Y + shown * REPORT_LIST_RANKING_ROW_STEP;
      // A value of 75 gives 36 of the 48 pixels. The part's right edge is inclusive, hence the - 1
      // below.
      const auto width = static_cast<std::int32_t>(x / 100.0f * BAR_WIDTH);
      if (width > 0)
        view_2d.draw_part(x1 + REPORT_LIST_RANKING_BAR_X, bar_y, "PowerM", layout_repolist, white(), 0, 0, 0,
                          -1, -1, -1, -1, 0, x1 + REPORT_LIST_RANKING_BAR_X + width - 1,
                          bar_y + BAR_HEIGHT - 1);
      help_text.hover_text(x1 + REPORT_LIST_RANKING_BAR_X, bar_y, x1 + REPORT_LIST_RANKING_BAR_X + BAR_WIDTH,
                           bar_y + BAR_HEIGHT, Util::format_int(static_cast<std::int32_t>(x), 1), "");
    }
    ++k;
  }
  // k ends one above the number of animals ranked: ten leave it at 11 and the bar at 0, eleven
  // leave it at 12 and give a maximum of 2.
  ranking_bar.set_max(k >= SCROLLING_RANK ? k - SHOWN_ROWS : 0);
}

void ReportListPanel::draw_criterion_list() {
  view_2d.draw_frame(x1 + DROP_X1, y1 + DROP_Y1, x1 + DROP_X2, y1 + DROP_Y2, "screen", layout_repolist);
  for (int k = 0; k < DROP_LINES; ++k) {
    const std::int32_t top = y1 + DROP_LINE_Y + DROP_LINE_STEP * k;
    // The tested rectangle ends one pixel before the next line's top, so two neighbouring lines
    // are not lit together. process_criterion_list_input tests the same rectangle.
    const bool under_mouse = input.mouse_in_rect(x1 + DROP_X1, top, x1 + DROP_X2, top + DROP_LINE_STEP - 1);
    if (under_mouse) view_2d.draw_rect(x1 + DROP_X1, top, x1 + DROP_X2, top + DROP_LINE_STEP, LINE_UNDER_MOUSE);
    font_verdana_10_bold.draw_text_centred(
        x1 + DROP_X1, top, x1 + DROP_X2, top + DROP_LINE_STEP,
        t_report.keyed_text("RANK", criterion_of_line(k) + 1),
        under_mouse ? REPORT_LIST_RANKING_BLACK : REPORT_LIST_RANKING_LABEL);
  }
}

// --- input ---

bool ReportListPanel::process_criterion_list_input() {
  if (page != PAGE_RANKING || !criterion_list_open) return false;
  for (int k = 0; k < DROP_LINES; ++k) {
    const std::int32_t top = y1 + DROP_LINE_Y + DROP_LINE_STEP * k;
    if (!input.pressed_in(x1 + DROP_X1, top, x1 + DROP_X2, top + DROP_LINE_STEP - 1, 1)) continue;
    // The line has to be translated while criterion still holds the old value, as the line's
    // meaning depends on it; step_criterion(0) then rebuilds the rows for the new one.
    criterion = criterion_of_line(k);
    criterion_list_open = 0;
    step_criterion(0);
    return true;
  }
  return false;
}

bool ReportListPanel::process_ranking_page_input() {
  if (page != PAGE_RANKING) return false;
  // The bar and the arrows are asked before the drop-down list, so they also answer while it is
  // open.
  if (ranking_bar.process_input() != 0) return true;
  if (next_criterion_button.process_input() > 0) {
    step_criterion(1);
    return true;
  }
  if (previous_criterion_button.process_input() > 0) {
    step_criterion(-1);
    return true;
  }
  const bool press = input.pressed(1) != 0;
  if (!criterion_list_open) {
    // The press is made relative to the tab, and the comparisons leave out the edges of the area.
    const std::int32_t px = input.press_x(1) - x1, py = input.press_y(1) - y1;
    if (press && px > BOX_HOT_X1 && px < BOX_HOT_X2 && py > BOX_Y1 && py < BOX_Y2) {
      criterion_list_open = 1;
      return true;
    }
  } else {
    // The press that closes the list is used up here, so it does not also choose the row beneath
    // it.
    if (press && !input.pressed_in(x1 + DROP_X1, y1 + DROP_Y1, x1 + DROP_X2, y1 + DROP_Y2, 1)) {
      criterion_list_open = 0;
      return true;
    }
    // A press inside the list's frame but on no line is the list's too.
    if (process_criterion_list_input() || press) return true;
  }
  for (std::size_t i = 0; i < ranking_rows.size(); ++i) {
    if (ranking_rows[i]->process_input() <= 0) continue;
    // Counts from 1, because update_preview takes 0 for no choice. Both the row and the unit must
    // be set before that call, which reads them.
    ranking_row = report_list_ranking_s16(static_cast<std::int32_t>(i) + 1);
    preview_unit = report_list_ranking_s16(ranking_rows[i]->id);
    update_preview();
    return true;
  }
  return false;
}
