// Laying and trimming a boat ride's channel: an L-shaped drag of 8 x 8 cell
// pieces, one undo step per drag. Adding is charged per piece built;
// trimming is free. The ride is held by id and creation stamp, so a ride
// demolished meanwhile ends the mode instead of being touched.
#include <algorithm>

#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "game/data/economy_constants.h"
#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/screens/screens.h"
#include "game/view/shaped_item_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"
#include "game/screens/kit/action_cost_display.h"

namespace {

constexpr std::int32_t TRACK_CATEGORY = 8;
constexpr std::uint16_t TAG_ADD_TRACK = 12, TAG_DELETE_TRACK = 13;
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color RED{255, 0, 0, 255};
constexpr int PIECE = BOAT_TRACK_PIECE_SIZE;

bool control_held() { return (input.modifiers & (MOD_LEFT_CTRL | MOD_RIGHT_CTRL)) != 0; }

// Division drops the remainder toward zero: 13 becomes 8 and 7 becomes 0. An unset -1 would also
// become 0, so test for -1 before snapping.
std::int16_t snap(std::int16_t v) { return static_cast<std::int16_t>(v / PIECE * PIECE); }

bool complete(const DragRect& d) { return d.x1 != -1 && d.y1 != -1 && d.x2 != -1 && d.y2 != -1; }

// Each square of the run once, the column first, then the row.
template <class Visit>
void for_run(const DragRect& d, bool control, Visit visit) {
  // From (0,0) to (16,8) the column is x 0 and the row y 8: (0,0), (0,8), (8,8), (16,8). With
  // Control they are x 16 and y 0. Both ends must be snapped, or the steps of 8 miss the far end.
  const int column = control ? d.x2 : d.x1, row = control ? d.y1 : d.y2;
  for (int y = std::min(d.y1, d.y2); y <= std::max(d.y1, d.y2); y += PIECE) visit(column, y);
  for (int x = std::min(d.x1, d.x2); x <= std::max(d.x1, d.x2); x += PIECE)
    if (x != column) visit(x, row);
}

bool mouse_over_detail_panel() {
  return item_detail_panel.is_open() &&
         input.mouse_in_rect(item_detail_panel.x1, item_detail_panel.y1, item_detail_panel.x2, item_detail_panel.y2);
}

void charge_track(Zoo& zoo, ShapedItemCommand& command, std::int32_t pieces, const DragRect& d) {
  // The same amount goes to the undo command, the books and the read-out. The command has already
  // been handed to set_undo_command here, so it must still be alive.
  const float cost = static_cast<float>(pieces) * economy.boat_track;
  command.cost.set_expense(TRACK_CATEGORY, cost, GREEN);
  Firm* firm = zoo.firm();
  book_in_firm_and_group(firm, firm ? firm->group() : nullptr,
                         [cost](auto& books) { books.add_expense(TRACK_CATEGORY, cost); });
  action_cost_display.show_cost(d.x1, d.y1, d.x2, d.y2, cost, RED, 0, 0, 0.0f);
}

}  // namespace

// Resolves the held ride anew on each call. An id of 0 means none is held; id and stamp are
// references to the caller's fields, so a ride found or lost here is remembered for the next
// frame.
ItemBoatRide* ZooView::track_ride(std::int32_t& id, std::int32_t& stamp, Zoo& zoo, bool search) {
  if (id != 0) {
    Item* item = item_array.get(id);
    ItemBoatRide* ride = item ? item->as_boat_ride() : nullptr;
    // A screen that hands over only the id leaves the stamp to the first look-up.
    if (ride && stamp == 0) stamp = ride->placed_time;
    // An id alone isn't enough: the item must still be a boat ride, carry the remembered stamp and
    // belong to this zoo. Otherwise both fields are reset and the mode ends, so callers must stop
    // on null.
    if (ride && ride->placed_time == stamp && ride->zoo_id == zoo.id) return ride;
    id = stamp = 0;
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return nullptr;
  }
  if (!search) return nullptr;
  // Stations count from 1 and are tried from the highest number down, so the last one with a ride
  // is taken.
  for (std::int32_t n = zoo.boat_station_count(); n >= 1; --n)
    if (ItemBoatRide* ride = zoo.boat_ride(n)) {
      id = ride->item_id;
      stamp = ride->placed_time;
      return ride;
    }
  return nullptr;
}

