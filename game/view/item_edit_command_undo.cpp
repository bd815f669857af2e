// ItemEditCommand::undo: the items the action placed go, the items it removed
// come back (fence doors after the fences that hold them), and the money is
// booked back.
#include <algorithm>

#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/view/item_edit_command.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

// Both kinds take their own way through undo: they are taken off with demolish_item instead of
// remove_item, and a bridge comes back through place_bridge.
constexpr std::int16_t KIND_BOAT_RIDE = 91, KIND_BRIDGE = 92;

struct Bounds {
  int x1, y1, x2, y2;
  void widen(const Item& item) {
    x1 = std::min<int>(x1, item.x1), y1 = std::min<int>(y1, item.z1);
    x2 = std::max<int>(x2, item.x2), y2 = std::max<int>(y2, item.z2);
  }
};

// Something other than an exhibit structure now stands where a removed
// fence stood.
bool fence_cells_taken(const Zoo& zoo, const std::vector<ItemEditCommand::Removed>& removed) {
  // The first entry alone decides whether the list counts as fences. An empty list or one led by
  // another class never blocks the undo.
  if (removed.empty() || item_res[removed.front().type].item_class != ITEM_CLASS_FENCE) return false;
  for (auto r = removed.rbegin(); r != removed.rend(); ++r) {
    const ItemType& t = item_res[r->type];
    for (int x = r->x; x < r->x + t.width_for(r->facing); ++x)
      for (int y = r->y; y < r->y + t.depth_for(r->facing); ++y) {
        if (!zoo.in_map(x, y)) continue;
        const ZooCell& c = *zoo.cell(x, y);
        // An occupied cell that carries the fence flag does not count as taken, so fences standing
        // there now do not block the undo. One other occupied cell is enough to refuse it.
        if (c.occupancy_value() != 0 && !c.has(CELL_FENCE)) return true;
      }
  }
  return false;
}

}  // namespace

void ItemEditCommand::undo() {
  Zoo* zoo = zoo_array.get(zoo_id);
  // Tested before the first change, so a refused undo leaves the zoo and the money as they were.
  if (!zoo || fence_cells_taken(*zoo, removed)) return;
  const Zoo::CageItemsHold hold(*zoo);
  // Starts inside out so that the first widen sets all four edges. On a 100 by 80 map it begins as
  // 99, 79, 0, 0, and an item over 10..12 by 20..21 makes it 10, 20, 12, 21.
  Bounds rect{zoo->width - 1, zoo->height - 1, 0, 0};
  bool cages = false;
  for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
    Item* item = item_array.get(p->id);
    // An item slot can be reused, so the stamp must match too, or the undo would remove a newer
    // item that has the same id.
    if (!item || item->placed_time != p->stamp || !zoo->can_remove_item(*item, false)) continue;
    // Read before the removal, after which the item must not be touched.
    const ItemTypeCodes codes = item->type_codes();
    cages |= codes.item_class == ITEM_CLASS_FENCE;
    rect.widen(*item);
    if (codes.kind == KIND_BOAT_RIDE || codes.kind == KIND_BRIDGE)
      zoo->demolish_item(*item, nullptr, false);
    else
      zoo->remove_item(*item, false, false, true);
  }
  Item* linked = linked_item ? item_array.get(linked_item) : nullptr;
  ItemTrainStation* station = linked ? linked->as_train_station() : nullptr;
  for (int pass = 0; pass < 2; ++pass)
    for (auto r = removed.rbegin(); r != removed.rend(); ++r) {
      const ItemType& t = item_res[r->type];
      // Pass 0 takes everything but fence doors and pass 1 the doors alone, so each entry is
      // handled in exactly one pass.
      if ((t.kind == ITEM_KIND_FENCE_DOOR) != (pass == 1)) continue;
      if (!zoo->can_place_in_area(r->type, r->facing, r->x, r->y, false, nullptr)) continue;
      cages |= t.item_class == ITEM_CLASS_FENCE;
      Item* item = t.kind == KIND_BRIDGE ? zoo->place_bridge(r->type, r->facing, r->x, r->y, nullptr, false)
                                         : zoo->add_item(r->type, r->facing, r->x, r->y, false, false);
      if (!item) continue;
      if (ItemBoatRide* ride = item->as_boat_ride(); ride && nested) {
        // The track comes back on the new ride, under its new id.
        nested->ride_id = static_cast<std::int16_t>(ride->item_id);
        nested->undo();
        // Emptied after use, so the track goes to the first ride that comes back and to no later
        // one.
        nested.reset();
      }
      item->set_height_offset(r->height_offset);
      item->set_damage(r->damage);
      item->face = r->texture;
      if (r->has_name) {
        item->set_name(r->name.c_str());
        r->has_name = false;
        r->name.clear();
      }
      rect.widen(*item);
      if (station && item->as_train_track()) {
        // Pieces count from 1, so the piece at piece_count() is the last. It is the anchor when no
        // linked_item2 was recorded.
        const std::int32_t last = station->piece(station->piece_count());
        station->attach_piece_after(item->item_id, linked_item2 ? linked_item2 : last);
      } else if (!station && item->as_train_station()) {
        // Without a linked station the first one restored takes that part, and track pieces
        // restored after it are attached to it.
        station = item->as_train_station();
      }
    }
  if (cages) zoo->recal_all_cages();
  zoo->invalidate_fence_plane();
  if (station) {
    station->build_track_path();
    zoo->invalidate_track_plane();
  }
  if (!refund) return;
  cost.refund(zoo, rect.x1, rect.y1, rect.x2, rect.y2, false, false);
  write_off.refund(zoo, rect.x1, rect.y1, rect.x2, rect.y2, false, false);
  show_net_refund(cost, write_off.amount, rect.x1, rect.y1, rect.x2, rect.y2);
}
