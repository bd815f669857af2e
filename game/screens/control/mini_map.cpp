/*
 * Paints the current zoo as a picture of one pixel per cell and shows it in a panel with five map
 * layers, three zoom steps, dragging and click-to-move for the camera. Opening the panel sizes it
 * to the zoo and builds the picture; choosing a layer, zooming or a change of zoo paints it again.
 * Drawing computes the visible window of the picture, and clicks use the same window to turn a
 * pixel back into a cell. The picture is mirrored left to right against the cell x axis, so
 * painting, clicking and the compass must all keep to that mirror.
 */
#include "game/screens/control/mini_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/format_conversions.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/terrain_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "platform/gfx/format.h"
#include "platform/math/vector_ops.h"

MiniMap mini_map;

namespace {

constexpr std::uint32_t argb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

constexpr std::uint32_t BLOCKED = argb(128, 0, 0), ROAD = argb(255, 255, 0), WATER = argb(0, 155, 255);
constexpr std::uint32_t ENTRANCE = argb(255, 0, 0);
constexpr std::uint32_t CAGE_WITH_ANIMALS = argb(218, 87, 24), EMPTY_CAGE = argb(216, 164, 25);
constexpr std::uint32_t BARRIER = argb(97, 66, 13), PASSABLE = argb(81, 201, 65), MARKED = argb(255, 0, 0);
constexpr std::int16_t ENTRANCE_KIND = 55;
// The share of a terrain colour that remains where the ground faces away from the light.
constexpr float SHADE_BASE = 0.4f;

struct ButtonSpec {
  bool common;  // COMMONIN, else MINIMAP
  const char* pictures[4];
  int click_on_release;
  const char* tooltip;
  const char* disabled_tooltip;
};

// Row order is the button index: close, the five layers from 0 to 4, zoom in, zoom out. The places
// in relayout follow the same order, so a new row needs a place there too.
constexpr ButtonSpec BUTTONS[MiniMap::BUTTON_COUNT] = {
    {true, {"closeU", "closeD", "closeO", "closeDi"}, 1, "CloseD", nullptr},
    {false, {"roadU", "roadD", "roadO", "roadDi"}, 0, "MapNorm", nullptr},
    {false, {"fenceU", "fenceD", "fenceO", "fenceDi"}, 0, "MapCage", nullptr},
    {false, {"VMapU", "VMapD", "VMapO", "VMapDi"}, 0, "MapVItem", nullptr},
    {false, {"AIMapU", "AIMapD", "AIMapO", "AIMapDi"}, 0, "MapAItem", nullptr},
    {false, {"wmapU", "wmapD", "wmapO", "wmapDi"}, 0, "MapWater", nullptr},
    {true, {"AddU", "AddD", "AddO", "AddDi"}, 1, "ZoomIn", "ZoomInD"},
    {true, {"RemU", "RemD", "RemO", "RemDi"}, 1, "ZoomOut", "ZoomOutD"},
};

// The lowest corner decides, so a shore cell with one corner below the level already counts as
// water.
bool under_water(const Zoo& zoo, int x, int y) { return zoo.min_corner_z(x, y, x, y) < WATER_LEVEL; }

// The terrain's map colour darkened where the ground turns from the light.
std::uint32_t shaded_terrain(const Zoo& zoo, int x, int y) {
  // Types count from 1; one outside the resource list leaves the colour black.
  std::uint8_t colour[3] = {};
  const int type = zoo.corner(x, y)->terrain_type();
  if (type >= 1 && type <= terrain_res.count())
    std::memcpy(colour, terrain_res[static_cast<std::int16_t>(type)].colour, 3);
  // The light points downwards, so a normal facing it gives a negative dot product. At f = -1 the
  // full colour shows, and from f = 0 upwards just the base. A channel of 200 has base 80, and f =
  // -0.5 gives 200 * 0.5 + 0.5 * 80 = 140.
  platform::Vector light{-1.0f, -1.0f, -1.0f};
  platform::vector_normalize(light);
  float f = platform::dot_product(zoo.corner_normal(x, y), light);
  std::uint8_t out[3];
  for (int i = 0; i < 3; ++i) {
    const float base = std::trunc(colour[i] * SHADE_BASE);
    out[i] = static_cast<std::uint8_t>(base);
    if (f < 0.0f) out[i] = static_cast<std::uint8_t>(colour[i] * -f + (1.0f + f) * base);
  }
  return argb(out[0], out[1], out[2]);
}

// The area id is tested first, so a barrier on a cell that belongs to a cage takes the cage's
// colour. An id with no cage behind it is painted as an empty cage.
std::uint32_t cage_colour(const Zoo& zoo, const ZooCell& cell) {
  if (const std::uint16_t id = cell.area_id()) {
    const Cage* cage = zoo.cage_array.get(id);
    return cage && cage->animal_count() > 0 ? CAGE_WITH_ANIMALS : EMPTY_CAGE;
  }
  if (cell.has(CELL_BARRIER) || cell.has(CELL_WALL)) return BARRIER;
  return cell.has(CELL_ANIMAL) ? PASSABLE : MARKED;
}

// The zoo entrance: the first item of the first main list whose kind is 55.
const Item* entrance_of(const Zoo& zoo) {
  // Without the item resources no kind can be looked up, so no entrance is marked.
  if (!item_res.is_loaded()) return nullptr;
  for (std::int32_t n = 1; n <= zoo.item_count(true); ++n) {
    const Item* item = zoo.item(n, true);
    // The type is checked against the 1-based resource range before it is used as an index.
    if (item && item->type >= 1 && item->type <= item_res.count() &&
        item_res[item->type].kind == ENTRANCE_KIND)
      return item;
  }
  return nullptr;
}

// Pixels are four bytes wide and rows are pitch bytes apart, which may be more than the width
// needs. There is no bounds check here; callers must keep column and row inside the locked
// picture.
void put_pixel(std::uint8_t* pixels, std::int32_t pitch, int column, int row, std::uint32_t colour) {
  std::memcpy(pixels + static_cast<std::ptrdiff_t>(row) * pitch + static_cast<std::ptrdiff_t>(column) * 4,
              &colour, sizeof colour);
}

}  // namespace

