/*
 * Runs the terrain editing panel: clicks, keys and slider positions become a mode, a brush value
 * and a level height on zoo_view, which holds the state of the edit itself. show() builds the
 * palette for the pressed tool, height or paint, and applies the chosen entry through apply_tool,
 * the route that palette clicks, keys and the snap and default toggles take as well. Input is
 * offered to one group of widgets after another until one takes it. The selected entry and the
 * first visible one count from 1, with 0 for none, and tie the palette, description and scrollbars
 * together. Drawing also brings button states up to date, and hide() puts the view back in select
 * mode.
 */
#include "game/screens/control/terrain_editor.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/economy_constants.h"
#include "game/data/terrain_res.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/kit/catalogue_tiles.h"
#include "game/screens/kit/left_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/zoo.h"

TerrainEditor terrain_editor;

namespace {

constexpr Color LABEL_COLOUR{255, 204, 0, 255};
constexpr Color NAME_COLOUR{232, 216, 78, 255};
constexpr Color PREVIEW_COLOUR{232, 216, 78, 200};
// Tested against a terrain's flags in build_palette; a terrain without this bit gets no palette
// entry.
constexpr std::uint8_t OFFERED_IN_EDITOR = 0x04;
// Offsets from x1 for the name and the body text. set_description_range measures with the same
// pair that draw_description draws with, so the line count fits the wrapping.
constexpr std::int32_t TEXT_X = 35, TEXT_RIGHT = 190;

// One row per button. The member pointer lets the same table drive both creation and release, so a
// button added here is covered by create_widgets and deinit_derived, but still needs a place in
// relayout.
struct TerrainEditorButtonSpec {
  Button TerrainEditor::*button;
  bool common;  // COMMONIN, else TerrainE
  const char* pictures[4];
  // Passed on to Button::create. The buttons with click_on_release set are handled on a result
  // above 0; the toggles without it react to any result but 0.
  int click_on_release, pressed, enabled, visible;
  const char* tooltip;
  const char* disabled_tooltip;
};

using TE = TerrainEditor;
// In the order of the fields; places are in relayout.
// clang-format off
const TerrainEditorButtonSpec TERRAIN_EDITOR_BUTTONS[] = {
    {&TE::close_button, true, {"CloseU", "CloseD", "CloseO", "CloseDi"}, 1, 0, 1, 1, "CloseD", nullptr},
    {&TE::height_button, false, {"THeigU", "THeigD", "THeigO", "THeigDi"}, 0, 1, 1, 1, "THei_D", nullptr},
    {&TE::paint_button, false, {"TPaintU", "TPaintD", "TPaintO", "TPaintDi"}, 0, 0, 1, 1, "TPai_D", nullptr},
    {&TE::change_brush_button, false, {"ChgBshU", "ChgBshD", "ChgBshO", "ChgBshDi"}, 1, 0, 1, 1, "ChgBr_D", nullptr},
    {&TE::smooth_button, false, {"TSmooU", "TSmooD", "TSmooO", "TSmooDi"}, 0, 0, 1, 1, "TSmo_D", "TSmo_D"},
    {&TE::snap_button, false, {"TSnapU", "TSnapD", "TSnapO", "TSnapDi"}, 0, 0, 1, 1, "TSnap_D", "TSnap_D"},
    {&TE::default_button, false, {"Defau_U", "Defau_D", "Defau_O", "Defau_Di"}, 0, 0, 1, 1, "TDefa_D", "TDefa_D"},
    {&TE::undo_one_button, false, {"Undo1_U", "Undo1_D", "Undo1_O", "Undo1_Di"}, 1, 0, 1, 1, "BUndo", "BUndoD"},
    {&TE::undo_all_button, false, {"UndoA_U", "UndoA_D", "UndoA_O", "UndoA_Di"}, 1, 0, 1, 1, "UndoA_D", "UndoADs"},
    {&TE::grid_on_button, false, {"GTickU", "GTickD", "GTickO", "GTickDi"}, 1, 0, 1, 1, "gridOn", nullptr},
    {&TE::grid_off_button, false, {"GWrongU", "GWrongD", "GWrongO", "GWrongDi"}, 1, 0, 0, 0, "gridOff", nullptr},
};
// clang-format on

struct FilterSpec {
  const char* pictures[4];
  const char* tooltip;
  const char* disabled_tooltip;
  std::int16_t x;
};
// Animals, deep-water animals, people: the order the land grid reads them in.
constexpr FilterSpec FILTERS[3] = {
    {{"GAU", "GAD", "GAO", "GADi"}, "girdAnim", "girdAnDs", 66},
    {{"GSU", "GSD", "GSO", "GSDi"}, "girdSAni", "girdSADs", 99},
    {{"GStaffU", "GStaffD", "GStaffO", "GStaffDi"}, "girdHuma", "girdHuDs", 33}};

// A range test, so the terrain modes must stay next to each other in the enumeration, from
// raise-blend to paint.
bool terrain_mode(std::int8_t mode) {
  return mode >= ZOOVIEW_MODE_TERRAIN_RAISE_BLEND && mode <= ZOOVIEW_MODE_TERRAIN_PAINT;
}

bool land_grid_on() { return (zoo_view.view_options & ZooView::LAND_GRID) != 0; }

// Changes the one bit and leaves the other view options as they were.
void set_land_grid(bool on) {
  zoo_view.view_options = static_cast<std::uint8_t>(on ? zoo_view.view_options | ZooView::LAND_GRID
                                                       : zoo_view.view_options & ~ZooView::LAND_GRID);
}

// Calls show or hide on a real change alone, so it can run on each update or draw without
// repeating them.
void show_button(Button& b, bool on) {
  if (on && !b.visible) b.show();
  if (!on && b.visible) b.hide();
}

// The scenario's height and terrain cost factors; 1 outside scenarios.
void cost_factors(float& height, float& terrain) {
  // Set before the early return, so both factors are valid outside a scenario and also when the
  // scenario number isn't found.
  height = terrain = 1.0f;
  if (game.scenario_number == 0) return;
  if (const Scenario* s = scenario_res.find_number(game.scenario_number)) {
    height = s->terrain_cost_ratio;
    terrain = s->texture_cost_ratio;
  }
}

// Clamped to 16 bits before the cast, so a large price stops at the limit instead of wrapping:
// 40000 gives 32767.
std::int16_t rounded(float v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(Util::round(v), INT16_MIN, INT16_MAX));
}

}  // namespace

