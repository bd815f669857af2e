/*
 * Turns the pressed tab into a list of catalogue rows, and the chosen row into a preview, an info
 * text and a building mode of the zoo view. fill_list joins the steps: it rebuilds the rows, picks
 * one, then sets the info range, the preview and the visible page from it. Clicks and the bracket
 * keys change the choice later without rebuilding the list. Row numbers start at 1, and 0 in
 * selected or first_visible means none. Layout, drawing and tile input all work on the same page
 * range, so they have to agree on first_visible and page_size.
 */
#include "game/screens/animal/add_item_visitor_panel.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/economy_constants.h"
#include "game/flow/firm.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_res.h"
#include "game/screens/animal/road_sample_board.h"
#include "game/screens/kit/fence_pen.h"
#include "game/screens/kit/left_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/view/zoo_view.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zoo.h"

AddItemVisitorPanel add_item_visitor_panel;

namespace {

// One tab's fixed data. The four pictures go to Button::create in this order, y counts from the
// panel's top, and a null help leaves the tab without a tooltip. The keyword is compared with the
// interface category of an item's kind, ignoring case.
struct TabSpec {
  const char* keyword;
  const char* pictures[4];
  std::int16_t y;
  const char* help;
};

// In the Tab order.
constexpr TabSpec TABS[AddItemVisitorPanel::TAB_COUNT] = {
    {"PATH", {"VPath_U", "VPath_D", "VPath_O", "VPath_Di"}, 92, nullptr},
    {"FLORA", {"VTree_U", "VTree_D", "VTree_O", "VTree_Di"}, 126, nullptr},
    {"SMOBJ", {"VSS_U", "VSS_D", "VSS_O", "VSS_Di"}, 194, "VSS_D"},
    {"LSTRUC", {"VLS_U", "VLS_D", "VLS_O", "VLS_Di"}, 228, nullptr},
    {"FENCE", {"VFenceU", "VFenceD", "VFenceO", "VFenceDi"}, 160, "HFEN"},
};

constexpr std::int16_t TAB_X = 225, CLOSE_X = 250, CLOSE_Y = 13;
constexpr std::int16_t REMOVE_X = 70, MOVE_X = 37;
constexpr std::int16_t GRID_X = 31;
// fill_list skips the leading underscore when it passes this on, because add_row puts one in front
// of every name.
constexpr const char* REMOVER_ICON = "_RemovePath";
constexpr const char* FENCE_INTERFACE_NAME = "HFEN";
// Items whose research progress is below this value stay out of the catalogue.
constexpr float RESEARCHED = 100.0f;
constexpr int RESEARCH_ITEM_TYPE = 4;
constexpr std::int16_t TUTORIAL_NO_BUILD = 5;
constexpr std::int8_t TUTORIAL_NO_BUILD_STEP = 10;
constexpr std::int16_t BAR_X = 193, BAR_RIGHT = 203, GRID_BAR_X = 245, GRID_BAR_RIGHT = 255;
constexpr std::int16_t TEXT_X = 35, TEXT_RIGHT = 190, PRICE_Y = 190;
// Corners of the preview relative to the panel's top left corner; init_derived adds x1 and y1.
constexpr std::int16_t PREVIEW_X1 = 41, PREVIEW_Y1 = 87, PREVIEW_X2 = 197, PREVIEW_Y2 = 186;
constexpr float PREVIEW_DISTANCE = 100.0f;
constexpr Color HIGHLIGHT{255, 204, 0, 255};

}  // namespace

bool AddItemVisitorPanel::large_screen() const { return screen_layout.mode() == 1; }

// With the panel at y1 = 25, at_y(324, 254) gives 349 in the large layout and 279 in the small
// one.
std::int16_t AddItemVisitorPanel::at_y(std::int16_t large, std::int16_t small) const {
  return static_cast<std::int16_t>(y1 + (large_screen() ? large : small));
}

