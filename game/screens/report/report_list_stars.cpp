// Page 1 of the list tab: the star animals of the report's zoo, those whose
// reputation has reached 100, by name; the chosen one's box and preview, and
// its ranks among the zoo's animals in the six criteria.
#include <algorithm>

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

// Builds star_rows, buttons that carry unit ids, and looks the units up again on every draw. A
// click on a row sets star_row and preview_unit, and from preview_unit come the animal's box, its
// 3-D preview and the rank box. The ranks are not stored: draw_rank_box asks animal_rank for them
// each time, and that walks the whole zoo, once for each criterion. The list and the rank box
// scroll separately, with star_bar and rank_box_bar.
constexpr Color REPORT_LIST_STARS_LABEL{232, 216, 78, 255};

// Places inside the tab.
constexpr std::int32_t REPORT_LIST_STARS_LIST_X1 = 76, REPORT_LIST_STARS_LIST_Y1 = 125,
                       REPORT_LIST_STARS_LIST_X2 = 391, REPORT_LIST_STARS_LIST_Y2 = 389;
constexpr std::int32_t RANKS_X1 = 397, RANKS_Y1 = 274, RANKS_X2 = 587, RANKS_Y2 = 389;
constexpr std::int32_t REPORT_LIST_STARS_HEADING_BAR_X = 82, REPORT_LIST_STARS_HEADING_BAR_Y = 131;
constexpr std::int32_t NAME_X = 97, NAME_RIGHT = 279, HEADING_Y = 135, VALUE_HEADING_X = 294;
constexpr std::int32_t RANKS_HEADING_X = 407, RANKS_HEADING_Y = 282;
// ROW_TOP is the place of position 0, one step above the first row: 131 + 20 = 151, which is
// REPORT_LIST_STARS_ROW_Y.
constexpr std::int32_t REPORT_LIST_STARS_ROW_X = 82, REPORT_LIST_STARS_ROW_Y = 151,
                       REPORT_LIST_STARS_ROW_TOP = 131, REPORT_LIST_STARS_ROW_STEP = 20,
                       REPORT_LIST_STARS_SHOWN_ROWS = 11;
// The bar's y is given for position 0, like ROW_TOP; the difference, 138 - 131 = 7, is its
// distance below the top of a row.
constexpr std::int32_t REPORT_LIST_STARS_BAR_X = 305, REPORT_LIST_STARS_BAR_Y = 138,
                       REPORT_LIST_STARS_BAR_WIDTH = 48, REPORT_LIST_STARS_BAR_HEIGHT = 8;
// The rank box: four lines from y 299, 20 apart.
constexpr std::int32_t LINE_X1 = 403, LINE_Y = 299, LINE_X2 = 567, LINE_STEP = 20, SHOWN_LINES = 4;
constexpr std::int32_t LINE_TEXT_X = 413, LINE_TEXT_DY = 3, LINE_TEXT_RIGHT = 557;
// A list this long scrolls: the bar's maximum is its length less 10.
constexpr std::int32_t SCROLLING_ROWS = 12, SCROLL_MARGIN = 10;

std::int16_t report_list_stars_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

}  // namespace

// --- the list ---

void ReportListPanel::free_star_list() { free_rows(star_rows); }

// Takes the animals whose reputation equals STAR_REPUTATION exactly. Nothing happens on other
// pages, and without a zoo the id list is empty.
void ReportListPanel::build_star_list() {
  if (page != PAGE_STARS) return;
  free_star_list();
  std::vector<std::int16_t> stars;
  if (Zoo* zoo = report_zoo())
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
      if (UnitAnimal* a = zoo->animal(n); a && a->reputation() == STAR_REPUTATION) stars.push_back(a->id);
  // All hold the reputation 100, so the order is the names'.
  const std::int8_t kept = criterion;
  // criterion belongs to page 2 and is only lent to make_rows for this call. Without putting it
  // back afterwards, page 2 would come up ranked by reputation.
  criterion = REPUTATION;
  make_rows(star_rows, stars, "SAL_", report_list_stars_s16(x1 + REPORT_LIST_STARS_ROW_X),
            report_list_stars_s16(y1 + REPORT_LIST_STARS_ROW_Y), star_row);
  criterion = kept;
  const auto count = static_cast<std::int32_t>(star_rows.size());
  // Eleven rows fit, so a count of 11 keeps the maximum at 0, while 12 gives 2.
  star_bar.set_max(count >= SCROLLING_ROWS ? count - SCROLL_MARGIN : 0);
}

