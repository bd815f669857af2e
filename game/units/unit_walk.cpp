// Walking along a planned path: speeds, the walk, turn and wait actions,
// waypoints and the path-following step of a WALK.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/util.h"
#include "game/data/animation_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_fence_door.h"
#include "game/people/unit_zoo_keeper.h"
#include "game/units/blocked_way_memory.h"
#include "game/units/unit.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_walking.h"
#include "game/zoo/zoo.h"

namespace {

// A [UNIT] speed constant, or its usual value while the settings are not loaded.
float unit_speed(float value, float usual) { return value > 0.0f ? value : usual; }

// The speed an animation entry of the unit gives an action; 0 for none.
float entry_speed(Unit& unit, std::int16_t action_code, std::int32_t condition) {
  const std::int16_t group = unit.animation_group();
  if (group == 0) return 0.0f;
  // A negative condition means the unit's current one. A result of 0 makes walk_speed and
  // turn_speed fall back to the settings constant.
  const std::int32_t c = condition < 0 ? unit.animation_condition() : condition;
  const AnimationEntry* entry = animation_res.find_entry(group, action_code, c);
  return entry ? entry->para1 : 0.0f;
}

// Compass direction of a vector to a node; the exact angle off the eight.
ByteAngle heading_of(float dx, float dz) {
  ByteAngle h;
  if (dx == 0.0f) {
    h.set_direction8(dz > 0.0f ? 2 : 6);
  } else if (dz == 0.0f) {
    h.set_direction8(dx > 0.0f ? 0 : 4);
  } else if (dx == dz) {
    h.set_direction8(dx > 0.0f ? 1 : 5);
  } else if (dx == -dz) {
    h.set_direction8(dx > 0.0f ? 7 : 3);
  } else {
    h.set_from_vector(dx, dz);
  }
  return h;
}

}  // namespace

// Cells are 32 units wide, and a unit counts as in the next cell as soon as its edge leaves the
// current one toward the node. From cell 5 (edge 160) toward node 8, an edge of 165 gives
// floor(5.16) + 1 = 6; toward node 2, an edge of 155 gives 4. An edge that has not left the
// current cell's start keeps the current cell.
std::int16_t step_into_cell(float new_edge, std::int16_t current, std::int16_t node) {
  const float node_edge = static_cast<float>(node) * 32.0f;
  if (new_edge < node_edge)
    return new_edge > static_cast<float>(current) * 32.0f ? static_cast<std::int16_t>(std::floor(new_edge / 32.0f) + 1)
                                                          : current;
  if (new_edge > node_edge)
    return new_edge < static_cast<float>(current) * 32.0f ? static_cast<std::int16_t>(std::floor(new_edge / 32.0f))
                                                          : current;
  return node;
}

std::int32_t random_wait_ms() { return util.random_range(800, 10000); }

void Unit::stand_idle() { set_action(UnitAction::make(ACTION_IDLE, 0, 0, 0), 0, true, 0); }

void Unit::snap_to(std::int16_t cell_x, std::int16_t cell_z) {
  set_world_x(static_cast<float>(cell_x) * 32.0f);
  set_world_z(static_cast<float>(cell_z) * 32.0f);
  if (cell_x != tile_x || cell_z != tile_z) set_tile(cell_x, cell_z);
}

// Looks for occupancy value 1 under a footprint whose first cell is x1, z1. Cells off the map are
// skipped, so they do not count as blocked.
bool Unit::item_blocks(std::int16_t x1, std::int16_t z1) {
  Zoo* z = zoo();
  if (!z) return false;
  for (int cz = z1; cz < z1 + size; ++cz)
    for (int cx = x1; cx < x1 + size; ++cx)
      if (z->in_map(cx, cz) && z->cell(cx, cz)->occupancy_value() == 1) return true;
  return false;
}

// Distance covered in elapsed milliseconds. With the usual 40 and a factor of 1, a frame of 100 ms
// gives 4 units; a keeper of ability 50 has its factor multiplied by 1.35, which makes 5.4.
float Unit::walk_speed(float elapsed, std::int32_t condition) {
  float factor = 1.0f;
  if (as_human()) {
    factor = unit_hooks().walking_factor(*this);
    // A better keeper walks faster: 0.7 at ability 0 to 2 at 100.
    if (UnitZooKeeper* keeper = as_zoo_keeper()) factor *= keeper->ability() * 0.013f + 0.7f;
  }
  const float speed = entry_speed(*this, ACTION_WALK, condition);
  return elapsed * 0.001f * factor * (speed != 0.0f ? speed : unit_speed(unit_constants.unit.walkmult, 40.0f));
}

float Unit::turn_speed(float elapsed, std::int32_t condition) {
  const float speed = entry_speed(*this, ACTION_TURN_LEFT, condition);
  return elapsed * 0.001f * (speed != 0.0f ? speed : unit_speed(unit_constants.unit.turnspee, 256.0f));
}