// The layout factor: 1 in screen mode 1, otherwise 0. Multiplied into offsets and counts, it moves
// the lower half down by 70 pixels and adds one palette row, so palette_top is y1 + 367 instead of
// y1 + 297.
std::int32_t TerrainEditor::m() const { return screen_layout.mode() == 1 ? 1 : 0; }
std::int32_t TerrainEditor::palette_top() const { return y1 + 297 + 70 * m(); }
std::int32_t TerrainEditor::page_size() const { return COLUMNS * (3 + m()); }

// Inclusive, and cut off at the number of entries. It is no empty range when first_visible is 0,
// so loops over the window test that case themselves.
std::int32_t TerrainEditor::last_visible() const {
  return std::min<std::int32_t>(first_visible + page_size() - 1, entry_count());
}

// Takes a 1-based number. Anything outside the palette, including the 0 that means no selection,
// gives null. The palette keeps ownership, so the pointer ends with the next rebuild or clear.
TerrainPaletteEntry* TerrainEditor::entry(std::int32_t n) const {
  return n >= 1 && n <= entry_count() ? palette[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

// The slider runs from 1 to 6, so the brush size is an even number from 2 to 12.
std::int16_t TerrainEditor::brush_size() const { return static_cast<std::int16_t>(2 * size_slider.value); }

// Water digging has a fixed border of 8; the other modes take twice the fall-off slider, 0 to 8.
std::int16_t TerrainEditor::border_width(std::int8_t mode) const {
  if (mode == ZOOVIEW_MODE_TERRAIN_DIG_WATER) return 8;
  return static_cast<std::int16_t>(2 * falloff_slider.value);
}

// Cells under the brush without its fall-off, from the slider value and not the doubled
// brush_size. A square at slider value 4 covers 9 x 9 = 81 cells; a circle is looked up, with the
// index held within 0 to 10.
std::int32_t TerrainEditor::core_cells(std::uint8_t shape, std::int32_t size) {
  if (shape == SQUARE) return (2 * size + 1) * (2 * size + 1);
  return CIRCLE_CELLS[std::clamp(size, 0, 10)];
}

void TerrainEditor::reset_brush() {
  brush_shape = CIRCLE;
  lower_button = LOWER_MIDDLE_OR_SHIFT;
}

// The position and the zeroed selection must be set before create_widgets, which ends in relayout:
// that reads x1 and y1 and lays out the palette unless first_visible is 0.
int TerrainEditor::init_derived() {
  x1 = home_x = rest_x = X;
  y1 = home_y = rest_y = Y;
  width = WIDTH;
  height = static_cast<std::int16_t>(m() ? HEIGHT_1024 : HEIGHT_800);
  // x2 and y2 are the last pixels inside the panel, hence the minus one.
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  slide_mode = 1;
  selected_entry = first_visible = 0;
  // Matches the entry made by add_entry(HEIGHT_ONLY, nullptr), whose value is 0, so a first
  // build_palette(0) with the height tool pressed selects it.
  kept_kind = HEIGHT_ONLY;
  kept_value = 0;
  layout = &layout_terraine;
  create_widgets();
  palette.clear();
  background = nullptr;
  reset_brush();
  return 1;
}

// Creates the widgets at 0, 0 with their ranges and callbacks; the closing relayout gives them
// their real places.
void TerrainEditor::create_widgets() {
  for (const TerrainEditorButtonSpec& s : TERRAIN_EDITOR_BUTTONS) {
    Button& b = this->*s.button;
    b.create(0, 0, s.common ? &layout_common : &layout_terraine, s.pictures[0], s.pictures[1], s.pictures[2],
             s.pictures[3], s.click_on_release, s.pressed, 0, s.enabled, s.visible);
    b.set_tooltip(s.tooltip);
    if (s.disabled_tooltip) b.set_disabled_tooltip(s.disabled_tooltip);
  }
  // Created visible but disabled, as the filters can be used only while the land grid is on.
  for (int i = 0; i < 3; ++i) {
    const FilterSpec& s = FILTERS[i];
    grid_view_buttons[i].create(0, 0, &layout_terraine, s.pictures[0], s.pictures[1], s.pictures[2],
                                s.pictures[3], 0, 0, 0, 0, 1);
    grid_view_buttons[i].set_tooltip(s.tooltip);
    grid_view_buttons[i].set_disabled_tooltip(s.disabled_tooltip);
  }
  // The fifth argument follows the layout: 3 or 7 for the text here, 3 or 4 rows for the palette
  // bar below.
  description_bar.create_list(0, 0, 0, 0, 3 + 4 * m(), draw_vscrollbar, 0, 1, 1);
  description_bar.set_range(1, 1, 1);
  palette_bar.create_list(0, 0, 0, 0, 3 + m(), draw_vscrollbar, 0, 1, 1);
  palette_bar.enable_wheel(1);
  palette_bar.set_range(0, 0, 0);
  size_slider.create_slider(0, 0, 0, 0, 16, draw_slider, 0, 1, 1);
  size_slider.set_range(1, 6, 4);
  falloff_slider.create_slider(0, 0, 0, 0, 16, draw_slider, 0, 1, 1);
  falloff_slider.set_range(0, 4, 2);
  relayout();
}

// The texture pointers are set to null after release because draw_derived loads a texture whenever
// its pointer is null.
int TerrainEditor::deinit_derived() {
  if (background) texture_manager.release(background);
  background = nullptr;
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  for (const TerrainEditorButtonSpec& s : TERRAIN_EDITOR_BUTTONS) (this->*s.button).release();
  for (Button& b : grid_view_buttons) b.release();
  description_bar.release();
  palette_bar.release();
  size_slider.release();
  falloff_slider.release();
  palette.clear();
  selected_entry = first_visible = 0;
  return 1;
}

// Places the widgets from x1 and y1, so it has to run again after the panel's origin or the screen
// mode changes.
void TerrainEditor::relayout() {
  const auto at = [](Button& b, std::int32_t x, std::int32_t y) {
    b.move(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1, -1, false);
  };
  // row1 holds the brush and level buttons, row2 the grid buttons. Both move down by 70 pixels in
  // the taller layout.
  const std::int32_t x = x1, y = y1, row1 = y + 216 + 70 * m(), row2 = y + 254 + 70 * m();
  at(close_button, x + 250, y + 13);
  at(height_button, x + 225, y + 126);
  at(paint_button, x + 225, y + 92);
  at(change_brush_button, x + 33, row1);
  at(smooth_button, x + 66, row1);
  at(snap_button, x + 99, row1);
  at(default_button, x + 176, row1);
  at(undo_one_button, x + 225, y + 160);
  at(undo_all_button, x + 225, y + 194);
  for (int i = 0; i < 3; ++i) at(grid_view_buttons[i], x + FILTERS[i].x, row2);
  // Both tick buttons share one place, as they are shown in turn.
  at(grid_on_button, x + 176, row2);
  at(grid_off_button, x + 176, row2);
  const auto s16 = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  description_bar.move(s16(x + 193), s16(y + 168 + 10 * m()), s16(x + 203), s16(y + 208 + 70 * m()));
  // Room for 3 or 4 rows of tiles, each row taking a tile and its gap.
  const std::int32_t top = palette_top(), bottom = top + (TILE + TILE_GAP) * (3 + m());
  palette_bar.move(s16(x + 245), s16(top), s16(x + 255), s16(bottom));
  // The bounds cover the tiles as well as the bar, from x + 31 to x + 255, the same rectangle as
  // list_rect.
  palette_bar.set_bounds(s16(x + 31), s16(top), s16(x + 255), s16(bottom));
  list_rect = {s16(x + 31), s16(top), s16(x + 255), s16(bottom)};
  size_slider.move(s16(x + 117), s16(y + 89), s16(x + 201), s16(y + 106));
  falloff_slider.move(s16(x + 117), s16(y + 121), s16(x + 201), s16(y + 138));
  layout_palette();
}

// Order matters here: closing the panels puts this one through hide() too, which sets select mode,
// so the palette is built, and its tool applied, after that.
void TerrainEditor::show(std::int16_t entry_to_select) {
  // Resets the grid widgets on a real opening; calling show() on an open panel keeps the filters
  // the player has pressed.
  if (!is_open()) {
    for (Button& b : grid_view_buttons) b.clear_pressed();
    grid_on_button.enable(), grid_on_button.show();
    grid_off_button.disable(), grid_off_button.hide();
  }
  // Closing the other panels (this one too) must not turn the grid off.
  const bool grid = land_grid_on();
  zoo_view.close_panels(false, false);
  Panel::show();
  set_land_grid(grid);
  // In step 4 of tutorial 2 the panel opens on the paint tool. This must come before
  // build_palette, which reads the pressed tool to decide whether the height-only entry is listed.
  if (tutorial_state.running_tutorial() == 2 && tutorial_state.step() == 4) {
    paint_button.set_pressed();
    height_button.clear_pressed();
  }
  build_palette(entry_to_select);
  // The grass stays off while the panel is open; hide() brings back the configured setting.
  dynamic_grass.set_enabled(0);
}

// Does nothing on a closed panel, so a stray call can't reset the view's mode or grid. The palette
// is left alone here; process_derived clears it later.
void TerrainEditor::hide() {
  if (!is_open()) return;
  Panel::hide();
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  zoo_view.set_terrain_undo_command(nullptr);
  dynamic_grass.set_enabled(config.grass_on);
  // The button that turns the grid on is visible while the grid is off, so the grid bit is its
  // opposite.
  set_land_grid(!grid_on_button.visible);
}

// Builds one tile without a place; layout_palette positions it once it falls in the visible
// window. A null terrain makes the height-only entry, with value 0.
void TerrainEditor::add_entry(std::int16_t kind, const Terrain* terrain) {
  auto e = std::make_unique<TerrainPaletteEntry>();
  e->create_custom(0, 0, TILE - 1, TILE - 1, draw_palette_entry, 0, 0, 0, 1, 1);
  e->set_id(kind);
  // The user data is a non-const pointer, hence the cast. It points into terrain_res, which the
  // entry does not own.
  e->set_user_data(const_cast<Terrain*>(terrain));
  const std::string caption = terrain ? std::string("_") + terrain->texture_name : std::string("_ChgHeight");
  e->set_caption(caption.c_str(), &font_verdana_10_bold, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0);
  e->value = terrain ? terrain->number : 0;
  palette.push_back(std::move(e));
}

// Orders by entry kind, then terrain class, then display name. A tie gives 0, and the stable sort
// in build_palette then keeps the order of terrain_res.
int TerrainEditor::compare_entries(const TerrainPaletteEntry& a, const TerrainPaletteEntry& b) {
  if (a.id != b.id) return a.id < b.id ? -1 : 1;
  if (a.id != TERRAIN_ENTRY || !a.terrain() || !b.terrain()) return 0;
  const Terrain &ta = *a.terrain(), &tb = *b.terrain();
  if (ta.terrain_class != tb.terrain_class) return ta.terrain_class < tb.terrain_class ? -1 : 1;
  const int c = std::strcmp(ta.display_name, tb.display_name);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Rebuilds the palette for the pressed tool, selects an entry and applies it. The argument is
// HEIGHT_ONLY, a terrain class, or 0 for the entry remembered in kept_kind and kept_value.
// Pointers to earlier entries are invalid afterwards.
void TerrainEditor::build_palette(std::int16_t entry_to_select) {
  palette.clear();
  selected_entry = 0;
  // Changing the height without a terrain makes sense for the height tool alone, so the paint
  // tool's palette leaves this entry out.
  if (height_button.pressed) {
    add_entry(HEIGHT_ONLY, nullptr);
    description_bar.set_range(1, 1, 1);
  }
  for (std::int16_t i = 1; i <= terrain_res.count(); ++i)
    if (terrain_res[i].flags & OFFERED_IN_EDITOR) add_entry(TERRAIN_ENTRY, &terrain_res[i]);
  std::stable_sort(palette.begin(), palette.end(),
                   [](const auto& a, const auto& b) { return compare_entries(*a, *b) < 0; });
  if (!palette.empty()) {
    const auto matches = [&](const TerrainPaletteEntry& e) {
      if (entry_to_select == HEIGHT_ONLY) return e.id == HEIGHT_ONLY;
      if (entry_to_select == 0) return e.id == kept_kind && e.value == kept_value;
      return e.id == TERRAIN_ENTRY && e.terrain() && e.terrain()->terrain_class == entry_to_select;
    };
    // The test of selected_entry ends the search at the first match, so a class picks its first
    // terrain in sorted order.
    for (std::int32_t n = 1; n <= entry_count() && selected_entry == 0; ++n)
      if (matches(*entry(n))) selected_entry = static_cast<std::int16_t>(n);
    // Happens, for example, when the height-only entry was remembered and the paint tool is now
    // pressed. The first entry is taken and remembered in its place.
    if (selected_entry == 0) {
      selected_entry = 1;
      kept_kind = static_cast<std::int16_t>(entry(1)->id);
      kept_value = entry(1)->value;
    }
    TerrainPaletteEntry& chosen = *entry(selected_entry);
    chosen.set_pressed();
    set_description_range();
    apply_tool(static_cast<std::int16_t>(chosen.id), chosen.value);
  }
  first_visible = palette.empty() ? 0 : 1;
  // Rounded up, so a last row that is only partly filled counts as a row.
  const std::int32_t rows = (entry_count() + COLUMNS - 1) / COLUMNS, shown = 3 + m();
  palette_bar.visible_count = shown;
  palette_bar.set_range(0, std::max(rows - 1, 0), 0);
  // The lowest window that still shows the chosen entry.
  for (std::int32_t r = std::max(rows - shown, 0); r >= 0 && selected_entry != 0; --r) {
    // With 6 rows and 3 shown, r starts at 3 and covers rows 3 to 5. For an entry in row 1, r
    // falls to 2 (rows 2 to 4) and then to 1 (rows 1 to 3), where the search ends.
    const std::int32_t first = COLUMNS * r + 1, last = std::min(COLUMNS * r + page_size(), entry_count());
    if (selected_entry < first || selected_entry > last) continue;
    first_visible = static_cast<std::int16_t>(first);
    palette_bar.set_value(r);
    break;
  }
  layout_palette();
}

// Places just the visible window; entries outside it keep stale positions, so input and drawing
// must walk the same window. Call it after each change of first_visible or of the panel's origin.
void TerrainEditor::layout_palette() {
  if (first_visible == 0) return;
  layout_button_grid([this](std::int32_t n) -> Button* { return entry(n); }, first_visible, last_visible(),
                     x1 + 31, palette_top(), COLUMNS, TILE, TILE, TILE_GAP);
}

std::string TerrainEditor::description_text() const {
  const TerrainPaletteEntry* e = entry(selected_entry);
  const Terrain* t = e ? e->terrain() : nullptr;
  return t ? t->text : std::string();
}

// Sets how far the description scrolls for the selected entry. It depends on the entry and on the
// pressed tool, so it is called again when the selection changes or the palette is rebuilt.
void TerrainEditor::set_description_range() {
  const std::string text = description_text();
  if (text.empty()) {
    description_bar.set_range(1, 1, 1);
    return;
  }
  std::int32_t first_page = 0, total = 0;
  font_verdana_10.measure_wrapped(x1 + TEXT_X, y1 + 168 + 10 * m(), x1 + TEXT_RIGHT, y1 + 208 + 70 * m(),
                                  text.c_str(), 0, first_page, total);
  // Leaves room for the lines that draw_description puts before the terrain's own text. A measured
  // total of 5 gives an upper end of 7 with the paint tool and 8 with the height tool.
  description_bar.set_range(1, total + (height_button.pressed ? 3 : 2), 1);
}

// Hands the chosen entry to the view as a mode with its kind and value. Levelling comes first,
// then painting, and plain raising is what remains.
void TerrainEditor::apply_tool(std::int16_t kind, std::int16_t value) {
  // Mode and strength are read before set_mode, so that changing the entry in the middle of brush
  // work can put the strength back at the end.
  const bool was_brush = zoo_view.in_terrain_brush_mode();
  const float increment = zoo_view.brush_strength;
  // The height tool is tested as well because snap and default stay pressed, though hidden, while
  // the paint tool is in use.
  if (height_button.pressed && (snap_button.pressed || default_button.pressed)) {
    zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_LEVEL, false);
    zoo_view.brush_value = value;
    zoo_view.level_kind = kind;
    // Default levels to height 0; with snap, level_height is left as it is.
    if (default_button.pressed) zoo_view.level_height = 0.0f;
    input.clear_buttons();
    return;
  }
  if (paint_button.pressed) {
    zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_PAINT, false);
    zoo_view.paint_kind = kind;
  } else {
    zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE, false);
  }
  input.clear_buttons();
  zoo_view.brush_value = value;
  if (was_brush && increment != 0.0f) zoo_view.brush_strength = increment;
}

