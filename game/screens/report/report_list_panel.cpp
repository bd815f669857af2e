/*
 * Runs the report tab with the star animals, the animal ranking and the thoughts. On each tick the
 * open page's data is gathered anew, and on the two animal pages the selection is then matched to
 * the new rows. The selection is a row number, while preview_unit holds the animal found on that
 * row; update_preview has to follow whenever it changes. Both animal lists share the row building
 * and the comparison by the current criterion. Widgets are created without a place, and
 * place_widgets sets them from the tab's corner.
 */
#include "game/screens/report/report_list_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/text_functions.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_tab.h"
#include "game/units/unit_array.h"

ReportListPanel report_list_panel;
std::uint8_t thought_row_cycle = 0;

namespace {

constexpr std::uint32_t SLIDE_FROM_BOTTOM = 2;
// Room reserved for each animal list at the start; it is no limit, as the vectors grow past it.
constexpr std::int32_t ROW_GROWTH = 30;

// Places inside the tab.
constexpr std::int16_t PAGE_BUTTON_X = 76, PAGE_BUTTON_STEP = 50, REPORT_LIST_PAGE_BUTTON_Y = 43;
constexpr std::int16_t REPORT_LIST_TITLE_X = 85, REPORT_LIST_TITLE_Y = 88;
constexpr std::int16_t PREVIOUS_CRITERION_X = 135, NEXT_CRITERION_X = 301, CRITERION_BUTTON_Y = 136;

// Offsets from the tab's corner, or on the thought page from the corner of one side. STAR_BAR's
// wheel area ends at 369, left of the bar itself at 373.
struct ReportListBarPlace {
  std::int16_t x1, y1, x2, y2;      // the bar
  std::int16_t wx1, wy1, wx2, wy2;  // where its wheel acts
};
constexpr ReportListBarPlace STAR_BAR{373, 132, 382, 380, 82, 151, 369, 371};
constexpr ReportListBarPlace RANK_BOX_BAR{570, 299, 579, 382, 403, 299, 567, 379};
constexpr ReportListBarPlace RANKING_BAR{373, 161, 382, 381, 82, 182, 369, 382};
// The thought page's sides lie 263 pixels apart.
constexpr std::int16_t SIDE_OFFSET = 263;
// Both bars of a side have the same wheel area because a side shows either its types or the units
// of one type.
constexpr ReportListBarPlace TYPE_BAR{312, 150, 321, 389, 75, 145, 330, 393};
constexpr ReportListBarPlace UNIT_BAR{312, 173, 321, 380, 75, 145, 330, 393};
// Camera buttons go down the side in steps of 26, so the eighth stands at 175 + 7 * 26 = 357.
constexpr std::int16_t BACK_X = 281, BACK_Y = 117, CAMERA_X = 274, CAMERA_Y = 175, CAMERA_STEP = 26;
constexpr std::int16_t TYPE_ROW_W = 229, TYPE_ROW_H = 80;

// Picture names in the order Button::create takes them.
struct PageSpec {
  const char* pictures[4];
  const char* tooltip;
};
constexpr PageSpec PAGES[3] = {{{"starU", "starD", "starO", "starDi"}, "ReStarA"},
                               {{"rankU", "rankD", "rankO", "rankDi"}, "ReAniRan"},
                               {{"CloudU", "CloudD", "CloudO", "CloudDi"}, "ReThoBal"}};

std::int16_t report_list_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

void create_page_button(Button& b, const PageSpec& s) {
  b.create(0, 0, &layout_repolist, s.pictures[0], s.pictures[1], s.pictures[2], s.pictures[3], 0, 0, 0, 1, 1);
  b.set_tooltip(s.tooltip);
}

// The bar starts at first with an empty rectangle; report_list_place_bar gives it its place.
void report_list_create_bar(VScrollBar& bar, std::int32_t visible, std::int32_t first, std::int32_t last) {
  bar.create_list(0, 0, 0, 0, visible, draw_vscroll_skin, 0, 1, 1);
  bar.layout = &layout_repolist;
  bar.set_range(first, last, first);
  bar.enable_wheel(1);
}

void report_list_place_bar(VScrollBar& bar, const ReportListBarPlace& p, std::int32_t x, std::int32_t y) {
  // The sums are formed in 32 bits and narrowed only for the call. Bar and wheel area must move
  // together, or the wheel would react where the bar no longer is.
  bar.move(report_list_s16(x + p.x1), report_list_s16(y + p.y1), report_list_s16(x + p.x2),
           report_list_s16(y + p.y2));
  bar.set_bounds(report_list_s16(x + p.wx1), report_list_s16(y + p.wy1), report_list_s16(x + p.wx2),
                 report_list_s16(y + p.wy2));
}

void create_thought_side(ThoughtSide& side) {
  for (std::size_t i = 0; i < side.type_rows.size(); ++i) {
    // Rows alternate between two stripes, and the stripe serves as both the first and the fourth
    // picture.
    const char* stripe = i % 2 == 0 ? "BU_DG" : "BU_LG";
    side.type_rows[i].create(0, 0, &layout_repolist, stripe, "BU_D", "BU_O", stripe, 1, 0, 0, 1, 1, 1, TYPE_ROW_W,
                             TYPE_ROW_H);
    side.type_rows[i].tooltip_kind = 0;
  }
  side.back_button.create(0, 0, &layout_repolist, "BListU", "BListD", "BListO", "BListDi", 1, 0, 0, 1, 1);
  side.back_button.set_tooltip("TbBack");
  for (Button& b : side.cameras) b.create(0, 0, &layout_repolist, "CamU", "CamD", "CamO", "CamDi", 1, 0, 0, 1, 1);
  report_list_create_bar(side.type_bar, 3, 1, 1);
  // Eight visible units match UNIT_ROWS, so each visible row has its own camera button.
  report_list_create_bar(side.unit_bar, 8, 1, 1);
}

void release_thought_side(ThoughtSide& side) {
  for (Button& b : side.type_rows) b.release();
  side.back_button.release();
  for (Button& b : side.cameras) b.release();
  side.type_bar.release();
  side.unit_bar.release();
  // Emptied with the widgets so that no unit ids remain from an earlier session of the tab.
  side.types = {};
  side.units = {};
}

}  // namespace

