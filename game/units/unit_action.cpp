// The unit's current action: which animation it plays, when it is complete,
// and the walking, waiting, turning and door steps that run while it lasts.
#include <algorithm>
#include <array>

#include "engine/app/app.h"
#include "engine/model/actor.h"
#include "engine/model/animation_set.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/units/built_in_order_table.h"
#include "game/units/unit.h"
#include "game/units/unit_hooks.h"

namespace {

// A frame moves a unit less than one cell.
constexpr float MAX_FRAME_DISTANCE = 31.0f;

// The actions complete after one cycle of their animation.
const char* const ONE_SHOT_ACTIONS[] = {
    "SLEEP_UP", "SLEEP_DOWN", "SLEEP_SPECIAL", "SLEEPING", "SLEEP_ON_TREE", "SLEEP_ON_TREE_IDLE", "SLEEP_ON_TREE_UP",
    "DRINK_HEAD_DOWN", "DRINK_HEAD_UP", "DIE", "CLIMB_TREE1", "CLIMB_TREE3", "SEE_ANIMAL", "SEE_ANIMAL_WAVE_HAND",
    "SEE_ANIMAL_CLAP_HAND", "SEE_ANIMAL_EXCITED", "SIT_PICNIC_TABLE_DOWN_L", "SIT_PICNIC_TABLE_DOWN_R",
    "SIT_PICNIC_TABLE_UP_L", "SIT_PICNIC_TABLE_UP_R", "SIT_BENCH_DOWN", "SIT_IDLE", "SIT_BENCH_UP",
    "SIT_TALK_LISTEN", "SIT_LISTEN_TALK", "SIT_SEE_AROUND1", "SIT_SEE_AROUND2", "TAKE_PHOTO1", "TAKE_PHOTO2",
    "TAKE_PHOTO3", "TAKE_PHOTO4", "TAKE_PHOTO5", "SIT_TAKE_PHOTO_L1", "SIT_TAKE_PHOTO_L2", "SIT_TAKE_PHOTO_L3",
    "SIT_TAKE_PHOTO_L4", "SIT_TAKE_PHOTO_L5", "SIT_TAKE_PHOTO_R1", "SIT_TAKE_PHOTO_R2", "SIT_TAKE_PHOTO_R3",
    "SIT_TAKE_PHOTO_R4", "SIT_TAKE_PHOTO_R5", "VISITOR_STEAL", "SIT_DOWN", "SIT_UP", "GORILLA_SIT_BEGIN",
    "GORILLA_SIT_IDLE", "GORILLA_SIT_HEAD_TURN_L", "GORILLA_SIT_HEAD_TURN_R", "GORILLA_SIT_SCRATCH_BODY",
    "GORILLA_SIT_END", "LEOPARD_LIE_ON_CAT_ROCK_BEGIN", "LEOPARD_LIE_ON_CAT_ROCK_LOOP",
    "LEOPARD_LIE_ON_CAT_ROCK_END", "LION_LIE_DOWN", "LION_LIE_IDLE", "LION_LIE_UP", "LION_LIE_YAWN",
    "LION_LIE_SHAKE_HEAD", "LION_LIE_SELF_LICK", "LION_LIE_ON_CAT_ROCK_BEGIN", "LION_LIE_ON_CAT_ROCK_LOOP",
    "LION_LIE_ON_CAT_ROCK_END", "TIGER_LIE_DOWN", "TIGER_LIE_IDLE", "TIGER_LIE_UP", "TIGER_LIE_YAWN",
    "TIGER_LIE_SELF_LICK", "ADD_FOOD1", "ADD_FOOD2", "ADD_FOOD3", "ADD_FOOD_PENGUIN", "ADD_FOOD_ANTEATER1",
    "ADD_FOOD_ANTEATER2", "ADD_FOOD_ANTEATER3", "ADD_FOOD_ANTEATER4", "GET_ON_CAR_L1", "GET_ON_CAR_L2",
    "GET_ON_CAR_R1", "GET_ON_CAR_R2", "GET_OFF_CAR_L1", "GET_OFF_CAR_L2", "GET_OFF_CAR_R1", "GET_OFF_CAR_R2",
    "SHOOT_ANIMAL_ON_CAR", "PICK_UP_GUN1", "PICK_UP_GUN2", "PICK_DOWN_GUN1", "PICK_DOWN_GUN2", "SHOOT_ANIMAL1",
    "SHOOT_ANIMAL2", "SHOOT_ANIMAL3", "REPAIR_FENCE1", "REPAIR_FENCE2", "REPAIR_FENCE3", "REPAIR_FENCE5",
    "REPAIR_FENCE6", "REPAIR_FENCE7", "REPAIR_ITEM1", "REPAIR_ITEM2", "REPAIR_ITEM3", "REPAIR_ITEM5",
    "REPAIR_ITEM6", "REPAIR_ITEM7", "PICK_UP_RUBBISH1", "PICK_UP_RUBBISH2", "SWEEP_WITH_BROOM1",
    "SWEEP_WITH_BROOM3", "HIPPO_LIE_DOWN", "HIPPO_LIE_UP", "HIPPO_LIE_IDLE", "HIPPO_LIE_YAWN",
    "HIPPO_LIE_ON_SUN_ROCK_BEGIN", "HIPPO_LIE_ON_SUN_ROCK_LOOP", "HIPPO_LIE_ON_SUN_ROCK_END", "CAMEL_LIE_DOWN_START",
    "CAMEL_LIE_DOWN_IDLE", "CAMEL_LIE_DOWN_END", "CAMEL_LIE_DOWN_LOOK_AROUND", "PUMA_LIE_ON_CAT_ROCK_BEGIN",
    "PUMA_LIE_ON_CAT_ROCK_LOOP", "PUMA_LIE_ON_CAT_ROCK_END", "CHEETAH_LIE_ON_CAT_ROCK_BEGIN",
    "CHEETAH_LIE_ON_CAT_ROCK_LOOP", "CHEETAH_LIE_ON_CAT_ROCK_END", "PANTHER_LIE_ON_CAT_ROCK_BEGIN",
    "PANTHER_LIE_ON_CAT_ROCK_LOOP", "PANTHER_LIE_ON_CAT_ROCK_END", "DEER_LIE_GET_UP", "DEER_LIE_LOOK_AROUND",
    "DEER_LIE_DOWN", "DEER_LIE_IDLE", "DEER_LIE_YAWN", "KOMODO_DRAGON_IDLE_SPECIAL", "KOMODO_DRAGON_HEAD_ON_ROCK1",
    "KOMODO_DRAGON_HEAD_ON_ROCK2", "KOMODO_DRAGON_HEAD_ON_ROCK_SP", "KOMODO_DRAGON_HEAD_ON_ROCK3",
    "KOMODO_DRAGON_CLIMB_ROCK1", "KOMODO_DRAGON_CLIMB_ROCK2", "KOMODO_DRAGON_CLIMB_ROCK_SP",
    "KOMODO_DRAGON_CLIMB_ROCK3", "KOMODO_DRAGON_CLIMB_SB_ROCK1", "KOMODO_DRAGON_CLIMB_SB_ROCK2",
    "KOMODO_DRAGON_CLIMB_SB_ROCK_SP", "KOMODO_DRAGON_CLIMB_SB_ROCK3", "KOMODO_DRAGON_CLIMB_LOG1",
    "KOMODO_DRAGON_CLIMB_LOG2", "KOMODO_DRAGON_CLIMB_LOG_SP", "KOMODO_DRAGON_CLIMB_LOG3", "KOMODO_DRAGON_LIE1",
    "KOMODO_DRAGON_LIE2", "KOMODO_DRAGON_LIE_SP", "KOMODO_DRAGON_LIE3"};

// Completion of an action code: 0 at once, 1 after one cycle, 2 after as
// many cycles as the head order's parameter. Built from the names once.
const std::array<std::uint8_t, ACTION_COUNT>& completion_kinds() {
  // The lambda runs on the first call only, and later calls return the same table, so the name
  // lookups are paid for once. The braces zero the array first, which leaves a code named in
  // neither list at 0, complete at once.
  static const std::array<std::uint8_t, ACTION_COUNT> kinds = [] {
    std::array<std::uint8_t, ACTION_COUNT> k{};
    // A name that action_code does not know gives a negative code and is skipped; cast to size_t
    // it would index far outside the array.
    for (const char* name : ONE_SHOT_ACTIONS)
      if (const int code = action_code(name); code >= 0) k[static_cast<std::size_t>(code)] = 1;
    for (const char* name : {"REPAIR_FENCE4", "REPAIR_ITEM4", "SWEEP_WITH_BROOM2"})
      if (const int code = action_code(name); code >= 0) k[static_cast<std::size_t>(code)] = 2;
    return k;
  }();
  return kinds;
}

// True on either side of a chase, so the chased unit moves through chase_step just as the chaser
// does, instead of along its path or waiting in place.
bool chasing(Unit& unit) {
  return unit.is_running_built_in_order(ORDER_CHASING, 1) || unit.is_running_built_in_order(ORDER_CHASED, 1);
}

// Mode 0 takes the entry's own time, with a negative one raised to 0 before the unsigned cast
// would make it huge. Mode 1 gives a fixed 500 and other modes give 0, which play_order_animation
// passes on as no blending.
std::uint32_t blend_time(const AnimationEntry& entry, std::uint8_t mode) {
  return mode == 0 ? static_cast<std::uint32_t>(std::max(0, entry.blend_time)) : mode == 1 ? 500u : 0u;
}

}  // namespace