// Returns 1 once a widget has taken the event. Input already handled elsewhere, or a view without
// a zoo, is left alone.
int TerrainEditor::process_input_derived(bool handled) {
  if (handled || !zoo_view.current_zoo()) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (undo_all_button.process_input() > 0) {
    zoo_view.undo_whole_terrain_edit();
    return 1;
  }
  if (undo_one_button.process_input() > 0) {
    zoo_view.undo_last_action();
    return 1;
  }
  // The chain stops at the first group that takes the input, so the later groups don't see that
  // event.
  return level_input() || tool_input() || grid_input() || bar_input() || palette_input() || key_input() ? 1
                                                                                                        : 0;
}

// Snap, default and smooth exclude each other: pressing one releases the other two, and releasing
// it goes back to the plain tool of the chosen entry.
bool TerrainEditor::level_input() {
  const TerrainPaletteEntry* chosen = entry(selected_entry);
  // With no entry selected there is nothing to apply, so the view falls back to select mode.
  const auto apply_or_select = [&] {
    if (chosen)
      apply_tool(static_cast<std::int16_t>(chosen->id), chosen->value);
    else
      zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  };
  if (snap_button.process_input() != 0) {
    if (chosen && snap_button.pressed) smooth_button.clear_pressed(), default_button.clear_pressed();
    apply_or_select();
    return true;
  }
  if (default_button.process_input() != 0) {
    if (chosen && default_button.pressed) {
      snap_button.clear_pressed(), smooth_button.clear_pressed();
    } else if (chosen && tutorial_state.running_tutorial() == 2 && tutorial_state.step() == 14) {
      // Step 14 of lesson 2 is told that the default button was released; pressing it doesn't
      // count.
      tutorial_panel.lesson2_progress |= LESSON2_DEFAULT_RELEASED;
    }
    apply_or_select();
    return true;
  }
  if (smooth_button.process_input() == 0) return false;
  // Smoothing needs no entry or value, so it sets its mode directly instead of going through
  // apply_tool.
  if (smooth_button.pressed) {
    snap_button.clear_pressed(), default_button.clear_pressed();
    zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_SMOOTH, true);
    input.clear_buttons();
  } else {
    apply_or_select();
  }
  return true;
}

