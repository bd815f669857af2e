/*
 * Invalidates the zoo's shared fence plane when a fence piece leaves the scene or a fence item
 * changes height.
 */
#include "game/objects/item_fence.h"

#include "game/zoo/zoo.h"
#include "game/objects/item_res.h"
#include "game/objects/saved_blocks.h"

void ItemFence::remove_from_scene(bool fade) {
  if (item_type().kind != ITEM_KIND_FENCE) {
    Item::remove_from_scene(fade);
    return;
  }
  if (Zoo* z = zoo()) z->invalidate_fence_plane();
}

void drop_fence_plane_if_moved(Item& item, float height_before) {
  if (item.height == height_before) return;
  if (Zoo* z = item.zoo()) z->invalidate_fence_plane();
}

void ItemFence::update_footprint() {
  // Taken before the base update, which may change the height; compared afterwards, any difference
  // drops the plane.
  const float before = height;
  Item::update_footprint();
  drop_fence_plane_if_moved(*this, before);
}

bool ItemFence::write(File& file) { return Item::write(file) && write_empty_image(file); }
bool ItemFence::read(File& file) { return Item::read(file) && read_empty_image(file); }
