// The management tab's advertising pages: a budget per advertising medium
// of the zoo on view, and the animal advertising page with a budget per
// animal, the selected animal's reputation and the auto-advertise toggle.
#include <algorithm>
#include <cmath>

#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/flow/firm.h"
#include "game/screens/report/report_management_panel.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_tab.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace {

// Draws two advertising pages and turns button input into budget changes. While page is
// PAGE_ADVERT, animal_page picks the media page (0) or the animal page (1), and each input handler
// returns at once on the other one. Media budgets are edited in the copies held by advert_entries
// and written to the firm after a step, so the copies must be loaded first. Animal budgets have no
// copy and change directly in the animal. Both pages show animal_advert_total, which
// sum_animal_budgets refreshes. An input handler returns true at the first control that reacts and
// leaves the later ones unasked.
constexpr Color ADVERT_WHITE{255, 255, 255, 255};
constexpr Color ADVERT_LABEL{232, 216, 78, 255};

// A step button's report: 1 left, 2 right (held: -1, -2); 0 none.
int step_of(Button& b) { return b.process_input(0, 0, -1, 1, 0, 1); }

// One step (1, -1) by `step` or the whole way (2, -2) to the end the
// direction names; the result held to 0..maximum.
float stepped(float value, int report, float step, float maximum, int direction) {
  // A report of 2 or -2 ignores the current value and the step: plus lands on the maximum, minus
  // on 0.
  if (report == 2 || report == -2) return direction > 0 ? maximum : 0.0f;
  // With value 90, step 20 and maximum 100, plus computes 110 and is held to 100; with value 10,
  // minus computes -10 and is held to 0.
  return Util::clamp_float(value + static_cast<float>(direction) * step, 0.0f, maximum);
}

// The reputation values the detail rows show.
enum Reputation { OVERALL, ADVERTISING, SALES, PERFORMANCE, BEING_SEEN };

// Maps a row's enumerator to the animal's figure. The overall one comes from a method call, the
// other four from fields.
float reputation_of(UnitAnimal& a, Reputation r) {
  switch (r) {
    case OVERALL:
      return a.reputation();
    case ADVERTISING:
      return a.advertising_reputation;
    case SALES:
      return a.sales_reputation;
    case PERFORMANCE:
      return a.performance_reputation;
    // BEING_SEEN arrives here, and so would an enumerator added without its own case, which would
    // then show seen_reputation.
    default:
      return a.seen_reputation;
  }
}

// Layout of one reputation row, relative to the panel. From y the label sits 4 pixels down and the
// bar 19 pixels down, so moving a row means changing y alone.
struct DetailRow {
  std::int32_t y;
  const char* part;
  // Index of the label in t_report.
  std::int32_t text;
  std::int32_t label_x;
  // Selects the bold font and also lifts the right-hand limit at 566 that the other labels are
  // drawn with.
  bool bold;
  const char* tooltip;
  Reputation value;
  // Left edge of the value bar. The bar is up to 69 pixels wide, so 487 ends before 556 and 414
  // before 483.
  std::int32_t bar_x;
};
// Rows by the detail bar's position (1 or 2).
constexpr DetailRow DETAIL_ROWS[2][4] = {
    {{237, "ORBarT", 136, 412, true, "ORepu", OVERALL, 414},
     {273, "ORBarDG", 137, 422, false, "ARepu", ADVERTISING, 487},
     {309, "ORBarLG", 138, 422, false, "SRepu", SALES, 487},
     {345, "ORBarDG", 139, 422, false, "TRepu", PERFORMANCE, 487}},
    {{237, "ORBarDG", 137, 422, false, "ARepu", ADVERTISING, 487},
     {273, "ORBarLG", 138, 422, false, "SRepu", SALES, 487},
     {309, "ORBarDG", 139, 422, false, "TRepu", PERFORMANCE, 487},
     {345, "ORBarLG", 173, 422, false, "AnRepu", BEING_SEEN, 487}},
};

