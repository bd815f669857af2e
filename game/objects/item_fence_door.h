#pragma once
// A door in an exhibit fence (item kind 44): the area on each side of it and
// the use point a unit walks to when it passes through. The type has two
// interaction parts, one each side: two groups of one part or one group of two.
#include <cstdint>

#include "game/objects/item.h"

class ReadStream;

class ItemFenceDoor : public Item {
 public:
  bool write(File& file) override;
  bool read(File& file) override;
  void place(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x, std::int16_t z) override;
  ItemFenceDoor* as_fence_door() override { return this; }
  // A change of height drops the fence plane.
  void update_footprint() override;

  // The area ids under the two interaction parts; run again after every
  // rebuild of the cages and every move of the door.
  void read_side_areas();
  // The cell and direction of the use point on the side of `area` (on the
  // far side unless `same_side`); 0, outputs untouched, when the area is
  // neither side of the door, else group x part of that point.
  std::int32_t passage_point(std::int16_t& x, std::int16_t& y, std::uint8_t& out_direction, std::int16_t area,
                             bool same_side) const;

  // The saved block after the item's: the two side areas (i16).
  bool write_sides(File& file) const;
  bool read_sides(ReadStream& stream);

  std::int16_t side_areas[2] = {};
};
