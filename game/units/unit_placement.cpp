// A unit's world position from its footprint, the cell steps of the compass
// directions, and clearing a rectangle of other units.
#include "engine/core/byte_angle.h"
#include "game/units/unit.h"
#include "game/zoo/zoo.h"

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
  for (std::int32_t n = zoo_map->unit_count(); n >= 1; --n) {
    Unit* other = zoo_map->unit(n);
    if (!other || other->id == id || !other->overlaps(x1, z1, x2, z2) || !other->is_outside_item()) continue;
    post_game_object_event(other, GO_EVENT_UNIT_MOVE_AWAY, dir);
  }
}