int ReportListPanel::init_derived() {
  // Must come first: the preview's view below is built from x1 and y1.
  place_report_tab(*this);
  slide_mode = SLIDE_FROM_BOTTOM;
  layout = &layout_repolist;
  texture = nullptr;
  page = PAGE_STARS;
  // Row 0 and unit 0 mean nothing is chosen; the first tick on an animal page picks a row.
  star_row = ranking_row = preview_unit = 0;
  criterion = HAPPINESS;
  criterion_list_open = 0;
  for (auto& type : thought_counts)
    for (std::int16_t& n : type) n = 0;
  create_widgets();
  star_rows.reserve(ROW_GROWTH);
  ranking_rows.reserve(ROW_GROWTH);
  thought_types_pending[0] = thought_types_pending[1] = 1;
  visitor_thought = animal_thought = 0;
  // The view gets tab coordinates added once, here. place_widgets doesn't touch it, so a tab that
  // moved later would leave the preview behind.
  preview.create_view(x1 + PREVIEW_X1, y1 + PREVIEW_Y1, x1 + PREVIEW_X2, y1 + PREVIEW_Y2, PREVIEW_DISTANCE);
  // Reset to the defaults first, so that only heading and distance differ from them; set_camera
  // comes after both are filled in.
  preview_camera = CameraState{};
  preview_camera.heading = PREVIEW_HEADING;
  preview_camera.distance = PREVIEW_DISTANCE;
  preview.set_camera(preview_camera);
  preview_object = nullptr;
  place_widgets();
  return 1;
}

void ReportListPanel::create_widgets() {
  create_page_button(star_page_button, PAGES[0]);
  create_page_button(ranking_page_button, PAGES[1]);
  create_page_button(thought_page_button, PAGES[2]);
  // The two step buttons have no fourth picture.
  previous_criterion_button.create(0, 0, &layout_repolist, "lastU", "lastD", "lastO", nullptr, 1, 0, 0, 1, 1);
  previous_criterion_button.set_tooltip("LRank");
  next_criterion_button.create(0, 0, &layout_repolist, "nextU", "nextD", "nextO", nullptr, 1, 0, 0, 1, 1);
  next_criterion_button.set_tooltip("NRank");
  report_list_create_bar(star_bar, 2, 0, 1);
  report_list_create_bar(rank_box_bar, 2, 0, 1);
  report_list_create_bar(ranking_bar, 2, 0, 1);
  for (ThoughtSide& side : thought_sides) create_thought_side(side);
}

