// Finding a tile for a unit's footprint: the search record, the four search
// modes, the tests each candidate must pass and the move off a tile that
// became unusable.
#include <algorithm>

#include "engine/core/byte_angle.h"
#include "engine/core/util.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

// Heights at or below this are under water.
constexpr float WATER_DEPTH = -16.0f;

struct SearchRect {
  std::int32_t x1, z1, x2, z2;
};

// Where the search may look: the cage's rectangle, else every first cell
// that keeps the footprint on the map.
SearchRect search_rect(Zoo& zoo, const TileSearch& s, Cage* area_cage) {
  if (area_cage) return {area_cage->x1, area_cage->y1, area_cage->x2, area_cage->y2};
  return {0, 0, zoo.width - s.size_x, zoo.height - s.size_z};
}

Cage* cage_of_area(Zoo& zoo, const TileSearch& s) { return s.area > 0 ? zoo.cage_array.get(s.area) : nullptr; }

std::int32_t attempts(const TileSearch& s) { return (s.tries > 0 ? s.tries : TileSearch::DEFAULT_TRIES) + 1; }

}  // namespace

void TileSearch::from_unit(Unit& unit) {
  x = unit.tile_x;
  z = unit.tile_z;
  size_x = size_z = unit.size;
  Zoo* zoo = unit.zoo();
  // A unit off the map has no area of its own: any will do.
  area = zoo && zoo->in_map(x, z) ? static_cast<std::int16_t>(zoo->cell(x, z)->area_id()) : -1;
  tries = 0;
  random = 1;
  on_road = 0;
  water = 0;
  radius = 0;
  exclusive = 0;
  inside_zoo = -1;
  visitor_spot = -1;
}

bool Unit::find_free_tile(std::int16_t& out_x, std::int16_t& out_z, const TileSearch* given) {
  TileSearch own;
  if (!given) own.from_unit(*this);
  const TileSearch& s = given ? *given : own;
  Zoo* zoo_map = zoo();
  if (!zoo_map) return false;
  Cage* area_cage = cage_of_area(*zoo_map, s);
  const SearchRect r = search_rect(*zoo_map, s, area_cage);
  auto found = [&](std::int32_t tx, std::int32_t tz) {
    if (tx < INT16_MIN || tx > INT16_MAX || tz < INT16_MIN || tz > INT16_MAX) return false;
    if (!can_stand_at(static_cast<std::int16_t>(tx), static_cast<std::int16_t>(tz), s)) return false;
    out_x = static_cast<std::int16_t>(tx);
    out_z = static_cast<std::int16_t>(tz);
    return true;
  };

  if (s.random && s.x < 0) {
    for (std::int32_t n = attempts(s); n > 0; --n) {
      // Drawn one after the other: as two arguments of one call the order of
      // the draws is the compiler's, and builds would pick other tiles.
      const std::int32_t tx = util.random_range(r.x1, r.x2);
      const std::int32_t tz = util.random_range(r.z1, r.z2);
      if (found(tx, tz)) return true;
    }
    return false;
  }
  if (s.random) {
    // Distance D / u for u uniform in 1..D: near tiles are far more likely.
    float reach = s.radius > 0                ? s.radius
                  : area_cage                 ? (area_cage->x2 - area_cage->x1) + (area_cage->y2 - area_cage->y1)
                                              : zoo_map->width + zoo_map->height;
    reach = std::max(reach, 1.0f);
    for (std::int32_t n = attempts(s); n > 0; --n) {
      const float d = reach / util.random_float_range(1.0f, reach);
      const ByteAngle a(static_cast<std::uint8_t>(util.random(256)));
      if (found(static_cast<std::int32_t>(a.cos() * d + s.x), static_cast<std::int32_t>(a.sin() * d + s.z)))
        return true;
    }
    return false;
  }
  if (s.x < 0) {
    for (std::int32_t tx = r.x1; tx <= r.x2; ++tx)
      for (std::int32_t tz = r.z1; tz <= r.z2; ++tz)
        if (found(tx, tz)) return true;
    return false;
  }

  if (found(s.x, s.z)) return true;
  const std::int32_t limit = s.radius != 0 ? s.radius
                             : s.tries > 0 ? s.tries
                             : area_cage   ? std::max(area_cage->x2 - area_cage->x1, area_cage->y2 - area_cage->y1) + 1
                                           : std::max(zoo_map->width, zoo_map->height);
  for (std::int32_t ring = 1; ring <= limit; ++ring) {
    // Clockwise from the top-left corner: along the top row, down the right
    // column, back along the bottom row, up the left column.
    std::int32_t tx = s.x - ring, tz = s.z - ring;
    for (std::int32_t j = 0; j < 8 * ring; ++j) {
      if (found(tx, tz)) return true;
      switch (j / (2 * ring)) {
        case 0: ++tx; break;
        case 1: ++tz; break;
        case 2: --tx; break;
        default: --tz; break;
      }
    }
  }
  return false;
}

