// Mode 10: removing items. A double click removes the item under the mouse
// that the selector takes; a drag removes every such item in the rectangle
// of cells, booking the resale and the write-off once for the whole area.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/app/input.h"
#include "engine/render/view3d.h"
#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/monthly_series.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/view/item_edit_command.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

namespace {

constexpr std::int16_t KIND_TRAIN_TRACK = 89;
// Values of remove_selector. With SELECT_TRACK a drag neither clears nor draws an area, so in this
// mode track goes by double click alone.
constexpr std::uint8_t SELECT_ITEMS = 0, SELECT_STRUCTURES = 1, SELECT_TRACK = 2;
constexpr std::int32_t EXPENSE_WRITE_OFF = 7;
constexpr std::int32_t DRAG_SHOW_MS = 200;
constexpr Color GREEN{0, 255, 0, 255};

// The mouse has left the press point by 2 pixels or more.
bool mouse_moved_from_press() {
  return std::abs(input.mouse_x - input.press_x(1)) >= 2 || std::abs(input.mouse_y - input.press_y(1)) >= 2;
}

// A coordinate of -1 means that corner has no cell yet, or lies off the map.
bool all_corners_set(const DragRect& r) { return r.x1 != -1 && r.y1 != -1 && r.x2 != -1 && r.y2 != -1; }

// The items selector leaves out both fences and train track, so neither goes by accident while
// other items are being cleared. An unknown selector takes nothing.
bool selector_takes(std::uint8_t selector, const ItemType& type) {
  switch (selector) {
    case SELECT_ITEMS:
      return type.item_class != ITEM_CLASS_FENCE && type.kind != KIND_TRAIN_TRACK;
    case SELECT_STRUCTURES:
      return type.item_class == ITEM_CLASS_FENCE;
    case SELECT_TRACK:
      return type.kind == KIND_TRAIN_TRACK;
    default:
      return false;
  }
}

bool mouse_over(const Panel& panel) {
  return panel.is_open() && input.mouse_in_rect(panel.x1, panel.y1, panel.x2, panel.y2);
}

bool double_click_in_view(const View3D* view) {
  return view && input.double_clicked_in(view->x0, view->y0, view->x1, view->y1, 1) != 0;
}

}  // namespace

// The order of the steps matters. The end corner is brought up to date first, so a release in the
// same call uses the cell now under the mouse. The release comes before the panel test, so a drag
// that ends over the panel is still finished, while no pick or new drag begins there.
void ZooView::detect_remove_item() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  const bool moved = mouse_moved_from_press();
  if (remove_drag.x1 != -1 && remove_drag.y1 != -1) {
    std::int16_t cx = -1, cy = -1;
    if (!mouse_to_cell(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), cx, cy,
                       true, nullptr))
      cx = cy = -1;
    remove_drag.x2 = cx;
    remove_drag.y2 = cy;
  }
  if (input.released(1) && all_corners_set(remove_drag)) {
    // Holding button 2 during the release cancels: the drag is dropped and nothing is removed. A
    // press that has not moved is dropped the same way.
    if (!input.button_held(2) && moved && remove_selector != SELECT_TRACK) clear_dragged_area(*zoo);
    remove_drag.clear();
  }
  if (mouse_over(add_item_visitor_panel)) return;
  if (input.clicked(2) && !input.button_held(1)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  // Skipped once a held press has moved, because remove_under_mouse clears the drag on any item or
  // fence hit and would wipe the rectangle in progress.
  if (!input.button_held(1) || !moved)
    if (remove_under_mouse(*zoo)) return;
  // The start corner comes from the press point, not from the mouse, which may have moved on. It
  // also sets the start again when remove_under_mouse has just cleared it during a press that has
  // not moved.
  if (remove_drag.x1 == -1 && input.button_held(1)) {
    // A press that began on the terrain editor starts no drag, even after the mouse has left that
    // panel.
    if (terrain_editor.is_open() && input.press_x(1) >= terrain_editor.x1 && input.press_x(1) <= terrain_editor.x2 &&
        input.press_y(1) >= terrain_editor.y1 && input.press_y(1) <= terrain_editor.y2)
      return;
    std::int16_t cx = -1, cy = -1;
    if (mouse_to_cell(static_cast<std::int16_t>(input.press_x(1)), static_cast<std::int16_t>(input.press_y(1)), cx,
                      cy, true, nullptr)) {
      remove_drag.x1 = cx;
      remove_drag.y1 = cy;
    }
  }
}

