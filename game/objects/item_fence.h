#pragma once
// A fence piece or post (item kinds 42 and 43): keeps the zoo's drawn fence
// plane in step with it. A kind-42 piece is drawn in that plane, so it
// leaves the scene by dropping the plane.
#include "game/objects/item.h"

class ItemFence : public Item {
 public:
  ItemFence* as_fence() override { return this; }
  // Saved games: the item's record, then an empty image of its own.
  bool write(File& file) override;
  bool read(File& file) override;
  void remove_from_scene(bool fade) override;
  // A change of height drops the fence plane.
  void update_footprint() override;
};

// After a footprint update of a fence piece or door: a height other than
// the one before drops the zoo's fence plane.
void drop_fence_plane_if_moved(Item& item, float height_before);
