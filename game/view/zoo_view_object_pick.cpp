// What the select, remove and move modes share: the object under a screen
// point, the exhibit structure on a cell, the player's removal of an item
// and the carried object found again by id and creation stamp.
#include <memory>

#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "game/data/thought_bubble.h"
#include "game/objects/game_object.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/item_edit_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

namespace {
// Units are picked as people (7) and as animals (8) alike.
constexpr std::int32_t KIND_UNIT_B = 8;
}  // namespace

// Fills in the point for any hit, then at most one of item, unit and bubble, by the kind of the
// actor hit. fence_plane is set only when the hit has no actor; a miss returns the result
// untouched.
ZooView::ObjectPick ZooView::pick_object(std::int16_t sx, std::int16_t sy) {
  ObjectPick result;
  const PickResult hit = pick_terrain(sx, sy, true);
  if (!hit.hit()) return result;
  result.point = hit.point;
  GameObject* object = hit.actor ? hit.actor->object : nullptr;
  if (hit.actor) {
    // An actor without an object yields just the point.
    if (!object) return result;
    switch (hit.actor->kind) {
      case Actor::KIND_ITEM:
        result.item = object->as_item();
        break;
      case Actor::KIND_UNIT:
      case KIND_UNIT_B:
        result.unit = object->as_unit();
        break;
      case Actor::KIND_BUBBLE:
        result.bubble = object->as_thought_bubble();
        break;
      default:
        break;
    }
    return result;
  }
  result.fence_plane = hit.plane && hit.plane->kind == Plane::KIND_FENCE;
  return result;
}

Item* ZooView::structure_at_cell(const Zoo& zoo, int x, int y) const {
  // The list is one-based and walked from its end, so where two structures cover a cell the later
  // entry wins. Cell bounds are inclusive.
  for (std::int32_t n = zoo.item_list12_count(); n >= 1; --n) {
    Item* item = zoo.item_of_list12(n);
    if (item && x >= item->x1 && x <= item->x2 && y >= item->z1 && y <= item->z2) return item;
  }
  return nullptr;
}

void ZooView::remove_item_by_player(Zoo& zoo, Item& item, bool settle_money) {
  // Lives until the function returns, so it spans the whole demolition.
  AnimalHappinessWatch watch(zoo);
  auto* command = new ItemEditCommand(zoo);
  // The command is registered before the demolition, which is then given the same object, so it
  // must stay alive after this call.
  set_undo_command(command, UNDO_TAG_REMOVE_ITEMS);
  zoo.demolish_item(item, command, settle_money);
}

Item* ZooView::carried_item() const {
  // An id of 0 or less means no item is carried. The id alone is not enough: the creation stamp
  // must match too, or another item found under the same id would be taken for the carried one.
  Item* item = move_item_id > 0 ? item_array.get(move_item_id) : nullptr;
  return item && item->placed_time == move_item_stamp ? item : nullptr;
}

Unit* ZooView::carried_unit() const {
  // The same double check as for items, with the unit's serial as the stamp.
  Unit* unit = move_unit_id != 0 ? unit_array.get(static_cast<std::int32_t>(move_unit_id)) : nullptr;
  return unit && static_cast<std::uint32_t>(unit->serial) == move_unit_stamp ? unit : nullptr;
}

void ZooView::show_refund(int x1, int y1, int x2, int y2, float amount) {
  action_cost_display.show_cost(x1, y1, x2, y2, amount, READOUT_GREEN, 0, ActionCostDisplay::KIND_MONEY, 0.0f);
}
