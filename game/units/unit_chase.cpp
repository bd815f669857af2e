// The chase: the chaser and the chased animal step from cell to cell in the
// eight compass directions, the chaser toward the other, the chased away.
#include <cmath>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/units/built_in_order_table.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"

namespace {

// Direction 0 is +x, 2 is +z, 4 is -x and 6 is -z, with the diagonals between them.
constexpr std::int16_t STEP_X[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::int16_t STEP_Z[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// The chase tasks of the chasers and, in the same order, of the chased.
constexpr std::int32_t CHASING_TASKS[] = {376, 203, 262, 285, 301};
constexpr std::int32_t CHASED_TASKS[] = {377, 204, 263, 286, 302};

template <std::size_t N>
bool runs_one_of(const Unit& unit, const std::int32_t (&codes)[N]) {
  for (std::int32_t code : codes)
    if (unit.task.code == code) return true;
  return false;
}

// Both must run chase tasks and name each other as partner, so being near an animal of some other
// chase is not a catch. A gap of at most 1 between the footprints counts.
bool caught(const Unit& chaser, const Unit& chased) {
  return runs_one_of(chaser, CHASING_TASKS) && chaser.partner_id == chased.id && runs_one_of(chased, CHASED_TASKS) &&
         chased.partner_id == chaser.id &&
         Util::rect_gap(chaser.tile_x, chaser.tile_z, chaser.tile_x2(), chaser.tile_z2(), chased.tile_x, chased.tile_z,
                        chased.tile_x2(), chased.tile_z2()) <= 1;
}

}  // namespace

// Returns 0 while the chase goes on, 1 on a catch and 2 when it cannot continue. Either side can
// run this method, and it moves only the unit it is called on.
std::int32_t Unit::chase_step(float distance) {
  const BuiltInOrder* head = head_built_in_order();
  const std::int32_t other_id = head ? head->parameter : 0;
  Unit* other = other_id != id && !unit_array.is_free(other_id) ? unit_array.get(other_id) : nullptr;
  if (!other) {
    stand_idle();
    return 2;
  }
  const bool chasing = is_running_built_in_order(ORDER_CHASING, 1);
  Unit& chaser = chasing ? *this : *other;
  Unit& chased = chasing ? *other : *this;
  if (!chaser.can_chase(chased) || (!chasing && as_animal() && as_animal()->stamina <= 30.0f)) {
    stand_idle();
    return 2;
  }
  if (caught(chaser, chased)) {
    stand_idle();
    return 1;
  }
  // One heading serves both sides, from chaser to chased, so the chased flees along the same line.
  // In the same cell there is no such vector and the present facing stands in.
  ByteAngle heading = facing;
  if (chaser.tile_x != chased.tile_x || chaser.tile_z != chased.tile_z)
    heading.set_from_vector(static_cast<float>(chased.tile_x - chaser.tile_x),
                            static_cast<float>(chased.tile_z - chaser.tile_z));
  const std::int32_t side = facing.minus(heading).raw() * 360 / 256 <= 180 ? 1 : -1;
  const std::int32_t h = heading.direction8();
  // Tries straight ahead, then 45 and 90 degrees to either side, the preferred side first: with h
  // 7 and side 1 the directions are 7, 0, 6, 1, 5.
  for (std::int32_t k : {0, side, -side, 2 * side, -2 * side}) {
    const std::int32_t moved = chase_move(distance, ((h + k) % 8 + 8) % 8);
    if (moved == -1) return 0;
    if (moved == 1) {
      if (action.code != ACTION_WALK) walk_to(0, 0, 0);
      return 0;
    }
  }
  if (facing.differs(heading)) {
    turn_to(heading);
  } else if (action.code != ACTION_WAIT) {
    start_wait(0);
  }
  return 0;
}

std::int32_t Unit::chase_move(float distance, std::int32_t direction) {
  const float left = footprint_left(), top = footprint_top();
  const float cell_left = tile_x * 32.0f, cell_top = tile_z * 32.0f;
  // A new cell is chosen only from an exact cell corner; anywhere else the direction is ignored
  // and the move under way is finished first.
  if (left == cell_left && top == cell_top) {
    const auto to_x = static_cast<std::int16_t>(tile_x + STEP_X[direction]);
    const auto to_z = static_cast<std::int16_t>(tile_z + STEP_Z[direction]);
    Zoo* map = zoo();
    if (!map || !map->in_map(to_x, to_z) || map->cell(to_x, to_z)->area_id() != area() || !can_move_to_tile(to_x, to_z))
      return 0;
    ByteAngle way;
    way.set_direction8(direction);
    if (facing.differs(way)) {
      turn_to(way);
      return -1;
    }
    // At most one cell, however long the frame.
    const float step = std::min(distance, 32.0f);
    set_world_x(left + step * STEP_X[direction]);
    set_world_z(top + step * STEP_Z[direction]);
    // The tile changes at once while the footprint follows: a step of 10 leaves 22 to go, later
    // calls reach 20 and 30, and the last snaps to 32.
    set_tile(to_x, to_z);
    return 1;
  }
  const float gap_x = cell_left - left, gap_z = cell_top - top;
  if (distance > std::fabs(gap_x) && distance > std::fabs(gap_z)) {
    set_world_x(cell_left);
    set_world_z(cell_top);
    return 1;
  }
  ByteAngle toward;
  toward.set_from_vector(gap_x, gap_z);
  const std::int32_t d = toward.direction8();
  set_world_x(left + distance * STEP_X[d]);
  set_world_z(top + distance * STEP_Z[d]);
  return 1;
}
