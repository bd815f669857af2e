/*
 * Collects the items an action places and removes, in the order they are reported.
 */
#include "game/view/item_edit_command.h"

#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/zoo/zoo.h"

ItemEditCommand::ItemEditCommand(Zoo& zoo) : ZooCommand(ZOO_COMMAND_ITEM_EDIT), zoo_id(zoo.id) {}

ItemEditCommand::~ItemEditCommand() = default;

void ItemEditCommand::add_placed_item(const Item& item) { placed.push_back({item.item_id, item.placed_time}); }

// Call this while the item still exists, since the snapshot is read from it. nested holds one
// track, that of the boat ride added last.
void ItemEditCommand::add_removed_item(Item& item) {
  removed.push_back(ItemSnapshot::of(item));
  if (ItemBoatRide* ride = item.as_boat_ride()) nested = std::make_unique<ShapedItemCommand>(*ride);
}

// A null other leaves linked_item2 as it was.
void ItemEditCommand::set_linked_items(const Item& item, const Item* other) {
  linked_item = item.item_id;
  if (other) linked_item2 = other->item_id;
}