// Has to stay a multiple of COLUMNS: the grid's row count is page_size() / COLUMNS, 12 / 3 = 4 or
// 9 / 3 = 3, and a remainder would be lost.
std::int32_t AddItemVisitorPanel::page_size() const { return large_screen() ? 12 : 9; }

// Since selected is 0 when nothing is chosen, row(selected) also serves as the test for a
// selection. The pointer is good only until release_rows runs, which every fill_list does first.
CatalogueRow* AddItemVisitorPanel::row(std::int32_t n) const {
  return n >= 1 && n <= row_count() ? rows[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

// The first pressed tab wins. show and process_tabs keep exactly one pressed, so the fallback
// matters only before the first show.
AddItemVisitorPanel::Tab AddItemVisitorPanel::pressed_tab() const {
  for (int t = 0; t < TAB_COUNT; ++t)
    if (tabs[t].pressed) return static_cast<Tab>(t);
  return PATH_TAB;
}

// The corner has to be set before create_widgets and create_view, which both work out screen
// positions from x1 and y1. The far edges are inclusive: in the large layout x2 = 4 + 280 - 1 =
// 283 and y2 = 25 + 673 - 1 = 697.
int AddItemVisitorPanel::init_derived() {
  const std::int16_t h = large_screen() ? HEIGHT_1024 : HEIGHT_800;
  x1 = home_x = rest_x = X;
  y1 = home_y = rest_y = Y;
  width = WIDTH;
  height = h;
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  layout = &layout_additemv;
  create_widgets();
  preview.create_view(x1 + PREVIEW_X1, y1 + PREVIEW_Y1, x1 + PREVIEW_X2, y1 + PREVIEW_Y2, PREVIEW_DISTANCE);
  return 1;
}

void AddItemVisitorPanel::create_widgets() {
  const auto x = [this](std::int16_t dx) { return static_cast<std::int16_t>(x1 + dx); };
  close_button.create(x(CLOSE_X), static_cast<std::int16_t>(y1 + CLOSE_Y), &layout_common, "CloseU", "CloseD",
                      "CloseO", "CloseDi", 1, 0, 0, 1, 1);
  for (int t = 0; t < TAB_COUNT; ++t) {
    const TabSpec& s = TABS[t];
    tabs[t].create(x(TAB_X), static_cast<std::int16_t>(y1 + s.y), &layout_additemv, s.pictures[0],
                   s.pictures[1], s.pictures[2], s.pictures[3], 0, 0, 0, 1, 1);
    // The keyword rides as a caption without a font: it is never drawn.
    tabs[t].set_caption(s.keyword, nullptr, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0);
    if (s.help) tabs[t].set_tooltip(s.help);
  }
  remove_button.create(x(REMOVE_X), at_y(324, 254), &layout_additemv, "VRem_U", "VRem_D", "VRem_O", "VRem_Di",
                       1, 0, 0, 1, 1);
  move_button.create(x(MOVE_X), at_y(324, 254), &layout_additemv, "VAdj_U", "VAdj_D", "VAdj_O", "VAdj_Di", 1,
                     0, 0, 1, 1);
  // Both bars start with an empty rectangle; place_bars gives them their real one below and again
  // on every relayout.
  info_bar.create_list(0, 0, 0, 0, large_screen() ? 7 : 3, draw_list_scrollbar, 0, 1, 1);
  grid_bar.create_list(0, 0, 0, 0, page_size() / COLUMNS, draw_list_scrollbar, 0, 1, 1);
  info_bar.set_range(1, 1, 1);
  grid_bar.set_range(0, 0, 0);
  grid_bar.enable_wheel(1);
  place_bars();
}

void AddItemVisitorPanel::place_bars() {
  const auto x = [this](std::int16_t dx) { return static_cast<std::int16_t>(x1 + dx); };
  info_bar.move(x(BAR_X), at_y(216, 206), x(BAR_RIGHT), at_y(316, 246));
  grid_bar.move(x(GRID_BAR_X), at_y(367, 297), x(GRID_BAR_RIGHT), at_y(651, 510));
  // The bounds reach from the first tile column to the bar's right edge, so they take in the tiles
  // as well as the bar.
  grid_bar.set_bounds(x(GRID_X), at_y(367, 297), x(GRID_BAR_RIGHT), at_y(651, 510));
}

int AddItemVisitorPanel::deinit_derived() {
  if (animalin_texture) texture_manager.release(animalin_texture);
  // draw_derived loads the texture only while this pointer is null, so it must not keep a released
  // one.
  animalin_texture = nullptr;
  close_button.release();
  for (Button& tab : tabs) tab.release();
  remove_button.release();
  move_button.release();
  info_bar.release();
  grid_bar.release();
  release_rows();
  preview.clear_models();
  preview.scene.clear(nullptr);
  preview.release_view();
  return 1;
}

// Places everything again from the current x1 and y1, with the same offsets as create_widgets. An
// offset changed in one has to change in the other, or the widget jumps at the first relayout.
void AddItemVisitorPanel::relayout() {
  const auto place = [](Button& b, std::int32_t x, std::int32_t y) {
    b.move(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1, -1, false);
  };
  place(close_button, x1 + CLOSE_X, y1 + CLOSE_Y);
  for (int t = 0; t < TAB_COUNT; ++t) place(tabs[t], x1 + TAB_X, y1 + TABS[t].y);
  place(remove_button, x1 + REMOVE_X, at_y(324, 254));
  place(move_button, x1 + MOVE_X, at_y(324, 254));
  place_bars();
  layout_page();
  const std::int32_t top = at_y(367, 297), rows = page_size() / COLUMNS;
  // Each tile counts with its gap, so the width is 3 * (70 + 1) = 213 and the inclusive right edge
  // lies at x1 + 31 + 212, just short of the grid bar at 245.
  list_rect = {static_cast<std::int16_t>(x1 + GRID_X), static_cast<std::int16_t>(top),
               static_cast<std::int16_t>(x1 + GRID_X + COLUMNS * (TILE + TILE_GAP) - 1),
               static_cast<std::int16_t>(top + rows * (TILE + TILE_GAP) - 1)};
}

// The other panels are closed before this one opens. The path tab is pressed before fill_list,
// which asks pressed_tab what to list; the panel therefore opens on the paths whatever tab was
// used last.
void AddItemVisitorPanel::show() {
  zoo_view.close_panels(false, false);
  Panel::show();
  preview.set_lights(PanelPreview::KEY_AND_FILL);
  for (int t = 0; t < TAB_COUNT; ++t) tabs[t].set_pressed(t == PATH_TAB);
  fill_list(0);
}

// Leaves any building mode along with the panel. The rows stay for now, and process_derived drops
// them once the slide has ended.
void AddItemVisitorPanel::hide() {
  Panel::hide();
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  preview.clear_models();
}

void AddItemVisitorPanel::render_preview() { preview.render(is_open(), slide_state != 0, true); }

void AddItemVisitorPanel::build_preview() {
  // Cleared before the row is looked up, so an empty tab shows no model left over from the
  // previous one.
  preview.clear_models();
  const CatalogueRow* r = row(selected);
  if (!r) return;
  switch (pressed_tab()) {
    case PATH_TAB:
      // Row id 0 is the path remover, which has no road to show.
      if (r->id != 0) build_road_sample_board(preview, r->id);
      break;
    case FENCE_TAB:
      show_fence_pen(preview, r->id, r->id, r->variant, preview.saved_camera);
      break;
    default:
      show_item(preview, r->id, r->variant, preview.saved_camera);
      break;
  }
}

// The description's lines (and the decoration line) of an item row; one line
// for the path tab.
void AddItemVisitorPanel::set_info_range() {
  const CatalogueRow* r = row(selected);
  if (!r || pressed_tab() == PATH_TAB) {
    info_bar.set_range(1, 1, 1);
    return;
  }
  // From here the row is an item, so its id is an index into item_res; on the path tab it would be
  // a road type.
  const ItemType& type = item_res[r->id];
  std::int32_t lines = 0, total = 0;
  if (!type.description.empty())
    font_verdana_10_bold.measure_wrapped(TEXT_X, at_y(216, 206), TEXT_RIGHT, at_y(316, 246),
                                         type.description.c_str(), 0, lines, total);
  // The decoration line is counted because draw_info_box puts it in front of the description: six
  // wrapped lines and a decoration make the range 1 to 7.
  info_bar.set_range(1, lines + (type.decoration != 0 ? 1 : 0), 1);
}

// The two indexes are reset together with the rows. A first_visible left over would send the
// drawing and input loops to rows that row() answers with null.
void AddItemVisitorPanel::release_rows() {
  rows.clear();
  selected = 0;
  first_visible = 0;
}

// Appends a tile of 70 by 70 pixels, corners 0 to 69, at the origin; layout_page moves it into
// place when its page is shown. The id is a road type on the path tab and an item type elsewhere.
void AddItemVisitorPanel::add_row(std::int32_t id, std::int16_t variant, const char* name,
                                  Button::DrawCallback draw) {
  auto r = std::make_unique<CatalogueRow>();
  r->create_custom(0, 0, TILE - 1, TILE - 1, draw, 0, 0, 0, 1, 1);
  r->set_id(id);
  r->variant = variant;
  const std::string caption = std::string("_") + name;
  r->set_caption(caption.c_str(), &font_verdana_10_bold, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0);
  rows.push_back(std::move(r));
}

// The order of the steps matters: the rows depend on the pressed tab, the preview and the page on
// selected, and the layout on first_visible. The key has no effect on the path tab, where the
// first row is taken.
void AddItemVisitorPanel::fill_list(std::int16_t key) {
  release_rows();
  const Tab tab = pressed_tab();
  if (tab == PATH_TAB) {
    // The remover comes first with id 0, so road type i sits in row i + 1.
    add_row(0, 0, REMOVER_ICON + 1, draw_road_tile);
    for (int i = 1; i <= road_res.count(); ++i) add_row(i, 0, road_res[i].key, draw_road_tile);
    selected = 1;
  } else {
    fill_items(tab);
    // The sort is stable, so rows that compare as equal keep the order in which fill_items added
    // them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return compare_catalogue_rows(*a, *b) < 0; });
    // Several variant rows may share the key: the last of them is chosen.
    for (std::int32_t n = row_count(); key != 0 && n >= 1 && selected == 0; --n)
      if (row(n)->id == key) selected = static_cast<std::int16_t>(n);
    // Without a key, or when the key's item is not listed, the first row is chosen; an empty list
    // leaves selected at 0.
    if (selected == 0 && !rows.empty()) selected = 1;
  }
  if (CatalogueRow* r = row(selected)) {
    r->set_pressed();
    set_info_range();
  }
  build_preview();
  choose_first_page();
  layout_page();
}

// Adds the item types that pass every test: flagged for the interface, of the tab's category, and
// fully researched by the zoo's firm. Without a zoo, a firm or loaded item data the list stays
// empty, which the rest of the panel handles as no selection.
void AddItemVisitorPanel::fill_items(Tab tab) {
  const Zoo* zoo = zoo_view.current_zoo();
  const Firm* firm = zoo ? zoo->firm() : nullptr;
  if (!firm || !item_res.is_loaded()) return;  // the catalogue belongs to a zoo on show
  const char* keyword = TABS[tab].keyword;
  for (int i = 1; i <= item_res.count(); ++i) {
    ItemType& type = item_res[i];
    if (!(type.flags & ITEM_TYPE_INTERFACE_SHOW)) continue;
    if (strcasecmp(item_res.kind_info(type.kind).interface_category, keyword) != 0) continue;
    // The fence tab is narrower than its category: the interface name must match too, and here
    // upper and lower case count.
    if (tab == FENCE_TAB && std::strcmp(type.interface_name, FENCE_INTERFACE_NAME) != 0) continue;
    if (firm->research_progress(RESEARCH_ITEM_TYPE, i) < RESEARCHED) continue;
    // The upper end is included, so a type with a face count of 0 gets one row and one with 3 gets
    // four, variants 0 to 3.
    for (std::int16_t v = 0; v <= type.face_count(); ++v) add_row(i, v, type.name, draw_catalogue_tile);
  }
}

// The grid bar over the rows, and the first page of the grid that holds the
// selected row.
void AddItemVisitorPanel::choose_first_page() {
  const std::int32_t n = row_count();
  first_visible = n > 0 ? 1 : 0;
  // The last grid row, counted from 0 and rounded up: 20 rows of tiles data give (20 + 2) / 3 - 1
  // = 6. An empty list gives -1, which the next line raises to 0.
  const std::int32_t last_row = (n + COLUMNS - 1) / COLUMNS - 1;
  grid_bar.set_range(0, std::max<std::int32_t>(last_row, 0), 0);
  const std::int32_t shown_rows = page_size() / COLUMNS;
  // Tries the scroll positions from the top and takes the first whose page holds the selection.
  // With 20 entries, 9 to a page and entry 14 selected, positions 0 and 1 cover 1 to 9 and 4 to
  // 12, and position 2 covers 7 to 15, so first_visible becomes 7. If the list is too short for
  // the loop to run, the page starts at 1.
  for (std::int32_t p = grid_bar.minimum; p <= grid_bar.maximum - shown_rows + 1; ++p) {
    const std::int32_t first = COLUMNS * p + 1, last = std::min(COLUMNS * p + page_size(), n);
    if (selected >= first && selected <= last) {
      first_visible = static_cast<std::int16_t>(first);
      grid_bar.set_value(p);
      return;
    }
  }
}

void AddItemVisitorPanel::scroll_grid_to(std::int32_t value) {
  grid_bar.set_value(value);
  if (first_visible == 0) return;
  // Computed from the bar's own value after set_value, not from the argument, so page and bar
  // cannot disagree. Value 2 makes tile 7 the first.
  first_visible = static_cast<std::int16_t>(COLUMNS * grid_bar.value + 1);
  layout_page();
}

// Only the tiles of the page are moved; the others keep their old rectangles. Drawing and input
// must therefore keep to this same range, which ends at row_count on a part-filled last page.
void AddItemVisitorPanel::layout_page() {
  if (first_visible == 0) return;
  const std::int32_t last = std::min<std::int32_t>(first_visible + page_size() - 1, row_count());
  layout_button_grid([this](std::int32_t n) -> Button* { return row(n); }, first_visible, last, x1 + GRID_X,
                     at_y(367, 297), COLUMNS, TILE, TILE, TILE_GAP);
}

int AddItemVisitorPanel::process_input_derived(bool /*handled*/) {
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  // The first handler that takes the input ends the chain. Tabs come before tiles because a tab
  // press may replace all the rows.
  if (process_tabs() || process_bars() || process_tiles() || process_mode_buttons()) return 1;
  return process_keys() ? 1 : 0;
}

bool AddItemVisitorPanel::process_bars() {
  if (grid_bar.process_input() != 0) {
    // The bar has already taken its new value from the input; the call brings the tiles into line
    // with it.
    scroll_grid_to(grid_bar.value);
    return true;
  }
  return info_bar.process_input() != 0;
}

bool AddItemVisitorPanel::process_tabs() {
  for (int t = 0; t < TAB_COUNT; ++t) {
    if (tabs[t].process_input() == 0) continue;
    // Read before the loop below forces the state. If the input left the tab released, it is
    // pressed again without a refill, so the selection and scroll position survive.
    const bool newly_pressed = tabs[t].pressed != 0;
    for (int o = 0; o < TAB_COUNT; ++o) tabs[o].set_pressed(o == t);
    if (newly_pressed) fill_list(0);
    zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
    return true;
  }
  return false;
}

// Takes the first tile of the page that reacts. The loop's bounds lie within the rows, so row(n)
// is never null here.
bool AddItemVisitorPanel::process_tiles() {
  if (first_visible == 0) return false;
  const std::int32_t last = std::min<std::int32_t>(first_visible + page_size() - 1, row_count());
  for (std::int32_t n = first_visible; n <= last; ++n) {
    CatalogueRow& r = *row(n);
    if (r.process_input() == 0) continue;
    r.set_pressed();
    // Done before the tutorial test, so a building mode from an earlier choice ends even when no
    // new one may start.
    zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
    // The fifth lesson wants the tile chosen but nothing built yet at this step.
    const bool held_back = tutorial_state.running_tutorial() == TUTORIAL_NO_BUILD &&
                           tutorial_state.step() == TUTORIAL_NO_BUILD_STEP;
    if (!held_back) {
      // The clicked row is passed in because selected still names the old one at this point.
      start_mode(r, true);
      input.clear_buttons();
    }
    const bool changed = n != selected;
    if (changed) {
      // Only on a real change: with the same tile clicked again, old would be that tile and lose
      // its pressed state.
      if (CatalogueRow* old = row(selected)) old->clear_pressed();
      selected = static_cast<std::int16_t>(n);
    }
    set_info_range();
    if (changed) build_preview();
    return true;
  }
  return false;
}

// Chooses the mode by tab and hands over the row's id, and its variant for items and fences. The
// fields are written after set_mode, so the row's values stand whatever the mode change does to
// them. On the path tab id 0 passes on the remover as road type 0.
void AddItemVisitorPanel::start_mode(const CatalogueRow& r, bool only_if_changed) {
  switch (pressed_tab()) {
    case PATH_TAB:
      zoo_view.set_mode(ZOOVIEW_MODE_BUILD_ROAD, only_if_changed);
      zoo_view.road_type = static_cast<std::int16_t>(r.id);
      break;
    case FENCE_TAB:
      zoo_view.set_mode(ZOOVIEW_MODE_ITEM_LINE, only_if_changed);
      zoo_view.place_type = static_cast<std::int16_t>(r.id);
      zoo_view.place_texture = r.variant;
      break;
    default:
      zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ITEM, only_if_changed);
      zoo_view.place_type = static_cast<std::int16_t>(r.id);
      zoo_view.place_texture = r.variant;
      break;
  }
}

bool AddItemVisitorPanel::process_mode_buttons() {
  if (remove_button.process_input() > 0) {
    zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_ITEMS, true);
    input.clear_buttons();
    // The fence tab selects differently from the other four, so the same button depends on the tab
    // open when it is pressed.
    zoo_view.remove_selector = pressed_tab() == FENCE_TAB ? 1 : 0;
    return true;
  }
  if (move_button.process_input() > 0) {
    zoo_view.set_mode(ZOOVIEW_MODE_MOVE_OBJECT, true);
    zoo_view.move_kind = 1;
    input.clear_buttons();
    return true;
  }
  return false;
}