// Advances the current action by the elapsed game time. The cases decided here return 1 when the
// action is complete and 0 while it still runs; walking, waiting, turning and door cases pass on
// the result of their step function.
std::int32_t Unit::update_action() {
  const float elapsed = static_cast<float>(app.game_elapsed_ms);
  switch (action.code) {
    case ACTION_IDLE:
      // A running move order ends idling at once, without waiting for the animation cycle to
      // finish.
      return is_running_built_in_order(ORDER_MOVE, 1) || animation_done(1) ? 1 : 0;
    case ACTION_WALK: {
      // The cap holds after a long frame too: 100 ms at a move_speed of 0.5 would give 50, and the
      // unit is moved by 31 at most.
      const float distance = std::min(elapsed * move_speed, MAX_FRAME_DISTANCE);
      const float old_x = x, old_z = z;
      const std::int32_t r = chasing(*this) ? chase_step(distance) : follow_path(distance);
      // The step changes x and z itself, so the old position is saved before it and the height is
      // recalculated only if the unit really moved.
      if (x != old_x || z != old_z) recalc_z();
      return r;
    }
    case ACTION_WAIT:
    case ACTION_PASS_DOOR_WAIT: {
      // Waiting takes its distance from walk_speed, not from move_speed as walking does. A chase
      // goes on even while the action is a wait.
      const float distance = std::min(walk_speed(elapsed, -1), MAX_FRAME_DISTANCE);
      return chasing(*this) ? chase_step(distance) : wait_step(distance);
    }
    case ACTION_TURN_LEFT:
    case ACTION_TURN_RIGHT: {
      // The lower bound keeps a short frame from turning by nothing: 0.4 becomes 1, where the
      // integer cast below would otherwise cut it to 0. Larger fractions are dropped, so 5.9 turns
      // by 5.
      const float speed = std::clamp(turn_speed(elapsed, -1), 1.0f, 128.0f);
      return turn_step(static_cast<std::int32_t>(speed), action.code == ACTION_TURN_LEFT ? 1 : -1);
    }
    case ACTION_PASS_DOOR1:
    case ACTION_PASS_DOOR2:
    case ACTION_PASS_DOOR_WALK:
      return fence_door_step();
    default:
      break;
  }
  // The code indexes the completion table below, so one outside it must be caught first; it counts
  // as complete.
  if (action.code < 0 || action.code >= ACTION_COUNT) return 1;
  switch (completion_kinds()[static_cast<std::size_t>(action.code)]) {
    case 1: return animation_done(1) ? 1 : 0;
    case 2: {
      // Without a head order the action lasts a single cycle.
      const BuiltInOrder* head = head_built_in_order();
      return animation_done(head ? head->parameter : 1) ? 1 : 0;
    }
    default: return 1;
  }
}

