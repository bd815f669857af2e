#include "game/units/unit_grid.h"

#include <algorithm>

#include "game/units/unit.h"

UnitGrid unit_grid;

UnitGrid::ZooUnits* UnitGrid::find(std::int16_t zoo) {
  return zoos_ && zoo >= 1 && static_cast<std::size_t>(zoo) < zoos_->size() ? &(*zoos_)[static_cast<std::size_t>(zoo)]
                                                                             : nullptr;
}

const UnitGrid::ZooUnits* UnitGrid::find(std::int16_t zoo) const {
  return zoos_ && zoo >= 1 && static_cast<std::size_t>(zoo) < zoos_->size() ? &(*zoos_)[static_cast<std::size_t>(zoo)]
                                                                             : nullptr;
}

void UnitGrid::reset(std::int16_t zoo) {
  if (ZooUnits* units = find(zoo)) {
    units->blocks.clear();
    units->count = 0;
    units->largest = 1;
  }
}

void UnitGrid::add(std::int16_t zoo, const Unit& unit) {
  if (zoo < 1) return;
  if (static_cast<std::size_t>(zoo) >= zoos().size()) zoos().resize(static_cast<std::size_t>(zoo) + 1);
  ZooUnits& units = zoos()[static_cast<std::size_t>(zoo)];
  units.blocks[key(unit.tile_x, unit.tile_z)].push_back(Entry{unit.id, unit.tile_x, unit.tile_z, unit.size});
  ++units.count;
  units.largest = std::max(units.largest, unit.size);
}

bool UnitGrid::take(ZooUnits& units, std::int16_t id, int x, int z) {
  const auto drop = [id](std::vector<Entry>& ids) {
    const auto it = std::find_if(ids.begin(), ids.end(), [id](const Entry& e) { return e.id == id; });
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
  };
  if (const auto block = units.blocks.find(key(x, z)); block != units.blocks.end() && drop(block->second)) return true;
  // Moved without the grid's knowing: looked for everywhere.
  for (auto& [k, ids] : units.blocks)
    if (drop(ids)) return true;
  return false;
}

void UnitGrid::remove(std::int16_t zoo, const Unit& unit) {
  ZooUnits* units = find(zoo);
  if (units && take(*units, unit.id, unit.tile_x, unit.tile_z)) --units->count;
}

void UnitGrid::moved(const Unit& unit, int old_x, int old_z) {
  ZooUnits* units = find(unit.zoo_index);
  if (!units) return;
  const auto block = units->blocks.find(key(old_x, old_z));
  if (block == units->blocks.end()) return;
  std::vector<Entry>& ids = block->second;
  const auto it = std::find_if(ids.begin(), ids.end(), [&](const Entry& e) { return e.id == unit.id; });
  if (it == ids.end()) return;
  const Entry now{unit.id, unit.tile_x, unit.tile_z, unit.size};
  units->largest = std::max(units->largest, unit.size);
  if (key(old_x, old_z) == key(unit.tile_x, unit.tile_z)) {
    *it = now;
    return;
  }
  ids.erase(it);
  units->blocks[key(unit.tile_x, unit.tile_z)].push_back(now);
}

std::int32_t UnitGrid::count(std::int16_t zoo) const {
  const ZooUnits* units = find(zoo);
  return units ? units->count : 0;
}

void UnitGrid::candidates(std::int16_t zoo, int x1, int z1, int x2, int z2, std::vector<std::int16_t>& out) const {
  out.clear();
  const ZooUnits* units = find(zoo);
  if (!units) return;
  // A footprint reaching the rectangle starts at most largest - 1 cells before it.
  const int from_x = (x1 - units->largest + 1) >> BLOCK_SHIFT, to_x = x2 >> BLOCK_SHIFT;
  const int from_z = (z1 - units->largest + 1) >> BLOCK_SHIFT, to_z = z2 >> BLOCK_SHIFT;
  for (int bz = from_z; bz <= to_z; ++bz)
    for (int bx = from_x; bx <= to_x; ++bx)
      if (const auto block = units->blocks.find(key(bx << BLOCK_SHIFT, bz << BLOCK_SHIFT)); block != units->blocks.end())
        for (const Entry& e : block->second)
          if (e.overlaps(x1, z1, x2, z2)) out.push_back(e.id);
}
