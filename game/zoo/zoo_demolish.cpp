// Taking items off the map with what depends on them: a fence post with the
// pieces it held, a door replaced by a piece, a train station with its track,
// a boat ride with its basin, a bridge with the channel under it; clearing a
// rectangle; laying a bridge across a boat-ride channel.
#include <algorithm>
#include <vector>

#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/view/item_edit_command.h"
#include "game/view/zoo_edit_menu.h"
#include "game/zoo/fence_family.h"
#include "game/zoo/zoo.h"

namespace {

constexpr std::int16_t KIND_BOAT_RIDE = 91, KIND_BRIDGE = 92;
constexpr std::int16_t CLASS_TRAIN = 21;
constexpr std::uint16_t BRIDGE_ROAD_TYPE = 1;  // the road laid over a bridge
constexpr int EXPENSE_LOSS_IN_VALUE = 7;
constexpr float BASIN_SIDE = -16.0f, BASIN_DEPTH = -64.0f, BASIN_DEPTH2 = -56.0f;

// Price and loss in value of what one action took off the map.
struct Takings {
  float price = 0.0f;
  float loss = 0.0f;
  // Must run before the item is removed, since it reads the item's type and value. A price of 1000
  // with a current value of 700 adds 1000 to price and 300 to loss.
  void add(const Item& item) {
    const float p = item.item_type().price;
    price += p;
    loss += p - item.current_value();
  }
};

// The piece before this one in the station's list, the station itself for
// the first.
const Item* piece_before(const ItemTrainStation& station, std::int32_t piece_id) {
  // Starts at 2 because piece 1 has no piece before it. A piece that is not in the list also ends
  // up with the station.
  for (std::int32_t n = 2; n <= station.piece_count(); ++n)
    if (station.piece(n) == piece_id) return item_array.get(station.piece(n - 1));
  return &station;
}

bool is_post(const Item& item) { return item.type_codes().kind == ITEM_KIND_FENCE_POST; }
bool is_piece_or_door(const Item& item) {
  const std::int16_t kind = item.type_codes().kind;
  return kind == ITEM_KIND_FENCE || kind == ITEM_KIND_FENCE_DOOR;
}

}  // namespace

// A post is held by a piece or door of its family whose reach covers it, or by a post of its
// family right beside it. Callers remove the piece or post that held it first, otherwise that one
// would still count here.
bool Zoo::fence_post_held(const Item& post) const {
  const TileRect r = tile_rect(post);
  const char* family = post.item_type().name;
  for (std::int32_t n = 1; n <= list_count(ZOO_LIST_FENCES); ++n) {
    const Item* other = item_of_list12(n);
    if (!other || other == &post || !same_fence_family(other->item_type().name, family)) continue;
    if (is_piece_or_door(*other) && fence_reach(*other).contains(r)) return true;
    if (is_post(*other)) {
      // Only a step along one axis counts: posts at (10,10) and (11,10) give 1 and hold each
      // other, while (10,10) and (11,11) give 2 and do not.
      const int dx = std::abs(other->x1 - post.x1), dy = std::abs(other->z1 - post.z1);
      if (dx + dy == 1) return true;
    }
  }
  return false;
}

// The ids of the fence items of the family within `distance` cells of the rectangle.
std::vector<std::int32_t> Zoo::fence_items_near(const TileRect& r, const char* family, int distance) const {
  // A null family accepts every fence item. Ids are returned instead of pointers because the
  // callers remove items while walking the result and look each one up again.
  const TileRect around{r.x1 - distance, r.y1 - distance, r.x2 + distance, r.y2 + distance};
  std::vector<std::int32_t> ids;
  for (std::int32_t n = 1; n <= list_count(ZOO_LIST_FENCES); ++n) {
    const Item* other = item_of_list12(n);
    if (other && around.overlaps(tile_rect(*other)) && (!family || same_fence_family(other->item_type().name, family)))
      ids.push_back(other->item_id);
  }
  return ids;
}

// Does nothing for an id already gone, an item that is not a post, or a post still held, so
// callers may pass any nearby id. Price and loss are added to, not set.
void Zoo::remove_unless_held(std::int32_t id, ItemEditCommand* command, float& price, float& loss) {
  Item* item = item_array.get(id);
  if (!item || !is_post(*item) || fence_post_held(*item)) return;
  Takings t;
  t.add(*item);
  price += t.price, loss += t.loss;
  remove_recorded(*item, command, false);
}

