// Removing the bridges over boat channels: a drag removes every removable
// bridge wholly inside the rectangle, a double click the bridge under the
// mouse. Both are one undo step; the resale value comes back as cash.
#include <algorithm>
#include <cstdlib>

#include "engine/app/input.h"
#include "engine/model/actor.h"
#include "engine/render/view3d.h"
#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/monthly_series.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/view/item_edit_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"
#include "game/screens/kit/action_cost_display.h"

namespace {

constexpr std::uint16_t TAG_REMOVE = 3;
constexpr int CLEAR_BRIDGES = 3;
constexpr std::int32_t WRITE_OFF_CATEGORY = 7;
constexpr Color GREEN{0, 255, 0, 255};
constexpr int MOVE_SLACK = 2;
constexpr std::uint32_t OUTLINE_DELAY_MS = 200;

bool complete(const DragRect& d) { return d.x1 != -1 && d.y1 != -1 && d.x2 != -1 && d.y2 != -1; }

bool mouse_moved() {
  // Two pixels on either axis count as a move: from a press at 100, 101 is still a click and 102 a
  // drag.
  return std::abs(input.mouse_x - input.press_x(1)) >= MOVE_SLACK ||
         std::abs(input.mouse_y - input.press_y(1)) >= MOVE_SLACK;
}

bool inside(const Panel& p, std::int32_t x, std::int32_t y) {
  return p.is_open() && x >= p.x1 && x <= p.x2 && y >= p.y1 && y <= p.y2;
}

// The resale back to cash, the write-off as a loss, and the net read-out.
void settle(Zoo& zoo, const ItemEditCommand& command, int x1, int y1, int x2, int y2) {
  // Both amounts must already be in the command, so this runs after the clearing. A resale of 500
  // with a write-off of 200 moves 500 to cash, books 200 as expense and shows 300.
  const float resale = command.cost.amount, loss = command.write_off.amount;
  Firm* firm = zoo.firm();
  book_in_firm_and_group(firm, firm ? firm->group() : nullptr, [&](auto& books) {
    books.move_balance(ACCOUNT_CASH, ACCOUNT_ASSETS, resale);
    books.add_expense(WRITE_OFF_CATEGORY, loss);
  });
  action_cost_display.show_cost(x1, y1, x2, y2, resale - loss, GREEN, 0, 0, 0.0f);
}

}  // namespace

void ZooView::detect_remove_bridge() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  DragRect& d = bridge_drag;
  const auto mx = static_cast<std::int16_t>(input.mouse_x), my = static_cast<std::int16_t>(input.mouse_y);
  // Once started, the end follows the mouse each frame. Off the terrain it is unset again, which
  // leaves the drag incomplete and hides the outline.
  if (d.x1 != -1 && d.y1 != -1) {
    std::int16_t cx = -1, cy = -1;
    if (mouse_to_cell(mx, my, cx, cy, true, nullptr))
      d.x2 = cx, d.y2 = cy;
    else
      d.x2 = d.y2 = -1;
  }
  if (complete(d) && input.released(1)) {
    // A release without enough movement removes nothing, which keeps the clicks of a double click
    // from acting as tiny drags.
    if (!input.button_held(2) && mouse_moved()) {
      AnimalHappinessWatch watch(*zoo);
      // The drag may run in any direction: from (9,4) to (3,8) it gives the corners (3,4) and
      // (9,8).
      const int x1 = std::min(d.x1, d.x2), y1 = std::min(d.y1, d.y2), x2 = std::max(d.x1, d.x2),
                y2 = std::max(d.y1, d.y2);
      auto* command = new ItemEditCommand(*zoo);
      zoo->clear_area(x1, y1, x2, y2, command, CLEAR_BRIDGES);
      zoo->invalidate_fence_plane();
      // clear_area records its changes in the command, so the counts tell whether there is
      // anything to undo. An empty command is deleted and never reaches set_undo_command.
      if (command->placed_count() > 0 || command->removed_count() > 0) {
        set_undo_command(command, TAG_REMOVE);
        if (command->cost.amount != 0.0f) settle(*zoo, *command, x1, y1, x2, y2);
      } else {
        delete command;
      }
    }
    // Without a return here, the double-click test below still runs in the frame of the release.
    d.clear();
  }
  if (inside(item_detail_panel, input.mouse_x, input.mouse_y)) return;
  if (!input.button_held(1) && input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  if (view && input.double_clicked_in(view->x0, view->y0, view->x1, view->y1, 1)) {
    // Picks at the point of the press, not where the mouse is now. The hit may have no actor, or
    // an actor without an object, so each is tested before the item is read.
    const PickResult hit = pick_terrain(static_cast<std::int16_t>(input.press_x(1)),
                                        static_cast<std::int16_t>(input.press_y(1)), true);
    if (hit.actor && hit.actor->kind == Actor::KIND_ITEM) {
      Item* item = hit.actor->object ? hit.actor->object->as_item() : nullptr;
      if (item && item->item_type().kind == ITEM_KIND_BRIDGE && zoo->can_remove_item(*item, false)) {
        AnimalHappinessWatch watch(*zoo);
        auto* command = new ItemEditCommand(*zoo);
        // Here the command is registered before the demolition gets it, with no check for an empty
        // one, because can_remove_item has already agreed.
        set_undo_command(command, TAG_REMOVE);
        zoo->demolish_item(*item, command, remove_selector != 1);
        zoo->invalidate_fence_plane();
      }
      d.clear();
    }
    // A double click ends the frame's work even when it hit no bridge, so it can't also start a
    // drag.
    return;
  }
  if ((d.x1 != -1 && d.y1 != -1) || !input.button_held(1)) return;
  const std::int32_t px = input.press_x(1), py = input.press_y(1);
  // Tests the press point, so a press that began on the open terrain editor starts no drag after
  // the pointer moves off.
  if (inside(terrain_editor, px, py)) return;
  std::int16_t cx = -1, cy = -1;
  if (mouse_to_cell(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), cx, cy, true, nullptr))
    d.x1 = cx, d.y1 = cy;
}

void ZooView::render_remove_bridge() {
  const DragRect& d = bridge_drag;
  if (!current_zoo() || !complete(d) || !input.button_held(1) || remove_selector == 2) return;
  // The outline waits for a move or for a hold of 201 ms, so a quick click doesn't flash it. The
  // bounds span the whole 16-bit range and so don't restrict where the button is held.
  if (!mouse_moved() && !input.held_in_for(-32768, -32768, 32767, 32767, 1, OUTLINE_DELAY_MS + 1)) return;
  draw_area_outline(std::min(d.x1, d.x2), std::min(d.y1, d.y2), std::max(d.x1, d.x2), std::max(d.y1, d.y2), GREEN,
                    false);
}