// Starts an action and restarts its clock. The meaning of value depends on the code: for a walk,
// nonzero asks for the target to be added as a waypoint; for the two waits it is stored in
// run_param; otherwise it is ignored.
void Unit::set_action(const UnitAction& new_action, std::int32_t value, bool loop, std::uint8_t blend_mode) {
  const UnitAction previous = action;
  action = new_action;
  // Both animation_done and play_order_animation count from this time, so completion and the
  // visible animation share one start.
  action_clock = unit_hooks().game_clock();
  refresh_action_entry();
  // The old loop flag and blend mode are cleared before the new ones go in, or bits of both would
  // mix. The mode sits in bits 5 and 6, so mode 2 is stored as 0x40, and play_order_animation
  // shifts it back down.
  flags = static_cast<std::uint8_t>((flags & ~(FLAG_ACTION_LOOPS | FLAG_BLEND_MASK)) | (loop ? FLAG_ACTION_LOOPS : 0) |
                                    ((blend_mode & 3) << 5));
  // With value 0 the test stops before add_waypoint, so the walk starts with the waypoints left as
  // they are.
  if (action.code == ACTION_WALK && value != 0 && !add_waypoint(action.x, action.z)) {
    // A fourth waypoint is refused and the walk forgotten.
    action = previous;
    clear_path();
    clear_waypoints();
    clear_passages();
    blocked_count = 0;
  }
  // Clamping keeps an oversized value from wrapping in 16 bits: 70000 is stored as 65535, not
  // 4464, and a negative value as 0.
  if (action.code == ACTION_WAIT || action.code == ACTION_PASS_DOOR_WAIT)
    run_param = static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF));
}

