#pragma once
// The facility catalogue: paths, plants, fences, small objects and large
// structures on five tabs of picture tiles. A tile click puts the zoo view
// into the matching building mode; two buttons start the remove and move
// modes. Slides in from the left edge.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/kit/catalogue_tiles.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class Texture;

class AddItemVisitorPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 4, Y = 25, WIDTH = 280;
  static constexpr std::int16_t HEIGHT_1024 = 673, HEIGHT_800 = 532;
  static constexpr std::int32_t COLUMNS = 3, TILE = 70, TILE_GAP = 1;
  // Tabs, in the order their keywords are tested.
  enum Tab { PATH_TAB, FLORA_TAB, SMALL_TAB, LARGE_TAB, FENCE_TAB, TAB_COUNT };

  // Standard, sliding in from the left.
  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 1); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  void show();
  void hide();
  // Rebuilds the rows of the pressed tab; `key` preselects an item type's row.
  void fill_list(std::int16_t key);
  // The turning preview, drawn after the panels while open (sliding too).
  void render_preview();
  void draw_overlay() {}
  // The preview of the selected row: the road sample board, the item on its
  // ground or the fence's pen; empty for the path remover or no selection.
  void build_preview();
  // The tile grid on the screen, for the mouse wheel's list test.
  ListRect list_rect;

  // The pressed tab; PATH_TAB when none is.
  Tab pressed_tab() const;
  // Row n from 1; null outside 1..row_count.
  CatalogueRow* row(std::int32_t n) const;
  std::int32_t row_count() const { return static_cast<std::int32_t>(rows.size()); }
  // Tiles shown at once: four rows of three in 1024 x 768, three in 800 x 600.
  std::int32_t page_size() const;

  Button close_button;
  Button tabs[TAB_COUNT];
  Button remove_button, move_button;
  VScrollBar info_bar, grid_bar;
  std::int16_t selected = 0;
  std::vector<std::unique_ptr<CatalogueRow>> rows;
  std::int16_t first_visible = 0;
  PanelPreview preview;
  Texture* animalin_texture = nullptr;

 private:
  bool large_screen() const;
  // A widget position of the two layouts relative to the panel.
  std::int16_t at_y(std::int16_t large, std::int16_t small) const;
  void create_widgets();
  void place_bars();
  void release_rows();
  void add_row(std::int32_t id, std::int16_t variant, const char* name, Button::DrawCallback draw);
  void fill_items(Tab tab);
  void choose_first_page();
  void layout_page();
  // The description's lines of the selected row as the info bar's range.
  void set_info_range();
  void scroll_grid_to(std::int32_t value);
  bool process_tabs();
  bool process_bars();
  bool process_tiles();
  bool process_mode_buttons();
  bool process_keys();
  void select_row(std::int32_t n);
  // Hands the selected row to the view: its mode and fields.
  void start_mode(const CatalogueRow& r, bool only_if_changed);
  void draw_info_box();
};

extern AddItemVisitorPanel add_item_visitor_panel;