// Handed to draw_rows as its budget callback. That function works on any Unit, so one that is not
// an animal answers 0.
float animal_budget(Unit& u) {
  UnitAnimal* a = u.as_animal();
  return a ? a->advertising_budget : 0.0f;
}

}  // namespace

// ---- the media budgets ----

void ReportManagementPanel::load_advert_budgets() {
  // With no zoo on view or no firm the copies keep what they last held.
  Firm* f = report_panel.zoo_index != 0 ? firm() : nullptr;
  if (!f) return;
  // Entries count from 0 and the firm's media from 1, so entry 0 takes medium 1. A medium the firm
  // answers with null leaves its copy untouched.
  for (std::size_t j = 0; j < advert_entries.size(); ++j)
    if (const float* b = f->advertising_budget(static_cast<int>(j) + 1)) advert_entries[j]->budget = *b;
}

// Writes back the whole set and not just the stepped medium, so a stale copy would overwrite
// another medium's budget.
void ReportManagementPanel::apply_advert_budgets() {
  Firm* f = firm();
  if (!f) return;
  for (std::size_t j = 0; j < advert_entries.size(); ++j)
    if (float* b = f->advertising_budget(static_cast<int>(j) + 1)) *b = advert_entries[j]->budget;
}

void ReportManagementPanel::draw_advert_page() {
  // The firm is read again only when reload_copies() returns true; otherwise the page goes on with
  // the copies it has.
  if (reload_copies()) load_advert_budgets();
  for (std::int32_t r = 0; r < MEDIA_ROWS; ++r) {
    // Titles step by 60 pixels and frames by 59, so row 0 has them at 132 and 149, row 2 at 252
    // and 267.
    view_2d.draw_part(x1 + 269, y1 + 132 + 60 * r, "mstitle", layout_repomana);
    view_2d.draw_frame(x1 + 220, y1 + 149 + 59 * r, x1 + 467, y1 + 167 + 59 * r, "TextBg", layout_repomana);
  }
  // Picture of one medium. The picture is placed by x1 and y1 alone; x2 and y2 only close the area
  // that shows the tooltip.
  struct Medium {
    const char* picture;
    std::int32_t x1, y1, x2, y2;
    const char* tooltip;
  };
  constexpr Medium MEDIA[] = {{"adv_tv", 227, 145, 257, 172, "RATv"},
                              {"adv_m", 222, 195, 273, 237, "RAMa"},
                              {"adv_r", 226, 244, 264, 290, "RARa"}};
  for (const Medium& m : MEDIA) {
    view_2d.draw_part(x1 + m.x1, y1 + m.y1, m.picture, layout_repomana);
    help_text.hover_topic(x1 + m.x1, y1 + m.y1, x1 + m.x2, y1 + m.y2, m.tooltip);
  }
  view_2d.draw_frame(x1 + 84, y1 + 372, x1 + 581, y1 + 390, "TextBg", layout_repomana);
  for (auto& e : advert_entries) {
    e->plus_button.draw();
    e->minus_button.draw();
  }
  view_2d.draw_line(x1 + 216, y1 + 298, x1 + 472, y1 + 298, ADVERT_WHITE, ADVERT_WHITE);
  view_2d.draw_part(x1 + 269, y1 + 312, "mstitle", layout_repomana);
  view_2d.draw_frame(x1 + 220, y1 + 329, x1 + 467, y1 + 347, "TextBg", layout_repomana);
  view_2d.draw_part(x1 + 221, y1 + 323, "adv_a", layout_repomana);
  help_text.hover_topic(x1 + 221, y1 + 323, x1 + 260, y1 + 347, "RAAn");
  next_button.draw();
}

