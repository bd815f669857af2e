/*
 * Plays one order by beginning its sub-orders in turn and testing on each step whether the current
 * one is over. setup comes first, then start, then step once per tick until it returns 1.
 * Beginning a sub-order picks its animation entry and notes the time; the animation itself starts
 * only through play_animation, which on_begin can already call.
 */
#include "game/data/order_run.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/byte_angle.h"
#include "engine/model/actor.h"
#include "game/data/animation_res.h"
#include "game/data/order_performer.h"
#include "game/data/order_res.h"

// Leaves current, entry and start_time alone, so a record used before needs clear first; otherwise
// step could go on from the old sub-order.
void OrderRun::setup(OrderPerformer* new_performer, OrderDefinition* new_definition, std::int16_t x,
                     std::int16_t z, std::int32_t new_item, std::int16_t p1, std::int16_t p2, std::int16_t p3,
                     SubOrderCallback begin, SubOrderCallback end, EndTest test, CustomStart custom) {
  performer = new_performer;
  definition = new_definition;
  target_x = x;
  target_z = z;
  item = new_item;
  parameter1 = p1;
  parameter2 = p2;
  parameter3 = p3;
  on_begin = begin;
  on_end = end;
  end_test = test;
  custom_start = custom;
}

int OrderRun::start() {
  if (!definition) return REFUSED;
  if (definition->moving()) {
    if (!custom_start) return REFUSED;
    // A result of 0 lets the order begin like a standing one. Any other leaves current as it is, 0
    // in a cleared record, and the first step then begins sub-order 1.
    if (custom_start(*this) != 0) return PERFORMER_STARTS;
  }
  if (definition->sub_order_count <= 0) return REFUSED;
  current = 1;
  begin_sub_order(definition->sub_order(1));
  return STARTED;
}

int OrderRun::step() {
  // An order without sub-orders whose custom start took over has nothing to run.
  if (!definition || definition->sub_order_count <= 0) return 1;
  if (current == 0) {
    current = 1;
    begin_sub_order(definition->sub_order(1));
  }
  if (sub_order_ended() == 0) return 0;
  // current stays on the last sub-order, so a further step would test it again and could repeat
  // on_end.
  if (current >= definition->sub_order_count) return 1;
  ++current;
  begin_sub_order(definition->sub_order(current));
  return 0;
}

void OrderRun::begin_sub_order(const SubOrder& s) {
  entry = nullptr;
  start_time = app.game_time_ms;
  if (performer) {
    if (const std::int32_t group = performer->animation_group(); group != 0)
      entry = animation_res.find_entry(group, s.action, performer->animation_condition());
  }
  if (on_begin) on_begin(*this, s);
  // The turn is relative and wraps: heading 7 with turn 2 gives 9, stored as 1. It follows
  // on_begin, which therefore still sees the old heading.
  if (s.turn != 0 && performer)
    if (ByteAngle* heading = performer->unit_heading())
      heading->set_direction8(((heading->direction8() + s.turn) % 8 + 8) % 8);
}

const SubOrder* OrderRun::current_sub_order() const {
  if (!definition || current < 1 || current > definition->sub_order_count) return nullptr;
  return &definition->sub_order(current);
}

float OrderRun::animation_length() const {
  AnimationSet* set = entry ? entry->animation() : nullptr;
  if (!set) return 0.0f;
  const std::int32_t action = entry->action_index_in(*set);
  return action != 0 ? set->get_action(action)->duration() : 0.0f;
}

int OrderRun::sub_order_ended() {
  const SubOrder* s = current_sub_order();
  if (!s) return 1;
  const int kind = s->end_kind;
  if (kind < SubOrder::ANIM_END || kind > SubOrder::PROGRAM) return 1;
  // Unsigned subtraction stays right when the clock wraps: from 4294967290 to 10 is 16 ms.
  const std::uint32_t elapsed = app.game_time_ms - start_time;
  // Stays true without an entry, so a performer lacking the animation does not hold up the order.
  bool animation_over = true;
  if (entry && (kind == SubOrder::ANIM_END || kind == SubOrder::ANIM_AND_PLAY_TIME_END ||
                kind == SubOrder::PARA1_AS_LOOP_COUNT)) {
    float length = animation_length();
    // An 800 ms action with parameter1 at 3 lasts 2400 ms; 1 or less means one pass.
    if (kind == SubOrder::PARA1_AS_LOOP_COUNT && parameter1 > 1) length *= static_cast<float>(parameter1);
    animation_over = static_cast<float>(elapsed) >= length;
  }
  // A negative play_to would become a huge unsigned time, so it counts as 0.
  const bool time_over = elapsed >= static_cast<std::uint32_t>(std::max(0, s->play_to));
  int result = 0;
  switch (kind) {
    case SubOrder::PLAY_TIME_END: result = time_over; break;
    case SubOrder::ANIM_AND_PLAY_TIME_END: result = animation_over && time_over; break;
    case SubOrder::PROGRAM: result = end_test ? end_test(*this, *s) : 1; break;
    default: result = animation_over; break;
  }
  if (result != 0 && on_end) on_end(*this, *s);
  return result;
}

int OrderRun::play_animation(Actor* actor) {
  if (!actor && performer) actor = performer->actor();
  const SubOrder* s = current_sub_order();
  AnimationSet* set = entry ? entry->animation() : nullptr;
  if (!actor || !s || !set) return 0;
  // A blend time of 0 starts the action without blending.
  actor->play_action(set, entry->anim_name, start_time, s->looping(), entry->blend_time != 0,
                     static_cast<float>(entry->blend_time));
  return 1;
}
