// Waiting after a blocked step: walking on as soon as the way is free,
// clearing units out of it, and after the wait a detour or a new path.
#include <algorithm>
#include <cmath>

#include "engine/core/util.h"
#include "game/units/blocked_way_memory.h"
#include "game/units/unit.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_walking.h"
#include "game/zoo/zoo.h"

void Unit::replan_walk() {
  // Waypoint 1 is the final place, so detours and doors on the way are dropped. Its coordinates
  // are copied before clear_waypoints empties the array it points into.
  const RouteNode* final_place = waypoint(1);
  const std::int16_t to_x = final_place ? final_place->x : action.x;
  const std::int16_t to_z = final_place ? final_place->z : action.z;
  clear_path();
  clear_waypoints();
  clear_passages();
  walk_to(to_x, to_z, 1);
}

// Runs each frame of a wait and returns 0 on every path; the walk's outcome is left to
// follow_path.
std::int32_t Unit::wait_step(float distance) {
  if (!route.is_empty()) {
    route.cursor = std::max(0, std::min(route.cursor, route.count - 1));
    const RouteNode node = route.nodes[route.cursor];
    // The same cell step_toward would try with this distance.
    const std::int16_t probe_x = step_into_cell(footprint_left() + facing.cos() * distance, tile_x, node.x);
    const std::int16_t probe_z = step_into_cell(footprint_top() + facing.sin() * distance, tile_z, node.z);
    if (!blocked_way_known(*this, probe_x, probe_z)) {
      Zoo* map = zoo();
      const bool same_area = map && map->in_map(probe_x, probe_z) && map->cell(probe_x, probe_z)->area_id() == area();
      if (same_area && can_move_to_tile(probe_x, probe_z)) {
        // The cell is taken before the walk resumes, so step_toward finds the unit already in it.
        set_tile(probe_x, probe_z);
        walk_to(action.x, action.z, 0);
        return 0;
      }
      // An item will not step aside as a unit may, so the wait ends at once with a new plan.
      if (item_blocks(probe_x, probe_z)) {
        replan_walk();
        return 0;
      }
      remember_blocked_way(*this, probe_x, probe_z);
    }
    // Also runs when the cell is already known as blocked; only the tests above are skipped then.
    push_away_units(probe_x, probe_z, static_cast<std::int16_t>(probe_x + size - 1),
                    static_cast<std::int16_t>(probe_z + size - 1));
  }
  if (unit_hooks().game_clock() - action_clock < run_param) return 0;
  if (waypoint_count > 1) {
    // The detour is abandoned.
    remove_last_waypoint();
    clear_path();
    walk_to(action.x, action.z, 0);
    return 0;
  }
  const RouteNode* final_place = waypoint(1);
  std::int16_t detour_x = 0, detour_z = 0;
  // A detour is worth trying only if no item stands on the final place; otherwise the whole walk
  // is planned again.
  if (final_place && !item_blocks(final_place->x, final_place->z) && find_detour_tile(detour_x, detour_z)) {
    clear_path();
    walk_to(detour_x, detour_z, 1);
    return 0;
  }
  replan_walk();
  return 0;
}

// Tries ten random places 3 to 6 cells back. At (20, 20) facing direction 1, d = 3 and e = 5 give
// (17, 15). On failure the outputs stay untouched.
bool Unit::find_detour_tile(std::int16_t& out_x, std::int16_t& out_z) {
  Zoo* map = zoo();
  if (!map) return false;
  const std::int16_t own_area = area();
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int d = util.random_range(3, 6), e = util.random_range(3, 6);
    int cx = tile_x, cz = tile_z;
    // The cell behind the unit by its compass direction.
    switch (direction()) {
      case 0: cx -= d; break;
      case 1: cx -= d, cz -= e; break;
      case 2: cz -= e; break;
      case 3: cx += d, cz -= e; break;
      case 4: cx += d; break;
      case 5: cx += d, cz += e; break;
      case 6: cz += e; break;
      default: cx -= d, cz += e; break;
    }
    if (!map->in_map(cx, cz)) continue;
    const auto x1 = static_cast<std::int16_t>(cx), z1 = static_cast<std::int16_t>(cz);
    // Passing false lets the place overlap cells the unit itself covers.
    if (fits_in_area(x1, z1, static_cast<std::int16_t>(x1 + size - 1), static_cast<std::int16_t>(z1 + size - 1), false) &&
        map->cell(cx, cz)->area_id() == own_area) {
      out_x = x1;
      out_z = z1;
      return true;
    }
  }
  return false;
}