bool TerrainEditor::tool_input() {
  if (change_brush_button.process_input() > 0) {
    brush_shape = brush_shape == CIRCLE ? SQUARE : CIRCLE;
    return true;
  }
  // The two tools work as a pair in which exactly one stays pressed after a click.
  for (Button* tool : {&height_button, &paint_button}) {
    // Read before process_input, which may change the pressed state; it tells a switch of tool
    // from a click on the active one.
    const bool was_active = tool->pressed != 0;
    if (tool->process_input() == 0) continue;
    // Pressed again on purpose, so a click on the active tool can't switch it off.
    tool->set_pressed();
    (tool == &height_button ? paint_button : height_button).clear_pressed();
    if (!was_active) {
      // The old tool's mode is left first; build_palette(0) then lists the entries for the new
      // tool and applies one.
      zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
      build_palette(0);
    }
    return true;
  }
  return false;
}

bool TerrainEditor::grid_input() {
  for (Button& b : grid_view_buttons)
    if (b.process_input() != 0) return true;
  // Grid-off is asked first, and grid-on only if that wasn't clicked, so one event can't trigger
  // both.
  const bool off = grid_off_button.process_input() > 0;
  if (!off && grid_on_button.process_input() <= 0) return false;
  // Swaps the two tick buttons: the one for the opposite action becomes visible and enabled, and
  // the filters follow the grid.
  show_button(grid_off_button, !off);
  show_button(grid_on_button, off);
  off ? grid_off_button.disable() : grid_off_button.enable();
  off ? grid_on_button.enable() : grid_on_button.disable();
  for (Button& b : grid_view_buttons) off ? b.disable() : b.enable();
  set_land_grid(!off);
  return true;
}