bool Unit::can_stand_at(std::int16_t first_x, std::int16_t first_z, const TileSearch& s) {
  const std::int16_t last_x = static_cast<std::int16_t>(first_x + s.size_x - 1);
  const std::int16_t last_z = static_cast<std::int16_t>(first_z + s.size_z - 1);
  if (!fits_in_area(first_x, first_z, last_x, last_z, s.exclusive != 0)) return false;
  Zoo& zoo_map = *zoo();  // fits_in_area answers false without a zoo
  const ZooCell& first = *zoo_map.cell(first_x, first_z);
  if (s.area >= 0 && first.area_id() != static_cast<std::uint16_t>(s.area)) return false;
  if (s.on_road && !zoo_map.area_all_road(first_x, first_z, last_x, last_z)) return false;
  if (s.water > 0 && zoo_map.min_corner_z(first_x, first_z, last_x, last_z) < WATER_DEPTH) return false;
  if (s.water < 0 && zoo_map.max_corner_z(first_x, first_z, last_x, last_z) > WATER_DEPTH) return false;
  if (s.inside_zoo > 0 && !first.has(CELL_OUTSIDE)) return false;
  if (s.inside_zoo < 0 && first.has(CELL_OUTSIDE)) return false;
  if (s.visitor_spot == 0 && first.has(CELL_RESERVED)) return false;
  if (s.visitor_spot == 1 && !first.has(CELL_RESERVED)) return false;
  return true;
}

bool Unit::fits_in_area(std::int16_t x1, std::int16_t z1, std::int16_t x2, std::int16_t z2, bool exclusive) {
  Zoo* zoo_map = zoo();
  if (!zoo_map || size < 1) return false;
  if (x2 - x1 + 1 < size || z2 - z1 + 1 < size) return false;
  if (x1 < 0 || x1 > zoo_map->width - size || z1 < 0 || z1 > zoo_map->height - size) return false;
  if (x2 < size - 1 || x2 > zoo_map->width - 1 || z2 < size - 1 || z2 > zoo_map->height - 1) return false;
  for (std::int32_t cz = z1; cz <= z2; ++cz)
    for (std::int32_t cx = x1; cx <= x2; ++cx) {
      const ZooCell& c = *zoo_map->cell(cx, cz);
      const std::uint16_t held = c.occupancy_value();
      if (held != OCCUPANCY_FREE && held != OCCUPANCY_GATE && (exclusive || !covers(cx, cz))) return false;
      if (!can_enter_cell(c)) return false;
    }
  return true;
}

bool Unit::check_cells(std::int16_t cell_x, std::int16_t cell_z, std::int16_t side, std::int8_t dir, bool whole) {
  // Columns and rows of corners (first, last) tested for sizes 3 to 5 at the
  // even directions 0, 2, 4, 6: the corners on the side the unit faces.
  static constexpr std::int8_t FACING_CORNERS[3][4][4] = {
      {{1, 3, 0, 3}, {0, 3, 1, 3}, {0, 2, 0, 3}, {0, 3, 0, 3}},
      {{2, 4, 0, 4}, {0, 4, 2, 4}, {0, 2, 0, 4}, {0, 4, 0, 2}},
      {{2, 5, 1, 4}, {1, 4, 1, 5}, {0, 3, 1, 4}, {1, 4, 0, 3}},
  };
  if (side < 1 || side > 5 || dir < 0 || dir > 7) return false;
  Zoo* zoo_map = zoo();
  if (!zoo_map) return false;
  std::int32_t cx1 = 0, cx2 = side, cz1 = 0, cz2 = side;
  if (!whole && side >= 3 && dir % 2 == 0) {
    const std::int8_t* t = FACING_CORNERS[side - 3][dir / 2];
    cx1 = t[0], cx2 = t[1], cz1 = t[2], cz2 = t[3];
  }
  for (std::int32_t j = cell_z + cz1; j <= cell_z + cz2; ++j)
    for (std::int32_t i = cell_x + cx1; i <= cell_x + cx2; ++i) {
      if (i < 0 || j < 0 || i > zoo_map->width || j > zoo_map->height) return false;
      if (zoo_map->corner(i, j)->z > WATER_DEPTH) return false;
    }
  return true;
}

bool Unit::is_on_free_tile() {
  if (inside_item != 0) return false;
  Zoo* zoo_map = zoo();
  if (!zoo_map) return false;
  TileSearch s;
  s.from_unit(*this);
  s.random = 0;
  if (zoo_map->in_map(tile_x, tile_z) && zoo_map->cell(tile_x, tile_z)->has(CELL_OUTSIDE)) s.inside_zoo = 0;
  if (!(flags & FLAG_OCCUPANCY_MARKED)) s.exclusive = 1;
  std::int16_t new_x = 0, new_z = 0;
  bool found = find_free_tile(new_x, new_z, &s);
  if (!found) {
    s.area = -1;
    found = find_free_tile(new_x, new_z, &s);
  }
  if (!found || (new_x == tile_x && new_z == tile_z)) return false;

  UnitKoala* koala = as_koala();
  if (koala && koala->is_adult && koala->riding_baby()) return true;  // it carries its young: it stays
  cancel_all(2);
  set_position(new_x, new_z);
  if (!koala) return true;
  koala->forget_tree();
  release_use_points();
  UnitAnimal* mother = koala->riding_adult();
  if (!mother) return true;
  // A young one riding its mother gets off and the mother finds her own place.
  UnitKoala::unlink_from_mother(*koala);
  mother->is_on_free_tile();
  return true;
}
