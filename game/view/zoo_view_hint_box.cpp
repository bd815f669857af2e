// The hint box at the foot of the screen: what the running mode's handlers
// said this frame, or the mode's own hint when they said nothing.
#include <cstdint>
#include <initializer_list>

#include "engine/render/screen_layout.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"

namespace {

// Draws a framed, shaded box just above the bottom menu bar with the text held in the view's hint
// buffer. Handlers fill that buffer through set_hint during the frame; when it is empty,
// draw_mode_overlay offers the text that default_hint picks from the mode and its state. The box
// is measured first, since its height follows the wrapped line count, then drawn as frame,
// gradient and text. The buffer is emptied at the end, so a hint lasts for one drawing.
constexpr Color FRAME{221, 221, 102, 204};
constexpr Color GRADIENT_LEFT{51, 153, 51, 153};
constexpr Color GRADIENT_RIGHT{0, 102, 0, 153};
constexpr Color TEXT{255, 255, 255, 255};
constexpr Color TEXT_ALT{255, 204, 0, 255};
constexpr std::int32_t LINE_GAP = 2, MARGIN = 6, FRAME_WIDTH = 2, PANEL_GAP = 10;

// The T_INTER texts of the modes' own hints.
enum ModeHint : std::int32_t {
  // These numbers are keys into t_inter, so they must match the text table and not be renumbered.
  // None of them is 0, which default_hint_id returns for no hint.
  HINT_PLACE = 1,
  HINT_TRACK_NEXT = 20,
  HINT_TRACK_START = 21,
  HINT_REMOVE_ITEMS = 22,
  HINT_REMOVE_BRIDGES = 23,
  HINT_MOVE_PICK = 29,
  HINT_MOVE_ITEM = 30,
  HINT_MOVE_UNITS = 31,
  HINT_MOVE_PERSON = 32,
  HINT_PLACE_ANIMAL = 34,
  HINT_PLACE_STAFF = 38,
  HINT_ITEM_LINE = 42,
  HINT_BOAT_TRACK = 51,
  HINT_ROAD = 53,
  HINT_RAISE = 55,
  HINT_SMOOTH = 56,
  HINT_LEVEL = 57,
  HINT_PAINT = 58,
  HINT_DIG = 59,
  HINT_NO_ROAD_TYPE = 70,
  HINT_PLACE_EXHIBIT = 75,
  HINT_PICK_EXHIBIT = 84,
  HINT_DISMISS_STAFF = 85,
  HINT_REMOVE_ANIMAL = 86,
  HINT_DRAG_BRIDGES = 88,
  HINT_MOVE_ITEM_PICK = 92,
  HINT_MOVE_ANIMAL_PICK = 93,
  HINT_MOVE_STAFF_PICK = 94,
  HINT_ANIMAL_BACK = 110,
};

// The T_INTER text of the mode's own hint; 0 for none.
std::int32_t default_hint_id(const ZooView& v) {
  switch (v.mode) {
    case ZOOVIEW_MODE_TERRAIN_RAISE_BLEND:
    case ZOOVIEW_MODE_TERRAIN_RAISE_RING:
    case ZOOVIEW_MODE_TERRAIN_RAISE_TYPE:
      return HINT_RAISE;
    case ZOOVIEW_MODE_TERRAIN_DIG_WATER:
      return HINT_DIG;
    case ZOOVIEW_MODE_TERRAIN_LEVEL:
      return HINT_LEVEL;
    case ZOOVIEW_MODE_TERRAIN_SMOOTH:
      return HINT_SMOOTH;
    case ZOOVIEW_MODE_TERRAIN_PAINT:
      return HINT_PAINT;
    case ZOOVIEW_MODE_BUILD_ROAD:
      return v.road_type > 0 ? HINT_ROAD : HINT_NO_ROAD_TYPE;
    case ZOOVIEW_MODE_PLACE_ITEM:
      return HINT_PLACE;
    case ZOOVIEW_MODE_REMOVE_ITEMS:
      // Selector 3 has its own text; any other value gets the general one.
      return v.remove_selector == 3 ? HINT_REMOVE_BRIDGES : HINT_REMOVE_ITEMS;
    case ZOOVIEW_MODE_MOVE_OBJECT:
      // The order matters: something already carried decides the text first, an item before a
      // unit. Only with empty hands does move_kind choose what the player is asked to pick.
      if (v.move_item_id != 0) return HINT_MOVE_ITEM;
      if (v.move_unit_id != 0) return HINT_MOVE_UNITS;
      switch (v.move_kind) {
        case 1:
          return HINT_MOVE_ITEM_PICK;
        case 2:
          return HINT_MOVE_ANIMAL_PICK;
        case 3:
          return HINT_MOVE_STAFF_PICK;
        case 4:
          return HINT_MOVE_PERSON;
        default:
          return HINT_MOVE_PICK;
      }
    case ZOOVIEW_MODE_ITEM_LINE:
      return HINT_ITEM_LINE;
    case ZOOVIEW_MODE_PLACE_ANIMAL:
      return v.animal_from_profile ? HINT_ANIMAL_BACK : HINT_PLACE_ANIMAL;
    case ZOOVIEW_MODE_REMOVE_ANIMAL:
      return HINT_REMOVE_ANIMAL;
    case ZOOVIEW_MODE_PLACE_STAFF:
      return HINT_PLACE_STAFF;
    case ZOOVIEW_MODE_DISMISS_STAFF:
      return HINT_DISMISS_STAFF;
    case ZOOVIEW_MODE_ADD_TRAIN_TRACK:
      return v.track_link != 0 ? HINT_TRACK_NEXT : HINT_TRACK_START;
    case ZOOVIEW_MODE_ADD_BOAT_TRACK:
      return HINT_BOAT_TRACK;
    case ZOOVIEW_MODE_PLACE_EXHIBIT:
      return HINT_PLACE_EXHIBIT;
    case ZOOVIEW_MODE_PICK_EXHIBIT:
      return HINT_PICK_EXHIBIT;
    case ZOOVIEW_MODE_REMOVE_BRIDGE:
      return HINT_DRAG_BRIDGES;
    default:
      return 0;
  }
}

// Right of the first open panel of those that stand at the left edge.
std::int32_t hint_box_left() {
  // The order of the list decides when several are open: with the terrain editor and the hire
  // panel both open, the editor's right edge counts. A panel ending at x 300 puts the box at 310.
  for (const Panel* p :
       std::initializer_list<const Panel*>{&terrain_editor, &hire_staff_panel, &adopt_animal_panel,
                                           &animal_enrichment_panel, &add_item_visitor_panel})
    if (p->is_open()) return p->x2 + PANEL_GAP;
  return 0;
}

}  // namespace