bool TerrainEditor::bar_input() {
  // These three need no follow-up, as their values are read wherever the brush, its cost or the
  // text is needed.
  if (description_bar.process_input() != 0 || size_slider.process_input() != 0 ||
      falloff_slider.process_input() != 0)
    return true;
  if (palette_bar.process_input() == 0) return false;
  if (first_visible != 0) {
    // The bar counts rows from 0 and entries count from 1: row 2 starts at entry 2 * COLUMNS + 1.
    first_visible = static_cast<std::int16_t>(COLUMNS * palette_bar.value + 1);
    layout_palette();
  }
  return true;
}

bool TerrainEditor::palette_input() {
  if (first_visible == 0) return false;
  for (std::int32_t n = first_visible; n <= last_visible(); ++n) {
    TerrainPaletteEntry& e = *entry(n);
    if (e.process_input() == 0) continue;
    // Picking a tile ends smoothing, but snap and default stay pressed and then level with the new
    // entry.
    smooth_button.clear_pressed();
    // Set even if this tile was already the chosen one, so a second click doesn't release it.
    e.set_pressed();
    if (n != selected_entry) {
      if (TerrainPaletteEntry* old = entry(selected_entry)) old->clear_pressed();
      selected_entry = static_cast<std::int16_t>(n);
    }
    set_description_range();
    // Remembered so that build_palette(0) finds the same terrain again after a switch of tool or a
    // new opening, when its number in the list may differ.
    kept_kind = static_cast<std::int16_t>(e.id);
    kept_value = e.value;
    apply_tool(kept_kind, kept_value);
    return true;
  }
  return false;
}

