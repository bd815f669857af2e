#pragma once
// An item of kind 167, which takes the place of the walk-through items under
// it: its change record lists the items its placement removed and those it
// put down, so that removing it puts them back. The zoo fills the record
// while it places the item and undoes it when the item goes.
#include <memory>

#include "game/objects/item.h"

class ItemEditCommand;

class ItemKind167 : public Item {
 public:
  ItemKind167();
  ~ItemKind167() override;
  void release() override;
  ItemKind167* as_kind_167() override { return this; }
  // Saved games (item_kind167_saved.cpp): the item's record, then whether
  // the change record exists and, when it does, the record.
  bool write(File& file) override;
  bool read(File& file) override;

  // Each makes the change record for the item's zoo on first use.
  void record_placed_item(Item& item);
  void record_removed_item(Item& item);
  // Hands the record to the zoo removing the item; none afterwards.
  std::unique_ptr<ItemEditCommand> take_change_record();
  const ItemEditCommand* change_record() const { return record.get(); }

 private:
  ItemEditCommand* record_for_zoo();

  std::unique_ptr<ItemEditCommand> record;  // none until the first entry
};
