/*
 * Keeps the walk change counts and, for each zoo, one stamp per cell holding the count at its last
 * marking. Writers bump the count first and then call stamp_walk_cells(), so a reader can compare
 * a cell's stamp with a count it remembered. Stamps are found by the zoo's address and must be
 * dropped when the zoo lets go of its map.
 */
#include "game/zoo/walk_changes.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "game/zoo/zoo.h"

std::uint64_t walk_changes = 0;
std::uint64_t walk_layout_changes = 0;

namespace {

struct WalkCellStamps {
  const Zoo* zoo = nullptr;
  std::vector<std::uint64_t> stamps;  // row by row, as the zoo's cells
};

// A handful of zoos at most: a list read from the front.
std::vector<WalkCellStamps> walk_cell_stamps;

WalkCellStamps* walk_stamps_of(const Zoo& zoo) {
  for (WalkCellStamps& s : walk_cell_stamps)
    if (s.zoo == &zoo) return &s;
  return nullptr;
}

bool walk_stamps_fit(const WalkCellStamps& s, const Zoo& zoo) {
  return zoo.width > 0 && zoo.height > 0 && s.stamps.size() == std::size_t(zoo.width) * std::size_t(zoo.height);
}

}  // namespace

void stamp_walk_cells(const Zoo& zoo, int x1, int y1, int x2, int y2) {
  WalkCellStamps* s = walk_stamps_of(zoo);
  if (!s) {
    reset_walk_cells(zoo);
    // Looked up again because the reset added the entry.
    s = walk_stamps_of(zoo);
  }
  // Here the entry exists, so the reset refills it in place and s stays valid.
  if (!walk_stamps_fit(*s, zoo)) reset_walk_cells(zoo);
  for (int y = std::max(y1, 0); y <= std::min(y2, zoo.height - 1); ++y)
    for (int x = std::max(x1, 0); x <= std::min(x2, zoo.width - 1); ++x)
      s->stamps[std::size_t(x) + std::size_t(y) * std::size_t(zoo.width)] = walk_changes;
}

std::uint64_t walk_cell_changed(const Zoo& zoo, int x, int y) {
  const WalkCellStamps* s = walk_stamps_of(zoo);
  // The largest value makes an unknown cell look changed since any remembered count.
  if (!s || !walk_stamps_fit(*s, zoo) || !zoo.in_map(x, y)) return std::numeric_limits<std::uint64_t>::max();
  return s->stamps[std::size_t(x) + std::size_t(y) * std::size_t(zoo.width)];
}

void reset_walk_cells(const Zoo& zoo) {
  note_walk_change();
  WalkCellStamps* s = walk_stamps_of(zoo);
  if (!s) s = &walk_cell_stamps.emplace_back(WalkCellStamps{&zoo, {}});
  // An unset map gets an empty list, which walk_stamps_fit() refuses.
  const std::size_t cells = zoo.width > 0 && zoo.height > 0 ? std::size_t(zoo.width) * std::size_t(zoo.height) : 0;
  s->stamps.assign(cells, 0);
}

void forget_walk_cells(const Zoo& zoo) {
  note_walk_change();
  std::erase_if(walk_cell_stamps, [&zoo](const WalkCellStamps& s) { return s.zoo == &zoo; });
}
