// The head: a target turn of three angles that the head reaches at a quarter
// turn a game second, put on the head bone after the body is posed.
#include <cmath>

#include "engine/app/app.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "game/data/animation_res.h"
#include "game/objects/item.h"
#include "game/units/unit.h"

namespace {
constexpr float QUARTER_TURN = 1.5707964f;
constexpr float PI = 3.14159265f;
}  // namespace

void Unit::process_head_rotate() {
  const float step = static_cast<float>(app.game_elapsed_ms) * QUARTER_TURN / 1000.0f;
  for (int i = 0; i < 3; ++i) {
    float& angle = head_angles[i];
    const float target = head_target[i];
    if (angle > target)
      angle = std::fmax(angle - step, target);
    else if (angle < target)
      angle = std::fmin(angle + step, target);
  }
}

void Unit::set_head_turn(float a, float b, float c) {
  head_target[0] = a;
  head_target[1] = b;
  head_target[2] = c;
}

void Unit::look_at_item(Item& item) {
  // The centre of the item's cells; the item types' look offsets join the
  // item table when the animals that look at items land.
  const float px = static_cast<float>(item.x1 + item.x2 + 1) * 32.0f / 2.0f;
  const float pz = static_cast<float>(item.z1 + item.z2 + 1) * 32.0f / 2.0f;
  float angle = std::atan2(pz - z, px - x) - facing.radians();
  if (angle > PI) angle -= 2.0f * PI;
  if (angle < -PI) angle += 2.0f * PI;
  set_head_turn(0.0f, 0.0f, angle);
}

bool Unit::apply_head_rotation(Vector& angles) const {
  if (head_angles[0] == 0.0f && head_angles[1] == 0.0f && head_angles[2] == 0.0f) return false;
  angles = Vector{head_angles[0], head_angles[1], head_angles[2]};
  return true;
}

void Unit::update_actor_animation(Actor& on) {
  if (!on.model || on.model->animation_group == 0) return;
  if (play_order_animation(on)) return;
  const std::int32_t code = action_entry ? static_cast<const AnimationEntry*>(action_entry)->action : 0;
  AnimationEntry* entry = animation_res.find_entry(on.model->animation_group, code, animation_condition());
  AnimationSet* set = entry ? entry->animation() : nullptr;
  if (!set) return;
  const std::uint8_t mode = static_cast<std::uint8_t>((flags & FLAG_BLEND_MASK) >> 5);
  if (mode == 3) return;
  const std::int32_t blend = mode == 0 ? (entry->blend_time > 0 ? entry->blend_time : 0) : mode == 1 ? 500 : 0;
  on.play_action(set, entry->anim_name, action_clock, (flags & FLAG_ACTION_LOOPS) != 0, blend != 0,
                 static_cast<float>(blend));
}
