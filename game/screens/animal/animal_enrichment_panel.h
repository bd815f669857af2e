#pragma once
// The exhibit building panel: plants, rocks, fences, shelters, toys and the
// other enrichment objects in six categories of picture tiles, the chosen
// type turning in a small preview with its name, text and price. A tile
// click puts the zoo view into placing (or, for fences, painting) that type;
// three buttons start moving, removing and placing the fence's door.
// Slides in from the left edge.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/kit/catalogue_tiles.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class AnimalEnrichmentPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 4, Y = 25, WIDTH = 280;
  static constexpr std::int16_t HEIGHT_800 = 532, HEIGHT_1024 = 673;
  static constexpr std::int32_t COLUMNS = 3, TILE = 70, TILE_GAP = 1;
  // The categories, in the order of their buttons from the top.
  enum Category { FLORA, ROCK, FENCE, SHELTER, TOY, ENRICHMENT, CATEGORY_COUNT, NO_CATEGORY = -1 };

  // Sliding in from the left.
  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 1); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens on the plants.
  void show();
  // Opens on the category of the type's kind with its last tile chosen.
  void show_item_type(int item_type);
  void hide();
  // The turning preview, drawn after the panels while open and not sliding.
  void render_preview();

  // Rebuilds the tiles of the pressed category; `key` chooses a type's tile.
  void fill_list(int key);
  void clear_list();
  void update_preview();
  bool handle_controls();
  bool handle_tile_click();
  void draw_body();
  void draw_details();

  Category pressed_category() const;
  // Tile n from 1; null outside 1..tile_count.
  CatalogueRow* tile(std::int32_t n) const;
  std::int32_t tile_count() const { return static_cast<std::int32_t>(tiles.size()); }
  // Tiles shown at once: three rows of three in 800 x 600, four in 1024 x 768.
  std::int32_t page_size() const;
  // The last tile of the visible page.
  std::int32_t last_visible() const;

  Button close_button;
  Button category_buttons[CATEGORY_COUNT];
  Button adjust_button, remove_button, door_button;
  VScrollBar text_bar, grid_bar;
  std::int16_t selected = 0;
  std::vector<std::unique_ptr<CatalogueRow>> tiles;
  std::int16_t first_visible = 0;
  PanelPreview preview;
  CameraState base_camera;
  ListRect list_rect;  // the tile grid on the screen, for the mouse wheel

 private:
  bool large_screen() const;
  std::int16_t at_y(std::int16_t small, std::int16_t large) const;
  void create_widgets();
  void place_widgets();
  void add_tiles(int item_type);
  void select_first_window(int key);
  void layout_page();
  void set_text_range();
  // The text of the selected type and its price line.
  void details_text(std::string& text, std::string& price) const;
  bool process_categories();
  bool process_mode_buttons();
  bool process_bars();
  bool process_keys();
  void press_only(Category category);
};

extern AnimalEnrichmentPanel animal_enrichment_panel;