// Picks the panel size, the pixels per cell and the offset that centres the map. The panel is 86
// wider and 90 higher than the map area. A zoo of 100 by 120 gets the smallest panel, 236 by 240,
// with offsets 25 and 15.
MiniMap::Sizing MiniMap::sizing(int w, int h) {
  Sizing s;
  if (w <= 0 || h <= 0) return s;
  const int longer = std::max(w, h);
  if (w < 150 && h < 150) {
    s = {236, 240, 1.0f, (150 - w) / 2, (150 - h) / 2};
  } else if (longer < 250) {
    // Both sides 150 to 249; a long side with a short one goes by the long side.
    s = {static_cast<std::int16_t>(w + 86), static_cast<std::int16_t>(h + 90), 1.0f, 0, 0};
  } else {
    // The longer side is fitted to 250 pixels and the shorter one centred. For 500 by 250 cells
    // the scale is 0.5, the map is 125 pixels high and offset_y is 62.
    s = {336, 340, 250.0f / static_cast<float>(longer), 0, 0};
    if (w > h) s.offset_y = static_cast<std::int32_t>(250.0f - h * s.scale) / 2;
    if (w < h) s.offset_x = static_cast<std::int32_t>(250.0f - w * s.scale) / 2;
  }
  return s;
}

// Gives the smallest of the four sizes that holds the side, or 0 above 512. Zero or a negative
// side also yields 64, so build_picture tests the zoo's sides separately.
int MiniMap::texture_side(int side) {
  for (int t : {64, 128, 256, 512})
    if (side <= t) return t;
  return 0;
}

// Within layer 0 the order of the tests is the priority: an item hides a road, and a road hides
// water. The cell is dereferenced unchecked, so x and y must lie inside the zoo.
std::uint32_t MiniMap::cell_colour(const Zoo& zoo, int x, int y, int layer) {
  const ZooCell& cell = *zoo.cell(x, y);
  switch (layer) {
    case 0:
      if (cell.occupancy_value() == OCCUPANCY_ITEM) return BLOCKED;
      if (zoo.road_at_cell(cell) != 0) return ROAD;
      if (under_water(zoo, x, y)) return WATER;
      return shaded_terrain(zoo, x, y);
    case 1:
      return cage_colour(zoo, cell);
    case 2:
      return cell.has(CELL_ITEM_FLAG_2) ? MARKED : PASSABLE;
    case 3:
      return cell.has(CELL_ITEM_FLAG_4) ? MARKED : PASSABLE;
    default:
      return under_water(zoo, x, y) ? WATER : PASSABLE;
  }
}

