/*
 * Files a copy of each unit's footprint in the blocks it covers and answers rectangle searches
 * from those copies alone. Adding, moving and removing share the same helpers, which turn cells
 * into blocks by a right shift of two. An entry is found again through one block of its footprint
 * as last filed, so moves must be reported with the old cell. The zoo's count changes only in add,
 * remove and reset.
 */
#include "game/units/unit_grid.h"

#include <algorithm>

#include "game/units/unit.h"

UnitGrid unit_grid;

// Null for ids below 1 or past the last zoo made; looking up never creates storage, unlike add.
UnitGrid::ZooUnits* UnitGrid::find(std::int16_t zoo) {
  return zoos_ && zoo >= 1 && static_cast<std::size_t>(zoo) < zoos_->size() ? &(*zoos_)[static_cast<std::size_t>(zoo)]
                                                                             : nullptr;
}

const UnitGrid::ZooUnits* UnitGrid::find(std::int16_t zoo) const {
  return zoos_ && zoo >= 1 && static_cast<std::size_t>(zoo) < zoos_->size() ? &(*zoos_)[static_cast<std::size_t>(zoo)]
                                                                             : nullptr;
}

const UnitGrid::Block* UnitGrid::block_at(const ZooUnits& units, int bx, int bz) {
  if (bx >= 0 && bx < DENSE_SIDE && bz >= 0 && bz < DENSE_SIDE)
    return &units.dense[static_cast<std::size_t>(bz * DENSE_SIDE + bx)];
  // key takes cells and shifts them itself, so block places are shifted back first: block 70
  // becomes cell 280, which key turns into 70 again. Using find keeps a search from adding blocks.
  const auto block = units.far.find(key(bx << BLOCK_SHIFT, bz << BLOCK_SHIFT));
  return block == units.far.end() ? nullptr : &block->second;
}

// Cell 255 lies in block 63, the last dense one; cell 256 lies in block 64 and goes to `far`.
UnitGrid::Block& UnitGrid::block_of(ZooUnits& units, int x, int z) {
  const int bx = x >> BLOCK_SHIFT, bz = z >> BLOCK_SHIFT;
  if (bx >= 0 && bx < DENSE_SIDE && bz >= 0 && bz < DENSE_SIDE)
    return units.dense[static_cast<std::size_t>(bz * DENSE_SIDE + bx)];
  return units.far[key(x, z)];
}

// A unit of size 2 at x 3 covers cells 3 and 4, so it is pushed into blocks 0 and 1 of that row.
void UnitGrid::file(ZooUnits& units, const Entry& entry) {
  for (int bz = entry.z >> BLOCK_SHIFT; bz <= entry.last_z() >> BLOCK_SHIFT; ++bz)
    for (int bx = entry.x >> BLOCK_SHIFT; bx <= entry.last_x() >> BLOCK_SHIFT; ++bx)
      block_of(units, bx << BLOCK_SHIFT, bz << BLOCK_SHIFT).push_back(entry);
}

bool UnitGrid::drop_id(Block& ids, std::int16_t id) {
  const auto it = std::find_if(ids.begin(), ids.end(), [id](const Entry& e) { return e.id == id; });
  if (it == ids.end()) return false;
  ids.erase(it);
  return true;
}

void UnitGrid::unfile(ZooUnits& units, const Entry& entry) {
  const Entry was = entry;  // `entry` may lie in a block it is dropped from
  for (int bz = was.z >> BLOCK_SHIFT; bz <= was.last_z() >> BLOCK_SHIFT; ++bz)
    for (int bx = was.x >> BLOCK_SHIFT; bx <= was.last_x() >> BLOCK_SHIFT; ++bx)
      drop_id(block_of(units, bx << BLOCK_SHIFT, bz << BLOCK_SHIFT), was.id);
}

// The pointer leads into the block's vector, so it holds only until that block is next added to or
// erased from.
const UnitGrid::Entry* UnitGrid::filed(ZooUnits& units, std::int16_t id, int x, int z) {
  const Block& ids = block_of(units, x, z);
  const auto it = std::find_if(ids.begin(), ids.end(), [id](const Entry& e) { return e.id == id; });
  return it == ids.end() ? nullptr : &*it;
}

void UnitGrid::reset(std::int16_t zoo) {
  if (ZooUnits* units = find(zoo)) {
    // The blocks are emptied one by one because the dense array must keep its full length: it is
    // indexed without a size check.
    for (Block& block : units->dense) block.clear();
    units->far.clear();
    units->count = 0;
  }
}