void ReportManagementPanel::draw_advert_texts() {
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 88, t_report.text(33), ADVERT_WHITE);
  for (std::size_t i = 0; i < advert_entries.size(); ++i) {
    const AdvertEntry& e = *advert_entries[i];
    font_verdana_10_bold.draw_text_right(x1 + 458, y1 + 134 + 60 * static_cast<std::int32_t>(i),
                                         t_report.text(34), ADVERT_LABEL);
    // Converting a float outside the 16-bit range to int16_t is undefined, so the value is held to
    // that range first: 40000.7 becomes 40000 and then 32767. This affects the display only, not
    // the stored budget.
    const float budget = std::clamp(std::trunc(e.budget), -32768.0f, 32767.0f);
    // The text area runs from just right of the minus button to just left of the plus button, so
    // the number follows the buttons if they move.
    font_verdana_10_bold.draw_text_centred(
        e.minus_button.x2 + 1, e.plus_button.y1, e.plus_button.x1 - 1, e.plus_button.y2,
        Util::format_short(static_cast<std::int16_t>(budget), 2), ADVERT_WHITE);
  }
  font_verdana_10_bold.draw_text_right(x1 + 458, y1 + 314, t_report.text(34), ADVERT_LABEL);
  // The animal total has no buttons of its own here and borrows the last medium's buttons to line
  // up with the column above. Without entries there is nothing to align to and the amount is left
  // out.
  if (!advert_entries.empty()) {
    const AdvertEntry& last = *advert_entries.back();
    font_verdana_10_bold.draw_text_centred(last.minus_button.x2 + 1, y1 + 329, last.plus_button.x1 - 1,
                                           y1 + 347, report_money_text(animal_advert_total).c_str(),
                                           ADVERT_WHITE);
  }
  font_verdana_12_bold.draw_text(x1 + 92, y1 + 375, t_report.text(35), ADVERT_LABEL);
  Firm* f = report_panel.zoo_index != 0 ? firm() : nullptr;
  if (!f) return;
  // The grand total starts from the animals' sum and adds the firm's own media budgets, not the
  // page's copies.
  float total = animal_advert_total;
  // Media are numbered from 1 without gaps, and the first null ends the loop. A null in the middle
  // would cut off the media behind it.
  for (int m = 1; f->advertising_budget(m); ++m) total += *f->advertising_budget(m);
  font_verdana_12_bold.draw_text_right(x1 + 573, y1 + 375, report_money_text(total).c_str(), ADVERT_WHITE);
}

bool ReportManagementPanel::process_advert_input() {
  if (page != PAGE_ADVERT || animal_page != 0) return false;
  if (next_button.process_input() > 0) {
    // animal_page has to change before build_preview, which reads it to decide whether an animal
    // preview is due.
    animal_page = 1;
    build_preview();
    return true;
  }
  for (auto& e : advert_entries) {
    int r = step_of(e->plus_button);
    int direction = 1;
    // Minus is asked only when plus reported nothing, so one call applies at most one change.
    if (r == 0) {
      r = step_of(e->minus_button);
      direction = -1;
    }
    if (r == 0) continue;
    e->budget = stepped(e->budget, r, MEDIUM_STEP, e->maximum, direction);
    // Stored at once, so the total drawn from the firm already includes the step.
    apply_advert_budgets();
    return true;
  }
  return false;
}

// ---- the animal advertising page ----

void ReportManagementPanel::rebuild_animal_list() {
  // The list belongs to the animal page alone; elsewhere the existing rows stay as they are.
  if (page != PAGE_ADVERT || animal_page != 1) return;
  // Entries hold plain Unit pointers just long enough to sort; fill_rows keeps only the unit ids
  // in the buttons.
  std::vector<UnitRowEntry> entries;
  if (Zoo* zoo = shown_zoo_map())
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
      if (UnitAnimal* a = zoo->animal(n)) entries.push_back(unit_row_entry(*a));
  fill_rows(animal_rows, entries, "AABar", compare_animal_rows);
}

void ReportManagementPanel::free_animal_list() {
  // Buttons are released before clear() destroys them, the same order fill_rows uses.
  for (auto& b : animal_rows) b->release();
  animal_rows.clear();
}

// Sums over the zoo's animals and not over the rows, so the total is also right on the media page,
// where the list is not rebuilt. Off the advertising tab it keeps its last value.
void ReportManagementPanel::sum_animal_budgets() {
  if (page != PAGE_ADVERT) return;
  animal_advert_total = 0.0f;
  if (Zoo* zoo = shown_zoo_map())
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
      if (UnitAnimal* a = zoo->animal(n)) animal_advert_total += a->advertising_budget;
}