// Cell x lands in column w - 1 - x: in a zoo 100 wide, cell 0 is column 99. The entrance is
// painted after the cells, since they would otherwise cover it, and on layer 0 alone.
void MiniMap::write_picture(const Zoo& zoo, int layer, std::uint8_t* pixels, std::int32_t pitch) {
  const int w = zoo.width, h = zoo.height;
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) put_pixel(pixels, pitch, w - 1 - x, r, cell_colour(zoo, x, r, layer));
  if (layer != 0) return;
  const Item* entrance = entrance_of(zoo);
  if (!entrance) return;
  // The rectangle is clipped to the map: an item's cells are not trusted blindly.
  for (int r = std::max<int>(entrance->z1, 0); r <= std::min<int>(entrance->z2, h - 1); ++r)
    for (int x = std::max<int>(entrance->x1, 0); x <= std::min<int>(entrance->x2, w - 1); ++x)
      put_pixel(pixels, pitch, w - 1 - x, r, ENTRANCE);
}

MiniMap::MiniMap() = default;

// Both sides are 0 without a zoo, which makes the map area and the zoom window empty too.
std::int32_t MiniMap::zoo_width() const { return current_zoo ? current_zoo->width : 0; }
std::int32_t MiniMap::zoo_height() const { return current_zoo ? current_zoo->height : 0; }
std::int32_t MiniMap::area_width() const { return static_cast<std::int32_t>(zoo_width() * scale); }
std::int32_t MiniMap::area_height() const { return static_cast<std::int32_t>(zoo_height() * scale); }

int MiniMap::init_derived() {
  x2 = screen_layout.mode() == 1 ? RIGHT_1024 : RIGHT_800;
  // 236 is the smallest panel width; show replaces it once the zoo's size is known.
  x1 = home_x = rest_x = static_cast<std::int16_t>(x2 + 1 - 236);
  y1 = home_y = rest_y = TOP;
  slide_mode = 3;
  picture_built = false;
  zoom_level = 1;
  map_layer = 0;
  pan_x = pan_y = 0;
  layout = &layout_minimap;
  texture = nullptr;
  map_texture = nullptr;
  refresh_wanted = true;
  current_zoo = last_zoo = nullptr;
  return 1;
}

// Pointers are cleared after release, so a second call releases no texture twice and the next draw
// loads the panel texture again.
int MiniMap::deinit_derived() {
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  for (Button& b : buttons) b.release();
  if (map_texture) texture_manager.release(map_texture);
  map_texture = nullptr;
  picture_built = false;
  return 1;
}

// The zoo is fetched first because the sizing reads its sides, and the edges are set before
// place_buttons because the button places derive from them. Edges are inclusive, hence the +1 and
// -1.
void MiniMap::show() {
  current_zoo = zoo_view.current_zoo();
  const Sizing s = sizing(zoo_width(), zoo_height());
  scale = s.scale;
  map_offset_x = s.offset_x;
  map_offset_y = s.offset_y;
  x2 = screen_layout.mode() == 1 ? RIGHT_1024 : RIGHT_800;
  // No zoo: the smallest panel, with an empty map area.
  width = s.width != 0 ? s.width : 236;
  height = s.height != 0 ? s.height : 240;
  x1 = home_x = rest_x = static_cast<std::int16_t>(x2 + 1 - width);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  place_buttons();
  zoo_view.close_panels(false, false);
  Panel::show();
}

void MiniMap::hide() { Panel::hide(); }

// Derives the button places from the panel's present edges, so calling it at every draw keeps the
// buttons attached when the panel moves.
void MiniMap::relayout() {
  const std::int32_t mid = (x1 + x2) / 2;
  const std::int32_t places[BUTTON_COUNT][2] = {{x2 - 20, y1 + 4},   {x1 + 8, y1 + 36},  {x1 + 8, y1 + 68},
                                                {x1 + 8, y1 + 100},  {x1 + 8, y1 + 132}, {x1 + 8, y1 + 164},
                                                {mid + 18, y2 - 28}, {mid + 39, y2 - 28}};
  for (int i = 0; i < BUTTON_COUNT; ++i)
    buttons[i].move(static_cast<std::int16_t>(places[i][0]), static_cast<std::int16_t>(places[i][1]), -1, -1,
                    false);
}