void Zoo::demolish_fence_post(Item& post, ItemEditCommand* command, float& price, float& loss) {
  // Rectangle and family name are copied now because the post is removed before the search that
  // needs them.
  const TileRect at = tile_rect(post);
  const std::string family = post.item_type().name;
  remove_recorded(post, command, false);
  // The margin goes past the widest piece because this one list also has to supply the posts at
  // the far ends of the pieces that are removed below.
  const std::vector<std::int32_t> near = fence_items_near(at, family.c_str(), item_res.widest_fence + 2);
  for (std::int32_t id : near) {
    Item* item = item_array.get(id);
    if (!item || !is_piece_or_door(*item) || !fence_reach(*item).contains(at)) continue;
    // The reach is taken while the piece exists. The piece must then go before its posts are
    // tried, or fence_post_held would find them still held by it.
    const TileRect reach = fence_reach(*item);
    Takings t;
    t.add(*item);
    price += t.price, loss += t.loss;
    remove_recorded(*item, command, false);
    for (std::int32_t other : near)
      if (Item* far = item_array.get(other); far && is_post(*far) && reach.contains(tile_rect(*far)))
        remove_unless_held(other, command, price, loss);
  }
  // Posts directly beside the removed one may have been held by it alone, so they are tried too.
  // This goes one step only: a post removed here does not set off a search around itself.
  for (std::int32_t id : near)
    if (Item* next = item_array.get(id); next && is_post(*next) &&
                                         std::abs(next->x1 - at.x1) + std::abs(next->z1 - at.y1) == 1)
      remove_unless_held(id, command, price, loss);
  // The cages are recalculated once, after the last removal, instead of after each piece.
  recal_all_cages();
}

// Removes the piece first and then tries what stood in its reach, so a post shared with a
// neighbouring piece stays.
void Zoo::demolish_fence_piece(Item& piece, ItemEditCommand* command, float& price, float& loss) {
  const TileRect reach = fence_reach(piece);
  remove_recorded(piece, command, false);
  int found = 0;
  for (std::int32_t id : fence_items_near(reach, nullptr, 0)) {
    Item* item = item_array.get(id);
    // At most two items wholly inside the reach are tried, and one that turns out to be held still
    // counts as one of the two.
    if (!item || !reach.contains(tile_rect(*item)) || found == 2) continue;
    ++found;
    remove_unless_held(id, command, price, loss);
  }
  recal_all_cages();
}

// The ride and its track piece under a bridge at (x, y), found as the bridge
// placement test finds them.
ItemBoatRide* Zoo::ride_under_bridge(int x, int y) const {
  for (std::int32_t r = boat_station_count(); r >= 1; --r) {
    ItemBoatRide* ride = boat_ride(r);
    if (!ride) continue;
    for (std::int32_t n = ride->piece_count(false); n >= 1; --n) {
      const BoatTrackPiece* found = ride->piece(n);
      if (!found) continue;
      const BoatTrackPiece& p = *found;
      // Four fixed offsets from the bridge corner to a track piece are accepted. For a bridge at
      // (10,20) they match pieces at (12,17), (12,21), (11,22) and (7,22).
      if ((p.x == x + 2 && p.y + 3 == y) || (p.x == x + 2 && p.y == y + 1) || (p.x == x + 1 && p.y == y + 2) ||
          (p.x + 3 == x && p.y == y + 2))
        return ride;
    }
  }
  return nullptr;
}

