/*
 * Runs a sliding catalogue of object types, filtered by category, from which the player picks what
 * to build. Pressing a category refills the tile list, which picks a selected tile, sets the
 * ranges of both scroll bars and rebuilds the turning model. A tile click hands the type and its
 * variant to zoo_view, which takes over the placing. Tiles count from 1, so selected and
 * first_visible are 0 while the list is empty, and tile(0) gives null. The pressed button is the
 * only record of the current category, so it must be set before fill_list runs.
 */
#include "game/screens/animal/animal_enrichment_panel.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_res.h"
#include "game/screens/kit/fence_pen.h"
#include "game/screens/kit/left_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

AnimalEnrichmentPanel animal_enrichment_panel;

namespace {

// Ties a category button to the item kinds it lists. The rows are indexed by the Category enum, so
// the table and the enum must keep the same order.
struct CategorySpec {
  // Compared with the interface_category of an item's kind to decide whether the item belongs
  // here.
  const char* key;
  const char* pictures[4];
  // Null switches the tooltip off in create_widgets.
  const char* tooltip;
};

// In the order of the buttons from the top.
constexpr CategorySpec CATEGORIES[AnimalEnrichmentPanel::CATEGORY_COUNT] = {
    {"FLORA", {"TreeU", "TreeD", "TreeO", "TreeDi"}, "VTree_D"},
    {"ROCK", {"RockU", "RockD", "RockO", "RockDi"}, nullptr},
    {"FENCE", {"FenceU", "FenceD", "FenceO", "FenceDi"}, nullptr},
    {"SHELTE", {"ShelteU", "ShelteD", "ShelteO", "ShelteDi"}, nullptr},
    {"TOY", {"TrainU", "TrainD", "TrainO", "TrainDi"}, nullptr},
    {"EEOBJ", {"HumidU", "HumidD", "HumidO", "HumidDi"}, nullptr},
};
using C = AnimalEnrichmentPanel::Category;
// The order in which the pressed category is looked for and clicks are offered.
constexpr C TEST_ORDER[] = {C::FENCE, C::FLORA, C::ROCK, C::SHELTER, C::TOY, C::ENRICHMENT};
// The order in which an item type's category is matched.
constexpr C MATCH_ORDER[] = {C::FLORA, C::FENCE, C::ROCK, C::SHELTER, C::TOY, C::ENRICHMENT};

// Fence types with another interface name are left out of the fence category.
constexpr const char* FENCE_INTERFACE_NAME = "AFEN";
// A type is listed once the firm's research on it reaches this value; 99.9 still hides it.
constexpr float RESEARCHED = 100.0f;
constexpr int RESEARCH_ITEM_TYPE = 4;
// The offsets from here on are measured from the panel's corner (x1, y1), so the widgets follow
// when the panel slides.
constexpr std::int16_t CLOSE_X = 250, CLOSE_Y = 13, CATEGORY_X = 225, CATEGORY_Y = 84, CATEGORY_STEP = 31;
constexpr std::int16_t ADJUST_X = 37, REMOVE_X = 70, DOOR_X = 170;
constexpr std::int16_t BAR_X = 193, BAR_RIGHT = 203, GRID_X = 31, GRID_BAR_X = 245, GRID_BAR_RIGHT = 255;
constexpr std::int16_t TEXT_X = 35, TEXT_RIGHT = 190, PRICE_Y = 190;
constexpr std::int16_t PREVIEW_X1 = 41, PREVIEW_Y1 = 87, PREVIEW_X2 = 197, PREVIEW_Y2 = 186;
constexpr float BASE_HEADING = 23.0f, BASE_DISTANCE = 120.0f;

// Subspecies a fence holds: their strength does not pass its resistance.
bool fence_holds(const Subspecies& s, const ItemType& fence) {
  // Both sides are cut to whole signed bytes before the comparison, so fractions do not count, and
  // a strength equal to the resistance is still held.
  return static_cast<std::int8_t>(s.max_strength) <= static_cast<std::int8_t>(fence.physical_resistance);
}

}  // namespace

bool AnimalEnrichmentPanel::large_screen() const { return screen_layout.mode() == 1; }

// Picks the offset for the current screen layout and adds the panel's top. With y1 at 25,
// at_y(254, 324) gives 279 on the small layout and 349 on the large one.
std::int16_t AnimalEnrichmentPanel::at_y(std::int16_t small, std::int16_t large) const {
  return static_cast<std::int16_t>(y1 + (large_screen() ? large : small));
}

