#pragma once
// An exhibit marker (item kind 51): keepers are assigned to exhibits through
// these items, and one without a name of its own is called after the exhibit
// area it stands in.
#include "game/objects/item.h"

class ItemKind51 : public Item {
 public:
  ItemKind51* as_kind_51() override { return this; }
  // Saved games: the item's record, then an empty image of its own.
  bool write(File& file) override;
  bool read(File& file) override;
  // The custom name; else the area's name when the first cell lies in an
  // area; else the type's name. Valid until the next call.
  const char* display_name() override;
};
