// The developers' map-editing modes 28-35: decorations, the entrance, the
// zoo's own items, the zoo rectangle, the zoo-area flag, occupancy and the
// editable mark of corners. They change the zoo directly: no charge, no undo.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "game/zoo/walk_changes.h"

namespace {

// Turns mouse and keyboard input into changes of the current zoo for eight developer modes. Detect
// methods read the input and render methods draw previews, texts and outlines, and the two sides
// share state held in the view, such as the drag rectangles and the decoration's position and
// heading. When decorations are added, the render side picks the ground point and the detect side
// adds at that stored point on a click. The rectangle modes run through one drag routine, and
// apply_dev_drag chooses the change by mode. A negative cell in a drag means that this end is not
// set.
constexpr Color GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255};
constexpr float PI = 3.1415927f;
// The item kind from which place_entrance_at draws the gates it adds with the entrance.
constexpr std::int16_t GATE_KIND = 56;

// All four edges count as inside, and a closed editor covers nothing.
bool terrain_editor_has(std::int32_t x, std::int32_t y) {
  return terrain_editor.is_open() && x >= terrain_editor.x1 && x <= terrain_editor.x2 && y >= terrain_editor.y1 &&
         y <= terrain_editor.y2;
}

// The left button must be up. A right button held during a left drag is thus left to the drag
// code, which takes it as the sign to drop the drag.
bool right_click_ends_mode() { return input.clicked(2) && !input.button_held(1); }

// All four values are needed because a drag has its start before its end, and a cell that could
// not be found is stored as -1.
bool drag_set(const DragRect& d) { return d.x1 >= 0 && d.y1 >= 0 && d.x2 >= 0 && d.y2 >= 0; }

// The facing a drag from the press cell to the mouse cell points in; -1 for none.
int drag_direction(int dx, int dy) {
  // The two diagonals split the plane into quarters: 0 points along +x, 2 along +y, 4 along -x and
  // 6 along -y. A drag of (5,2) has sum 7 and difference -3 and gives 0; (-1,4) has 3 and 5 and
  // gives 2. A drag exactly on a diagonal, or of no length, matches no case.
  if (dx + dy > 0 && dy - dx < 0) return 0;
  if (dx + dy > 0 && dy - dx > 0) return 2;
  if (dx + dy < 0 && dy - dx > 0) return 4;
  if (dx + dy < 0 && dy - dx < 0) return 6;
  return -1;
}

void draw_text_line(const Font2D& font, int x, int y, const char* text, Color colour) {
  font.draw_text(x, y, text, colour);
}

}  // namespace

// ---- shared pieces ----

bool ZooView::viewport_double_click() const {
  // Without a sized view the rectangle falls back to 32768 each way, as in view_rect.
  const std::int32_t w = view && view->width > 0 ? view->width : 1 << 15;
  const std::int32_t h = view && view->height > 0 ? view->height : 1 << 15;
  return input.double_clicked_in(0, 0, w - 1, h - 1, 1) != 0;
}

int ZooView::facing_by_drag() {
  // The rectangle reaches about a million pixels to each side, so where the press happened does
  // not matter, only that the left button is being held.
  if (!input.held_in_for(-(1 << 20), -(1 << 20), 1 << 20, 1 << 20, 1, 200)) return -1;
  std::int16_t mx = 0, my = 0, px = 0, py = 0;
  if (!mouse_to_cell(input.mouse_x, input.mouse_y, mx, my, true, nullptr) ||
      !mouse_to_cell(input.press_x(1), input.press_y(1), px, py, true, nullptr))
    return -1;
  // Measured in cells, so movement within one cell is (0,0) and gives no facing.
  return drag_direction(mx - px, my - py);
}

// Tells the caller whether the mode may go on this frame. It is false over the terrain editor,
// where a right click is not even looked at, and also after a right click has switched to the
// select mode, so callers must return at once.
bool ZooView::dev_mode_guard() {
  if (terrain_editor_has(input.mouse_x, input.mouse_y)) return false;
  if (right_click_ends_mode()) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return false;
  }
  return true;
}

// ---- mode 28: adding decorations ----

void ZooView::turn_decor_heading(float by) { decor_heading = wrap_angle(decor_heading + by); }