// The sign comes from add, the size from amount. Passing the maximum as amount reaches the end
// from any value in range: with maximum 100, a budget of 30 goes to 130 and is held to 100, or to
// -70 and is held to 0.
void ReportManagementPanel::change_all_animal_budgets(int add, float amount) {
  const float maximum = unit_constants.animal.maxadver;
  for (auto& row : animal_rows) {
    // A row can outlive its unit; row_unit then gives null and the row is skipped.
    Unit* u = row_unit(*row);
    UnitAnimal* a = u ? u->as_animal() : nullptr;
    if (a)
      a->advertising_budget =
          Util::clamp_float(a->advertising_budget + static_cast<float>(add) * amount, 0.0f, maximum);
  }
}

// Scales a value of 0 to 100 to a bar of 0 to 69 pixels: 50 gives 34.5, cut to 34. Values beyond
// 100 still fill just 69 pixels.
void ReportManagementPanel::draw_value_bar(std::int32_t x, std::int32_t y, float value) {
  constexpr std::int32_t POWER_WIDTH = 69, POWER_HEIGHT = 11;
  // NaN would pass through std::clamp unchanged and make the integer conversion undefined, so a
  // value that is not finite counts as 0.
  const float shown = std::isfinite(value) ? value : 0.0f;
  const auto width =
      static_cast<std::int32_t>(std::clamp(shown * POWER_WIDTH / 100.0f, 0.0f, float(POWER_WIDTH)));
  // The right and bottom edges are given inclusively, hence the -1. A width of 0 would put the
  // right edge left of the left one, so nothing is drawn.
  if (width > 0)
    view_2d.draw_part(x1 + x, y1 + y + 19, "Power", layout_repomana, ADVERT_WHITE, 0, 0, 0, 0, 0, width - 1,
                      POWER_HEIGHT - 1, 0, x1 + x + width - 1, y1 + y + 19 + POWER_HEIGHT - 1);
  // The hover area spans the full 69 pixels even when the bar is short or empty. The text shows
  // the value itself, so 250 reads 250 beside a full bar; the clamp only keeps the conversion in
  // range.
  help_text.hover_text(x1 + x, y1 + y + 19, x1 + x + POWER_WIDTH, y1 + y + 30,
                       Util::format_int(static_cast<std::int32_t>(std::clamp(shown, -1.0e6f, 1.0e6f)), 1),
                       "");
}

// Paints back to front: the inner frame goes over its outer frame, and the background picture over
// that. The x arguments are relative to the panel.
void ReportManagementPanel::draw_preview_frames(std::int32_t inner_x1, std::int32_t inner_x2,
                                                const char* background, std::int32_t background_x) {
  view_2d.draw_frame(x1 + 76, y1 + 150, x1 + 391, y1 + 389, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 83, y1 + 321, x1 + 375, y1 + 339, "TextBg", layout_repomana);
  view_2d.draw_frame(x1 + 397, y1 + 99, x1 + 587, y1 + 221, "PreBg", layout_common);
  view_2d.draw_frame(x1 + inner_x1, y1 + 108, x1 + inner_x2, y1 + 210, "InBg", layout_common);
  view_2d.draw_frame(x1 + 397, y1 + 229, x1 + 587, y1 + 389, "PreBg", layout_common);
  view_2d.draw_part(x1 + background_x, y1 + 109, background, layout_repomana);
}

