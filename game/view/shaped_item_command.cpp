/*
 * Puts a boat ride's track back to the copy taken when the command was made. Undo compares the
 * copy with the present pieces, removes the added ones, copies the old ones in and only then
 * rebuilds start, end, loop state and channels. Bridges follow once the channels are dug, and the
 * refunds come last. If the zoo or the ride cannot be found, nothing is changed.
 */
#include "game/view/shaped_item_command.h"

#include <algorithm>
#include <cstring>

#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr int PIECE = BOAT_TRACK_PIECE_SIZE;

// Slot, owner, shape and links: what tells a changed piece.
bool same_piece(const BoatTrackPiece& a, const BoatTrackPiece& b) {
  return a.index == b.index && a.owner == b.owner && a.shape == b.shape && a.link_a == b.link_a &&
         a.link_b == b.link_b;
}

}  // namespace

ShapedItemCommand::ShapedItemCommand(ItemBoatRide& ride)
    : ZooCommand(ZOO_COMMAND_SHAPED_ITEM), zoo_id(ride.zoo_id), ride_id(static_cast<std::int16_t>(ride.item_id)) {
  pieces.copy_from(ride.pieces());
}

ShapedItemCommand::ShapedItemCommand(std::int16_t zoo, std::int16_t ride)
    : ZooCommand(ZOO_COMMAND_SHAPED_ITEM), zoo_id(zoo), ride_id(ride) {}

ShapedItemCommand::Bridge& ShapedItemCommand::add_item_snapshot(const Item& item) {
  bridges.push_back(ItemSnapshot::of(item));
  return bridges.back();
}

void ShapedItemCommand::undo() {
  Zoo* zoo = zoo_array.get(zoo_id);
  Item* item = item_array.get(ride_id);
  ItemBoatRide* ride = item ? item->as_boat_ride() : nullptr;
  if (!zoo || !ride) return;
  ride->mark_track_cells(true);
  // Pieces changed since the copy are dug again; pieces added since go.
  int x1 = 1000, y1 = 1000, x2 = 0, y2 = 0;
  const BoatTrack& now = ride->pieces();
  // Runs to the longer of the two lists, so slots that exist on one side only are seen as well.
  for (std::int32_t i = 1; i <= std::max(now.count(), pieces.count()); ++i) {
    BoatTrackPiece* kept = pieces.piece(i);
    const BoatTrackPiece* current = now.piece(i);
    // The mark is set on the copy, which replaces the ride's pieces below before dig_channels
    // runs.
    if (kept && (!current || !same_piece(*kept, *current))) kept->dirty = 1;
    if (current && !kept) {
      x1 = std::min<int>(x1, current->x), y1 = std::min<int>(y1, current->y);
      x2 = std::max<int>(x2, current->x), y2 = std::max<int>(y2, current->y);
      ride->remove_track_piece(i, nullptr, false);
    }
  }
  // So far the far edges hold piece origins. Adding PIECE - 1 takes them to the last cell the
  // pieces cover.
  x2 += PIECE - 1, y2 += PIECE - 1;
  // With no piece removed, x1 is still 1000 while x2 is just PIECE - 1, and no ground is
  // recalculated.
  if (x1 <= x2 && zoo->clamp_to_map(x1, y1, x2, y2)) zoo->recal_everything_after_adjust_z(x1, y1, x2, y2, true);
  // The copy goes back slot for slot, owned by this ride (a re-created ride has a new id).
  ride->pieces().copy_from(pieces);
  // Cleared first, since the slot numbers belong to the track just replaced. Zero stays when no
  // piece lies on the recorded start or end.
  ride->start_piece = ride->end_piece = 0;
  for (std::int32_t i = 1; i <= ride->pieces().count(); ++i)
    if (BoatTrackPiece* p = ride->piece(i)) {
      p->owner = static_cast<std::int16_t>(ride->item_id);
      if (p->x == ride->start_x && p->y == ride->start_y)
        ride->start_piece = static_cast<std::int16_t>(i);
      else if (p->x == ride->end_x && p->y == ride->end_y)
        ride->end_piece = static_cast<std::int16_t>(i);
    }
  ride->closed = ride->is_closed_loop() ? 1 : 0;
  if (ride->closed)
    ride->mark_route();
  else
    ride->clear_piece_marks();
  ride->dig_channels();
  for (auto b = bridges.rbegin(); b != bridges.rend(); ++b) {
    // A bridge whose place is no longer free is passed over, and the others are still tried.
    if (!zoo->can_place_in_area(b->type, b->facing, b->x, b->y, false, nullptr)) continue;
    Item* bridge = zoo->place_bridge(b->type, b->facing, b->x, b->y, nullptr, false);
    if (!bridge) continue;
    bridge->set_height_offset(b->height_offset);
    bridge->face = b->texture;
    if (b->has_name) bridge->set_name(b->name.c_str());
  }
  bridges.clear();
  ride->mark_track_cells(false);
  const int w = zoo->width - 1, h = zoo->height - 1;
  cost.refund(zoo, 0, 0, w, h, false, false);
  write_off.refund(zoo, 0, 0, w, h, false, false);
  show_net_refund(cost, write_off.amount, 0, 0, w, h);
}