void ZooView::snap_decor_position(float hit_x, float hit_y) {
  // A step of zero or less would divide by zero or flip signs, so 1 is used. Truncation goes
  // toward zero: with a step of 16, a hit at 50 becomes 3.125, then 3, then 48.
  const float snap = decor_snap > 0.0f ? decor_snap : 1.0f;
  decor_pos[0] = std::trunc(hit_x / snap) * snap;
  decor_pos[1] = std::trunc(hit_y / snap) * snap;
  decor_pos[2] = 0.0f;
}

std::int16_t ZooView::decor_record_count() const {
  // Table 0 offers the bare models; any other value offers the decoration records.
  return decor_table == 0 ? model_res.count() : decor_res.count;
}

void ZooView::detect_add_decor() {
  Zoo* zoo = current_zoo();
  if (!zoo || !dev_mode_guard()) return;
  // A facing counts eighths of a turn, so 2 becomes about 1.57 radians, a quarter turn. It
  // overrides the heading on each frame in which the drag gives a direction.
  if (const int d = facing_by_drag(); d >= 0) decor_heading = static_cast<float>(d) * PI / 4.0f;
  if (input.key_pressed('x')) turn_decor_heading(0.1f);
  if (input.key_pressed('z')) turn_decor_heading(-0.1f);
  const std::int16_t count = decor_record_count();
  // Ids run from 1 to the count, and stepping past either end comes round to the other. An empty
  // table is caught by the count test below, before a record is read.
  if (decor_id > count) decor_id = 1;
  if (decor_id < 1) decor_id = count;
  if (!input.clicked(1) || count < 1) return;
  // A cell is 32 units wide, so a position of 80 lies in cell 2.
  const int cx = static_cast<int>(decor_pos[0] / 32.0f), cy = static_cast<int>(decor_pos[1] / 32.0f);
  platform::Vector at{decor_pos[0], decor_pos[1], decor_pos[2]};
  if (decor_table == 0) {
    // A bare model goes in the second argument with record 0; the call for a decoration record
    // does the reverse.
    zoo->add_decor(0, decor_id, cx, cy, at, decor_heading);
    return;
  }
  // Only the local copy is raised, so decor_pos keeps its height of 0 for the next one.
  if (decor_res[decor_id].decor_class == DECOR_CLASS_ROAD) at.z += 2.0f;
  zoo->add_decor(decor_id, 0, cx, cy, at, decor_heading);
}

void ZooView::render_add_decor() {
  Zoo* zoo = current_zoo();
  const std::int16_t count = decor_record_count();
  if (!zoo || count < 1) return;
  // Must come before the records are indexed below. Here an id out of range stops at the nearest
  // end instead of coming round.
  decor_id = std::clamp<std::int16_t>(decor_id, 1, count);
  const bool from_models = decor_table == 0;
  const std::int16_t model_index = from_models ? decor_id : decor_res[decor_id].model;
  const char* name = from_models ? model_res[decor_id].name : decor_res[decor_id].name;
  const bool road_class = !from_models && decor_res[decor_id].decor_class == DECOR_CLASS_ROAD;
  GameObject* preview = holder(PREVIEW);
  // Made only while the holder has no actor; one that exists is just moved and turned below.
  if (preview && !preview->actor && model_index >= 1 && model_index <= model_res.count())
    create_preview_actor(model_res[model_index].model(), Actor::KIND_SETUP_PREVIEW, preview, preview);
  float hx = 0.0f, hy = 0.0f;
  // The position stands still while the left button is held, so that the same drag can turn the
  // decoration through facing_by_drag.
  if (!input.button_held(1) && pick_ground_plane(input.mouse_x, input.mouse_y, hx, hy, 0.0f))
    snap_decor_position(hx, hy);
  if (preview && preview->actor) {
    // The preview of a road stands 5 units up, while the placed road gets 2.
    preview->actor->set_position_vector({decor_pos[0], decor_pos[1], decor_pos[2] + (road_class ? 5.0f : 0.0f)});
    preview->actor->set_first_angle(decor_heading);
    if (model_index >= 1 && model_index <= model_res.count()) play_decor_preview_action(model_res[model_index]);
  }
  char text[160];
  std::snprintf(text, sizeof text, "add_decor_id: %s (%s)", Util::format_short(decor_id, 1), name);
  draw_text_line(font_verdana_10, 100, 115, text, WHITE);
  std::snprintf(text, sizeof text, "add_decor_pos: (%.2f,%.2f,%.2f)", static_cast<double>(decor_pos[0]),
                static_cast<double>(decor_pos[1]), static_cast<double>(decor_pos[2]));
  draw_text_line(font_verdana_10, 100, 130, text, WHITE);
  std::snprintf(text, sizeof text, "add_decor_hdir: %.2f", static_cast<double>(decor_heading));
  draw_text_line(font_verdana_10, 100, 145, text, WHITE);
}