// The channel under a bridge of facing 0 (running along y) or 2: the
// terrain processed, redrawn and the map caught up, with the ride's track
// cells released meanwhile; `dig` shapes the basin again first.
void Zoo::rework_bridge_span(ItemBoatRide* ride, std::int16_t type, int facing, int x, int y, bool dig) {
  const ItemType& t = item_res[type];
  const int w = t.width_for(facing), d = t.depth_for(facing);
  // The other facings have no span, so terrain, track cells and road all stay as they are.
  if (facing != 0 && facing != 2) return;
  const bool along_y = facing == 0;
  // The inner rectangle is worked on, and the drawn one is a cell larger on each side. With facing
  // 0 at (10,20) and a footprint of 4 by 12, inner is (11,23) to (12,28) and drawn is (10,22) to
  // (13,29).
  const TileRect inner = along_y ? TileRect{x + 1, y + 3, x + w - 2, y + d - 4} : TileRect{x + 3, y + 1, x + w - 4, y + d - 2};
  const TileRect drawn = along_y ? TileRect{x, y + 2, x + w - 1, y + d - 3} : TileRect{x + 2, y, x + w - 3, y + d - 1};
  // The track cells are released before the terrain changes and marked again as the last step; a
  // return added between the two would leave them released.
  if (ride) ride->mark_track_cells(false);
  // Digging is done by the ride itself, so without a ride the span takes the other branch even
  // when dig is set.
  if (dig && ride) {
    if (along_y) {
      // The two sides come first and the deep middle last, because they share rows. With y = 20
      // and d = 12 the sides are rows 21 to 22 and 29 to 30, and the middle is 22 to 29.
      ride->dig_rect(x, y + 1, x + w - 1, y + 2, BASIN_SIDE, BASIN_SIDE);
      ride->dig_rect(x, y + d - 3, x + w - 1, y + d - 2, BASIN_SIDE, BASIN_SIDE);
      ride->dig_rect(x, y + 2, x + w - 1, y + d - 3, BASIN_DEPTH, BASIN_DEPTH2);
    } else {
      ride->dig_rect(x + 1, y, x + 2, y + d - 1, BASIN_SIDE, BASIN_SIDE);
      ride->dig_rect(x + w - 3, y, x + w - 2, y + d - 1, BASIN_SIDE, BASIN_SIDE);
      ride->dig_rect(x + 2, y, x + w - 3, y + d - 1, BASIN_DEPTH, BASIN_DEPTH2);
    }
  } else {
    raise_terrain_rect(inner.x1, inner.y1, inner.x2, inner.y2, 0.0f, 0, true);
  }
  invalidate_area(drawn.x1, drawn.y1, drawn.x2, drawn.y2, 4);
  int x1 = inner.x1, y1 = inner.y1, x2 = inner.x2, y2 = inner.y2;
  if (clamp_to_map(x1, y1, x2, y2)) recal_everything_after_adjust_z(x1, y1, x2, y2, true);
  // On a demolition the road has to wait until the bridge item is gone, so demolish_item lays it
  // after the removal.
  if (!dig) lay_bridge_road(type, facing, x, y);
  if (ride) ride->mark_track_cells(true);
}

void Zoo::lay_bridge_road(std::int16_t type, int facing, int x, int y) {
  const ItemType& t = item_res[type];
  const int w = t.width_for(facing), d = t.depth_for(facing);
  // A strip one cell wide along the bridge. Facing 0 at (10,20) with a depth of 12 gives (11,22)
  // to (11,29); facings other than 0 and 2 lay nothing.
  if (facing == 0) build_road(x + 1, y + 2, x + 1, y + d - 3, true, BRIDGE_ROAD_TYPE, false);
  if (facing == 2) build_road(x + 2, y + 1, x + w - 3, y + 1, true, BRIDGE_ROAD_TYPE, false);
}

Item* Zoo::place_bridge(std::int16_t type, int facing, int x, int y, ItemEditCommand* command, bool pay) {
  const ItemType& t = item_res[type];
  // Both opposite corners of the footprint are tested before the terrain is touched, so this null
  // return leaves the map unchanged.
  if (!in_map(x, y) || !in_map(x + t.width_for(facing) - 1, y + t.depth_for(facing) - 1)) return nullptr;
  ItemBoatRide* ride = ride_under_bridge(x, y);
  rework_bridge_span(ride, type, facing, x, y, false);
  Item* bridge = add_item(type, facing, x, y, pay, true);
  if (!bridge) return nullptr;
  if (command) {
    command->add_placed_item(*bridge);
    if (pay) command->cost.set_transfer(0, 1, item_res[type].price, ACTION_COST_GREEN);
  }
  // The ride keeps the ids of its bridges; demolish_item takes this one out again through
  // remove_bridge.
  if (ride) ride->add_bridge(bridge->item_id);
  return bridge;
}