void Unit::refresh_action_entry() {
  // A plain wait borrows the idle animation for the lookup only, and action.code stays a wait. A
  // door wait is looked up under its own code.
  const std::int16_t looked_up = action.code == ACTION_WAIT ? ACTION_IDLE : action.code;
  const std::int16_t group = animation_group();
  // The entry is cached, so a change of group, condition or action code shows only after another
  // call. Group 0 leaves it null, which animation_done treats as finished and play_order_animation
  // as nothing to play.
  action_entry = group != 0 ? animation_res.find_entry(group, looked_up, animation_condition()) : nullptr;
}

// Tells whether n cycles have passed since set_action, by the game clock alone and not by what an
// actor is showing. With a duration of 2000 and n of 3, it turns true once the clock has advanced
// by 6000.
bool Unit::animation_done(std::int32_t n) {
  const auto* entry = static_cast<const AnimationEntry*>(action_entry);
  AnimationSet* set = entry ? entry->animation() : nullptr;
  const std::int32_t index = set ? entry->action_index_in(*set) : 0;
  // An action without an animation has nothing to wait for.
  if (index == 0) return true;
  const float duration = set->get_action(index)->duration();
  return static_cast<float>(n) * duration <= static_cast<float>(unit_hooks().game_clock() - action_clock);
}

// Plays the head order's animation on the given actor and returns whether it did. An order that is
// not built in plays its own through its run object; a built-in one uses the entry, clock and
// flags left by set_action.
bool Unit::play_order_animation(Actor& on) {
  if (order_count <= 0) return false;
  if (orders[0].kind != OrderRecord::BUILT_IN) return orders[0].run.play_animation(&on) != 0;
  const std::uint8_t mode = static_cast<std::uint8_t>((flags & FLAG_BLEND_MASK) >> 5);
  const auto* entry = static_cast<const AnimationEntry*>(action_entry);
  AnimationSet* set = entry ? entry->animation() : nullptr;
  // Blend mode 3 plays nothing, even when the entry has an animation.
  if (mode == 3 || !set) return false;
  const std::uint32_t blend = blend_time(*entry, mode);
  on.play_action(set, entry->anim_name, action_clock, (flags & FLAG_ACTION_LOOPS) != 0, blend != 0,
                 static_cast<float>(blend));
  return true;
}
