// STAND-IN visitor behaviour (people_stand_in.h): strolls and rests.
#include "game/people/people_stand_in.h"

#include "engine/core/util.h"
#include "game/people/human_tasks.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_type.h"
#include "game/units/unit_tasks.h"

void stand_in_choose_task(UnitVisitor& visitor) {
  if ((task_choice_frozen & 1) || visitor.task.code != 0 || visitor.suspended_count > 0 || !visitor.has_no_orders())
    return;
  // last_task is what makes strolls and rests alternate; no other state is kept for it here.
  if (visitor.last_task.code == UNIT_TASK_HUMAN_WALK_AROUND) {
    visitor.start_task(UNIT_TASK_IDLE, util.random_range(STAND_IN_IDLE_MIN_MINUTES, STAND_IN_IDLE_MAX_MINUTES));
    return;
  }
  visitor.start_task(UNIT_TASK_HUMAN_WALK_AROUND, 0);
}

void stand_in_leave_zoo(UnitVisitor& visitor) {
  // The cast is null for a task type that is not a placeholder, so a real behaviour is used as
  // soon as it is registered.
  if (dynamic_cast<PlaceholderTaskType*>(task_types.find(UNIT_TASK_VISITOR_LEAVE_ZOO)) == nullptr) {
    visitor.start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
    return;
  }
  visitor.cancel_all();
  visitor.mark_for_removal();
}

// A visitor inside an item chooses nothing; otherwise the stand-in outing.
void UnitVisitor::select_task() {
  // This guard sits here, so a direct call to stand_in_choose_task does not have it.
  if (inside_item != 0) return;
  stand_in_choose_task(*this);
}
