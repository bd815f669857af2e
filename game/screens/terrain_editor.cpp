/*
 * Turns the editor's sliders and pressed buttons into brush measurements and a zoo view terrain
 * mode.
 */
#include "game/screens/terrain_editor.h"

#include "engine/app/input.h"
#include "game/view/zoo_view.h"

TerrainEditor terrain_editor;

// With offset 0, slider 4 gives a size of 8.
std::int16_t TerrainEditor::brush_size() const {
  return static_cast<std::int16_t>(brush_size_offset + 2 * size_slider);
}

// Water digging ignores the border slider and starts from 8.
std::int16_t TerrainEditor::border_width(std::int8_t mode) const {
  if (mode == ZOOVIEW_MODE_TERRAIN_DIG_WATER) return static_cast<std::int16_t>(8 + brush_border_offset);
  return static_cast<std::int16_t>(brush_border_offset + 2 * border_slider);
}

// Levelling needs a level button, the height button and kind 1, 3 or -1; otherwise a pressed paint
// button wins, and raising is the fallback, where kinds 2 to 4 pick their own mode. The old
// strength is read before the mode changes and put back only when a brush mode was already active
// and it wasn't zero.
void TerrainEditor::select_brush(std::int16_t kind, std::int16_t value) {
  const bool was_brush = zoo_view.in_terrain_brush_mode();
  const float strength = zoo_view.brush_strength;
  const bool levelling = level_button.pressed || level_default_button.pressed;
  if (levelling && height_button.pressed && (kind == 1 || kind == 3 || kind == -1)) {
    zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_LEVEL, false);
    zoo_view.level_kind = kind;
    if (level_default_button.pressed) zoo_view.level_height = 0.0f;
  } else if (paint_button.pressed) {
    zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_PAINT, false);
    zoo_view.paint_kind = kind;
  } else {
    std::int8_t mode = ZOOVIEW_MODE_TERRAIN_RAISE_TYPE;
    if (kind == 2) mode = ZOOVIEW_MODE_TERRAIN_RAISE_RING;
    if (kind == 3) mode = ZOOVIEW_MODE_TERRAIN_RAISE_BLEND;
    if (kind == 4) mode = ZOOVIEW_MODE_TERRAIN_DIG_WATER;
    zoo_view.set_mode(mode, false);
  }
  input.clear_buttons();
  zoo_view.brush_value = value;
  if (was_brush && strength != 0.0f) zoo_view.brush_strength = strength;
}

// When already open, only the terrain type changes and other panels stay as they are.
void TerrainEditor::show(std::int16_t terrain_type) {
  chosen_terrain_type = terrain_type;
  if (is_open()) return;
  zoo_view.close_panels(false, false);
  Panel::show();
}
