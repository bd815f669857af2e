// The zoo's water zones: which 50 x 50 blocks of the map hold water (or, with
// river water, the whole map), kept in step with the terrain.
#include <algorithm>

#include "engine/app/config.h"
#include "engine/core/util.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"

namespace {

constexpr int ZONE_BLOCK = 50;
constexpr std::uint8_t ZONE_BLOCK_KIND = 0;
constexpr std::uint8_t ZONE_RIVER_KIND = 2;
constexpr std::uint8_t WATER_RIVER = 2;  // options byte 86

}  // namespace

// Both corners belong to the zone and must lie on the map in ascending order, else nothing is
// added. The record goes into zone_array and its id into the zoo's list; remove_zone undoes both.
ZoneRecord* Zoo::add_zone(int x1, int y1, int x2, int y2, std::uint8_t kind) {
  if (x1 > x2 || y1 > y2 || !in_map(x1, y1) || !in_map(x2, y2)) return nullptr;
  const std::int32_t zone_id = zone_array.add(id, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                                              static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), kind);
  add_zone_id(zone_id);
  return zone_array.get(zone_id);
}

// n is a position in the zoo's list, not a zone id. The id is read from the list before that entry
// goes.
void Zoo::remove_zone(std::int32_t n) {
  if (n < 1 || n > zone_count()) return;
  zone_array.remove(id_at(list(ZOO_LIST_ZONES), n));
  remove_zone_at(n);
}

ZoneRecord* Zoo::zone(std::int32_t n) const {
  if (n < 1 || n > zone_count()) return nullptr;
  return zone_array.get(id_at(list(ZOO_LIST_ZONES), n));
}

// Any overlap with a zone of the same kind counts, not just equal corners. Returns the position
// for remove_zone, or 0 for none.
std::int32_t Zoo::find_zone(int x1, int y1, int x2, int y2, std::uint8_t kind) const {
  for (std::int32_t n = zone_count(); n >= 1; --n) {
    const ZoneRecord* z = zone(n);
    if (z && z->kind == kind && Util::rects_overlap(z->x1, z->z1, z->x2, z->z2, x1, y1, x2, y2)) return n;
  }
  return 0;
}

void Zoo::remove_all_zones() {
  for (std::int32_t n = zone_count(); n >= 1; --n) remove_zone(n);
}

// With river water the passed rectangle is ignored and the whole map is measured as one zone.
void Zoo::update_water_zones(int x1, int y1, int x2, int y2) {
  if (width <= 0 || height <= 0) return;
  const int last_x = width - 1, last_y = height - 1;
  if (config.reflection_quality == WATER_RIVER) {
    const bool water = min_corner_z(0, 0, last_x, last_y) <= WATER_LEVEL;
    const std::int32_t river = find_zone(0, 0, last_x, last_y, ZONE_RIVER_KIND);
    if (!water && river) remove_zone(river);
    if (water && !river) add_zone(0, 0, last_x, last_y, ZONE_RIVER_KIND);
    return;
  }
  if (!clamp_to_map(x1, y1, x2, y2)) return;
  // Every row of blocks down to y2 is looked at, from the map's top.
  for (int bx = x1 / ZONE_BLOCK * ZONE_BLOCK; bx <= x2; bx += ZONE_BLOCK) {
    for (int by = 0; by <= y2; by += ZONE_BLOCK) {
      // The whole block is measured, not just the changed part, since water elsewhere in it keeps
      // the zone. With x1 = 120 on a map 130 wide, the block runs from 100 to 129, not 149.
      const int ex = std::min(bx + ZONE_BLOCK - 1, last_x), ey = std::min(by + ZONE_BLOCK - 1, last_y);
      const bool water = min_corner_z(bx, by, ex, ey) <= WATER_LEVEL;
      const std::int32_t n = find_zone(bx, by, ex, ey, ZONE_BLOCK_KIND);
      // Zones change only when the water came or went; otherwise the existing record stays.
      if (!water && n) remove_zone(n);
      if (water && !n) add_zone(bx, by, ex, ey, ZONE_BLOCK_KIND);
    }
  }
}
