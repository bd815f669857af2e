/*
 * Remembers, per unit, one probe that was found blocked, together with everything that answer
 * depended on. remember_blocked_way() overwrites the unit's slot with the current state and change
 * counts; blocked_way_known() trusts the slot only while all of it still matches. Slots are
 * indexed by unit id and the table grows on demand.
 */
#include "game/units/blocked_way_memory.h"

#include <vector>

#include "game/units/unit.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/zoo.h"

namespace {

struct BlockedWay {
  // Compared by address too, so another unit object that gets the same id does not inherit the
  // answer.
  const Unit* unit = nullptr;  // null: nothing known
  std::int16_t probe_x = 0, probe_z = 0, tile_x = 0, tile_z = 0, size = 0;
  std::uint64_t changes = 0, layout = 0;
};

// By unit id.
std::vector<BlockedWay> blocked_ways;
std::int64_t blocked_way_answer_count = 0;

// Ids below 1 get no slot: nothing is stored for them and they are never known as blocked. The
// pointer holds only until the next call, which may resize the vector.
BlockedWay* blocked_way_slot(const Unit& unit) {
  if (unit.id < 1) return nullptr;
  const auto i = static_cast<std::size_t>(unit.id);
  if (i >= blocked_ways.size()) blocked_ways.resize(i + 1);
  return &blocked_ways[i];
}

}  // namespace

bool blocked_way_known(Unit& unit, std::int16_t probe_x, std::int16_t probe_z) {
  const BlockedWay* w = blocked_way_slot(unit);
  if (!w || w->unit != &unit || w->probe_x != probe_x || w->probe_z != probe_z || w->tile_x != unit.tile_x ||
      w->tile_z != unit.tile_z || w->size != unit.size || w->layout != walk_layout_changes)
    return false;
  // A footprint that reaches outside the map is never answered from memory, which also keeps the
  // cell loop inside the map.
  const Zoo* map = unit.zoo();
  if (!map || probe_x < 0 || probe_z < 0 || probe_x + unit.size > map->width || probe_z + unit.size > map->height)
    return false;
  // Size 2 at probe (10, 5) checks cells 10 to 11 by 5 to 6. With a remembered count of 40, a cell
  // stamped 41 voids the answer and one stamped 40 does not.
  for (int z = probe_z; z < probe_z + unit.size; ++z)
    for (int x = probe_x; x < probe_x + unit.size; ++x)
      if (walk_cell_changed(*map, x, z) > w->changes) return false;
  ++blocked_way_answer_count;
  return true;
}

void remember_blocked_way(Unit& unit, std::int16_t probe_x, std::int16_t probe_z) {
  if (BlockedWay* w = blocked_way_slot(unit))
    *w = BlockedWay{&unit, probe_x, probe_z, unit.tile_x, unit.tile_z, unit.size, walk_changes, walk_layout_changes};
}

void forget_blocked_way(const Unit& unit) {
  if (BlockedWay* w = blocked_way_slot(unit)) w->unit = nullptr;
}

std::int64_t blocked_way_answers() { return blocked_way_answer_count; }