// Besides creating and placing the buttons, this renews the map picture, so callers also use it to
// repaint after a change of layer.
void MiniMap::place_buttons() {
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    if (buttons[i].created) continue;
    const ButtonSpec& s = BUTTONS[i];
    buttons[i].create(0, 0, s.common ? &layout_common : &layout_minimap, s.pictures[0], s.pictures[1],
                      s.pictures[2], s.pictures[3], s.click_on_release, 0, 0, 1, 1);
  }
  relayout();
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    buttons[i].set_tooltip(BUTTONS[i].tooltip);
    if (BUTTONS[i].disabled_tooltip) buttons[i].set_disabled_tooltip(BUTTONS[i].disabled_tooltip);
  }
  // rebuild_picture calls back into this method. The recursion ends after one round because it
  // clears map_texture first, which leads the inner call to build_picture.
  if (map_texture)
    rebuild_picture();
  else
    build_picture();
}

// Does nothing while picture_built is set; to repaint, go through rebuild_picture, which clears
// the flag.
void MiniMap::build_picture() {
  if (picture_built || !current_zoo || !renderer.device) return;
  const int side_x = texture_side(current_zoo->width), side_y = texture_side(current_zoo->height);
  // A zoo side over 512 cells (or none) gets no picture: nothing is written past the texture.
  if (side_x == 0 || side_y == 0 || current_zoo->width <= 0 || current_zoo->height <= 0) return;
  if (!map_texture) {
    map_texture = texture_manager.new_texture();
    // On failure the texture is given back and the pointer cleared, so a later place_buttons call
    // tries again from the start.
    if (!map_texture->create(side_x, side_y, 1,
                             pixel_format_from_d3d_format(platform::gfx::Format::A8R8G8B8))) {
      texture_manager.release(map_texture);
      map_texture = nullptr;
      return;
    }
  }
  const auto& device_texture = map_texture->device_texture();
  platform::gfx::LockedRect rect;
  if (!device_texture || !platform::gfx::succeeded(device_texture->lock(0, &rect, nullptr, 0))) return;
  // A pitch shorter than one row of the zoo would make rows overlap and the last one run past the
  // end.
  if (rect.bits && rect.pitch >= current_zoo->width * 4)
    write_picture(*current_zoo, map_layer, static_cast<std::uint8_t*>(rect.bits), rect.pitch);
  device_texture->unlock(0);
  picture_built = true;
}

// Dropping the texture lets the new one take its size from the current zoo. Both the pointer and
// picture_built must be reset before place_buttons, or the picture would not be built anew.
void MiniMap::rebuild_picture() {
  if (map_texture) {
    texture_manager.release(map_texture);
    map_texture = nullptr;
  }
  picture_built = false;
  place_buttons();
  refresh_wanted = false;
}

void MiniMap::mark_layer_button() {
  for (int i = 0; i < LAYER_COUNT; ++i) buttons[LAYER_NORMAL + i].set_pressed(i == map_layer);
}

// Zoom 1, 2 and 3 show all, two thirds and one third of the zoo. With 120 cells at zoom 2, 80 are
// shown and the window starts at 60 - 40 = 20 plus the pan. window_left counts picture columns,
// which are mirrored, not cell x.
void MiniMap::zoom_window(std::int32_t& shown_width, std::int32_t& shown_height) {
  const std::int32_t w = zoo_width(), h = zoo_height(), z = zoom_level;
  shown_width = w * (4 - z) / 3;
  shown_height = h * (4 - z) / 3;
  // The cast cuts towards zero, so an odd width of 101 at zoom 1 gives 50 - 50.5 = -0.5 and starts
  // at 0, not -1.
  window_left = static_cast<std::int16_t>(static_cast<std::int32_t>(w / 2 - shown_width / 2.0) + pan_x);
  window_top = static_cast<std::int16_t>(static_cast<std::int32_t>(h / 2 - shown_height / 2.0) + pan_y);
}

// Keeps the window inside the picture. It repeats the arithmetic of zoom_window, and the two must
// change together. With 120 cells at zoom 2 the pan runs from -20 to 20, so the window starts
// between 0 and 40.
void MiniMap::clamp_pan() {
  const std::int32_t w = zoo_width(), h = zoo_height(), z = zoom_level;
  const std::int32_t sw = w * (4 - z) / 3, sh = h * (4 - z) / 3;
  const std::int32_t cx = static_cast<std::int32_t>(w / 2 - sw / 2.0);
  const std::int32_t cy = static_cast<std::int32_t>(h / 2 - sh / 2.0);
  // std::clamp requires a lower bound no greater than the upper one, which the max ensures.
  pan_x = static_cast<std::int16_t>(std::clamp<std::int32_t>(pan_x, -cx, std::max(w - sw - cx, -cx)));
  pan_y = static_cast<std::int16_t>(std::clamp<std::int32_t>(pan_y, -cy, std::max(h - sh - cy, -cy)));
}