int ReportListPanel::deinit_derived() {
  // The preview is cleared while its view still exists, and the view is released after that.
  clear_preview();
  preview.release_view();
  layout = nullptr;
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  for (Button* b : {&star_page_button, &ranking_page_button, &thought_page_button, &previous_criterion_button,
                    &next_criterion_button})
    b->release();
  for (VScrollBar* bar : {&star_bar, &rank_box_bar, &ranking_bar}) bar->release();
  for (ThoughtSide& side : thought_sides) release_thought_side(side);
  free_star_list();
  free_ranking_list();
  // shrink_to_fit can give back only unused room, so the rows are freed before it.
  star_rows.shrink_to_fit();
  ranking_rows.shrink_to_fit();
  return 1;
}

void ReportListPanel::place_widgets() {
  // The order matches PAGE_STARS, PAGE_RANKING and PAGE_THOUGHTS, with p = 0 for page 1. The
  // buttons stand at 76, 126 and 176 from the tab's left edge.
  Button* page_buttons[3] = {&star_page_button, &ranking_page_button, &thought_page_button};
  for (int p = 0; p < 3; ++p)
    page_buttons[p]->move(report_list_s16(x1 + PAGE_BUTTON_X + PAGE_BUTTON_STEP * p),
                          report_list_s16(y1 + REPORT_LIST_PAGE_BUTTON_Y), -1, -1, false);
  previous_criterion_button.move(report_list_s16(x1 + PREVIOUS_CRITERION_X),
                                 report_list_s16(y1 + CRITERION_BUTTON_Y), -1, -1, false);
  next_criterion_button.move(report_list_s16(x1 + NEXT_CRITERION_X), report_list_s16(y1 + CRITERION_BUTTON_Y),
                             -1, -1, false);
  report_list_place_bar(star_bar, STAR_BAR, x1, y1);
  report_list_place_bar(rank_box_bar, RANK_BOX_BAR, x1, y1);
  report_list_place_bar(ranking_bar, RANKING_BAR, x1, y1);
  for (int s = 0; s < 2; ++s) {
    ThoughtSide& side = thought_sides[static_cast<std::size_t>(s)];
    // The second side is the first one shifted by 263, so its type bar stands at 575 to 584
    // instead of 312 to 321.
    const std::int32_t x = x1 + SIDE_OFFSET * s;
    side.back_button.move(report_list_s16(x + BACK_X), report_list_s16(y1 + BACK_Y), -1, -1, false);
    for (int i = 0; i < ThoughtSide::UNIT_ROWS; ++i)
      side.cameras[static_cast<std::size_t>(i)].move(
          report_list_s16(x + CAMERA_X), report_list_s16(y1 + CAMERA_Y + CAMERA_STEP * i), -1, -1, false);
    report_list_place_bar(side.type_bar, TYPE_BAR, x, y1);
    report_list_place_bar(side.unit_bar, UNIT_BAR, x, y1);
  }
}

// Every widget back at its place; the preview's viewport stays, as the tab never moves.
void ReportListPanel::relayout() { place_widgets(); }

void ReportListPanel::load_texture() {
  // Loads only when no texture is held, which lets draw_derived call this on every draw.
  if (!texture) texture = texture_manager.load("REPOLIST", TextureManager::LOAD_2D);
}

void ReportListPanel::show() {
  if (is_open()) return;
  load_texture();
  // Both sides go back to their type lists, while page, rows and criterion stay as they were.
  visitor_thought = animal_thought = 0;
  reset_preview_scene();
  relayout();
  show_report_tab(*this);
  // The scene was reset above, so the animal still chosen has to be put into it again.
  update_preview();
}

void ReportListPanel::hide() {
  if (!is_open()) return;
  clear_preview();
  // The page is kept while closed, so a list left open here would drop down again at the next
  // opening.
  criterion_list_open = 0;
  hide_report_tab(*this);
}

Zoo* ReportListPanel::report_zoo() const {
  // Looked up on each call, so the result follows the report's zoo_index and no zoo pointer is
  // kept between ticks.
  const Firm* firm = firm_array.get(report_panel.zoo_index);
  return firm ? firm->zoo() : nullptr;
}

// --- input ---

int ReportListPanel::process_input_derived(bool /*handled*/) {
  if (!is_open()) return 0;
  // Page buttons come first, and a click on one never reaches the page's own widgets.
  if (page_button_input()) return 1;
  // The handlers are not picked by page here; the first one that uses the input keeps the later
  // ones from running.
  const bool used = process_star_page_input() || process_ranking_page_input() || process_thought_page_input();
  return used ? 1 : 0;
}