void ZooView::detect_boat_track_drag(DragRect& drag, std::int32_t& ride_id, std::int32_t& stamp, bool adding) {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  ItemBoatRide* ride = track_ride(ride_id, stamp, *zoo, true);
  if (!ride) return;
  std::int16_t cx = -1, cy = -1;
  // The end follows the mouse only while it is over the map; elsewhere the last valid end stays,
  // and a release there uses it. This runs before the release test, so a plain click gives a run
  // of one piece.
  if (drag.x1 != -1 && drag.y1 != -1 &&
      mouse_to_cell(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), cx, cy, true,
                    nullptr) &&
      zoo->in_map(cx, cy)) {
    drag.x2 = snap(cx), drag.y2 = snap(cy);
  }
  if (complete(drag) && input.released(1)) {
    const bool control = control_held();
    // Holding the right button at the release cancels the edit, yet the drag is still cleared
    // below.
    if (!input.button_held(2)) {
      if (adding) {
        if (zoo->boat_track_run_cost(ride_id, drag.x1, drag.y1, drag.x2, drag.y2, control, true) > 0) {
          AnimalHappinessWatch watch(*zoo);
          // Built from the ride before any piece is added; created after add_track_along, it would
          // be given the changed ride instead.
          auto* command = new ShapedItemCommand(*ride);
          const std::int32_t added = ride->add_track_along(drag.x1, drag.y1, drag.x2, drag.y2, control);
          ride->dig_channels();
          // Only a real change becomes an undo step and is charged, by the pieces added and not by
          // the length of the run. Otherwise the command is still owned here and must be deleted.
          if (added > 0) {
            set_undo_command(command, TAG_ADD_TRACK);
            charge_track(*zoo, *command, added, drag);
          } else {
            delete command;
          }
          if (ride->closed) set_mode(ZOOVIEW_MODE_SELECT, true);
        }
      } else {
        AnimalHappinessWatch watch(*zoo);
        auto* command = new ShapedItemCommand(*ride);
        // Unlike adding, trimming passes the command into the change itself, so it has to exist
        // before this call.
        const bool removed = ride->remove_track_along(drag.x1, drag.y1, drag.x2, drag.y2, control, command);
        ride->dig_channels();
        if (removed)
          set_undo_command(command, TAG_DELETE_TRACK);
        else
          delete command;
      }
    }
    drag.clear();
    return;
  }
  // Tested after the release has been handled, so a drag let go over the panel still finishes.
  if (mouse_over_detail_panel()) return;
  if (input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  if (drag.x1 == -1 || drag.y1 == -1) {
    if (!input.button_held(1)) return;
    // The start comes from where the button went down, as the mouse may have moved since. A press
    // that began on the panel thus starts no drag, even once the pointer has left it.
    const std::int32_t px = input.press_x(1), py = input.press_y(1);
    if (item_detail_panel.is_open() && px >= item_detail_panel.x1 && px <= item_detail_panel.x2 &&
        py >= item_detail_panel.y1 && py <= item_detail_panel.y2)
      return;
    if (!mouse_to_cell(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), cx, cy, true, nullptr) ||
        !zoo->in_map(cx, cy))
      return;
    drag.x1 = cx, drag.y1 = cy;
  }
  drag.x1 = snap(drag.x1), drag.y1 = snap(drag.y1);
}

void ZooView::detect_add_boat_track() { detect_boat_track_drag(boat_add_drag, boat_add_ride, boat_add_stamp, true); }

void ZooView::detect_delete_boat_track() {
  detect_boat_track_drag(boat_delete_drag, boat_delete_ride, boat_delete_stamp, false);
}

void ZooView::draw_boat_track_run(const DragRect& drag, ItemBoatRide& ride, bool adding) {
  Zoo* zoo = current_zoo();
  // Read afresh each frame, so pressing or letting go of Control flips the bend of the preview
  // during the drag.
  const bool control = control_held();
  auto square_ok = [&](int x, int y) {
    if (!adding) return ride.piece_at(x, y) != nullptr;
    return zoo->can_place_track_square(ride.item_id, x, y, x + PIECE - 1, y + PIECE - 1);
  };
  auto outline = [&](int x, int y, bool ok) {
    draw_area_outline(x, y, x + PIECE - 1, y + PIECE - 1, ok ? GREEN : RED, false);
  };
  // Until the drag has both ends, only the piece under the mouse is outlined. When adding, it is
  // judged as a run whose start and end are the same square.
  if (!complete(drag)) {
    std::int16_t cx = -1, cy = -1;
    if (!mouse_to_cell(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), cx, cy,
                       true, nullptr) ||
        !zoo->in_map(cx, cy))
      return;
    const int x = snap(cx), y = snap(cy);
    const bool ok = adding ? zoo->boat_track_run_cost(ride.item_id, x, y, x, y, false, true) > 0 : square_ok(x, y);
    outline(x, y, ok);
    return;
  }
  // When adding, a run without a positive cost turns every square red, even those that could be
  // built singly. Trimming skips this test and judges each square by whether it holds a piece.
  const bool any = !adding || zoo->boat_track_run_cost(ride.item_id, drag.x1, drag.y1, drag.x2, drag.y2, control,
                                                        true) > 0;
  for_run(drag, control, [&](int x, int y) { outline(x, y, any && square_ok(x, y)); });
}

void ZooView::render_add_boat_track() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  // Drawing passes false for the search, so it shows nothing until detection has picked a ride. It
  // can still end the mode if the held ride is gone.
  if (ItemBoatRide* ride = track_ride(boat_add_ride, boat_add_stamp, *zoo, false))
    draw_boat_track_run(boat_add_drag, *ride, true);
}

void ZooView::render_delete_boat_track() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  if (ItemBoatRide* ride = track_ride(boat_delete_ride, boat_delete_stamp, *zoo, false))
    draw_boat_track_run(boat_delete_drag, *ride, false);
}