// Turns a pixel offset in the map area into a picture column and row, using the window last set by
// zoom_window. At scale 1, zoom 2 and a window starting at 20, dx = 30 gives 30 * 2 / 3 + 20 = 40.
// The column is still mirrored.
bool MiniMap::cell_at(std::int32_t dx, std::int32_t dy, std::int32_t& column, std::int32_t& row) const {
  if (scale <= 0.0f) return false;
  const std::int32_t z = zoom_level;
  column = static_cast<std::int32_t>(static_cast<std::int32_t>(dx * (4 - z) / 3.0) / scale) + window_left;
  row = static_cast<std::int32_t>(static_cast<std::int32_t>(dy * (4 - z) / 3.0) / scale) + window_top;
  return column >= 0 && row >= 0 && column < zoo_width() && row < zoo_height();
}

bool MiniMap::click_input() {
  if (!input.clicked(1) || scale <= 0.0f) return false;
  const std::int32_t px = input.press_x(1), py = input.press_y(1);
  const std::int32_t left = area_left(), top = area_top();
  // Strictly inside: the edge pixels take no click.
  if (px <= left || py <= top || px >= left + zoo_width() * scale - 1 || py >= top + zoo_height() * scale - 1)
    return false;
  std::int32_t sw = 0, sh = 0, column = 0, row = 0;
  // Refreshes window_left and window_top, which cell_at adds.
  zoom_window(sw, sh);
  if (!cell_at(px - left, py - top, column, row)) return false;
  // A cell is 32 world units wide. Subtracting the column from the width undoes the mirror, so
  // column 0 lies at the high end of world x.
  zoo_view.move_camera_to(static_cast<float>((zoo_width() - column) * 32), static_cast<float>(row * 32),
                          false);
  // The duration can be set just after the move is requested, and there may be no transition to
  // set it on.
  if (zoo_view.transition) zoo_view.transition->duration = CLICK_MOVE_MS;
  return true;
}

bool MiniMap::drag_input() {
  const std::int32_t left = area_left(), top = area_top();
  if (!input.held_in_for(left, top, left + area_width() - 1, top + area_height() - 1, 1, 0)) return false;
  std::int32_t move_x = 0, move_y = 0;
  // The first held call just records the mouse; measuring from the previous drag's last position
  // would make the map jump.
  if (!dragging) {
    dragging = true;
  } else {
    move_x = input.mouse_x - last_mouse_x;
    move_y = input.mouse_y - last_mouse_y;
  }
  // The window moves against the mouse, so the picture follows the hand. At zoom 2, a move of 10
  // pixels to the right lowers pan_x by 5.
  pan_x = static_cast<std::int16_t>(pan_x - move_x / zoom_level);
  pan_y = static_cast<std::int16_t>(pan_y - move_y / zoom_level);
  clamp_pan();
  last_mouse_x = static_cast<std::int16_t>(input.mouse_x);
  last_mouse_y = static_cast<std::int16_t>(input.mouse_y);
  return true;
}

// Returns 1 when the input was used. The buttons are asked before the map, and a click on the map
// is tried before a drag.
int MiniMap::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  // Click buttons answer a release outside with a negative number: not a click.
  if (buttons[CLOSE].process_input() > 0) {
    hide();
    return 1;
  }
  for (int i = 0; i < LAYER_COUNT; ++i)
    if (buttons[LAYER_NORMAL + i].process_input() > 0) {
      map_layer = static_cast<std::uint8_t>(i);
      place_buttons();
      return 1;
    }
  for (int step : {1, -1}) {
    if (buttons[step > 0 ? ZOOM_IN : ZOOM_OUT].process_input() <= 0) continue;
    zoom_level = static_cast<std::int16_t>(std::clamp(zoom_level + step, 1, 3));
    place_buttons();
    // Zooming out narrows the allowed pan: with 120 cells it is 40 either way at zoom 3, 20 at
    // zoom 2 and 0 at zoom 1.
    clamp_pan();
    return 1;
  }
  return click_input() || drag_input() ? 1 : 0;
}

