#pragma once
// The count of changes to what the grid route search reads in any zoo's
// cells: the occupancy, area and flags words (but the visitors' spot
// reservations, which no search reads) and the road pieces, units' marks
// included. Every writer bumps it, and so do a zoo's making, loading and
// freeing; it only ever grows. A remembered failed search (PathFinder)
// holds while the count stands still.
//
// The footprint markers (units' marks, items' footprints) also stamp each
// cell they write with the count: a waiting walker's remembered way holds
// while the layout count stands still and no cell of the way was stamped
// since (blocked_way_memory.h).
#include <cstdint>

class Zoo;

extern std::uint64_t walk_changes;
// The part of it that is not units' marks: the zoo's layout (items, fences,
// roads, areas, heights, maps made, loaded and freed).
extern std::uint64_t walk_layout_changes;

inline void note_walk_change() {
  ++walk_changes;
  ++walk_layout_changes;
}
inline void note_unit_mark_change() { ++walk_changes; }

// The stamps of a zoo's cells: stamped with the count (rectangle inside
// the map), and the stamp of one cell (a count above every other when the
// zoo has none of the map's size).
void stamp_walk_cells(const Zoo& zoo, int x1, int y1, int x2, int y2);
std::uint64_t walk_cell_changed(const Zoo& zoo, int x, int y);
// A map made or loaded (a layout change; stamps start at 0), and freed.
void reset_walk_cells(const Zoo& zoo);
void forget_walk_cells(const Zoo& zoo);