// An animated preview plays its group's first entry, or the "idle" of its
// animation file, looping.
void ZooView::play_decor_preview_action(ModelEntry& entry) {
  Actor* actor = holder(PREVIEW) ? holder(PREVIEW)->actor : nullptr;
  Model* model = entry.model();
  // A static model has nothing to play.
  if (!actor || !model || model->is_static()) return;
  // The group counts only when the entry names no animation file. Otherwise the file number must
  // lie within the table before it is used as an index.
  if (entry.animation_file == 0 && entry.animation_group != 0) {
    if (AnimationEntry* first = animation_res.find_entry(entry.animation_group, 0, 0))
      actor->play_action(first->animation(), first->anim_name, 0, true, true, static_cast<float>(first->blend_time));
  } else if (entry.animation_file >= 1 && entry.animation_file <= animation_res.file_count()) {
    actor->play_action(animation_res.file_entry(entry.animation_file)->animation(), "idle", 0, true, true, 0.0f);
  }
}

// ---- mode 29: deleting decorations ----

void ZooView::delete_decor_in(const DragRect& d) {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  // A drag may run in any direction, so its ends are put in order first.
  const int x1 = std::min(d.x1, d.x2), x2 = std::max(d.x1, d.x2);
  const int y1 = std::min(d.y1, d.y2), y2 = std::max(d.y1, d.y2);
  // Runs from the last entry down, so an entry that moved up into a gap would already have been
  // checked.
  for (std::int32_t n = zoo->decor_count(); n >= 1; --n) {
    const Decor* decor = zoo->decor(n);
    if (decor && decor->cell_x >= x1 && decor->cell_x <= x2 && decor->cell_y >= y1 && decor->cell_y <= y2)
      zoo->remove_decor(n, true);
  }
}

// A release ends the drag; only a mouse moved more than a pixel both ways deletes.
void ZooView::finish_decor_drag() {
  DragRect& d = remove_drag;
  if (!drag_set(d) || !input.released(1)) return;
  // Keeps a plain click, such as the first half of a double click, from clearing the decorations
  // of its cell.
  const bool moved = std::abs(input.mouse_x - input.press_x(1)) > 1 && std::abs(input.mouse_y - input.press_y(1)) > 1;
  // The right button held at the release drops the drag without deleting.
  if (!input.button_held(2) && moved) delete_decor_in(d);
  d.clear();
}

void ZooView::detect_delete_decor() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  DragRect& d = remove_drag;
  if (d.x1 >= 0 && d.y1 >= 0) {
    std::int16_t cx = -1, cy = -1;
    if (!mouse_to_cell(input.mouse_x, input.mouse_y, cx, cy, true, nullptr)) cx = cy = -1;
    d.x2 = cx, d.y2 = cy;
  }
  // Stands before the guard, which returns false over the terrain editor; a release there would
  // otherwise leave the drag open.
  finish_decor_drag();
  if (!dev_mode_guard()) return;
  if (viewport_double_click()) {
    const PickResult pick = pick_terrain(static_cast<std::int16_t>(input.press_x(1)),
                                         static_cast<std::int16_t>(input.press_y(1)), true);
    // The pick yields an object, but remove_decor wants a number, so the list is searched for the
    // entry that is this object.
    if (pick.actor && pick.actor->kind == Actor::KIND_DECORATION)
      for (std::int32_t n = zoo->decor_count(); n >= 1; --n)
        if (static_cast<GameObject*>(zoo->decor(n)) == pick.actor->object) {
          zoo->remove_decor(n, true);
          // The loop's test reads pick.actor, so the search must not go on once its decoration has
          // been removed.
          break;
        }
    // Keeps the press of the double click from counting as the start of a drag.
    d.clear();
    return;
  }
  // The start is taken once per drag, from the press point. A press on the editor or off the
  // ground leaves it at -1, so no rectangle forms.
  if (d.x1 < 0 && input.button_held(1)) {
    std::int16_t cx = -1, cy = -1;
    const bool inside_editor = terrain_editor_has(input.press_x(1), input.press_y(1));
    if (inside_editor || !mouse_to_cell(input.press_x(1), input.press_y(1), cx, cy, true, nullptr)) cx = cy = -1;
    d.x1 = cx, d.y1 = cy;
  }
}