// Buttons are compared by address, so kept has to be one of the three members; a copy would
// release them all.
void ReportListPanel::release_other_page_buttons(const Button& kept) {
  for (Button* b : {&star_page_button, &ranking_page_button, &thought_page_button})
    if (b != &kept) b->set_pressed(false);
}

bool ReportListPanel::page_button_input() {
  Button* buttons[3] = {&star_page_button, &ranking_page_button, &thought_page_button};
  for (int p = 0; p < 3; ++p) {
    if (buttons[p]->process_input() <= 0) continue;
    release_other_page_buttons(*buttons[p]);
    // Set down explicitly, so a click on the button of the page already open doesn't leave it up.
    buttons[p]->set_pressed(true);
    page = report_list_s16(PAGE_STARS + p);
    // Pages 1 and 2 start afresh on their first row; the thoughts keep both selections.
    if (page == PAGE_THOUGHTS) return true;
    (page == PAGE_STARS ? star_row : ranking_row) = 0;
    // With row and unit at 0 the preview empties now. On the next tick keep_selected_row fails on
    // row 0, and the fallback chooses row 1 if the list allows it.
    preview_unit = 0;
    update_preview();
    return true;
  }
  return false;
}

// --- drawing ---

int ReportListPanel::draw_derived() {
  load_texture();
  switch (page) {
    case PAGE_STARS:
      draw_star_page();
      break;
    case PAGE_RANKING:
      draw_ranking_page();
      break;
    default:
      draw_thought_page();
      break;
  }
  Button* buttons[3] = {&star_page_button, &ranking_page_button, &thought_page_button};
  // The pressed state is derived from page on each draw, so the buttons agree with it however page
  // was changed.
  for (int p = 0; p < 3; ++p) buttons[p]->set_pressed(page == PAGE_STARS + p);
  for (Button* b : buttons) b->draw();
  return 1;
}

void ReportListPanel::draw_page_title(int text) {
  font_verdana_12_bold.draw_text(x1 + REPORT_LIST_TITLE_X, y1 + REPORT_LIST_TITLE_Y,
                                 t_report.text(report_list_s16(text)));
}

void ReportListPanel::draw_overlays() {
  // Kept apart from draw_derived because the drop-down has to be drawn after the other panels to
  // lie on top of them.
  if (is_open() && page == PAGE_RANKING && criterion_list_open) draw_criterion_list();
}

// --- per tick ---

void ReportListPanel::process_derived() {
  // A closed tab does no list work, and an open one only that of its current page. The list is
  // built before the selection is checked, because the check reads the new row buttons.
  if (!is_open()) return;
  switch (page) {
    case PAGE_STARS:
      build_star_list();
      keep_star_selection();
      break;
    case PAGE_RANKING:
      build_ranking_list();
      keep_ranking_selection();
      break;
    default:
      count_thoughts();
      break;
  }
}

namespace {

// The row's unit id, 0 outside the list.
std::int16_t row_unit(const RowButtons& rows, std::int16_t row) {
  // Rows count from 1, so row 3 reads rows[2]. Row 0, meaning no selection, also ends here and
  // gives 0.
  if (row < 1 || row > static_cast<std::int32_t>(rows.size())) return 0;
  return report_list_s16(rows[static_cast<std::size_t>(row - 1)]->id);
}

}  // namespace

// The selection is kept by row: the row's animal is the one shown. A row
// the rebuilt list no longer has (its animal left the list) moves the
// selection to row 1, or to none on an empty list.
bool ReportListPanel::keep_selected_row(const RowButtons& rows, std::int16_t row) {
  const std::int16_t unit = row_unit(rows, row);
  // Fails without changing anything, for a row outside the list or a unit whose slot is free, and
  // leaves the fallback to the caller.
  if (unit == 0 || unit_array.is_free(unit)) return false;
  // Sorting may have put another animal on the row. If row 2 showed unit 14 and now holds unit 9,
  // the preview changes to 9. An unchanged unit skips the update, so the preview isn't set up
  // again on each tick.
  if (unit != preview_unit) {
    preview_unit = unit;
    update_preview();
  }
  return true;
}