void Zoo::demolish_item(Item& item, ItemEditCommand* command, bool refund) {
  Takings t;
  // Price, value and rectangle are read up front, since every branch below removes the item before
  // the settlement at the end.
  t.add(item);
  const TileRect at = tile_rect(item);
  const std::int16_t kind = item.type_codes().kind;
  if (kind == ITEM_KIND_FENCE_DOOR) {
    const std::int16_t type = item.type, serial = item.face;
    const int facing = item.direction;
    remove_recorded(item, command, false);
    // The new piece takes the door's length, with one of the two differences expected to be 0: a
    // door from (5,8) to (8,8) gives 3 + 0 + 1 = 4.
    add_fence_piece(type, at.x2 - at.x1 + at.y2 - at.y1 + 1, facing, at.x1, at.y1, serial, command);
  } else if (kind == ITEM_KIND_FENCE_POST) {
    demolish_fence_post(item, command, t.price, t.loss);
  } else if (kind == ITEM_KIND_FENCE) {
    demolish_fence_piece(item, command, t.price, t.loss);
  } else if (ItemTrainStation* station = item.as_train_station()) {
    // The links are recorded while the station and its pieces still exist; null says that no piece
    // comes before the station.
    if (command) command->set_linked_items(item, nullptr);
    // Going from the last piece to the first keeps the lower numbers valid if a removed piece
    // drops out of the list.
    for (std::int32_t n = station->piece_count(); n >= 1; --n)
      if (Item* piece = item_array.get(station->piece(n))) {
        t.add(*piece);
        remove_recorded(*piece, command, false);
      }
    remove_recorded(item, command, false);
    invalidate_track_plane();
  } else if (ItemTrainTrack* track = item.as_train_track()) {
    Item* found = item_array.get(track->station_id);
    ItemTrainStation* owner = found ? found->as_train_station() : nullptr;
    // The preceding piece is looked up before the removal, while this piece can still be found in
    // the station's list. The path is rebuilt afterwards, from what is left.
    if (command && owner) command->set_linked_items(*owner, piece_before(*owner, item.item_id));
    remove_recorded(item, command, false);
    if (owner) owner->build_track_path();
    invalidate_track_plane();
  } else if (kind == KIND_BOAT_RIDE) {
    raise_terrain_rect(at.x1, at.y1, at.x2, at.y2, 0.0f, 0, true);
    invalidate_area(at.x1 - 1, at.y1 - 1, at.x2 + 1, at.y2 + 1, 7);
    // The ride's track goes as it is released: its bridges into this command.
    if (ItemBoatRide* ride = item.as_boat_ride()) ride->demolition = command;
    remove_recorded(item, command, true);
    // The recalculated rectangle reaches one cell beyond the ride on each side, so at the map edge
    // it has to be clamped first.
    int x1 = at.x1 - 1, y1 = at.y1 - 1, x2 = at.x2 + 1, y2 = at.y2 + 1;
    if (clamp_to_map(x1, y1, x2, y2)) recal_everything_after_adjust_z(x1, y1, x2, y2, true);
  } else if (kind == KIND_BRIDGE) {
    ItemBoatRide* ride = ride_under_bridge(at.x1, at.y1);
    // Type and facing are copied because the road is laid after the item has been removed.
    const std::int16_t type = item.type;
    const int facing = item.direction;
    rework_bridge_span(ride, type, facing, at.x1, at.y1, true);
    if (ride) ride->remove_bridge(item.item_id);
    remove_recorded(item, command, false);
    lay_bridge_road(type, facing, at.x1, at.y1);
  } else {
    remove_recorded(item, command, false);
  }
  // Without a refund nothing is booked or written to the command here; clear_area calls it this
  // way and keeps its own totals.
  if (!refund) return;
  settle_removal(t.price, t.loss, at);
  if (command) {
    // The amounts are added to what the command already holds, so several demolitions under one
    // command sum up.
    command->cost.set_transfer(1, 0, command->cost.amount + t.price, ACTION_COST_RED);
    command->write_off.set_expense(EXPENSE_LOSS_IN_VALUE, command->write_off.amount + t.loss, ACTION_COST_RED);
  }
}

// The price moves from the asset value back to cash and the loss is written
// off, in the firm and its group; the read-out shows what came back.
void Zoo::settle_removal(float price, float loss, const TileRect& at) {
  book_in_firm_and_group(firm(), group(), [&](auto& books) {
    books.move_balance(ACCOUNT_CASH, ACCOUNT_ASSETS, price);
    books.add_expense(EXPENSE_LOSS_IN_VALUE, loss);
  });
  // With a price of 1000 and a loss of 300, 1000 moves from assets to cash, 300 is written off and
  // the read-out shows 700.
  action_cost_display.show_cost(at.x1, at.y1, at.x2, at.y2, price - loss, READOUT_GREEN, 0, 0, 0.0f);
}

