/*
 * Picks the texture and scale for ground tiles. ground_tile chooses the source and find_tile fills
 * a Tile, whose part stays null when the texture is used whole; place then turns tile fractions
 * into texture coordinates.
 */
#include "game/zoo/ground_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/config.h"
#include "engine/ui/interface_layout.h"
#include "game/data/terrain_res.h"

float Tile::place(float c, bool x) const {
  if (!part) return c;
  // Insets the tile by 4 texels: with src_x1 256, side 1024 and tile 248, c = 0 gives 260/1024 and
  // c = 1 gives 508/1024.
  return (static_cast<float>(x ? part->src_x1 : part->src_y1) + 4) / side + c * tile / side;
}

Tile find_tile(const LayoutPart* part, const char* fallback, float side, float tile) {
  Tile t;
  std::snprintf(t.texture, sizeof t.texture, "%s", part ? part->texture_name : fallback);
  t.part = part && !part->whole_texture() ? part : nullptr;
  t.side = side;
  t.tile = tile;
  return t;
}

Tile ground_tile(std::int16_t type) {
  Terrain& terrain = terrain_res[type];
  return find_tile(terrain_texture_of(terrain), terrain.texture_name, 1024, config.terrain_large ? 504.0f : 248.0f);
}

int repeat_x(const Terrain& t) { return std::max<int>(t.value2, 1); }
int repeat_y(const Terrain& t) { return std::max<int>(t.value3, 1); }

float fraction_or_one(float f) {
  const float r = std::fmod(f, 1.0f);
  // 2.25 gives 0.25 and 3.0 gives 1.
  return r == 0.0f ? 1.0f : r;
}
