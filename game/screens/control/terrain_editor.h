#pragma once
// The terrain editor: the side panel with which the player shapes and paints
// the ground. Two tools (height and paint), a palette of terrain types, a
// brush of a shape, size and falloff, three levelling variants, undo of the
// last action and of the whole edit, and the land grid with three
// passability filters. The panel edits nothing itself: it puts the zoo view
// into a terrain mode with the mode's parameters, and shows what a brush
// application costs. Slides in from the left edge.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

struct Terrain;

// A palette entry: kind -1 the height-only entry, 1 a terrain type; its
// value is the terrain number the zoo view's modes apply (0 for height only).
struct TerrainPaletteEntry : Button {
  std::int16_t value = 0;
  const Terrain* terrain() const { return static_cast<const Terrain*>(user_data); }
};

class TerrainEditor : public ScreenPanel {
 public:
  // Brush shapes.
  static constexpr std::uint8_t SQUARE = 1, CIRCLE = 2, SOLID_CIRCLE = 3;
  // Lowering-button settings: shift + left, the right button, the middle button or shift + left.
  static constexpr std::uint8_t LOWER_SHIFT = 1, LOWER_RIGHT = 2, LOWER_MIDDLE_OR_SHIFT = 3;
  static constexpr std::int16_t HEIGHT_ONLY = -1, TERRAIN_ENTRY = 1;
  static constexpr std::int16_t X = 4, Y = 25, WIDTH = 280, HEIGHT_800 = 532, HEIGHT_1024 = 673;
  static constexpr std::int32_t COLUMNS = 3, TILE = 70, TILE_GAP = 1;
  // Cells a circle brush covers, by size (and by size + falloff for its height part).
  static constexpr std::int32_t CIRCLE_CELLS[11] = {0, 5, 13, 29, 49, 81, 113, 197, 317, 441, 613};
  static constexpr std::uint8_t LESSON2_DEFAULT_RELEASED = 0x08;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens on an entry: a terrain class, 0 the kept entry, -1 the height-only entry.
  void show(std::int16_t entry = 0);
  void hide();
  void build_palette(std::int16_t entry);
  // Height-only first, then terrain types by class and display name: -1, 0 or 1.
  static int compare_entries(const TerrainPaletteEntry& a, const TerrainPaletteEntry& b);
  void layout_palette();
  // Puts the zoo view into the terrain mode of the tools for the entry.
  void apply_tool(std::int16_t kind, std::int16_t value);
  bool palette_input();
  void update_buttons();
  void reset_brush();
  static int draw_palette_entry(Button& entry);
  static bool draw_slider(HScrollBar& bar);
  static bool draw_vscrollbar(HScrollBar& bar);
  void draw_description();
  void draw_brush_preview();

  // The brush size and border width the terrain modes are given; mode 3
  // digs with a wide bank.
  std::int16_t brush_size() const;
  std::int16_t border_width(std::int8_t mode) const;
  // Cells a brush of a shape and size covers (what painting it costs).
  static std::int32_t core_cells(std::uint8_t shape, std::int32_t size);
  // The cost line under the selected entry's class line.
  std::string cost_line() const;
  // What holding the raising brush down for a second costs on open ground.
  std::int32_t held_second_cost() const;

  // Entry n from 1; null outside 1 to the count.
  TerrainPaletteEntry* entry(std::int32_t n) const;
  std::int32_t entry_count() const { return static_cast<std::int32_t>(palette.size()); }
  // Entries shown at once: 9 in 800 x 600, 12 in 1024 x 768.
  std::int32_t page_size() const;
  std::int32_t last_visible() const;

  std::uint8_t brush_shape = CIRCLE;
  std::uint8_t lower_button = LOWER_MIDDLE_OR_SHIFT;
  Button close_button, height_button, paint_button, change_brush_button, smooth_button, snap_button, default_button;
  Button undo_one_button, undo_all_button;
  // The grid filters: animals, deep-water animals, people.
  Button grid_view_buttons[3];
  Button grid_on_button, grid_off_button;
  VScrollBar description_bar, palette_bar;
  HScrollBar size_slider, falloff_slider;
  std::int16_t selected_entry = 0;
  std::int16_t first_visible = 0;
  std::int16_t kept_kind = HEIGHT_ONLY, kept_value = 0;
  std::vector<std::unique_ptr<TerrainPaletteEntry>> palette;
  Texture* background = nullptr;
  ListRect list_rect;  // the palette grid on the screen, for the mouse wheel

 private:
  std::int32_t m() const;
  std::int32_t palette_top() const;
  void create_widgets();
  void add_entry(std::int16_t kind, const Terrain* terrain);
  void select_entry(std::int16_t n);
  void set_description_range();
  std::string description_text() const;
  bool tool_input();
  bool level_input();
  bool grid_input();
  bool bar_input();
  bool key_input();
};

extern TerrainEditor terrain_editor;
