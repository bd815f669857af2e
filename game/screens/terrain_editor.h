#pragma once
// The terrain editor's window: the brush the terrain modes of the zoo view
// use (shape, lowering scheme, size and border) and the buttons that choose
// the mode. What it shows comes with the screen.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class TerrainEditor : public ScreenPanel {
 public:
  ListRect list_rect;  // where the mouse is on the list
  // Brush shapes.
  static constexpr std::uint8_t SQUARE = 1, CIRCLE = 2, SOLID_CIRCLE = 3;
  // Lowering schemes: shift + left, the right button, the middle button or shift + left.
  static constexpr std::uint8_t LOWER_SHIFT = 1, LOWER_RIGHT = 2, LOWER_MIDDLE_OR_SHIFT = 3;

  // Closes the other panels and opens the editor on a terrain type (-1
  // none), kept for the editor's list.
  void show(std::int16_t terrain_type = -1);
  std::int16_t chosen_terrain_type = -1;

  // Enters the terrain mode of the chosen brush (kind) with its value.
  void select_brush(std::int16_t kind, std::int16_t value);
  // The brush size and border width the terrain handlers are given; mode 3
  // digs with a wide bank.
  std::int16_t brush_size() const;
  std::int16_t border_width(std::int8_t mode) const;

  std::uint8_t brush_shape = CIRCLE;
  std::uint8_t lower_scheme = LOWER_MIDDLE_OR_SHIFT;
  std::int16_t brush_size_offset = 0;
  std::int16_t brush_border_offset = 0;
  std::int16_t size_slider = 4;    // 1 to 6
  std::int16_t border_slider = 2;  // 0 to 4
  Button level_button, level_default_button, height_button, paint_button, smooth_button;
  Button grid_on_button, grid_off_button, grid_view_buttons[3];
};

extern TerrainEditor terrain_editor;
