// The ground around the map: four flat strips in the zoo's base terrain,
// tiled in pieces of the border tile size that end on whole texture repeats.
#include <algorithm>
#include <cmath>

#include "engine/model/plane.h"
#include "engine/render/sector.h"
#include "engine/render/texture_manager.h"
#include "game/data/terrain_res.h"
#include "game/zoo/ground_tiles.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_draw_constants.h"
#include "game/zoo/zoo_plane_parts.h"

namespace {

constexpr float CELL = 32.0f;
constexpr std::uint8_t TERRAIN_BITS = 0x3F;

// The tile edge after `from`: the strip's end when a tile reaches it, else
// the last whole repeat within a tile. A tile size below one repeat still
// moves on by one repeat.
float next_edge(float from, float end, float repeat) {
  const float tile = zoo_draw_constants.out_plane_tile_size;
  if (from + tile >= end) return end;
  const float edge = repeat * std::trunc(std::trunc(from + tile) / repeat);
  return edge > from ? edge : std::min(end, from + repeat);
}

void build_strip(Sector* sector, const Tile& tile, float rx, float ry) {
  using zoo_planes::Vertex1;
  Plane* plane = zoo_planes::new_sector_plane(sector, Plane::KIND_TERRAIN);
  if (!plane) return;
  const BoundingBox& box = sector->box;
  const float z = box.min.z;
  Material m;
  zoo_planes::load_texture(m, tile.texture);
  const std::int32_t material = zoo_planes::shared_material(*plane, m);
  const ShoreShade shade = Zoo::shore_shade(z);
  for (float x = box.min.x; x < box.max.x;) {
    const float xn = next_edge(x, box.max.x, rx);
    for (float y = box.min.y; y < box.max.y;) {
      const float yn = next_edge(y, box.max.y, ry);
      const float u0 = tile.place(std::fmod(y / ry, 1.0f), true), u1 = tile.place(fraction_or_one(yn / ry), true);
      const float v0 = tile.place(std::fmod(x / rx, 1.0f), false), v1 = tile.place(fraction_or_one(xn / rx), false);
      Vertex1 corners[4];
      const float at[4][4] = {{x, y, u0, v0}, {xn, y, u0, v1}, {x, yn, u1, v0}, {xn, yn, u1, v1}};
      for (int c = 0; c < 4; ++c) {
        corners[c].position = {at[c][0], at[c][1], z};
        corners[c].normal = {0.0f, 0.0f, 1.0f};
        const std::uint8_t colour[4] = {shade.b, shade.g, shade.r, 255};
        std::copy(colour, colour + 4, corners[c].colour);
        corners[c].u = at[c][2];
        corners[c].v = at[c][3];
      }
      if (!zoo_planes::add_quad(*plane, material, corners)) break;
      y = yn;
    }
    x = xn;
  }
  zoo_planes::finish(*plane);
}

}  // namespace

void Zoo::build_border_planes() {
  const std::int16_t type = base_terrain & TERRAIN_BITS;
  // A base terrain the table lacks (a damaged map) draws no border either.
  if (!border_sectors[0] || border_sectors[0]->plane || type == 0 || type > terrain_res.count()) return;
  const Terrain& terrain = terrain_res[type];
  const Tile tile = ground_tile(type);
  const float rx = static_cast<float>(repeat_x(terrain)) * CELL, ry = static_cast<float>(repeat_y(terrain)) * CELL;
  for (Sector* sector : border_sectors) build_strip(sector, tile, rx, ry);
}

void Zoo::invalidate_border_planes() {
  for (Sector* sector : border_sectors)
    if (sector) sector->set_plane(nullptr);
}