// A unit waiting in a door goes on with the door walk, so the passage is not mistaken for an
// ordinary walk. Only the ordinary walk refreshes move_speed, which is distance per millisecond
// because elapsed is 1.
void Unit::walk_to(std::int16_t to_x, std::int16_t to_z, std::int32_t add) {
  const std::int16_t code = action.code == ACTION_PASS_DOOR_WAIT ? ACTION_PASS_DOOR_WALK : ACTION_WALK;
  if (code == ACTION_WALK) move_speed = walk_speed(1.0f, -1);
  set_action(UnitAction::make(code, to_x, to_z, 0), add, true, 0);
}

// Only the action's code changes: x and z stay, because wait_step walks on to them afterwards. The
// blocked-way memory is cleared first so that the new wait tests the cell ahead afresh.
void Unit::start_wait(std::int32_t milliseconds) {
  forget_blocked_way(*this);
  const bool at_door = action.code == ACTION_PASS_DOOR1 || action.code == ACTION_PASS_DOOR2 ||
                       action.code == ACTION_PASS_DOOR_WALK;
  UnitAction wait = action;
  wait.code = at_door ? ACTION_PASS_DOOR_WAIT : ACTION_WAIT;
  set_action(wait, milliseconds, true, 0);
}

// Takes the shorter way round: facing 64 with target 0 is 90 degrees, a right turn, while facing 0
// with target 64 is 270, a left turn. About half a turn either way is drawn at random. The target
// travels in the action's w, where turn_step reads it.
void Unit::turn_to(ByteAngle target) {
  const std::int32_t d = static_cast<std::int32_t>(facing.minus(target).raw()) * 360 / 256;
  std::int16_t code = d > 180 ? ACTION_TURN_LEFT : ACTION_TURN_RIGHT;
  if (d >= 179 && d <= 181) code = util.random_range(0, 1) ? ACTION_TURN_LEFT : ACTION_TURN_RIGHT;
  set_action(UnitAction::make(code, 0, 0, target.raw()), 0, true, 0);
}

// Returns 1 once the target is reached. The last step lands exactly on it instead of passing it,
// which follow_path needs because it compares headings. From 250 to 10 upward 16 is left: a step
// of 12 wraps to 6, and the next one ends on 10.
std::int32_t Unit::turn_step(std::int32_t angle, std::int32_t direction) {
  const ByteAngle target(static_cast<std::uint8_t>(action.w));
  const std::int32_t left = direction > 0 ? target.minus(facing).raw() : facing.minus(target).raw();
  if (left <= angle) {
    facing = target;
    return 1;
  }
  facing.set_raw(static_cast<std::uint8_t>(facing.raw() + (direction > 0 ? angle : -angle)));
  return 0;
}

bool Unit::add_waypoint(std::int16_t to_x, std::int16_t to_z) {
  if (waypoint_count >= MAX_WAYPOINTS) return false;
  waypoints[waypoint_count++] = RouteNode{to_x, to_z};
  return true;
}

// Counts from 1: waypoint 1 is the final place and the last one is the current target. An index
// out of range gives null.
RouteNode* Unit::waypoint(std::int32_t i) {
  return i >= 1 && i <= waypoint_count && i <= MAX_WAYPOINTS ? &waypoints[i - 1] : nullptr;
}

void Unit::remove_waypoint(std::int32_t i) {
  if (i < 1 || i > waypoint_count) return;
  for (int k = i; k < waypoint_count; ++k) waypoints[k - 1] = waypoints[k];
  --waypoint_count;
  waypoints[waypoint_count] = RouteNode{};
}

// Flag 1 of the head move makes giving up count as an arrival (1) instead of a failure (2).
std::int32_t Unit::give_up_walk() {
  clear_waypoints();
  clear_passages();
  blocked_count = 0;
  stand_idle();
  return (head_move_flags() & 1) ? 1 : 2;
}

// The first three blocks each start a random wait and the fourth ends the walk; flag 2 ends it at
// the first. A free step in step_toward does not reset the count.
std::int32_t Unit::walk_blocked() {
  ++blocked_count;
  if (blocked_count > 3 || (head_move_flags() & 2)) {
    clear_path();
    return give_up_walk();
  }
  start_wait(random_wait_ms());
  return 0;
}