// Needs a palette that isn't empty: otherwise the clamp's upper limit would lie below its lower
// one and entry() would give null. It moves the selection but applies no tool.
void TerrainEditor::select_entry(std::int16_t n) {
  if (TerrainPaletteEntry* old = entry(selected_entry)) old->clear_pressed();
  selected_entry = static_cast<std::int16_t>(std::clamp<std::int32_t>(n, 1, entry_count()));
  entry(selected_entry)->set_pressed();
}

// The keys [ and ] step to the previous and next entry and stop at the ends of the list. They are
// ignored while a tutorial runs.
bool TerrainEditor::key_input() {
  if (input.current.kind != EVENT_KEY_PRESS || tutorial_state.running_tutorial() != 0 || palette.empty())
    return false;
  const std::int32_t c = input.current.character;
  if (c != '[' && c != ']') return false;
  select_entry(static_cast<std::int16_t>(selected_entry + (c == ']' ? 1 : -1)));
  // Scrolls by a single row when the new selection lies outside the window; the window's start is
  // then read back from the bar.
  std::int32_t row = palette_bar.value;
  if (selected_entry < first_visible) --row;
  if (selected_entry > last_visible()) ++row;
  palette_bar.set_value(row);
  first_visible = static_cast<std::int16_t>(COLUMNS * palette_bar.value + 1);
  layout_palette();
  set_description_range();
  const TerrainPaletteEntry& e = *entry(selected_entry);
  // While smoothing, or outside the terrain modes, the keys change the selection without changing
  // what the mouse does to the map.
  if (terrain_mode(zoo_view.mode) && zoo_view.mode != ZOOVIEW_MODE_TERRAIN_SMOOTH)
    apply_tool(static_cast<std::int16_t>(e.id), e.value);
  return true;
}

void TerrainEditor::process_derived() {
  if (!is_open()) {
    // Waits until the panel has finished sliding, so the tiles can still be drawn while it moves
    // out.
    if (slide_state == 0 && !palette.empty()) {
      palette.clear();
      selected_entry = first_visible = 0;
    }
    return;
  }
  // The view's own grid bit decides and the buttons follow it, so a change made outside this panel
  // shows up here too.
  const bool on = land_grid_on();
  show_button(grid_on_button, !on);
  show_button(grid_off_button, on);
  on ? grid_on_button.disable() : grid_on_button.enable();
  on ? grid_off_button.enable() : grid_off_button.disable();
}

// Called from draw_derived before the buttons are drawn, so that undo and the tool-dependent
// widgets match the current state.
void TerrainEditor::update_buttons() {
  zoo_view.can_undo_whole_terrain_edit() ? undo_all_button.enable() : undo_all_button.disable();
  zoo_view.can_undo_last_action() ? undo_one_button.enable() : undo_one_button.disable();
  if (entry(selected_entry))
    for (Button* b : {&snap_button, &smooth_button, &default_button}) show_button(*b, !paint_button.pressed);
  // Fall-off plays no part in painting, smoothing or levelling. Hiding the slider also makes
  // draw_brush_preview count its border as 0.
  const bool falloff = height_button.pressed && zoo_view.mode != ZOOVIEW_MODE_TERRAIN_SMOOTH &&
                       zoo_view.mode != ZOOVIEW_MODE_TERRAIN_LEVEL;
  falloff ? falloff_slider.show() : falloff_slider.hide();
}