void ZooView::render_delete_decor() {
  const DragRect& d = remove_drag;
  if (drag_set(d))
    draw_area_outline(std::min(d.x1, d.x2), std::min(d.y1, d.y2), std::max(d.x1, d.x2), std::max(d.y1, d.y2), GREEN,
                      false);
}

// ---- mode 30: the entrance ----

bool ZooView::place_entrance_at(std::int16_t type, int facing, int x, int y) {
  Zoo* zoo = current_zoo();
  // Nothing is changed when the entrance does not fit, and the mode stays on for another try.
  if (!zoo || !zoo->can_place_in_area(type, facing, x, y, true, nullptr)) return false;
  if (!zoo->add_item(type, facing, x, y, false, true)) return false;
  // One type is drawn and used for all four gates. If the kind has no type, the entrance stands
  // without gates and the call still succeeds.
  if (const ItemType* gate = item_res.random_of_kind(GATE_KIND)) {
    // Offset of the first gate; the others follow two cells apart. An entrance at (10,20) with
    // facing 0 tries gates at (10,21), (10,23), (10,25) and (10,27); with facing 2 they are at
    // (12,20), (14,20), (16,20) and (18,20).
    int ox = facing == 2 ? 2 : facing == 6 ? 1 : 0;
    int oy = facing == 0 ? 1 : facing == 4 ? 2 : 0;
    const bool along_y = facing == 0 || facing == 4;
    for (int i = 0; i < 4; ++i) {
      // A gate whose footprint would leave the map is skipped: the zoo would write outside its cells.
      const int gx = x + ox, gy = y + oy;
      const int w = gate->width_for(facing), dd = gate->depth_for(facing);
      if (zoo->in_map(gx, gy) && zoo->in_map(gx + w - 1, gy + dd - 1)) zoo->add_item(gate->id, facing, gx, gy, false, true);
      (along_y ? oy : ox) += 2;
    }
  }
  set_mode(ZOOVIEW_MODE_SELECT, true);
  return true;
}

void ZooView::detect_place_entrance() {
  if (!current_zoo() || !dev_mode_guard()) return;
  if (const int d = facing_by_drag(); d >= 0) place_facing = d;
  if (input.key_pressed('x')) place_facing += 2;
  if (input.key_pressed('z')) place_facing -= 2;
  // Facings are the even numbers 0 to 6: a step up from 6 gives 8 and returns to 0, a step down
  // from 0 gives -2 and returns to 6.
  if (place_facing > 6) place_facing = 0;
  if (place_facing < 0) place_facing = 6;
  if (input.clicked(1)) place_entrance_at(place_type, place_facing, place_x, place_y);
}

void ZooView::render_place_entrance() {
  render_place_item();
  font_verdana_10.draw_text(100, 315, "x/z to rotate the object", WHITE);
}

// ---- mode 31: deleting the zoo's own items ----

void ZooView::detect_delete_item() {
  Zoo* zoo = current_zoo();
  if (!zoo || !dev_mode_guard() || !viewport_double_click()) return;
  const PickResult pick = pick_terrain(static_cast<std::int16_t>(input.press_x(1)),
                                       static_cast<std::int16_t>(input.press_y(1)), true);
  if (!pick.actor || pick.actor->kind != Actor::KIND_ITEM) return;
  // An object that is not an Item becomes null here and is passed over.
  Item* item = dynamic_cast<Item*>(static_cast<GameObject*>(pick.actor->object));
  // The zoo's own items only: those filed in this zoo.
  if (item && item->zoo_id == zoo->id) zoo->remove_item(*item, false, true, true);
}

