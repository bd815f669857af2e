// A unit's world position from its footprint, the cell steps of the compass
// directions, and clearing a rectangle of other units.
#include <algorithm>
#include <vector>

#include "engine/core/byte_angle.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_grid.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

namespace {

// Orders distinct listed ids by their last place in the list, last first,
// as a sort by find_last_id would: the order a walk from the list's end
// meets them in, one walk instead of two searches a comparison. Ids that
// tie (one not listed, or one twice) are sorted as before.
void order_by_list(std::vector<std::int16_t>& ids, const DynArray& list) {
  static std::vector<std::int16_t> met;  // nothing below calls back here
  met.clear();
  for (std::int32_t n = list.count(); n >= 1 && met.size() < ids.size(); --n) {
    const std::int32_t id = id_at(list, n);
    if (std::find(ids.begin(), ids.end(), id) != ids.end() && std::find(met.begin(), met.end(), id) == met.end())
      met.push_back(static_cast<std::int16_t>(id));
  }
  if (met.size() == ids.size()) {
    std::copy(met.begin(), met.end(), ids.begin());
    return;
  }
  std::sort(ids.begin(), ids.end(),
            [&](std::int16_t a, std::int16_t b) { return find_last_id(list, a) > find_last_id(list, b); });
}

}  // namespace

void Unit::set_world_x(float left) { x = left + static_cast<float>(size) * 16.0f; }
void Unit::set_world_z(float top) { z = top + static_cast<float>(size) * 16.0f; }

void Unit::direction_offset(std::int32_t dir, std::int16_t& dx, std::int16_t& dz) {
  static constexpr std::int16_t STEPS[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  if (dir < 0 || dir > 7) return;
  dx = STEPS[dir][0];
  dz = STEPS[dir][1];
}

void Unit::push_away_units(std::int16_t x1, std::int16_t z1, std::int16_t x2, std::int16_t z2) {
  Zoo* zoo_map = zoo();
  if (!zoo_map) return;
  ByteAngle away;
  away.set_from_vector(static_cast<float>(x1 - tile_x), static_cast<float>(z1 - tile_z));
  const std::int32_t dir = away.direction8();
  const auto in_way = [&](Unit* other) {
    return other && other->id != id && other->overlaps(x1, z1, x2, z2) && other->is_outside_item();
  };
  // Units filed past the grid: the whole list, last first.
  if (unit_grid.count(zoo_map->id) != zoo_map->unit_count()) {
    for (std::int32_t n = zoo_map->unit_count(); n >= 1; --n)
      if (Unit* other = zoo_map->unit(n); in_way(other)) post_game_object_event(other, GO_EVENT_UNIT_MOVE_AWAY, dir, this);
    return;
  }
  // The grid's units near the rectangle, in the list's order (last first).
  // Borrowed from a kept buffer, so a crowd's waiting walkers allocate
  // nothing; a nested call finds it taken and uses a fresh one.
  static std::vector<std::int16_t> spare;
  std::vector<std::int16_t> near = std::move(spare);
  unit_grid.candidates(zoo_map->id, x1, z1, x2, z2, near);
  std::erase_if(near, [&](std::int16_t other) { return !in_way(unit_array.get(other)); });
  if (near.size() > 1) order_by_list(near, zoo_map->list(ZOO_LIST_UNITS));
  for (const std::int16_t other : near) post_game_object_event(unit_array.get(other), GO_EVENT_UNIT_MOVE_AWAY, dir, this);
  spare = std::move(near);
}
