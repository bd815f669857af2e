/*
 * Turns a unit's use-point reservation into a map cell, tests arrival at a cell and sets a seated
 * unit down. The lookup in reserved_part serves both reserved_place and put_back_on_ground, so
 * neither goes on without a live item and a held use point. Arrival is judged from the footprint's
 * corner in world units, 32 to a cell.
 */
#include "game/units/unit_places.h"

#include <cmath>

#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/tile_search.h"
#include "game/units/unit.h"

bool reserved_part(Unit& unit, std::int32_t item_id, ItemPart& part) {
  if (item_id == 0 || item_array.is_free(item_id)) return false;
  Item* item = item_array.get(item_id);
  for (int i = 0; i < unit.use_point_count && i < Unit::MAX_USE_POINTS; ++i) {
    const UsePointReservation& r = unit.use_points[i];
    if (r.item_id != item_id) continue;
    const ItemType& type = item->item_type();
    // The first reservation on the item decides: when its type lacks that part, later ones are not
    // tried.
    if (!type.part(r.use_point, r.position)) return false;
    part = type.placed_part(r.use_point, r.position, item->x1, item->z1, item->direction);
    return true;
  }
  return false;
}

bool reserved_place(Unit& unit, std::int32_t item_id, std::int16_t& x, std::int16_t& z, std::uint8_t& direction) {
  ItemPart p;
  if (!reserved_part(unit, item_id, p)) return false;
  x = p.x;
  z = p.z;
  direction = static_cast<std::uint8_t>(p.direction & 7);
  return true;
}

bool stands_at_place(const Unit& unit, std::int16_t x, std::int16_t z, std::int16_t move_flags) {
  // The halving is in whole numbers: with the bit set, size 1 gives 32.5 and size 2 gives 96.5.
  const float tolerance =
      (move_flags & 4) ? static_cast<float>((unit.size + unit.size / 2) * 32) + 0.5f : 0.5f;
  return std::fabs(unit.footprint_left() - static_cast<float>(x) * 32.0f) <= tolerance &&
         std::fabs(unit.footprint_top() - static_cast<float>(z) * 32.0f) <= tolerance;
}

bool put_back_on_ground(Unit& unit, std::int32_t item_id) {
  ItemPart cell;
  if (!reserved_part(unit, item_id, cell)) return false;
  std::int16_t x = cell.x, z = cell.z;
  if (!unit.fits_in_area(cell.x, cell.z, cell.last_x(), cell.last_y(), true)) {
    TileSearch search;
    search.from_unit(unit);
    // The nearest free tile around the cell, as when leaving an item.
    search.x = cell.x;
    search.z = cell.z;
    search.random = 0;
    search.radius = 5;
    search.exclusive = 1;
    // Resets both coordinates, whatever a failed search left in them.
    if (!unit.find_free_tile(x, z, &search)) x = cell.x, z = cell.z;
  }
  unit.set_position(x, z);
  return true;
}