void ZooView::render_delete_item() {}

// ---- modes 32-34: dragged rectangles ----

void ZooView::apply_dev_drag(std::int8_t drag_mode, DragRect d) {
  Zoo* zoo = current_zoo();
  // std::clamp needs an upper bound that is not below the lower one, and a width of 0 would give
  // -1.
  if (!zoo || zoo->width < 1 || zoo->height < 1) return;
  // Cuts the drag to the map, so the cells used below exist: on a map 100 wide, a drag from x 90
  // to 120 covers 90 to 99.
  const int x1 = std::clamp<int>(std::min(d.x1, d.x2), 0, zoo->width - 1);
  const int x2 = std::clamp<int>(std::max(d.x1, d.x2), 0, zoo->width - 1);
  const int y1 = std::clamp<int>(std::min(d.y1, d.y2), 0, zoo->height - 1);
  const int y2 = std::clamp<int>(std::max(d.y1, d.y2), 0, zoo->height - 1);
  switch (drag_mode) {
    case ZOOVIEW_MODE_ZOO_RECT:
      zoo->zoo_x1 = static_cast<std::int16_t>(x1), zoo->zoo_y1 = static_cast<std::int16_t>(y1);
      zoo->zoo_x2 = static_cast<std::int16_t>(x2), zoo->zoo_y2 = static_cast<std::int16_t>(y2);
      // Runs after all four edges are stored, so the cages are worked out against the new
      // rectangle.
      zoo->recal_all_cages();
      break;
    case ZOOVIEW_MODE_CELL_AREA_FLAG:
      // Called once for the whole rectangle, not for each cell.
      note_walk_change();
      for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) zoo->cell(x, y)->set_flag(CELL_OUTSIDE, (cell_flag_value & 1) != 0);
      break;
    case ZOOVIEW_MODE_SET_OCCUPANCY:
      zoo->set_occupancy(x1, y1, x2, y2, static_cast<std::uint16_t>(occupancy_value));
      break;
    default:
      break;
  }
}

void ZooView::detect_dev_drag(DragRect& d) {
  if (right_click_ends_mode()) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  // Must come before the start is updated below. On release the button is already up, so that line
  // would first shrink the rectangle to the cell under the mouse.
  if (input.released(1) && !input.button_held(2)) apply_dev_drag(mode, d);
  std::int16_t cx = 0, cy = 0;
  if (!mouse_to_cell(input.mouse_x, input.mouse_y, cx, cy, true, nullptr)) return;
  // While the button is up the start follows the mouse, so a press simply freezes it where it is.
  if (!input.button_held(1)) d.x1 = cx, d.y1 = cy;
  d.x2 = cx, d.y2 = cy;
}

void ZooView::detect_zoo_rect() {
  if (current_zoo()) detect_dev_drag(zoo_rect_drag);
}

void ZooView::detect_cell_flag() {
  if (current_zoo()) detect_dev_drag(cell_flag_drag);
}

void ZooView::detect_occupancy() {
  if (current_zoo()) detect_dev_drag(occupancy_drag);
}

void ZooView::render_dev_drag(const DragRect& d, bool with_text) {
  if (!drag_set(d)) return;
  draw_area_outline(std::min(d.x1, d.x2), std::min(d.y1, d.y2), std::max(d.x1, d.x2), std::max(d.y1, d.y2), GREEN,
                    true);
  if (!with_text) return;
  char text[96];
  // Shows the ends in the order they were dragged, so the first pair can be larger than the
  // second, unlike the sorted outline.
  std::snprintf(text, sizeof text, "Dragging: (%d, %d) - (%d, %d)", d.x1, d.y1, d.x2, d.y2);
  font_verdana_12.draw_text(300, 220, text, GREEN);
}

