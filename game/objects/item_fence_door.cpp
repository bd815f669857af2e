/*
 * Links a door to the two areas it joins and tells a unit where to stand on either side. Placement
 * looks the areas up on the zoo's map, while loading takes them from the file. Passage queries
 * then match an area against the stored pair, so the pair must be refreshed when the map's areas
 * change.
 */
#include "game/objects/item_fence_door.h"

#include <algorithm>

#include "engine/core/file.h"
#include "engine/core/byte_order.h"
#include "engine/core/read_stream.h"
#include "game/objects/item_fence.h"
#include "game/objects/item_res.h"
#include "game/zoo/zoo.h"

void ItemFenceDoor::place(std::int16_t zoo, std::int16_t new_type, std::uint8_t new_direction, std::int16_t x,
                          std::int16_t z) {
  // The base placement comes first, because the lookup uses the item's type, zoo, corner and
  // direction.
  Item::place(zoo, new_type, new_direction, x, z);
  read_side_areas();
}

void ItemFenceDoor::update_footprint() {
  const float before = height;
  Item::update_footprint();
  drop_fence_plane_if_moved(*this, before);
}

void ItemFenceDoor::read_side_areas() {
  const ItemType& t = item_type();
  Zoo* z = zoo();
  side_areas[0] = side_areas[1] = 0;  // a type with one part leaves the second side none
  int next = 0;
  const int groups = std::min<int>(t.group_count, ItemType::GROUPS);
  for (int g = 1; g <= groups && next < 2; ++g) {
    const int parts = static_cast<int>(t.groups[g - 1].size());
    for (int n = 1; n <= parts && next < 2; ++n) {
      const ItemPart p = t.placed_part(g, n, x1, z1, direction);
      const bool on_map = z && z->in_map(p.x, p.z);
      // A part off the map still takes its slot with area 0, so slot order keeps matching part
      // order.
      side_areas[next++] = static_cast<std::int16_t>(on_map ? z->cell(p.x, p.z)->area_id() : 0);
    }
  }
}

std::int32_t ItemFenceDoor::passage_point(std::int16_t& x, std::int16_t& y, std::uint8_t& out_direction,
                                          std::int16_t area, bool same_side) const {
  // If both sides hold the same area, the first side wins.
  int side = area == side_areas[0] ? 1 : area == side_areas[1] ? 2 : 0;
  if (side == 0) return 0;
  // Swaps 1 and 2 to get the far side.
  if (!same_side) side = 3 - side;
  const ItemType& t = item_type();
  // Side 2 is group 2, part 1 in a two-group type and group 1, part 2 otherwise. The product
  // returned is therefore the side number in both layouts.
  const int group = t.group_count >= 2 ? side : 1;
  const int part = t.group_count >= 2 ? 1 : side;
  const ItemPart p = t.placed_part(group, part, x1, z1, direction);
  x = p.x;
  y = p.z;
  out_direction = p.direction;
  return group * part;
}

// --- saved form ---

bool ItemFenceDoor::write(File& file) { return Item::write(file) && write_sides(file); }

bool ItemFenceDoor::read(File& file) {
  if (!Item::read(file)) return false;
  ReadStream stream;
  return stream.attach_file(file) && read_sides(stream);
}

bool ItemFenceDoor::write_sides(File& file) const {
  std::uint8_t b[4];
  byte_order::put_i16(b, side_areas[0]);
  byte_order::put_i16(b + 2, side_areas[1]);
  return file.write(b, sizeof b);
}

bool ItemFenceDoor::read_sides(ReadStream& stream) {
  std::uint8_t b[4] = {};
  // A short read fails before either side area is overwritten.
  if (!stream.read(b, sizeof b) || stream.ended_early()) return false;
  // Area ids are 15 bits, as on the map.
  side_areas[0] = static_cast<std::int16_t>(byte_order::get_i16(b) & ZooCell::ID_MASK);
  side_areas[1] = static_cast<std::int16_t>(byte_order::get_i16(b + 2) & ZooCell::ID_MASK);
  return true;
}
