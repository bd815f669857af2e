// The unit's footprint in its zoo's occupancy map.
#include <algorithm>

#include "game/units/unit.h"
#include "game/units/unit_grid.h"
#include "game/zoo/encounter_areas.h"
#include "game/zoo/zoo.h"

namespace {

// The map's own marking does not clip: a footprint reaching past the edge
// marks only its cells on the map.
void mark_footprint(Zoo& zoo, const Unit& unit, bool mark) {
  // Example: a footprint over columns -1 to 1 is clipped to columns 0 to 1.
  const int x1 = std::max<int>(unit.tile_x, 0), z1 = std::max<int>(unit.tile_z, 0);
  const int x2 = std::min<int>(unit.tile_x2(), zoo.width - 1), z2 = std::min<int>(unit.tile_z2(), zoo.height - 1);
  // A footprint wholly off the map ends up reversed: on a map 50 wide, columns 50 to 51 give x1 =
  // 50 and x2 = 49, so nothing is marked.
  if (x1 <= x2 && z1 <= z2) zoo.mark_unit_footprint(x1, z1, x2, z2, mark);
}

}  // namespace

void Unit::set_tile(std::int16_t first_x, std::int16_t first_z) {
  // This has to happen before tile_x and tile_z change, because unmark_occupancy works out the
  // cells to clear from them.
  if ((flags & FLAG_OCCUPANCY_MARKED) && (first_x != tile_x || first_z != tile_z)) unmark_occupancy();
  const std::int16_t old_x = tile_x, old_z = tile_z;
  tile_x = first_x;
  tile_z = first_z;
  unit_grid.moved(*this, old_x, old_z);
  Zoo* z = zoo();
  if (z && (old_x != tile_x || old_z != tile_z)) encounter_areas.note(*z, *this);
  // A unit inside an item still gets its new tile and grid entry, but it leaves no footprint.
  if (!is_outside_item()) return;
  if (z) {
    mark_footprint(*z, *this, true);
    flags |= FLAG_OCCUPANCY_MARKED;
  }
}

void Unit::unmark_occupancy() {
  if (!(flags & FLAG_OCCUPANCY_MARKED)) return;
  if (Zoo* z = zoo()) mark_footprint(*z, *this, false);
  flags &= static_cast<std::uint8_t>(~FLAG_OCCUPANCY_MARKED);
}

bool Unit::can_move_to_tile(std::int16_t to_x, std::int16_t to_z) {
  if (to_x == tile_x && to_z == tile_z) return true;
  return fits_in_area(to_x, to_z, static_cast<std::int16_t>(to_x + size - 1), static_cast<std::int16_t>(to_z + size - 1),
                      false);
}

// Off the map this gives 0, the number also used for the land outside the cages, so 0 alone does
// not prove the unit is on the map.
std::int16_t Unit::area() {
  const Zoo* z = zoo();
  if (!z || !z->in_map(tile_x, tile_z)) return 0;
  return static_cast<std::int16_t>(z->cell(tile_x, tile_z)->area_id());
}