// Gives null for a mode without a text, so that the caller can leave the hint buffer alone.
const char* ZooView::default_hint() const {
  const std::int32_t id = default_hint_id(*this);
  return id != 0 ? t_inter.text(id) : nullptr;
}

void ZooView::draw_mode_overlay() {
  // The default goes through set_hint as well, so muted hints keep the buffer empty and no box is
  // drawn.
  if (hint[0] == '\0')
    if (const char* text = default_hint()) set_hint(text);
  if (hint[0] == '\0') return;
  const Font2D& font = font_verdana_10;
  const std::int32_t left = hint_box_left(), right = screen_layout.width() - 1;
  const std::int32_t bottom = bot_menu_bar.y1 - 1;
  std::int32_t lines = 0, total = 0;
  // Measured between the same left and right limits as the drawing below, so the lines break at
  // the same words and the count fits the box.
  font.measure_wrapped(left + MARGIN, top_menu_bar.y2 + 1, right - MARGIN, screen_layout.height() - 1, hint,
                       LINE_GAP, lines, total, 1.0f, 1.0f);
  // The 10 is two margins less one line gap, because the last line needs no gap below it. Two
  // lines of a font 12 high give 24 + 4 + 10 = 38, and 38 less the two margins leaves 26: two
  // lines and the gap between them.
  const std::int32_t top = bottom - (lines * font.height + LINE_GAP * lines + 10);
  view_2d.draw_rect_split(left, top, right, bottom, FRAME, FRAME_WIDTH);
  const std::int32_t l = left + FRAME_WIDTH, t = top + FRAME_WIDTH;
  const std::int32_t r = right - FRAME_WIDTH, b = bottom - FRAME_WIDTH;
  // The two triangles share the diagonal from top right to bottom left with equal colours at its
  // ends, so the shade runs from left to right without a seam.
  view_2d.draw_triangle(l, t, r, t, l, b, GRADIENT_LEFT, GRADIENT_RIGHT, GRADIENT_LEFT);
  view_2d.draw_triangle(r, t, r, b, l, b, GRADIENT_RIGHT, GRADIENT_RIGHT, GRADIENT_LEFT);
  font.draw_text_wrapped(left + MARGIN, top + MARGIN, right - MARGIN, bottom - MARGIN, hint, TEXT, LINE_GAP,
                         1, 1, 1, 2, 0, 1.0f, 1.0f, 0, -1, TEXT_ALT);
  // Each frame's handlers give the hint again; a muted view must not keep this one.
  hint[0] = '\0';
}
