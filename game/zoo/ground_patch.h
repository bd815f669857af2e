#pragma once
// One 16 x 16-cell block of a zoo's ground: the two sectors whose planes hold
// its mesh (roads, flat rectangles and the first ground layer in the opaque
// one, the blended layers over it in the other), the change bits the redraw
// sets, and its places in the two rebuild queues.
#include <cstdint>

class Sector;

struct GroundPatch {
  static constexpr int SIZE = 16;  // cells a side
  // Sector identifiers: the scene draws sectors by ascending identifier.
  static constexpr std::int16_t OPAQUE_GROUP = 4;
  static constexpr std::int16_t BLENDED_GROUP = 3;

  std::int16_t zoo_id = 0;
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // cells, inclusive
  Sector* opaque_sector = nullptr;
  Sector* blended_sector = nullptr;
  // 1 heights, 2 the ground's look (queued first), 4 anything else; 7 everything.
  std::uint8_t flags = 0;
  GroundPatch* first_prev = nullptr;
  GroundPatch* first_next = nullptr;
  std::uint8_t merged = 0;  // the last build merged flat cells into rectangles
  GroundPatch* second_prev = nullptr;
  GroundPatch* second_next = nullptr;

  // Builds the two planes from the cells and corners: in place when the
  // flags are exactly 1 (heights only), else from scratch, merging flat
  // level cells of one type into rectangles when asked.
  void build_mesh(std::uint8_t merge);
};