std::int32_t AnimalEnrichmentPanel::page_size() const { return large_screen() ? 12 : 9; }

// The last page may be short: with 20 tiles, a page of 9 and first_visible 13, the sum gives 21
// and the count cuts it to 20. For an empty list the result is 0.
std::int32_t AnimalEnrichmentPanel::last_visible() const {
  return std::min<std::int32_t>(first_visible + page_size() - 1, tile_count());
}

// Callers rely on the null result to detect that nothing is selected, so they pass selected
// without checking it first.
CatalogueRow* AnimalEnrichmentPanel::tile(std::int32_t n) const {
  return n >= 1 && n <= tile_count() ? tiles[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

AnimalEnrichmentPanel::Category AnimalEnrichmentPanel::pressed_category() const {
  for (C c : TEST_ORDER)
    if (category_buttons[c].pressed) return c;
  return NO_CATEGORY;
}

// Panel::init was given no real size, so the position and size are set here from the screen
// layout. This has to come before create_widgets and create_view, which both work from x1 and y1.
// The far corner is inclusive: 4 + 280 - 1 makes x2 283.
int AnimalEnrichmentPanel::init_derived() {
  x1 = home_x = rest_x = X;
  y1 = home_y = rest_y = Y;
  width = WIDTH;
  height = large_screen() ? HEIGHT_1024 : HEIGHT_800;
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  layout = &layout_animalin;
  create_widgets();
  preview.create_view(x1 + PREVIEW_X1, y1 + PREVIEW_Y1, x1 + PREVIEW_X2, y1 + PREVIEW_Y2, BASE_DISTANCE);
  // This panel's own starting camera: level, from the side.
  base_camera = CameraState{};
  base_camera.heading = BASE_HEADING;
  base_camera.distance = BASE_DISTANCE;
  preview.saved_camera = base_camera;
  preview.set_camera(base_camera);
  return 1;
}

// Creates each widget at (0, 0) and leaves the positions to place_widgets at the end, so that
// relayout can reuse the same placing code without creating anything again.
void AnimalEnrichmentPanel::create_widgets() {
  close_button.create(0, 0, &layout_animalin, "closeU", "closeD", "closeO", nullptr, 1, 0, 0, 1, 1);
  for (int c = 0; c < CATEGORY_COUNT; ++c) {
    const CategorySpec& s = CATEGORIES[c];
    category_buttons[c].create(0, 0, &layout_animalin, s.pictures[0], s.pictures[1], s.pictures[2], s.pictures[3],
                               0, 0, 0, 1, 1);
    if (s.tooltip)
      category_buttons[c].set_tooltip(s.tooltip);
    else
      category_buttons[c].tooltip_kind = 0;  // no tooltip, not the picture's name
  }
  adjust_button.create(0, 0, &layout_animalin, "TransU", "TransD", "TransO", "TransDi", 1, 0, 0, 1, 1);
  adjust_button.set_tooltip("VAdj_D");
  remove_button.create(0, 0, &layout_animalin, "MinusU", "MinusD", "MinusO", "MinusDi", 1, 0, 0, 1, 1);
  remove_button.set_tooltip("VRem_D");
  door_button.create(0, 0, &layout_animalin, "AFDr_U", "AFDr_D", "AFDr_O", "AFDr_Di", 0, 0, 0, 1, 0);
  door_button.set_tooltip("FenceDoo");
  // The number of text lines in view, 7 or 3, goes with the taller or shorter text box that
  // place_widgets gives the bar.
  text_bar.create_list(0, 0, 0, 0, large_screen() ? 7 : 3, draw_list_scrollbar, 0, 1, 1);
  grid_bar.create_list(0, 0, 0, 0, page_size() / COLUMNS, draw_list_scrollbar, 0, 1, 1);
  text_bar.layout = grid_bar.layout = &layout_animalin;
  text_bar.set_range(1, 1, 1);
  grid_bar.set_range(0, 0, 0);
  grid_bar.enable_wheel(1);
  place_widgets();
}

// Puts the widgets at their places relative to the current corner. It does not move the tiles;
// layout_page does that, which is why relayout calls both.
void AnimalEnrichmentPanel::place_widgets() {
  const auto at = [](Button& b, std::int32_t x, std::int32_t y) {
    b.move(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1, -1, false);
  };
  at(close_button, x1 + CLOSE_X, y1 + CLOSE_Y);
  for (int c = 0; c < CATEGORY_COUNT; ++c) at(category_buttons[c], x1 + CATEGORY_X, y1 + CATEGORY_Y + CATEGORY_STEP * c);
  at(adjust_button, x1 + ADJUST_X, at_y(254, 324));
  at(remove_button, x1 + REMOVE_X, at_y(254, 324));
  at(door_button, x1 + DOOR_X, at_y(254, 324));
  const auto x = [this](std::int16_t dx) { return static_cast<std::int16_t>(x1 + dx); };
  text_bar.move(x(BAR_X), at_y(206, 216), x(BAR_RIGHT), at_y(246, 316));
  const std::int16_t grid_top = at_y(297, 367);
  // Each row takes a tile and its gap, 71 pixels, so three rows are 213 pixels high and four are
  // 284.
  const auto grid_bottom = static_cast<std::int16_t>(grid_top + page_size() / COLUMNS * (TILE + TILE_GAP));
  grid_bar.move(x(GRID_BAR_X), grid_top, x(GRID_BAR_RIGHT), grid_bottom);
  // The bar's bounds cover the tiles as well as the bar itself, and list_rect holds the same
  // rectangle.
  grid_bar.set_bounds(x(GRID_X), grid_top, x(GRID_BAR_RIGHT), grid_bottom);
  list_rect = {x(GRID_X), grid_top, x(GRID_BAR_RIGHT), grid_bottom};
}

// Empties the preview's models and scene before its view is released. The texture pointer is reset
// to null so that a later draw_derived loads the texture again.
int AnimalEnrichmentPanel::deinit_derived() {
  preview.clear_models();
  preview.scene.clear(nullptr);
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  close_button.release();
  for (Button& b : category_buttons) b.release();
  adjust_button.release();
  remove_button.release();
  door_button.release();
  text_bar.release();
  grid_bar.release();
  clear_list();
  preview.release_view();
  return 1;
}

void AnimalEnrichmentPanel::relayout() {
  place_widgets();
  layout_page();
}

// Sets every button, not just the new one, so exactly one category is pressed afterwards.
void AnimalEnrichmentPanel::press_only(Category category) {
  for (int c = 0; c < CATEGORY_COUNT; ++c) category_buttons[c].set_pressed(c == category);
}

void AnimalEnrichmentPanel::show() {
  zoo_view.close_panels(false, false);
  press_only(FLORA);
  preview.set_lights(PanelPreview::AMBIENT_ONLY);
  Panel::show();
  fill_list(0);
}

// Presses the button of the category that matches the type's kind, then fills the list with the
// type as key so that its tile is selected. If no category matches, the button pressed before
// stays pressed.
void AnimalEnrichmentPanel::show_item_type(int item_type) {
  zoo_view.close_panels(false, false);
  const char* category = item_res.kind_info(item_res[item_type].kind).interface_category;
  for (C c : MATCH_ORDER)
    if (std::strcmp(category, CATEGORIES[c].key) == 0) {
      press_only(c);
      break;
    }
  preview.set_lights(PanelPreview::AMBIENT_ONLY);
  Panel::show();
  fill_list(item_type);
}

// Returns the zoo view to selection first, so no placing or removing mode started from this panel
// goes on after it has closed.
void AnimalEnrichmentPanel::hide() {
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  preview.clear_models();
  Panel::hide();
}

void AnimalEnrichmentPanel::render_preview() { preview.render(is_open(), slide_state != 0, false); }

void AnimalEnrichmentPanel::clear_list() {
  tiles.clear();
  selected = 0;
  first_visible = 0;
}

// Rebuilds the tiles from the item types that are meant for the interface, belong to the pressed
// category and are fully researched. Without a zoo, a firm, loaded items or a pressed category the
// list stays empty, and the calls at the end still clear the preview and reset the grid.
void AnimalEnrichmentPanel::fill_list(int key) {
  clear_list();
  const Category category = pressed_category();
  const Zoo* zoo = zoo_view.current_zoo();
  const Firm* firm = zoo ? zoo->firm() : nullptr;
  if (category != NO_CATEGORY && firm && item_res.is_loaded())
    for (int i = 1; i <= item_res.count(); ++i) {
      const ItemType& type = item_res[i];
      if (!(type.flags & ITEM_TYPE_INTERFACE_SHOW)) continue;
      if (strcasecmp(item_res.kind_info(type.kind).interface_category, CATEGORIES[category].key) != 0) continue;
      if (category == FENCE && strcasecmp(type.interface_name, FENCE_INTERFACE_NAME) != 0) continue;
      if (firm->research_progress(RESEARCH_ITEM_TYPE, i) < RESEARCHED) continue;
      add_tiles(i);
    }
  // The sort is stable, so tiles that compare equal, such as variants of one type, keep the order
  // in which add_tiles made them. It must run before the selection, which is stored as a position.
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const auto& a, const auto& b) { return compare_catalogue_rows(*a, *b) < 0; });
  if (!tiles.empty()) {
    // Several tiles may carry the key: the last of them is chosen.
    for (std::int32_t n = tile_count(); key != 0 && n >= 1 && selected == 0; --n)
      if (tile(n)->id == key) selected = static_cast<std::int16_t>(n);
    // A key of 0, or a key with no tile in this category, falls back to the first tile.
    if (selected == 0) selected = 1;
    tile(selected)->set_pressed();
    set_text_range();
  }
  update_preview();
  select_first_window(key);
}

