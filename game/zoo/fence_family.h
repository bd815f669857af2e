#pragma once
// Fence items by family: every fence type's name is a family name, an
// underscore and a suffix (a piece's length in cells, "P" for the post).
#include <cstdint>

class Item;

// The parts of two type names before their last underscore match (same
// length, equal without regard to case).
bool same_fence_family(const char* a, const char* b);
// The type of the family of `family_type` with the suffix ("P" or a length);
// 0 when the table has none.
std::int16_t fence_family_type(std::int16_t family_type, const char* suffix);
std::int16_t fence_piece_type(std::int16_t family_type, int length);

// A piece or door runs along x at facings 0 and 4; its reach is its tile
// rectangle lengthened by one cell at both ends of its run.
bool fence_runs_along_x(int facing);
struct CellRect {
  int x1, y1, x2, y2;
  bool contains(const CellRect& r) const { return r.x1 >= x1 && r.y1 >= y1 && r.x2 <= x2 && r.y2 <= y2; }
  bool overlaps(const CellRect& r) const { return r.x1 <= x2 && r.x2 >= x1 && r.y1 <= y2 && r.y2 >= y1; }
};
CellRect tile_rect(const Item& item);
CellRect fence_reach(const Item& item);