void ReportListPanel::keep_star_selection() {
  if (keep_selected_row(star_rows, star_row)) return;
  star_row = star_rows.empty() ? 0 : 1;
  // On an empty list star_row is 0, so this gives unit 0 and the update runs with no animal
  // chosen.
  preview_unit = row_unit(star_rows, star_row);
  update_preview();
}

// Row 1 only while some animal reaches 50 in the criterion.
void ReportListPanel::keep_ranking_selection() {
  if (keep_selected_row(ranking_rows, ranking_row)) return;
  // The list can have rows and still give no selection, when ranking_has_entries finds none. Row 0
  // then leads to unit 0 and no previewed animal.
  ranking_row = !ranking_rows.empty() && ranking_has_entries() ? 1 : 0;
  preview_unit = row_unit(ranking_rows, ranking_row);
  update_preview();
}

// --- the animal lists of pages 1 and 2 ---

void ReportListPanel::free_rows(RowButtons& rows) {
  // Each button is released before clear() destroys it. Pointers to row buttons are invalid after
  // this, so none may be kept across a rebuild.
  for (std::unique_ptr<Button>& b : rows) b->release();
  rows.clear();
}

// One row button per animal at (x, y), sorted by the criterion, in light and
// dark stripes of the pictures `stem` + DG, LG, D, O, DI; the selected row pressed.
void ReportListPanel::make_rows(RowButtons& rows, std::vector<std::int16_t>& ids, const char* stem, std::int16_t x,
                                std::int16_t y, std::int16_t selected) {
  // Sorts the caller's ids in place. Animals equal in value and name keep the order they came in,
  // so with the same input order their rows don't swap places from tick to tick.
  std::stable_sort(ids.begin(), ids.end(),
                   [this](std::int16_t a, std::int16_t b) { return compare_animals_by_criterion(a, b) < 0; });
  const std::string s = stem;
  // Rows are appended and never cleared here, so the caller has to free the old ones first;
  // otherwise row numbers would point at stale buttons.
  for (std::size_t n = 0; n < ids.size(); ++n) {
    auto row = std::make_unique<Button>();
    // Striping follows the position in the sorted list, not the animal: the first row gets DG, the
    // second LG, the third DG.
    const std::string up = s + (n % 2 == 0 ? "DG" : "LG");
    row->create(x, y, &layout_repolist, up.c_str(), (s + "D").c_str(), (s + "O").c_str(), (s + "DI").c_str(), 0, 0,
                0, 1, 1);
    row->tooltip_kind = 0;
    // The id is what row_unit reads back to get from a row to its animal.
    row->set_id(ids[n]);
    rows.push_back(std::move(row));
  }
  // A selection of 0, or one past the end of a list that got shorter, presses no row.
  if (selected >= 1 && selected <= static_cast<std::int32_t>(rows.size()))
    rows[static_cast<std::size_t>(selected - 1)]->set_pressed(true);
}

// --- criteria ---

float ReportListPanel::criterion_value(UnitAnimal& animal, int c) {
  switch (c) {
    case HAPPINESS:
      return animal.happiness();
    case STRENGTH:
      return animal.strength;
    case FIERCENESS:
      return animal.fierceness;
    case REPUTATION:
      return animal.reputation();
    case ACTIVENESS:
      return animal.activeness;
    case PLAYFULNESS:
      return animal.playfulness;
    default:
      return 0.0f;
  }
}

int ReportListPanel::compare_animals_by_criterion(std::int16_t a, std::int16_t b) const {
  Unit* ua = unit_array.get(a);
  Unit* ub = unit_array.get(b);
  UnitAnimal* x = ua ? ua->as_animal() : nullptr;
  UnitAnimal* y = ub ? ub->as_animal() : nullptr;
  // With just one animal present, that one goes first; with none the two count as equal. Past this
  // line both pointers are valid.
  if (!x || !y) return x ? -1 : y ? 1 : 0;
  const float vx = criterion_value(*x, criterion), vy = criterion_value(*y, criterion);
  // Larger values come first, so 80 against 65 gives -1. Names decide only when the values are
  // exactly equal.
  if (vx != vy) return vx > vy ? -1 : 1;
  // display_name hands out one shared buffer: keep the first name before asking for the second.
  const std::string first = x->display_name();
  const int order = text_functions.collate_ignore_case(first.c_str(), y->display_name());
  // Reduces the collation result to its sign. A 0 leaves the order to the stable sort in
  // make_rows.
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}