void ZooView::render_zoo_rect() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  // The stored rectangle is blue and the drag green, so old and new can be compared before the
  // release.
  draw_area_outline(zoo->zoo_x1, zoo->zoo_y1, zoo->zoo_x2, zoo->zoo_y2, BLUE, true);
  char text[96];
  std::snprintf(text, sizeof text, "Entrance: (%d, %d) - (%d, %d)", zoo->zoo_x1, zoo->zoo_y1, zoo->zoo_x2,
                zoo->zoo_y2);
  font_verdana_12.draw_text(300, 200, text, BLUE);
  render_dev_drag(zoo_rect_drag, true);
}

void ZooView::render_cell_flag() {
  if (current_zoo()) render_dev_drag(cell_flag_drag, true);
}

void ZooView::render_occupancy() {
  if (current_zoo()) render_dev_drag(occupancy_drag, false);
}

// ---- mode 35: the editable mark of corners ----

void ZooView::mark_corners_around(int cx, int cy) {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  // Halved with rounding down and then applied to both sides of the middle corner: sizes 2 and 3
  // mark 3 by 3 corners, size 4 marks 5 by 5. The loops cut this to the map, whose last corner
  // index equals its width or height.
  const int half = corner_size / 2;
  for (int j = std::max(0, cy - half); j <= std::min<int>(zoo->height, cy + half); ++j)
    for (int i = std::max(0, cx - half); i <= std::min<int>(zoo->width, cx + half); ++i)
      zoo->corner(i, j)->set_bit(CORNER_BUILDABLE, (corner_mark_value & 1) != 0);
}

void ZooView::detect_corner_mark() {
  if (!current_zoo()) return;
  if (right_click_ends_mode()) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  if (input.key_pressed('c')) corner_size = static_cast<std::int8_t>(std::min(corner_size + 2, 127));
  if (input.key_pressed('v') && corner_size > 1) corner_size = static_cast<std::int8_t>(corner_size - 2);
  // Holds the size at its ends: 'c' at 40 gives 42 and returns to 40, 'v' at 2 gives 0 and returns
  // to 2.
  corner_size = std::clamp<std::int8_t>(corner_size, 2, 40);
  // Marks on every frame while the left button alone is held, so moving the mouse paints a trail.
  if (!input.button_held(1) || input.button_held(2) || input.button_held(3)) return;
  std::int16_t cx = 0, cy = 0;
  if (mouse_to_corner(input.mouse_x, input.mouse_y, cx, cy, true)) mark_corners_around(cx, cy);
}

void ZooView::render_corner_mark() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  std::int16_t cx = 0, cy = 0;
  if (mouse_to_corner(input.mouse_x, input.mouse_y, cx, cy, true)) {
    const int s = corner_size / 2;
    draw_corner_area_outline(cx - s, cy - s, cx + s, cy + s, GREEN);
    // Labels only the corners within 20 of the mouse, at most 41 by 41, to bound the projecting
    // and drawing done each frame. Without a view the loop does not start.
    for (int j = std::max(0, cy - 20); view && j <= std::min<int>(zoo->height, cy + 20); ++j)
      for (int i = std::max(0, cx - 20); i <= std::min<int>(zoo->width, cx + 20); ++i) {
        const ZooCorner* c = zoo->corner(i, j);
        std::int32_t vx = 0, vy = 0, sx = 0, sy = 0;
        // Corners that cannot be brought onto the surface get no label, but the rest of the row
        // goes on.
        if (!view->project({32.0f * i, 32.0f * j, c->z}, vx, vy, nullptr) || !view->view_to_surface(vx, vy, sx, sy))
          continue;
        const bool marked = c->has(CORNER_BUILDABLE);
        font_verdana_10.draw_text(sx, sy, marked ? "1" : "0", marked ? GREEN : RED);
      }
  }
  char text[64];
  std::snprintf(text, sizeof text, "set_corner_size = %1d", corner_size);
  font_verdana_10.draw_text(150, 115, text, WHITE);
  font_verdana_10.draw_text(150, 130, "'c' to increase the set_corner_size", WHITE);
  font_verdana_10.draw_text(150, 145, "'v' to decrease the set_corner_size", WHITE);
  font_verdana_10.draw_text(150, 160, "left drag to edit the corner", WHITE);
}