bool AddItemVisitorPanel::process_keys() {
  if (input.current.kind != EVENT_KEY_PRESS || tutorial_state.running_tutorial() != 0 || rows.empty())
    return false;
  const std::int32_t c = input.current.character;
  if (c != '[' && c != ']') return false;
  // Stops at both ends instead of wrapping: on row 1 the '[' key selects row 1 again.
  select_row(std::clamp<std::int32_t>(selected + (c == ']' ? 1 : -1), 1, row_count()));
  return true;
}

// The keys' step: the page follows the selection a row at a time, and a
// building mode already running takes the new choice.
void AddItemVisitorPanel::select_row(std::int32_t n) {
  // The old row is released before the new one is pressed; at the ends of the list both are the
  // same row, which has to finish pressed.
  if (CatalogueRow* old = row(selected)) old->clear_pressed();
  selected = static_cast<std::int16_t>(n);
  CatalogueRow& r = *row(n);
  r.set_pressed();
  // With 9 tiles to a page and tiles 4 to 12 shown, the bar is at 1; stepping to 13 raises it to 2
  // and the page becomes 7 to 15.
  std::int32_t value = grid_bar.value;
  if (n < first_visible) --value;
  if (n > first_visible + page_size() - 1) ++value;
  scroll_grid_to(value);
  const Tab tab = pressed_tab();
  const std::int8_t running = tab == PATH_TAB    ? ZOOVIEW_MODE_BUILD_ROAD
                              : tab == FENCE_TAB ? ZOOVIEW_MODE_ITEM_LINE
                                                 : ZOOVIEW_MODE_PLACE_ITEM;
  // Passes false because the mode is the one already running and only the choice has changed. When
  // another mode is on, the keys just move the selection.
  if (zoo_view.mode == running) start_mode(r, false);
  set_info_range();
  build_preview();
}

int AddItemVisitorPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("ADDITEMV", TextureManager::LOAD_2D);
  if (!animalin_texture) animalin_texture = texture_manager.load("ANIMALIN", TextureManager::LOAD_2D);
  draw_left_panel_background(x1, y1, large_screen());
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_additv.text_1());
  draw_preview_frames(x1, y1, at_y(322, 252), at_y(358, 288), x1 + (large_screen() ? 246 : 209));
  close_button.draw();
  for (Button& tab : tabs) tab.draw();
  remove_button.draw();
  move_button.draw();
  // An empty list has first_visible 0 and draws neither tiles nor grid bar.
  if (first_visible != 0) {
    const std::int32_t last = std::min<std::int32_t>(first_visible + page_size() - 1, row_count());
    for (std::int32_t n = first_visible; n <= last; ++n) row(n)->draw();
    grid_bar.draw();
  }
  draw_info_box();
  return 1;
}

void AddItemVisitorPanel::draw_info_box() {
  const CatalogueRow* r = row(selected);
  if (!r) return;
  std::string title, description, price;
  if (pressed_tab() == PATH_TAB) {
    if (r->id == 0) {
      title = t_additv.text_2();
    } else {
      title = road_res[r->id].name;
      // All road types share one price from the economy constants, while items carry their own.
      // The remover leaves the price empty, so no price is drawn for it.
      price = t_terrai.text_5(rounded_price(economy.add_path));
    }
  } else {
    const ItemType& type = item_res[r->id];
    title = type.display_name;
    if (type.decoration != 0) description = std::string(t_additv.text_4(type.decoration)) + "\n";
    description += type.description;
    price = t_terrai.text_5(rounded_price(type.price));
  }
  draw_entry_title(x1, y1, title.c_str());
  if (!description.empty())
    font_verdana_10_bold.draw_text_wrapped(x1 + TEXT_X, at_y(216, 206), x1 + TEXT_RIGHT, at_y(316, 246),
                                           description.c_str(), OPAQUE_WHITE_COLOUR, 0, info_bar.value, 1, 1, 2, 0,
                                           1.0f, 1.0f, 1, -1, HIGHLIGHT);
  // The price text marks its sum with underscores, drawn in the highlight colour.
  if (!price.empty())
    font_verdana_10_bold.draw_text(x1 + TEXT_X, y1 + PRICE_Y, price.c_str(), OPAQUE_WHITE_COLOUR, -1, 0, 1, 2, 0,
                                   1.0f, 1.0f, -1, 0, 1, HIGHLIGHT);
  info_bar.draw();
}

void AddItemVisitorPanel::process_derived() {
  // The rows go once the panel is away; the next show builds them again.
  if (!is_open() && slide_state == 0 && !rows.empty()) release_rows();
  // Turned by elapsed time, so the speed does not depend on the frame rate.
  if (is_open()) preview.turn(app.frame_elapsed_ms);
}