int TerrainEditor::draw_palette_entry(Button& e) { return draw_terrain_tile(e); }

// Draws the track as a left cap, a stretched middle from x1 + 8 to x2 - 9 and a right cap, with
// the knob on top. The knob's picture goes by disabled first, then dragged, then hovered.
bool TerrainEditor::draw_slider(HScrollBar& bar) {
  const InterfaceLayout& l = layout_terraine;
  view_2d.draw_part(bar.x1, bar.y1 + 4, "HBarBg01", l);
  view_2d.draw_part(bar.x1 + 8, bar.y1 + 4, "HBarBg02", l, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                    bar.x2 - 9, -1);
  view_2d.draw_part(bar.x2 - 8, bar.y1 + 4, "HBarBg03", l);
  const char* knob = !bar.enabled                                          ? "CircleDi"
                     : bar.dragging                                        ? "Circle_D"
                     : input.mouse_in_rect(bar.x1, bar.y1, bar.x2, bar.y2) ? "Circle_O"
                                                                           : "Circle_U";
  view_2d.draw_part(bar.thumb_start(), bar.y1, knob, l);
  return true;
}

bool TerrainEditor::draw_vscrollbar(HScrollBar& bar) { return draw_list_scrollbar(bar); }

int TerrainEditor::draw_derived() {
  // Both textures load at the first draw, and again after deinit_derived has released them.
  if (!texture) texture = texture_manager.load("TerrainE", TextureManager::LOAD_2D);
  if (!background) background = texture_manager.load("ANIMALIN", TextureManager::LOAD_2D);
  // Nothing behind the panel shows its tooltip.
  help_text.hover_topic(x1, y1, x2, y2, "");
  const std::int32_t x = x1, y = y1, k = m();
  draw_left_panel_background(x, y, k == 1);
  font_verdana12_bold_outline.draw_text(x + 24, y + 8, t_terrai.text_1(), OPAQUE_WHITE_COLOUR);
  view_2d.draw_frame(x + 27, y + 48, x + 212, y + 213 + 70 * k, "PreBg", layout_common);
  view_2d.draw_frame(x + 35, y + 55, x + 203, y + 147, "PreBg", layout_common);
  view_2d.draw_part(x + 40, y + 62, "PhotoBg", layout_terraine);
  view_2d.draw_frame(x + 27, y + 214 + 70 * k, x + 210, y + 242 + 70 * k, "TECrop", layout_terraine);
  view_2d.draw_frame(x + 27, y + 252 + 70 * k, x + 210, y + 280 + 70 * k, "TECrop", layout_terraine);
  update_buttons();
  for (Button* b : {&close_button, &undo_all_button, &undo_one_button, &snap_button, &default_button,
                    &smooth_button, &change_brush_button, &height_button, &paint_button})
    b->draw();
  // While the button for turning the grid on is visible the grid is off, and so the filters are
  // disabled.
  for (Button& b : grid_view_buttons) grid_on_button.visible ? b.disable() : b.enable();
  for (Button& b : grid_view_buttons) b.draw();
  grid_on_button.draw();
  grid_off_button.draw();
  if (size_slider.visible) {
    font_verdana_10_bold.draw_text(x + 117, y + 75, t_terrai.text_2(), LABEL_COLOUR);
    help_text.hover_topic(size_slider.x1, size_slider.y1, size_slider.x2, size_slider.y2, "TSizeBru");
    size_slider.draw();
  }
  if (falloff_slider.visible) {
    font_verdana_10_bold.draw_text(x + 117, y + 107, t_terrai.text_3(), LABEL_COLOUR);
    help_text.hover_topic(falloff_slider.x1, falloff_slider.y1, falloff_slider.x2, falloff_slider.y2,
                          "TSmooBru");
    falloff_slider.draw();
  }
  view_2d.draw_line(x + 36, y + 288 + 70 * k, x + 209 + 37 * k, y + 288 + 70 * k, OPAQUE_WHITE_COLOUR,
                    OPAQUE_WHITE_COLOUR);
  // The test of first_visible keeps entry(0), which is null, from being drawn when the palette is
  // empty.
  for (std::int32_t n = first_visible; first_visible != 0 && n <= last_visible(); ++n) entry(n)->draw();
  palette_bar.draw();
  if (entry(selected_entry)) draw_description();
  return 1;
}

// Draws the brush as a grid of 5-pixel cells centred in the picture frame: the whole brush with
// fall-off first, then the core in white over it.
void TerrainEditor::draw_brush_preview() {
  const std::int32_t s = size_slider.value, k = falloff_slider.visible ? falloff_slider.value : 0;
  // n is the number of lines each way and b the side in pixels. Size 4 and fall-off 2 give n = 9
  // and b = 40, with the left edge at x1 + 58 and the top at y1 + 83. The largest brush, 6 and 4,
  // gives b = 70.
  const std::int32_t n = s + 2 * k + 1, b = 5 * n - 5;
  const std::int32_t left = x1 + (76 - b) / 2 + 40, top = y1 + (82 - b) / 2 + 62;
  for (std::int32_t i = 0; i < n; ++i) {
    view_2d.draw_line(left + 5 * i, top, left + 5 * i, top + b, PREVIEW_COLOUR, PREVIEW_COLOUR);
    view_2d.draw_line(left, top + 5 * i, left + b, top + 5 * i, PREVIEW_COLOUR, PREVIEW_COLOUR);
  }
  const std::int32_t core = 5 * k;
  for (std::int32_t i = k; i < n - k; ++i) {
    view_2d.draw_line(left + 5 * i, top + core, left + 5 * i, top + core + 5 * s, OPAQUE_WHITE_COLOUR,
                      OPAQUE_WHITE_COLOUR);
    view_2d.draw_line(left + core, top + 5 * i, left + core + 5 * s, top + 5 * i, OPAQUE_WHITE_COLOUR,
                      OPAQUE_WHITE_COLOUR);
  }
}