// --- ranks ---

std::int16_t ReportListPanel::animal_rank(std::int16_t unit_id, std::uint8_t c) const {
  // The result is -1 when the unit is gone or no animal, when its value is below RANKED_FROM, or
  // when MOST_RANKS or more animals stand above it. Otherwise it is one more than the number of
  // animals with a strictly higher value, so equals share a rank: of 90, 80, 80 and 70 the ranks
  // are 1, 2, 2 and 4. Page 2 differs here, as it numbers its rows one by one.
  Unit* unit = unit_array.get(unit_id);
  UnitAnimal* a = unit ? unit->as_animal() : nullptr;
  if (!a) return -1;
  const float x = criterion_value(*a, c);
  if (x < RANKED_FROM) return -1;
  std::int32_t above = 0;
  if (Zoo* zoo = report_zoo())
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
      UnitAnimal* b = zoo->animal(n);
      if (b && b->id != a->id && criterion_value(*b, c) > x) ++above;
    }
  return above < MOST_RANKS ? report_list_stars_s16(above + 1) : report_list_stars_s16(-1);
}

// Picks the form of the ordinal by the last digit, except that 10 to 19 use the form of 4, as
// English has 11th and not 11st: 2 gives 2, 12 gives 4, 20 gives 0.
std::int16_t ReportListPanel::rank_suffix(std::int16_t rank) {
  if (rank % 100 >= 10 && rank % 100 <= 19) return 4;
  return report_list_stars_s16(rank % 10);
}

// --- drawing ---

void ReportListPanel::draw_star_page() {
  draw_page_title(111);
  view_2d.draw_frame(x1 + REPORT_LIST_STARS_LIST_X1, y1 + REPORT_LIST_STARS_LIST_Y1,
                     x1 + REPORT_LIST_STARS_LIST_X2, y1 + REPORT_LIST_STARS_LIST_Y2, "PreBg", layout_common);
  draw_animal_box_frames();
  view_2d.draw_frame(x1 + RANKS_X1, y1 + RANKS_Y1, x1 + RANKS_X2, y1 + RANKS_Y2, "PreBg", layout_common);
  view_2d.draw_part(x1 + REPORT_LIST_STARS_HEADING_BAR_X, y1 + REPORT_LIST_STARS_HEADING_BAR_Y, "SAL_Ti",
                    layout_repolist);
  star_bar.draw();
  rank_box_bar.draw();
  font_verdana_10_bold.draw_text(x1 + NAME_X, y1 + HEADING_Y, t_report.text(112), REPORT_LIST_STARS_LABEL);
  font_verdana_10_bold.draw_text(x1 + VALUE_HEADING_X, y1 + HEADING_Y,
                                 t_report.keyed_text("ATTR", REPUTATION + 1), REPORT_LIST_STARS_LABEL);
  draw_animal_box_texts();
  font_verdana_10_bold.draw_text(x1 + RANKS_HEADING_X, y1 + RANKS_HEADING_Y, t_report.text(116),
                                 REPORT_LIST_STARS_LABEL);
  // Sets the maximum of rank_box_bar after that bar has been drawn above, so a change shows on the
  // next draw.
  draw_rank_box();
  draw_star_rows();
}