// Expects a unit not yet filed: a second add would leave two entries per block and count it twice.
void UnitGrid::add(std::int16_t zoo, const Unit& unit) {
  if (zoo < 1) return;
  // Growing may relocate the zoos, so the reference is taken afterwards.
  if (static_cast<std::size_t>(zoo) >= zoos().size()) zoos().resize(static_cast<std::size_t>(zoo) + 1);
  ZooUnits& units = zoos()[static_cast<std::size_t>(zoo)];
  file(units, Entry{unit.id, unit.tile_x, unit.tile_z, unit.size});
  ++units.count;
}

bool UnitGrid::take(ZooUnits& units, std::int16_t id, int x, int z) {
  if (const Entry* entry = filed(units, id, x, z)) {
    unfile(units, *entry);
    return true;
  }
  // Moved without the grid's knowing: taken out of every block.
  bool found = false;
  // drop_id stands left of the || so that it still runs in the remaining blocks after a first hit.
  for (Block& ids : units.dense) found = drop_id(ids, id) || found;
  for (auto& [k, ids] : units.far) found = drop_id(ids, id) || found;
  return found;
}

void UnitGrid::remove(std::int16_t zoo, const Unit& unit) {
  ZooUnits* units = find(zoo);
  if (units && take(*units, unit.id, unit.tile_x, unit.tile_z)) --units->count;
}

// Call it once the unit's tiles hold the new cell, since the new entry is read from them.
void UnitGrid::moved(const Unit& unit, int old_x, int old_z) {
  ZooUnits* units = find(unit.zoo_index);
  if (!units) return;
  const Entry* entry = filed(*units, unit.id, old_x, old_z);
  if (!entry) return;
  const Entry now{unit.id, unit.tile_x, unit.tile_z, unit.size};
  // Copied because unfile erases the entry that the pointer leads to.
  const Entry was = *entry;
  // With size 2, going from x 5 to 6 stays in block 1, but going on to 7 reaches cell 8 and so
  // block 2.
  const bool same_blocks = (was.x >> BLOCK_SHIFT) == (now.x >> BLOCK_SHIFT) &&
                           (was.z >> BLOCK_SHIFT) == (now.z >> BLOCK_SHIFT) &&
                           (was.last_x() >> BLOCK_SHIFT) == (now.last_x() >> BLOCK_SHIFT) &&
                           (was.last_z() >> BLOCK_SHIFT) == (now.last_z() >> BLOCK_SHIFT);
  if (!same_blocks) {
    unfile(*units, was);
    file(*units, now);
    return;
  }
  // Same blocks, so each copy is overwritten in place; candidates compares these cells and would
  // otherwise answer with the old footprint.
  for (int bz = now.z >> BLOCK_SHIFT; bz <= now.last_z() >> BLOCK_SHIFT; ++bz)
    for (int bx = now.x >> BLOCK_SHIFT; bx <= now.last_x() >> BLOCK_SHIFT; ++bx)
      for (Entry& e : block_of(*units, bx << BLOCK_SHIFT, bz << BLOCK_SHIFT))
        if (e.id == now.id) e = now;
}

std::int32_t UnitGrid::count(std::int16_t zoo) const {
  const ZooUnits* units = find(zoo);
  return units ? units->count : 0;
}

void UnitGrid::candidates(std::int16_t zoo, int x1, int z1, int x2, int z2, std::vector<std::int16_t>& out) const {
  out.clear();
  const ZooUnits* units = find(zoo);
  if (!units) return;
  // For x1 8 and x2 7 the block loop below would run from 2 to 1 and read nothing, yet a footprint
  // over cells 6 to 9 passes overlaps.
  if (x1 > x2 || z1 > z2) {
    // A turned-round rectangle can still meet a wide footprint: every entry,
    // each unit once.
    const auto scan = [&](const Block& block) {
      for (const Entry& e : block)
        if (e.overlaps(x1, z1, x2, z2)) out.push_back(e.id);
    };
    for (const Block& block : units->dense) scan(block);
    for (const auto& [k, block] : units->far) scan(block);
    // unique drops only neighbouring repeats, hence the sort.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return;
  }
  // A footprint over x 3 to 8 lies in blocks 0 to 2. For a rectangle from 5 to 9 the first shared
  // cell is 5, so block 1 reports it and block 2 skips it.
  for (int bz = z1 >> BLOCK_SHIFT; bz <= z2 >> BLOCK_SHIFT; ++bz)
    for (int bx = x1 >> BLOCK_SHIFT; bx <= x2 >> BLOCK_SHIFT; ++bx)
      if (const Block* block = block_at(*units, bx, bz))
        for (const Entry& e : *block)
          // A unit filed in several blocks is answered by the block holding
          // the first cell its footprint shares with the rectangle.
          if (e.overlaps(x1, z1, x2, z2) && (std::max(e.x, static_cast<std::int16_t>(x1)) >> BLOCK_SHIFT) == bx &&
              (std::max(e.z, static_cast<std::int16_t>(z1)) >> BLOCK_SHIFT) == bz)
            out.push_back(e.id);
}