void ReportManagementPanel::draw_animal_advert_page() {
  draw_preview_frames(407, 576, "SABg", 408);
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 88, t_report.text(134), ADVERT_WHITE);
  font_verdana_12_bold.draw_text(x1 + 81, y1 + 120, t_report.text(135), ADVERT_LABEL);
  detail_bar.show();
  detail_bar.draw();
  Unit* u = animal_unit > 0 ? selected_unit() : nullptr;
  UnitAnimal* animal = u ? u->as_animal() : nullptr;
  // The bar scrolls four visible rows over five values. Position 1 starts with the overall row;
  // position 2 drops it, moves the other three up by 36 pixels and adds BEING_SEEN at the bottom.
  const int position = detail_bar.value >= 2 ? 1 : 0;
  for (const DetailRow& row : DETAIL_ROWS[position]) {
    view_2d.draw_part(x1 + 402, y1 + row.y, row.part, layout_repomana);
    // The fixed y of 258 works because OVERALL occurs only in the first row of the first set, at
    // 237.
    if (row.value == OVERALL) view_2d.draw_part(x1 + 554, y1 + 258, "expand", layout_repomana);
    const Font2D& font = row.bold ? font_verdana_10_bold : font_verdana_10;
    const char* label = t_report.text(row.text);
    // draw_text returns where the text ended, which gives the hover area its right edge for labels
    // of differing length.
    const std::int32_t right =
        font.draw_text(x1 + row.label_x, y1 + row.y + 4, label, ADVERT_WHITE, row.bold ? -1 : x1 + 566);
    help_text.hover_topic(x1 + row.label_x, y1 + row.y + 4, right, y1 + row.y + 4 + font.max_height,
                          row.tooltip);
    // Without a selected animal the labels stay and the bars are left out.
    if (animal) draw_value_bar(row.bar_x, row.y, reputation_of(*animal, row.value));
  }
  font_verdana_10_bold.draw_text(x1 + 93, y1 + 324, t_report.text(35), ADVERT_WHITE);
  font_verdana_10_bold.draw_text_right(x1 + 360, y1 + 324, report_money_text(animal_advert_total).c_str(),
                                       ADVERT_WHITE);
  all_plus.draw();
  all_minus.draw();
  back_button.draw();
  list_bar.draw();
  auto_advertise.draw();
  // Besides drawing, this decides which row buttons are enabled, and process_animal_advert_input
  // depends on that.
  draw_rows(animal_rows, animal_row, animal_budget);
}

bool ReportManagementPanel::process_animal_advert_input() {
  if (page != PAGE_ADVERT || animal_page != 1) return false;
  if (back_button.process_input() > 0) {
    animal_page = 0;
    release_preview();
    return true;
  }
  if (list_bar.process_input() != 0) return true;
  const float step = unit_constants.animal.adstep, maximum = unit_constants.animal.maxadver;
  if (const int r = step_of(all_plus)) {
    // A single step passes the configured step; a whole-way report passes the maximum, which the
    // clamp turns into the end of the range.
    change_all_animal_budgets(1, r == 1 || r == -1 ? step : maximum);
    return true;
  }
  if (const int r = step_of(all_minus)) {
    change_all_animal_budgets(-1, r == 1 || r == -1 ? step : maximum);
    return true;
  }
  if (detail_bar.process_input() != 0) return true;
  if (auto_advertise.process_input() > 0) {
    // The tooltip is chosen after the input is handled, so it matches the state the button has
    // now.
    auto_advertise.set_tooltip(auto_advertise.pressed ? "AniAddAD" : "AniAddA");
    return true;
  }
  // draw_rows enables these buttons only beside a visible selected row. With both disabled the
  // unit lookup is skipped.
  Unit* u = row_plus.enabled || row_minus.enabled ? selected_unit() : nullptr;
  UnitAnimal* animal = u ? u->as_animal() : nullptr;
  if (const int r = step_of(row_plus)) {
    // The input counts as handled even when no animal is found, so the press does not go on to the
    // rows below.
    if (animal) animal->advertising_budget = stepped(animal->advertising_budget, r, step, maximum, 1);
    return true;
  }
  if (const int r = step_of(row_minus)) {
    if (animal) animal->advertising_budget = stepped(animal->advertising_budget, r, step, maximum, -1);
    return true;
  }
  // The rows are asked last, after the buttons that lie over the selected row.
  return pick_row(animal_rows, animal_row, animal_unit);
}
