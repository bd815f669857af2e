// The developers' modes 36-38: the enclosure under a click, walls laid
// along an L-shaped drag (longest pieces first), and swapping one terrain
// type for another over the whole map.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/core/error_reporter.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/view/terrain_command.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

// Handles three developer modes, with detect methods that read the input and render methods that
// draw hints and outlines. The cage mode turns a click into a cell and that cell into an area id.
// The wall mode keeps both ends of a drag in the view, where its detect and render methods share
// them, and lays the pieces when the button is released. The terrain mode puts an undo command in
// place and then rewrites every matching corner. Negative line cells mean that no drag is running.
constexpr Color GREEN{0, 255, 0, 255}, WHITE{255, 255, 255, 255}, ALT{255, 204, 0, 255};
constexpr std::uint16_t TERRAIN_TAG = 1;
// Tried in this order, so a leg takes as many long pieces as fit before shorter ones fill the
// rest. Each character is also the suffix that wall_piece writes into the item name.
constexpr char WALL_PIECES[] = {'8', '4', '2', '1'};

void draw_dev_text(const Font2D& font, int x, int y, const char* text) {
  font.draw_text(x, y, text, WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0, ALT);
}

bool control_held() { return (input.modifiers & MOD_CTRL) != 0; }

}  // namespace

// Gives inclusive right and bottom edges, hence the minus one: a view 1024 wide yields 1023.
// Without a view, or with one that has no size, both edges become 32767.
bool ZooView::view_rect(std::int32_t& x2, std::int32_t& y2) const {
  x2 = (view && view->width > 0 ? view->width : 1 << 15) - 1;
  y2 = (view && view->height > 0 ? view->height : 1 << 15) - 1;
  return true;
}

// ---- mode 36: cage information ----

void ZooView::detect_cage_info() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  std::int32_t x2 = 0, y2 = 0;
  view_rect(x2, y2);
  if (input.clicked_in(0, 0, x2, y2, 1)) {
    std::int16_t cx = 0, cy = 0;
    // The cell comes from where the button went down, not from where the mouse is now. A press
    // outside the map ends here, before its cell is asked for.
    if (!mouse_to_cell(input.press_x(1), input.press_y(1), cx, cy, true, nullptr) || !zoo->in_map(cx, cy)) return;
    const std::uint16_t area = zoo->cell(cx, cy)->area_id();
    // Area 0 means the cell lies in no enclosure. An id without an entry in cage_array is treated
    // the same way.
    if (area == 0 || !zoo->cage_array.get(area)) {
      char text[80];
      std::snprintf(text, sizeof text, "ZooLoc(%d, %d) is no in a cage.", cx, cy);
      show_message(text);
      return;
    }
    zoo_edit_menu.show_cage_info(zoo, area);
    return;
  }
  if (input.clicked(2)) set_mode(ZOOVIEW_MODE_SELECT, true);
}

void ZooView::render_cage_info() {
  draw_dev_text(font_verdana_10, 100, 115, "Left click on cage to save info");
  draw_dev_text(font_verdana_10, 100, 130, "Right click to return to neutral mode");
}

// ---- mode 37: walls ----

std::int16_t ZooView::wall_piece(char size) const {
  // Item types are numbered from 1, so 0 can stand for "no such piece" in the result.
  if (place_type < 1 || place_type > item_res.count()) return 0;
  char name[ItemType::NAME_LENGTH + 1];
  std::snprintf(name, sizeof name, "%s", item_res[place_type].name);
  char* dash = std::strrchr(name, '-');
  // A name without a dash, or ending in one, has no size character; writing one at the end would
  // overwrite the terminator. Otherwise "a-b-1" with size '4' becomes "a-b-4", in a local copy
  // that leaves the item table alone.
  if (!dash || dash[1] == '\0') return 0;
  dash[1] = size;
  return static_cast<std::int16_t>(item_res.find(name));
}

// Lays pieces along one leg from `from` to `to` (inclusive), longest first;
// a piece that does not fit ends its size's run.
void ZooView::lay_wall_leg(int fixed, int from, int to, bool column) {
  Zoo* zoo = current_zoo();
  // The position carries over from one size to the next. With widths 8, 4, 2 and 1, a free leg of
  // 11 cells gets 8, 2 and 1: after the first piece only 3 cells remain, too few for the 4.
  int at = from;
  for (char size : WALL_PIECES) {
    const std::int16_t piece = wall_piece(size);
    if (piece == 0) continue;  // the family lacks this size
    // A width of 0 would leave the position unchanged and the loop below would not end.
    const int length = std::max<int>(1, item_res[piece].width);
    const int facing = column ? 2 : 0;
    while (at <= to && at + length - 1 <= to) {
      const int x = column ? fixed : at, y = column ? at : fixed;
      // After a refusal the shorter sizes are tried from the same cell. If the last size is
      // refused too, the rest of the leg stays empty.
      if (!zoo->can_place_in_area(piece, facing, x, y, false, nullptr)) break;
      if (!zoo->add_item(piece, facing, x, y, false, false)) break;
      at += length;
    }
  }
}