// True when a double click removed the item under the mouse (the handler
// ends); hovering leaves the refusal as the hint and drops any drag.
bool ZooView::remove_under_mouse(Zoo& zoo) {
  const ObjectPick hit = pick_object(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y));
  if (hit.item) {
    Item& item = *hit.item;
    const ItemType& type = item.item_type();
    // can_remove_item stands before the double-click test so that it also runs while hovering and
    // can leave its refusal. Types the player may not delete are never put to it.
    if (selector_takes(remove_selector, type) &&
        (zoo_edit_menu.free_building || (type.flags & ITEM_TYPE_PLAYER_DELETE)) && zoo.can_remove_item(item, false) &&
        double_click_in_view(view)) {
      remove_item_by_player(zoo, item, remove_selector != SELECT_STRUCTURES);
      zoo.invalidate_fence_plane();
      return true;
    }
    remove_drag.clear();
  } else if (hit.fence_plane) {
    if (remove_selector == SELECT_STRUCTURES) {
      // A fence-plane hit carries a point, not an item. Cells are 32 world units wide, so x = 100
      // gives 3.125 and cell 3.
      Item* fence = structure_at_cell(zoo, static_cast<int>(hit.point.x / 32), static_cast<int>(hit.point.y / 32));
      // The kind test below is what keeps a null fence from being dereferenced, so neither fence
      // kind may be 0.
      const std::int16_t kind = fence ? fence->item_type().kind : 0;
      if ((kind == ITEM_KIND_FENCE || kind == ITEM_KIND_FENCE_POST) && zoo.can_remove_item(*fence, false) &&
          double_click_in_view(view)) {
        remove_item_by_player(zoo, *fence, false);
        zoo.invalidate_fence_plane();
      }
    }
    remove_drag.clear();
  }
  return false;
}

void ZooView::clear_dragged_area(Zoo& zoo) {
  AnimalHappinessWatch watch(zoo);
  // A drag may run in any direction: from cell (9, 4) to (5, 7) it covers x 5 to 9 and y 4 to 7.
  const int x1 = std::min(remove_drag.x1, remove_drag.x2), x2 = std::max(remove_drag.x1, remove_drag.x2);
  const int y1 = std::min(remove_drag.y1, remove_drag.y2), y2 = std::max(remove_drag.y1, remove_drag.y2);
  // Owned here until it is handed over as the undo command; the early return below destroys it.
  auto command = std::make_unique<ItemEditCommand>(zoo);
  zoo.clear_area(x1, y1, x2, y2, command.get(), remove_selector);
  zoo.invalidate_fence_plane();
  // Nothing removed: the previous action stays the one to undo.
  if (command->placed_count() == 0 && command->removed_count() == 0) return;
  // Copied now because release() leaves the pointer null.
  const float resale = command->cost.amount, write_off = command->write_off.amount;
  set_undo_command(command.release(), UNDO_TAG_REMOVE_ITEMS);
  if (resale == 0.0f) return;
  // With a resale of 100 and a write-off of 30, both sets of books move 100 between cash and
  // assets and add 30 as expense; the refund shown is 70.
  book_in_firm_and_group(zoo.firm(), zoo.group(), [&](auto& books) {
    books.move_balance(ACCOUNT_CASH, ACCOUNT_ASSETS, resale);
    books.add_expense(EXPENSE_WRITE_OFF, write_off);
  });
  show_refund(remove_drag.x1, remove_drag.y1, remove_drag.x2, remove_drag.y2, resale - write_off);
}

void ZooView::render_remove_item() {
  if (!all_corners_set(remove_drag) || !input.button_held(1) || remove_selector == SELECT_TRACK) return;
  // The rectangle spans the whole 16-bit range, so only the time counts. A press held for over 200
  // ms shows its outline even before it moves.
  const bool held_long = input.held_in_for(-32768, -32768, 32767, 32767, 1, DRAG_SHOW_MS + 1) != 0;
  if (!mouse_moved_from_press() && !held_long) return;
  draw_area_outline(std::min(remove_drag.x1, remove_drag.x2), std::min(remove_drag.y1, remove_drag.y2),
                    std::max(remove_drag.x1, remove_drag.x2), std::max(remove_drag.y1, remove_drag.y2), GREEN, false);
}
