#pragma once
// The mini map at the top right of the screen: the whole zoo as a picture of
// one pixel per cell, coloured by one of five layers (normal, cages,
// visitor-item and animal-item footprints, water), mirrored left to right as
// the camera sees the map. It zooms in twice, pans by dragging and moves the
// camera to a clicked place; at the lowest zoom of the normal layer a
// compass shows where the camera looks. Slides in from the right edge.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class Texture;
class Zoo;

class MiniMap : public ScreenPanel {
 public:
  enum ButtonIndex {
    CLOSE,
    LAYER_NORMAL,
    LAYER_CAGES,
    LAYER_VISITOR_ITEMS,
    LAYER_ANIMAL_ITEMS,
    LAYER_WATER,
    ZOOM_IN,
    ZOOM_OUT,
    BUTTON_COUNT
  };
  static constexpr int LAYER_COUNT = 5;
  static constexpr std::int16_t TOP = 36;
  static constexpr std::int16_t RIGHT_800 = 772, RIGHT_1024 = 996;
  // The map area's corner inside the panel, before the centring offsets.
  static constexpr std::int32_t AREA_X = 64, AREA_Y = 43;
  // Zoos wider or taller than this get no picture.
  static constexpr int MAX_SIDE = 512;
  // A wanted rebuild waits for an update tick whose count is a multiple of this.
  static constexpr std::int32_t REFRESH_TICKS = 5;
  static constexpr std::uint32_t CLICK_MOVE_MS = 1500;

  // The panel's size, scale and map offsets for a zoo of w x h cells.
  struct Sizing {
    std::int16_t width = 0, height = 0;
    float scale = 0.0f;
    std::int32_t offset_x = 0, offset_y = 0;
  };
  static Sizing sizing(int w, int h);
  // The texture's side for a map side: 64, 128, 256 or 512; 0 above 512.
  static int texture_side(int side);
  // The colour (A8R8G8B8) of cell (x, y) in a layer, the entrance not counted.
  static std::uint32_t cell_colour(const Zoo& zoo, int x, int y, int layer);
  // The zoo's picture in a layer into 32-bit rows `pitch` bytes apart (at
  // least width x height pixels): column w - 1 - x shows cell x.
  static void write_picture(const Zoo& zoo, int layer, std::uint8_t* pixels, std::int32_t pitch);

  MiniMap();
  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Sizes and places the panel for the shown zoo, builds the picture, closes
  // the other panels and opens this one.
  void show();
  void hide();
  // The picture is rebuilt on the next refresh tick while open, or at the next opening.
  void request_refresh() { refresh_wanted = true; }
  void place_buttons();
  void build_picture();
  void rebuild_picture();
  void mark_layer_button();
  // Window left and top for the zoom level (and the shown width and height).
  void zoom_window(std::int32_t& shown_width, std::int32_t& shown_height);
  void clamp_pan();

  // The map area on the screen: its corner and its size in pixels.
  std::int32_t area_left() const { return x1 + AREA_X + map_offset_x; }
  std::int32_t area_top() const { return y1 + AREA_Y + map_offset_y; }
  std::int32_t area_width() const;
  std::int32_t area_height() const;
  // The cell a press at (dx, dy) from the area's corner points at (mirrored column); false outside the map.
  bool cell_at(std::int32_t dx, std::int32_t dy, std::int32_t& column, std::int32_t& row) const;

  Button buttons[BUTTON_COUNT];
  Texture* map_texture = nullptr;
  bool picture_built = false;
  std::int16_t zoom_level = 1;
  std::int16_t window_left = 0, window_top = 0;
  std::int16_t pan_x = 0, pan_y = 0;
  std::int16_t last_mouse_x = 0, last_mouse_y = 0;
  bool dragging = false;
  float scale = 0.0f;
  std::uint8_t map_layer = 0;
  bool refresh_wanted = true;
  Zoo* current_zoo = nullptr;
  Zoo* last_zoo = nullptr;
  std::int32_t map_offset_x = 0, map_offset_y = 0;

 private:
  std::int32_t zoo_width() const;
  std::int32_t zoo_height() const;
  void draw_compass();
  bool click_input();
  bool drag_input();
};

extern MiniMap mini_map;