void ZooView::build_wall_line(int sx, int sy, int ex, int ey, bool control) {
  if (!current_zoo()) return;
  const int x1 = std::min(sx, ex), x2 = std::max(sx, ex), y1 = std::min(sy, ey), y2 = std::max(sy, ey);
  // Control decides which way the L bends. From (2,3) to (6,8) the column stands at x 2 and the
  // row at y 8; with control they are at x 6 and y 3.
  const int column_x = control ? ex : sx, row_y = control ? sy : ey;
  lay_wall_leg(column_x, y1, y2, true);
  lay_wall_leg(row_y, x1 + 1, x2, false);
}

void ZooView::detect_item_placement() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  std::int16_t cx = 0, cy = 0;
  if (line_start_x >= 0 && line_start_y >= 0 && mouse_to_cell(input.mouse_x, input.mouse_y, cx, cy, true, nullptr))
    line_end_x = cx, line_end_y = cy;
  if (line_start_x >= 0 && line_start_y >= 0 && line_end_x >= 0 && line_end_y >= 0 && input.released(1)) {
    // Holding the right button while letting go of the left one cancels the wall; the cells are
    // cleared either way.
    if (!input.button_held(2)) build_wall_line(line_start_x, line_start_y, line_end_x, line_end_y, control_held());
    line_start_x = line_start_y = line_end_x = line_end_y = -1;
  }
  // Counts only with the left button up, so cancelling a drag does not also leave the mode.
  if (!input.button_held(1) && input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  if (line_start_x < 0 && input.button_held(1)) {
    const bool in_editor = terrain_editor.is_open() && input.press_x(1) >= terrain_editor.x1 &&
                           input.press_x(1) <= terrain_editor.x2 && input.press_y(1) >= terrain_editor.y1 &&
                           input.press_y(1) <= terrain_editor.y2;
    // The start is the press point, so movement since the press does not shift it. Presses on the
    // open terrain editor start no wall.
    if (!in_editor && mouse_to_cell(input.press_x(1), input.press_y(1), cx, cy, true, nullptr))
      line_start_x = cx, line_start_y = cy;
  }
}

void ZooView::render_item_placement() {
  if (!current_zoo()) return;
  const bool complete = line_start_x >= 0 && line_start_y >= 0 && line_end_x >= 0 && line_end_y >= 0;
  if (!complete) {
    std::int16_t cx = 0, cy = 0;
    if (mouse_to_cell(input.mouse_x, input.mouse_y, cx, cy, true, nullptr))
      draw_area_outline(cx, cy, cx, cy, GREEN, true);
    return;
  }
  if (place_type == 0) return;
  const bool control = control_held();
  const int x1 = std::min(line_start_x, line_end_x), x2 = std::max(line_start_x, line_end_x);
  const int y1 = std::min(line_start_y, line_end_y), y2 = std::max(line_start_y, line_end_y);
  // Must choose the column and row as build_wall_line does, or the preview would differ from the
  // wall that gets laid.
  const int column_x = control ? line_end_x : line_start_x, row_y = control ? line_start_y : line_end_y;
  for (int y = y1; y <= y2; ++y)
    if (!draw_area_outline(column_x, y, column_x, y, GREEN, true)) return;
  for (int x = x1; x <= x2; ++x)
    if (!draw_area_outline(x, row_y, x, row_y, GREEN, true)) return;
}

// ---- mode 38: swapping a terrain type ----

void ZooView::swap_terrain_type_at(int cx, int cy) {
  Zoo* zoo = current_zoo();
  // The upper bounds are allowed because corners outnumber cells by one each way: 100 cells have
  // corners 0 to 100.
  if (!zoo || swap_terrain_type == 0 || cx < 0 || cy < 0 || cx > zoo->width || cy > zoo->height) return;
  // Read before the loop, which rewrites the clicked corner along with the others.
  const std::uint8_t old = zoo->corner(cx, cy)->terrain_type();
  auto* command = new TerrainCommand(*zoo);
  set_undo_command(command, TERRAIN_TAG);
  // Covers the whole map, since matching corners can lie anywhere, and is set before the first
  // corner changes.
  command->set_rect(0, 0, zoo->width - 1, zoo->height - 1);
  for (ZooCorner& c : zoo->corner_grid())
    if (c.terrain_type() == old) c.set_terrain_type(static_cast<std::uint8_t>(swap_terrain_type));
  zoo->invalidate_area(0, 0, zoo->width - 1, zoo->height - 1, 2);
}

void ZooView::detect_swap_terrain_texture() {
  if (!current_zoo()) return;
  if (input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  std::int32_t x2 = 0, y2 = 0;
  view_rect(x2, y2);
  if (!input.pressed_in(0, 0, x2, y2, 1) || swap_terrain_type == 0) return;
  std::int16_t cx = 0, cy = 0;
  if (mouse_to_corner(input.press_x(1), input.press_y(1), cx, cy, true)) swap_terrain_type_at(cx, cy);
}

void ZooView::render_swap_terrain_texture() {
  if (swap_terrain_type == 0) return;
  draw_dev_text(font_verdana_12_bold, 150, 80, "click on the terrain texture you would like to swap");
  if (swap_terrain_type >= 1 && swap_terrain_type <= terrain_res.count())
    draw_dev_text(font_verdana_12_bold, 150, 100, terrain_res[swap_terrain_type].name);
}
