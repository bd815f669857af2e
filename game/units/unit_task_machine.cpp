// The task machine: one current task, a stack of three suspended ones and a
// history of the last eight that ended. A task kind's update runs while the
// unit has no order queued; the order's end reaches the kind's step done.
#include <cstring>

#include "engine/core/error_reporter.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/leaving_watch.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/unit_hooks.h"

namespace {

constexpr std::int16_t KIND_FENCE_DOOR = 44;

// Task codes come from data and saved games: a code without a kind is
// refused once per code, not on every tick.
void warn_unknown_task(std::int32_t code) {
  static bool warned_about[2] = {};  // [0] out of range, [1] empty slot
  bool& warned = warned_about[code >= 1 && code <= TASK_TYPE_COUNT ? 1 : 0];
  if (warned) return;
  warned = true;
  error_reporter.warning("A unit was asked to start task %d, which does not exist.", static_cast<int>(code));
}

}  // namespace

void Unit::start_task(std::int32_t code, std::int32_t argument) {
  if (!task_types.find(code)) {
    warn_unknown_task(code);
    return;
  }
  cancel_all(0);
  const std::int32_t before = task.code;
  task.clear();
  task.code = code;
  leaving_watch_task(*this, before, code);
  task.argument = argument;
  task.start_time = unit_hooks().calendar_time();
  begin_task();
}

void Unit::begin_task() {
  if (TaskType* kind = task_types.find(task.code)) kind->begin(*this);
}

void Unit::process_task() {
  if (!has_no_orders()) return;
  if (task.code != 0) {
    if (TaskType* kind = task_types.find(task.code)) kind->update(*this);
  } else if (suspended_count > 0) {
    resume_task();
  }
}

void Unit::step_done(std::int16_t result) {
  if (task.code == 0) return;
  task.previous_step = task.step;
  if (TaskType* kind = task_types.find(task.code)) kind->step_done(*this, result);
}

void Unit::end_task() {
  if (task.code == 0) return;
  last_task = task;
  add_task_history(task.code, task.argument, task.start_time);
  if (TaskType* kind = task_types.find(task.code)) kind->end(*this);
  leaving_watch_task(*this, task.code, 0);
  task.clear();
}

void Unit::add_task_history(std::int32_t code, std::int32_t argument, float start_time) {
  if (history_count < MAX_HISTORY) {
    ++history_count;
  } else {
    for (int i = 0; i < MAX_HISTORY - 1; ++i) history[i] = history[i + 1];
  }
  history[history_count - 1] = TaskHistoryEntry{code, argument, start_time};
}

void Unit::finish_task(std::int8_t result) {
  end_task();
  if (suspended_count > 0) {
    resume_task();
    step_done(static_cast<std::int16_t>(result));
  } else {
    leaving_watch_task(*this, task.code, 0);
    task.clear();
    partner_id = 0;
  }
}

void Unit::suspend_task() {
  if (suspended_count >= MAX_SUSPENDED) return;
  suspended[suspended_count] = task;
  ++suspended_count;
  leaving_watch_task(*this, task.code, 0);
  task.clear();
}

void Unit::resume_task() {
  if (suspended_count <= 0) return;
  --suspended_count;
  leaving_watch_task(*this, task.code, suspended[suspended_count].code);
  task = suspended[suspended_count];
}

void Unit::end_all_tasks() {
  for (;;) {
    if (task.code != 0) end_task();
    if (suspended_count <= 0) break;
    resume_task();
  }
  partner_id = 0;
}

void Unit::cancel_all(std::uint8_t blend_mode) {
  if (task.code != 0) end_all_tasks();
  if (order_count <= 0) return;
  clear_orders();
  for (int i = 0; i < 3; ++i) head_target[i] = 0.0f;
  stand_on_ground();
  // Fence doors let the next unit through; other reservations stay.
  for (int i = use_point_count - 1; i >= 0; --i) {
    const std::int32_t item_id = use_points[i].item_id;
    if (item_array.is_free(item_id)) continue;
    Item* item = item_array.get(item_id);
    // The newest reservation on the door is this entry, walking from the last.
    if (item && item->type_codes().kind == KIND_FENCE_DOOR) release_use_point(*item);
  }
  set_action(UnitAction{}, 0, true, blend_mode);
}

namespace {

Item* inside(const Unit& unit) { return unit.inside_item != 0 ? item_array.get(unit.inside_item) : nullptr; }

}  // namespace

ItemBoatRide* Unit::riding_boat_ride() {
  Item* item = task.step == STEP_WAIT_BOAT ? inside(*this) : nullptr;
  return item ? item->as_boat_ride() : nullptr;
}

ItemBoatRide* Unit::aboard_boat_ride() {
  Item* item = task.step == STEP_RIDE_BOAT ? inside(*this) : nullptr;
  return item ? item->as_boat_ride() : nullptr;
}

ItemTrainStation* Unit::riding_train_station() {
  Item* item = task.step == STEP_WAIT_TRAIN ? inside(*this) : nullptr;
  return item ? item->as_train_station() : nullptr;
}

ItemTrainStation* Unit::aboard_train_station() {
  Item* item = task.step == STEP_RIDE_TRAIN ? inside(*this) : nullptr;
  return item ? item->as_train_station() : nullptr;
}