// One frame of walking: it picks the target, plans a route if there is none, then snaps to a node,
// turns or steps. Returns 0 while under way, 1 on arrival, 2 on failure, or the code walk_stop
// gave.
std::int32_t Unit::follow_path(float distance) {
  if (distance <= 0.0f) return 0;
  Zoo* map = zoo();
  if (!map) return give_up_walk();
  const bool near_ok = (head_move_flags() & 4) != 0;

  // The target: the cell before the next fence door, else the current waypoint.
  std::int16_t target_x = 0, target_z = 0;
  std::uint8_t door_direction = 0;
  if (passage_count > 0) {
    const std::int32_t door_id = passages[passage_count - 1];
    Item* item = item_array.is_free(door_id) ? nullptr : item_array.get(door_id);
    ItemFenceDoor* door = item ? item->as_fence_door() : nullptr;
    if (!door || door->passage_point(target_x, target_z, door_direction, area(), true) == 0) {
      clear_path();
      return give_up_walk();
    }
  } else if (const RouteNode* w = last_waypoint()) {
    target_x = w->x;
    target_z = w->z;
  } else {
    clear_path();
    return give_up_walk();
  }
  // Stopping near the target is good enough only at the final place, never before a door or at a
  // waypoint in between.
  const bool last_leg = waypoint_count <= 1 && passage_count == 0;

  if (route.is_empty()) {
    if (as_staff() && passage_count == 0) {
      const std::int32_t doors = plan_passages(target_x, target_z);
      if (doors == 1 || doors == 3) return 0;  // the next frame walks toward the first door
    }
    if (find_route(target_x, target_z, last_leg && near_ok) < 0 || route.is_empty()) {
      clear_waypoints();
      clear_passages();
      blocked_count = 0;
      stand_idle();
      return 2;
    }
  }

  const float left = footprint_left(), top = footprint_top();
  // The route is stored backward: node 0 is its end and the cursor counts down to it. The route is
  // not empty here, so the clamp gives a valid index.
  route.cursor = std::max(0, std::min(route.cursor, route.count - 1));
  const RouteNode end = route.nodes[0];
  if (route.cursor == 0 && std::fabs(end.x * 32.0f - left) < distance && std::fabs(end.z * 32.0f - top) < distance) {
    snap_to(end.x, end.z);
    // The larger of the two axis distances. A near arrival allows one and a half footprints
    // rounded down: 1 cell for size 1, 3 for size 2.
    const std::int32_t gap = std::max(std::abs(end.x - target_x), std::abs(end.z - target_z));
    const bool arrived = (end.x == target_x && end.z == target_z) || (last_leg && near_ok && gap <= size + size / 2);
    if (!arrived) return walk_blocked();
    if (passage_count > 0) {
      ByteAngle through;
      through.set_direction8(door_direction);
      // The unit must face through the door before it passes. After a turn it still stands on the
      // route's end, so a later frame comes back here and starts the door walk.
      if (facing.equals(through)) {
        set_action(UnitAction::make(ACTION_PASS_DOOR_WALK, action.x, action.z, 0), 0, true, 0);
      } else {
        turn_to(through);
      }
      return 0;
    }
    clear_path();
    remove_last_waypoint();
    // With waypoints left, the next frame finds no route and plans one to the waypoint that is now
    // last.
    if (waypoint_count > 0) return 0;
    blocked_count = 0;
    stand_idle();
    return 1;
  }

  const RouteNode node = route.nodes[route.cursor];
  const float dx = node.x * 32.0f - left, dz = node.z * 32.0f - top;
  if (std::fabs(dx) < distance && std::fabs(dz) < distance) {
    // A node within reach costs its own frame; the rest of the distance is lost.
    if (can_move_to_tile(node.x, node.z) || (node.x == tile_x && node.z == tile_z)) snap_to(node.x, node.z);
    // The cursor moves on even if the snap was refused; the unit then heads for the next node from
    // where it stands.
    if (route.cursor > 0) --route.cursor;
    return 0;
  }
  const ByteAngle heading = heading_of(dx, dz);
  if (facing.differs(heading)) {
    turn_to(heading);
    return 0;
  }
  return step_toward(node, left + heading.cos() * distance, top + heading.sin() * distance);
}

std::int32_t Unit::step_toward(const RouteNode& node, float new_left, float new_top) {
  const std::int16_t next_x = step_into_cell(new_left, tile_x, node.x);
  const std::int16_t next_z = step_into_cell(new_top, tile_z, node.z);
  if (next_x == tile_x && next_z == tile_z) {
    set_world_x(new_left);
    set_world_z(new_top);
    return 0;
  }
  Zoo* map = zoo();
  // A step into another area counts as blocked, as does one off the map; doors are passed by their
  // own action.
  const bool same_area = map && map->in_map(next_x, next_z) && map->cell(next_x, next_z)->area_id() == area();
  if (!same_area || !can_move_to_tile(next_x, next_z)) {
    push_away_units(next_x, next_z, static_cast<std::int16_t>(next_x + size - 1),
                    static_cast<std::int16_t>(next_z + size - 1));
    return walk_blocked();
  }
  if (walk_stop) {
    if (const std::int32_t stop = walk_stop(*this, tile_x, tile_z); stop != 0) {
      snap_to(tile_x, tile_z);
      // snap_to skips set_tile when the tile is unchanged, as it is here, so it is called
      // explicitly.
      set_tile(tile_x, tile_z);
      clear_path();
      clear_waypoints();
      clear_passages();
      blocked_count = 0;
      stand_idle();
      return stop;
    }
  }
  set_world_x(new_left);
  set_world_z(new_top);
  set_tile(next_x, next_z);
  return 0;
}