// Makes one tile per variant, counting from 0 up to and including face_count, so a face_count of 2
// gives three tiles. They share the item type as their id and differ in variant.
void AnimalEnrichmentPanel::add_tiles(int item_type) {
  const ItemType& type = item_res[item_type];
  const std::string caption = std::string("_") + type.name;
  for (std::int16_t v = 0; v <= type.face_count(); ++v) {
    auto t = std::make_unique<CatalogueRow>();
    t->create_custom(0, 0, TILE - 1, TILE - 1, draw_exhibit_tile, 0, 0, 0, 1, 1);
    t->set_id(item_type);
    t->variant = v;
    t->set_caption(caption.c_str(), &font_verdana_10_bold, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0);
    tiles.push_back(std::move(t));
  }
}

// The grid from its top, then scrolled down to the window that holds the choice.
void AnimalEnrichmentPanel::select_first_window(int /*key*/) {
  const std::int32_t n = tile_count();
  first_visible = n > 0 ? 1 : 0;
  layout_page();
  grid_bar.visible_count = page_size() / COLUMNS;
  // The bar counts rows from 0, with the row count rounded up: 20 tiles fill 7 rows, so the
  // maximum is 6.
  grid_bar.set_range(0, std::max<std::int32_t>((n + COLUMNS - 1) / COLUMNS - 1, 0), 0);
  // Tries the lowest window first and moves up a row at a time. With 20 tiles and a page of 9 it
  // starts at row 4, tiles 13 to 20; tile 10 is first found at row 3, tiles 10 to 18. If all rows
  // fit on a page, the start value is negative and the grid stays at the top.
  for (std::int32_t v = grid_bar.maximum - grid_bar.visible_count + 1; v >= grid_bar.minimum; --v) {
    const std::int32_t first = COLUMNS * v + 1, last = std::min(COLUMNS * v + page_size(), n);
    if (selected < first || selected > last) continue;
    first_visible = static_cast<std::int16_t>(first);
    layout_page();
    grid_bar.set_value(v);
    return;
  }
}

