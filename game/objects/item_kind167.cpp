/*
 * Builds the item's change record on the first entry and gives it up on release or hand-over.
 */
#include "game/objects/item_kind167.h"

#include "game/view/item_edit_command.h"
#include "game/zoo/zoo.h"

ItemKind167::ItemKind167() = default;
// Defined here, where ItemEditCommand is complete, as unique_ptr needs to delete it.
ItemKind167::~ItemKind167() = default;

void ItemKind167::release() {
  record.reset();
  Item::release();
}

ItemEditCommand* ItemKind167::record_for_zoo() {
  if (!record) {
    Zoo* z = zoo();
    // Without a zoo the entry is dropped.
    if (!z) return nullptr;
    record = std::make_unique<ItemEditCommand>(*z);
  }
  return record.get();
}

void ItemKind167::record_placed_item(Item& item) {
  if (ItemEditCommand* r = record_for_zoo()) r->add_placed_item(item);
}

void ItemKind167::record_removed_item(Item& item) {
  if (ItemEditCommand* r = record_for_zoo()) r->add_removed_item(item);
}

std::unique_ptr<ItemEditCommand> ItemKind167::take_change_record() { return std::move(record); }