void MiniMap::process_derived() {
  if (!is_open()) return;
  current_zoo = zoo_view.current_zoo();
  if (current_zoo != last_zoo) {
    last_zoo = current_zoo;
    refresh_wanted = true;
  }
  // A wanted refresh waits for the next multiple of REFRESH_TICKS; rebuild_picture then clears the
  // request.
  if (refresh_wanted && app.tick_count % REFRESH_TICKS == 0) rebuild_picture();
  zoom_level == 1 ? buttons[ZOOM_OUT].disable() : buttons[ZOOM_OUT].enable();
  zoom_level == 3 ? buttons[ZOOM_IN].disable() : buttons[ZOOM_IN].enable();
  // Letting go of the button ends the drag, so the next one starts with a fresh mouse position.
  if (!input.button_held(1)) dragging = false;
}

// Places the camera's focus on the whole map without regard to window or pan, which is why it is
// drawn at zoom 1 alone.
void MiniMap::draw_compass() {
  if (!zoo_view.view || scale <= 0.0f) return;
  CameraState camera;
  zoo_view.view->get_camera_state(camera);
  const std::int32_t w = zoo_width(), h = zoo_height();
  std::int32_t column = static_cast<std::int32_t>(static_cast<std::int32_t>(camera.focus.x / 32.0f) * scale);
  std::int32_t row = static_cast<std::int32_t>(static_cast<std::int32_t>(camera.focus.y / 32.0f) * scale);
  // Mirrors the column as the picture is mirrored; the clamps below hold the marker's centre on
  // the map when the focus lies outside the zoo.
  column = static_cast<std::int32_t>(w * scale - 1 - column);
  column = std::clamp(column, 0, static_cast<std::int32_t>(w * scale));
  row = std::clamp(row, 0, static_cast<std::int32_t>(h * scale));
  const std::int32_t cx = area_left() + column, cy = area_top() + row;
  // 45, 135, 225 and 315 degrees in radians: the corners of a square, 12 pixels from its centre
  // and turned by the camera's heading.
  const float turns[4] = {0.7853982f, 2.3561945f, 3.9269907f, 5.497787f};
  std::int32_t corner[4][2];
  for (int i = 0; i < 4; ++i) {
    const float a = camera.heading + turns[i];
    corner[i][0] = cx + static_cast<std::int32_t>(12.0f * std::cos(a));
    corner[i][1] = cy + static_cast<std::int32_t>(12.0f * std::sin(a));
  }
  view_2d.draw_part_stretched(corner[0][0], corner[0][1], corner[1][0], corner[1][1], corner[2][0],
                              corner[2][1], corner[3][0], corner[3][1], "compass", layout_minimap);
}

// Later parts cover earlier ones, so the background comes first, then the map, the compass and the
// buttons.
int MiniMap::draw_derived() {
  if (!texture) texture = texture_manager.load("MINIMAP", TextureManager::LOAD_2D);
  // Nothing behind the panel shows its tooltip.
  help_text.hover_topic(x1, y1, x2, y2, "");
  const std::int32_t mid = (x1 + x2) / 2;
  view_2d.draw_part(x1, y1 + 32, "SubBg", layout_minimap);
  view_2d.draw_frame(x1 + 26, y1, x2, y2, "bg", layout_minimap);
  view_2d.draw_part(mid - 40, y2 - 31, "MGlass", layout_minimap);
  view_2d.draw_part(mid, y2 - 31, "TWbg", layout_minimap);
  std::int32_t sw = 0, sh = 0;
  // Must run before the picture is drawn, as it sets the window's start as well as its size; the
  // source rectangle's last column and row are inclusive.
  zoom_window(sw, sh);
  if (picture_built && map_texture && sw > 0 && sh > 0)
    view_2d.draw_texture(area_left(), area_top(), map_texture, OPAQUE_WHITE_COLOUR, 0, 0, 0, window_left,
                         window_top, window_left + sw - 1, window_top + sh - 1, 0,
                         area_left() + area_width() - 1, area_top() + area_height() - 1);
  if (zoom_level == 1) draw_compass();
  font_verdana12_bold_outline.draw_text(x1 + 91, y1 + 6, t_basic.minimap_1(), OPAQUE_WHITE_COLOUR);
  mark_layer_button();
  relayout();
  for (Button& b : buttons) b.draw();
  return 1;
}