void AnimalEnrichmentPanel::layout_page() {
  if (first_visible == 0) return;
  layout_button_grid([this](std::int32_t n) -> Button* { return tile(n); }, first_visible, last_visible(),
                     x1 + GRID_X, at_y(297, 367), COLUMNS, TILE, TILE, TILE_GAP);
}

// Gives the text bar as many lines as details_text produces, so the two must change together. For
// a fence that is the resistance line, a heading and one line per subspecies it holds: five held
// subspecies make 7 lines.
void AnimalEnrichmentPanel::set_text_range() {
  const CatalogueRow* t = tile(selected);
  if (!t) return;
  const ItemType& type = item_res[t->id];
  std::int32_t lines = 1;
  if (pressed_category() == FENCE) {
    lines = 2;
    for (std::int16_t s = 1; s <= species_res.subspecies_count(); ++s)
      lines += fence_holds(species_res.subspecies(s), type) ? 1 : 0;
  } else if (!type.description.empty()) {
    std::int32_t total = 0;
    font_verdana_10_bold.measure_wrapped(TEXT_X, at_y(206, 216), TEXT_RIGHT, at_y(246, 316),
                                         type.description.c_str(), 0, lines, total);
  }
  text_bar.set_range(1, lines, 1);
}

// Clears the models first, so an empty selection leaves the preview empty instead of showing the
// previous type.
void AnimalEnrichmentPanel::update_preview() {
  preview.clear_models();
  const CatalogueRow* t = tile(selected);
  if (!t) return;
  if (pressed_category() != FENCE) {
    show_item(preview, t->id, t->variant, base_camera);
    return;
  }
  // A barrier fence shows its door in the gap; a fence without one shows itself.
  int piece = t->id;
  if (item_res[t->id].flags & ITEM_TYPE_BARRIER)
    if (const int door = fence_door_type(t->id)) piece = door;
  show_fence_pen(preview, piece, t->id, t->variant, base_camera);
}

int AnimalEnrichmentPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  return handle_controls() ? 1 : 0;
}

// The order is a priority: the first handler that uses the input ends the chain, and the later
// ones do not see it in this pass.
bool AnimalEnrichmentPanel::handle_controls() {
  return process_categories() || process_mode_buttons() || process_bars() || handle_tile_click() || process_keys();
}

bool AnimalEnrichmentPanel::process_categories() {
  for (C c : TEST_ORDER) {
    Button& b = category_buttons[c];
    if (b.process_input() == 0) continue;
    // The click has already toggled the button. Pressed now means a new category was chosen;
    // released means the current one was clicked again.
    if (b.pressed) {
      press_only(c);
      fill_list(0);
    } else {
      b.set_pressed();  // the pressed category stays, its tiles too
    }
    zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
    return true;
  }
  return false;
}

bool AnimalEnrichmentPanel::process_mode_buttons() {
  if (adjust_button.process_input() > 0) {
    zoo_view.set_mode(ZOOVIEW_MODE_MOVE_OBJECT, true);
    zoo_view.move_kind = 1;
    input.clear_buttons();
    return true;
  }
  if (remove_button.process_input() > 0) {
    zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_ITEMS, true);
    input.clear_buttons();
    // The selector depends on the pressed category: 1 for fences, 0 for the others.
    zoo_view.remove_selector = pressed_category() == FENCE ? 1 : 0;
    return true;
  }
  if (door_button.visible && door_button.process_input() != 0) {
    const CatalogueRow* t = tile(selected);
    // A selected fence without a door type gives 0 and starts no mode, yet the click still counts
    // as used.
    if (const int door = t ? fence_door_type(t->id) : 0) {
      zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ITEM, true);
      zoo_view.place_type = static_cast<std::int16_t>(door);
      zoo_view.place_texture = t->variant;
      input.clear_buttons();
    }
    return true;
  }
  return false;
}

bool AnimalEnrichmentPanel::process_bars() {
  if (grid_bar.process_input() != 0) {
    if (first_visible != 0) {
      // Turns the top row into a tile number: row 2 starts at tile 7.
      first_visible = static_cast<std::int16_t>(grid_bar.value * COLUMNS + 1);
      layout_page();
    }
    return true;
  }
  return text_bar.process_input() != 0;
}

bool AnimalEnrichmentPanel::handle_tile_click() {
  if (first_visible == 0) return false;
  for (std::int32_t n = first_visible; n <= last_visible(); ++n) {
    CatalogueRow& t = *tile(n);
    if (t.process_input() == 0) continue;
    t.set_pressed();
    // Through selection, so that the placing mode always starts afresh.
    zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
    zoo_view.set_mode(pressed_category() == FENCE ? ZOOVIEW_MODE_ITEM_LINE : ZOOVIEW_MODE_PLACE_ITEM, true);
    zoo_view.place_type = static_cast<std::int16_t>(t.id);
    zoo_view.place_texture = t.variant;
    input.clear_buttons();
    // Must be compared before selected is overwritten. Clicking the selected tile again restarts
    // the placing mode but does not rebuild the preview.
    const bool changed = n != selected;
    if (changed) {
      if (CatalogueRow* old = tile(selected)) old->clear_pressed();
      selected = static_cast<std::int16_t>(n);
    }
    set_text_range();
    if (changed) update_preview();
    return true;
  }
  return false;
}

