#pragma once
// Where the ground textures come from: a terrain's tile cut from a texture
// bank atlas (or its texture whole), and its repeat in cells. Shared by the
// ground patch meshes and the border planes around the map.
#include <cstdint>

struct LayoutPart;
struct Terrain;

// An atlas: the texture a tile is cut from, and where, or the named texture whole.
struct Tile {
  char texture[33] = {};
  const LayoutPart* part = nullptr;  // null: the texture is used whole
  float side = 1, tile = 1;

  // c in 0..1 of the tile to the texture's coordinate; x picks the part's x.
  float place(float c, bool x) const;
};

// A part cut from an atlas (a part of four -1 values is a whole texture).
Tile find_tile(const LayoutPart* part, const char* fallback, float side, float tile);
// The tile of a terrain type, from its bank entry (the terrain-texture
// option picks the larger tiles) or its own texture.
Tile ground_tile(std::int16_t type);

// Texture repeats in cells; a repeat below 1 counts as 1.
int repeat_x(const Terrain& t);
int repeat_y(const Terrain& t);
// The fraction of f, 1 where it is whole: the far edge of a tile.
float fraction_or_one(float f);