// Selector 1 clears only fences, 2 nothing, 3 only bridges, and other values everything deletable
// except fences and trains. The totals go into the command; settle_removal is not called here.
void Zoo::clear_area(int x1, int y1, int x2, int y2, ItemEditCommand* command, int selector) {
  if (selector == 2 || !clamp_to_map(x1, y1, x2, y2)) return;
  const TileRect area{x1, y1, x2, y2};
  Takings t;
  if (selector == 1) {
    clear_fences(area, command, t.price, t.loss);
  } else {
    std::vector<Item*> found;
    items_in_area(found, x1, y1, x2, y2, true);
    std::vector<std::int32_t> ids;
    for (Item* item : found) ids.push_back(item->item_id);
    // Boat rides wait for the second pass, so a bridge is demolished while ride_under_bridge can
    // still find its ride. Selector 3 takes bridges only and needs just the first pass.
    for (int pass = 0; pass < (selector == 3 ? 1 : 2); ++pass)
      for (std::int32_t id : ids) {
        // Looked up afresh because an earlier demolition in this loop may have taken this item
        // along.
        Item* item = item_array.get(id);
        if (!item || (item->as_boat_ride() != nullptr) != (pass == 1)) continue;
        const ItemType& type = item->item_type();
        const bool deletable = (type.flags & ITEM_TYPE_PLAYER_DELETE) || zoo_edit_menu.free_building;
        if (!deletable || type.item_class == CLASS_TRAIN || type.item_class == ITEM_CLASS_FENCE) continue;
        // An item that merely overlaps the rectangle stays; it has to lie wholly inside.
        if (!area.contains(tile_rect(*item)) || (selector == 3 && type.kind != KIND_BRIDGE)) continue;
        t.add(*item);
        if (type.kind == KIND_BOAT_RIDE || type.kind == KIND_BRIDGE)
          demolish_item(*item, command, false);
        else
          remove_recorded(*item, command, true);
      }
  }
  if (command) {
    command->cost.set_transfer(1, 0, t.price, ACTION_COST_RED);
    command->write_off.set_expense(EXPENSE_LOSS_IN_VALUE, t.loss, ACTION_COST_RED);
  }
}

void Zoo::clear_fences(const TileRect& area, ItemEditCommand* command, float& price, float& loss) {
  std::vector<std::int32_t> posts, rest;
  for (std::int32_t n = 1; n <= list_count(ZOO_LIST_FENCES); ++n)
    if (const Item* item = item_of_list12(n); item && area.contains(tile_rect(*item)))
      (is_post(*item) ? posts : rest).push_back(item->item_id);
  for (std::int32_t id : posts) {
    Item* post = item_array.get(id);
    if (!post) continue;
    bool stays = false;
    // Any family counts here, unlike in fence_post_held, and only items within two cells of the
    // post are asked.
    for (std::int32_t near : fence_items_near(tile_rect(*post), nullptr, 2)) {
      Item* other = item_array.get(near);
      if (!other || !is_piece_or_door(*other)) continue;
      const bool door = other->type_codes().kind == ITEM_KIND_FENCE_DOOR;
      // A post stays if it carries a piece or door that sticks out of the area, since that one
      // will not be cleared. It also stays if a door among these neighbours cannot be removed,
      // whether or not the door reaches it.
      if ((fence_reach(*other).contains(tile_rect(*post)) && !area.contains(tile_rect(*other))) ||
          (door && !can_remove_item(*other, false)))
        stays = true;
    }
    if (stays) continue;
    Takings t;
    t.add(*post);
    price += t.price, loss += t.loss;
    remove_recorded(*post, command, false);
  }
  for (std::int32_t id : rest) {
    Item* item = item_array.get(id);
    if (!item || !is_piece_or_door(*item)) continue;
    // The same door test as for the posts, so a door that stays here has also kept its posts.
    if (item->type_codes().kind == ITEM_KIND_FENCE_DOOR && !can_remove_item(*item, false)) continue;
    Takings t;
    t.add(*item);
    price += t.price, loss += t.loss;
    remove_recorded(*item, command, false);
  }
  recal_all_cages();
}