// Picks one line of price text. The order of the cases counts: a running stroke, then painting,
// then the held raising brush, and last levelling or smoothing.
std::string TerrainEditor::cost_line() const {
  // A decision: while a stroke runs the line shows what it costs so far, as
  // a held brush keeps working and the price per stroke alone misleads.
  if (zoo_view.stroke_flag && zoo_view.current_zoo())
    return t_terrai.text_11(Util::format_int(static_cast<std::int32_t>(zoo_view.terrain_edit_cost()), 2));
  const TerrainPaletteEntry* chosen = entry(selected_entry);
  float height_factor = 1.0f, terrain_factor = 1.0f;
  cost_factors(height_factor, terrain_factor);
  const float height_cost = economy.edit_terrain * height_factor,
              paint_cost = economy.edit_texture * terrain_factor;
  const float core = static_cast<float>(core_cells(brush_shape, size_slider.value));
  const bool smoothing = zoo_view.mode == ZOOVIEW_MODE_TERRAIN_SMOOTH;
  // Painting costs by the cell, so the price is the core's cell count times the price of one cell.
  // The fall-off is left out.
  if (!smoothing && paint_button.pressed) return t_terrai.text_5(rounded(core * paint_cost));
  // A decision: the raising brush works for as long as it is held, so its
  // line tells what a held second costs; levelling and smoothing move the
  // ground by what it is, so theirs tell what a unit of height costs over
  // the brush. Both follow the brush's real fall-off, not its bounding cells.
  const bool painting = !smoothing && chosen && chosen->id == TERRAIN_ENTRY;
  const std::int16_t paint = rounded(core * paint_cost);
  if (!smoothing && !snap_button.pressed && !default_button.pressed) {
    const std::int32_t held = held_second_cost();
    return painting ? t_terrai.text_6(paint, held) : t_terrai.text_7(held);
  }
  // Levelling and smoothing have no fall-off, so the border passed here is 0.
  const std::int16_t unit =
      rounded(height_cost * Zoo::raise_work_per_unit(brush_shape == SQUARE, brush_size(), 0));
  return painting ? t_terrai.text_13(paint, unit) : t_terrai.text_12(unit);
}

// Work for one unit of height over the brush, times the units raised per second, times the price
// with the scenario's factor. The border comes from the fall-off slider, and the result is never
// below 0.
std::int32_t TerrainEditor::held_second_cost() const {
  float height_factor = 1.0f, terrain_factor = 1.0f;
  cost_factors(height_factor, terrain_factor);
  const float work = Zoo::raise_work_per_unit(brush_shape == SQUARE, brush_size(),
                                              border_width(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE)) *
                     zoo_view.brush_height_per_second();
  return std::clamp<std::int32_t>(Util::round(work * economy.edit_terrain * height_factor), 0, INT32_MAX);
}

// Needs a selected entry, which draw_derived checks before calling. An entry without a terrain is
// the height-only one and gets fixed texts.
void TerrainEditor::draw_description() {
  const TerrainPaletteEntry& e = *entry(selected_entry);
  const Terrain* t = e.terrain();
  const std::int32_t x = x1, y = y1, k = m();
  draw_brush_preview();
  view_2d.draw_line(x + 35, y + 166, x + 190, y + 166, OPAQUE_WHITE_COLOUR, OPAQUE_WHITE_COLOUR);
  const std::string name = t ? t->display_name : t_terrai.text_4();
  font_verdana_10_bold.draw_text_wrapped(x + TEXT_X, y + 150, x + TEXT_RIGHT, y + 165, name.c_str(),
                                         NAME_COLOUR, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 1, -1, LABEL_COLOUR);
  std::string body;
  if (t && t->terrain_class >= 1 && t->terrain_class <= terrain_res.class_count())
    body = t_terrai.text_9(terrain_res.terrain_class(t->terrain_class).name);
  else if (!t)
    body = t_terrai.text_10();
  // The line break is added even when the class gave no text, so the cost stays on a line of its
  // own after the class.
  body += "\n" + cost_line();
  if (t && !t->text.empty()) body += "\n" + t->text;
  // The same rectangle as in set_description_range; change both together or the scroll range no
  // longer fits the text.
  font_verdana_10.draw_text_wrapped(x + TEXT_X, y + 168 + 10 * k, x + TEXT_RIGHT, y + 208 + 70 * k,
                                    body.c_str(), OPAQUE_WHITE_COLOUR, 0, description_bar.value, 1, 1, 2, 0,
                                    1.0f, 1.0f, 1, -1, LABEL_COLOUR);
  description_bar.draw();
}