// Steps the selection with the bracket keys, except while a tutorial runs. The clamp makes it stop
// at either end of the list instead of wrapping round.
bool AnimalEnrichmentPanel::process_keys() {
  if (input.current.kind != EVENT_KEY_PRESS || tutorial_state.running_tutorial() != 0 || tiles.empty()) return false;
  const std::int32_t c = input.current.character;
  if (c != '[' && c != ']') return false;
  if (CatalogueRow* old = tile(selected)) old->clear_pressed();
  selected = static_cast<std::int16_t>(std::clamp<std::int32_t>(selected + (c == ']' ? 1 : -1), 1, tile_count()));
  CatalogueRow& t = *tile(selected);
  t.set_pressed();
  std::int32_t value = grid_bar.value;
  // Scrolls by one row when the step leaves the page. On a page of 9 starting at tile 1, going
  // from tile 9 to 10 raises the value to 1, and the page then starts at tile 4.
  if (selected < first_visible) --value;
  if (selected > last_visible()) ++value;
  grid_bar.set_value(value);
  first_visible = static_cast<std::int16_t>(grid_bar.value * COLUMNS + 1);
  layout_page();
  // A placing mode already running takes the new choice.
  const bool fence = pressed_category() == FENCE;
  const std::int8_t running = fence ? ZOOVIEW_MODE_ITEM_LINE : ZOOVIEW_MODE_PLACE_ITEM;
  if (zoo_view.mode == running) {
    zoo_view.set_mode(running, false);
    zoo_view.place_type = static_cast<std::int16_t>(t.id);
    zoo_view.place_texture = t.variant;
    if (!fence) input.clear_buttons();
  }
  set_text_range();
  update_preview();
  return true;
}

void AnimalEnrichmentPanel::process_derived() {
  if (is_open()) preview.turn(app.frame_elapsed_ms);
}

int AnimalEnrichmentPanel::draw_derived() {
  // Loaded on the first draw and kept until deinit_derived releases it.
  if (!texture) texture = texture_manager.load("ANIMALIN", TextureManager::LOAD_2D);
  draw_left_panel_background(x1, y1, large_screen());
  draw_body();
  close_button.draw();
  return 1;
}

void AnimalEnrichmentPanel::draw_body() {
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_animal.text_66());
  draw_preview_frames(x1, y1, at_y(252, 322), at_y(288, 358), x1 + (large_screen() ? 246 : 209));
  for (Button& b : category_buttons) b.draw();
  adjust_button.draw();
  remove_button.draw();
  if (pressed_category() == FENCE) {
    // Showing and hiding the button here also decides whether process_mode_buttons offers it
    // clicks. Its pressed state is taken from the zoo view on each draw, so it drops out when the
    // placing mode ends elsewhere.
    door_button.show();
    door_button.set_pressed(zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM &&
                            item_res[zoo_view.place_type].kind == ITEM_KIND_FENCE_DOOR);
  } else {
    door_button.hide();
  }
  door_button.draw();
  text_bar.draw();
  if (first_visible != 0)
    for (std::int32_t n = first_visible; n <= last_visible(); ++n) tile(n)->draw();
  grid_bar.draw();
  draw_details();
}

// Needs a valid selection, since the tile is used without a check; draw_details returns early when
// there is none.
void AnimalEnrichmentPanel::details_text(std::string& text, std::string& price) const {
  const ItemType& type = item_res[tile(selected)->id];
  if (pressed_category() != FENCE) {
    text = type.description;
    price = t_animal.text_71(rounded_price(type.price));
    return;
  }
  text = t_animal.text_68(static_cast<std::int16_t>(static_cast<std::int8_t>(type.physical_resistance)));
  text += "\n";
  text += t_animal.text_69();
  for (std::int16_t s = 1; s <= species_res.subspecies_count(); ++s)
    if (fence_holds(species_res.subspecies(s), type)) text += std::string("\n") + species_res.subspecies(s).name;
  price = t_animal.text_70(rounded_price(type.price));
}

void AnimalEnrichmentPanel::draw_details() {
  if (!tile(selected)) return;
  const ItemType& type = item_res[tile(selected)->id];
  draw_entry_title(x1, y1, type.display_name);
  std::string text, price;
  details_text(text, price);
  if (!text.empty())
    font_verdana_10_bold.draw_text_wrapped(x1 + TEXT_X, at_y(206, 216), x1 + TEXT_RIGHT, at_y(246, 316),
                                           text.c_str(), OPAQUE_WHITE_COLOUR, 0, text_bar.value);
  font_verdana_10_bold.draw_text(x1 + TEXT_X, y1 + PRICE_Y, price.c_str());
  text_bar.draw();
}