void ReportListPanel::draw_star_rows() {
  const std::int32_t v = star_bar.value;
  for (std::size_t i = 0; i < star_rows.size(); ++i) {
    Button& row = *star_rows[i];
    // With the bar at 2, the third row (i = 2) gets position 1, the top of the list.
    const std::int32_t shown = static_cast<std::int32_t>(i) + 1 - v;
    row.move(row.x1,
             report_list_stars_s16(y1 + REPORT_LIST_STARS_ROW_TOP + shown * REPORT_LIST_STARS_ROW_STEP), -1,
             -1, false);
    Unit* unit = unit_array.get(row.id);
    UnitAnimal* a = unit ? unit->as_animal() : nullptr;
    // A row whose animal has gone stays blank but keeps its place, as the position comes from the
    // index i; on page 2 the rows below would close up. Disabling it is needed because the button
    // may still be enabled from an earlier draw.
    if (!a || shown < 1 || shown > REPORT_LIST_STARS_SHOWN_ROWS) {
      row.disable();
      continue;
    }
    row.enable();
    row.draw();
    const std::int32_t y = y1 + REPORT_LIST_STARS_ROW_TOP + shown * REPORT_LIST_STARS_ROW_STEP;
    // HEADING_Y - ROW_TOP is 4, so the name sits as far below its row's top as the heading below
    // the heading bar's.
    font_verdana_10_bold.draw_text(x1 + NAME_X, y + HEADING_Y - REPORT_LIST_STARS_ROW_TOP, a->display_name(),
                                   OPAQUE_WHITE_COLOUR, x1 + NAME_RIGHT);
    // Read afresh, so the bar and its tooltip follow a reputation that has changed since the list
    // was built.
    const float reputation = a->reputation();
    const std::int32_t bar_y = y + REPORT_LIST_STARS_BAR_Y - REPORT_LIST_STARS_ROW_TOP;
    const auto width = static_cast<std::int32_t>(reputation / 100.0f * REPORT_LIST_STARS_BAR_WIDTH);
    if (width > 0)
      view_2d.draw_part(x1 + REPORT_LIST_STARS_BAR_X, bar_y, "PowerM", layout_repolist, OPAQUE_WHITE_COLOUR,
                        0, 0, 0, -1, -1, -1, -1, 0, x1 + REPORT_LIST_STARS_BAR_X + width - 1,
                        bar_y + REPORT_LIST_STARS_BAR_HEIGHT - 1);
    help_text.hover_text(
        x1 + REPORT_LIST_STARS_BAR_X, bar_y, x1 + REPORT_LIST_STARS_BAR_X + REPORT_LIST_STARS_BAR_WIDTH,
        bar_y + REPORT_LIST_STARS_BAR_HEIGHT, Util::format_int(static_cast<std::int32_t>(reputation), 1), "");
  }
}

void ReportListPanel::draw_rank_box() {
  // With nothing chosen, or a chosen unit that no longer exists, the box stays empty and its bar
  // has nowhere to scroll.
  if (preview_unit == 0 || unit_array.is_free(preview_unit)) {
    rank_box_bar.set_max(0);
    return;
  }
  std::int16_t ranks[CRITERION_COUNT];
  std::int32_t ranked = 0;
  for (int c = 0; c < CRITERION_COUNT; ++c) {
    ranks[c] = animal_rank(preview_unit, static_cast<std::uint8_t>(c));
    ranked += ranks[c] != -1;
  }
  // Up to four ranks fit without scrolling; five give a maximum of 2 and six give 3.
  rank_box_bar.set_max(ranked >= SHOWN_LINES + 1 ? ranked - 3 : 0);
  const std::int32_t w = rank_box_bar.value;
  // Counts the criteria that have a rank, while c counts them all, so the lines close up over
  // missing ranks.
  std::int32_t k = 0;
  for (int c = 0; c < CRITERION_COUNT; ++c) {
    if (ranks[c] == -1) continue;
    const std::int32_t line = k - w;
    if (line >= 0 && line < SHOWN_LINES) {
      const std::int32_t top = y1 + LINE_Y + line * LINE_STEP;
      // The shade goes by k and not by the line on screen, so a rank keeps its shade while the box
      // scrolls.
      view_2d.draw_frame(x1 + LINE_X1, top, x1 + LINE_X2, top + LINE_STEP, k % 2 == 1 ? "StBarLi" : "StBarDa",
                         layout_repolist);
      const std::string ordinal = t_basic.suffix_1(ranks[c], rank_suffix(ranks[c]));
      font_verdana_10.draw_text(x1 + LINE_TEXT_X, top + LINE_TEXT_DY,
                                t_report.text(133, ordinal.c_str(), t_report.keyed_text("RANK", c + 1)),
                                OPAQUE_WHITE_COLOUR, x1 + LINE_TEXT_RIGHT);
    }
    // Lines scrolled out of view have to be counted too, or the later ones would land in the wrong
    // place.
    ++k;
  }
}

// --- input ---

bool ReportListPanel::process_star_page_input() {
  if (page != PAGE_STARS) return false;
  if (star_bar.process_input() != 0 || rank_box_bar.process_input() != 0) return true;
  for (std::size_t i = 0; i < star_rows.size(); ++i) {
    if (star_rows[i]->process_input() <= 0) continue;
    // Row numbers count from 1, since update_preview reads 0 as no choice; star_row and
    // preview_unit must both be set before it runs.
    star_row = report_list_stars_s16(static_cast<std::int32_t>(i) + 1);
    preview_unit = report_list_stars_s16(star_rows[i]->id);
    update_preview();
    return true;
  }
  return false;
}
