// Passing a fence door: the unit holds the door's use point on the far side
// while it plays the pass and the door plays its opening.
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_fence_door.h"
#include "game/units/unit.h"
#include "game/units/unit_walking.h"

namespace {

ItemFenceDoor* fence_door(std::int32_t id) {
  Item* item = item_array.is_free(id) ? nullptr : item_array.get(id);
  return item ? item->as_fence_door() : nullptr;
}

}  // namespace

std::int32_t Unit::fence_door_step() {
  // A door being passed: done once the pass has played.
  for (int i = 0; i < use_point_count && i < MAX_USE_POINTS; ++i) {
    ItemFenceDoor* door = fence_door(use_points[i].item_id);
    if (!door) continue;
    if (animation_done(1)) {
      snap_to(tile_x, tile_z);
      release_use_point(*door);
      clear_path();
      if (passage_count > 0) --passage_count;
      walk_to(action.x, action.z, 0);
    }
    return 0;
  }
  const std::int16_t side_area = area();
  ItemFenceDoor* door = passage_count > 0 ? fence_door(passages[passage_count - 1]) : nullptr;
  std::int16_t near_x = 0, near_z = 0, far_x = 0, far_z = 0;
  std::uint8_t near_dir = 0, far_dir = 0;
  const std::int32_t far_side = door ? door->passage_point(far_x, far_z, far_dir, side_area, false) : 0;
  if (!door || door->passage_point(near_x, near_z, near_dir, side_area, true) == 0 || near_x != tile_x ||
      near_z != tile_z || far_side == 0) {
    stand_idle();
    return (head_move_flags() & 1) ? 1 : 2;
  }
  const char* use_name = far_side == 2 ? "USE_FENCE_D2" : "USE_FENCE_D1";
  std::int16_t use_point = 0, position = 0;
  if (find_use_point(*door, &use_point, &position, use_name) &&
      fits_in_area(far_x, far_z, static_cast<std::int16_t>(far_x + size - 1), static_cast<std::int16_t>(far_z + size - 1),
                   false)) {
    set_position(far_x, far_z);
    reserve_use_point(*door, use_point, position);
    const bool second = far_side == 2;
    set_action(UnitAction::make(second ? ACTION_PASS_DOOR1 : ACTION_PASS_DOOR2, action.x, action.z, 0), 0, true, 0);
    door->issue_order(second ? "ORDER_FENCE_DOOR1" : "ORDER_FENCE_DOOR2", 0, -1, 0);
    return 0;
  }
  // A unit standing on the far cell is asked to step aside, as a walker
  // blocked on its way asks: left there, it held the door shut until the
  // walker gave up (a keeper on its way to a patient went back uncured).
  push_away_units(far_x, far_z, static_cast<std::int16_t>(far_x + size - 1),
                  static_cast<std::int16_t>(far_z + size - 1));
  ++blocked_count;
  if (blocked_count > 3 || (head_move_flags() & 2)) return give_up_walk();
  start_wait(random_wait_ms());
  return 0;
}
