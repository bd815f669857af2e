#include "game/units/leaving_watch.h"

#include "game/people/unit_visitor.h"
#include "game/units/unit.h"

std::uint32_t leaving_watch_epoch = 0;

void leaving_watch_task(std::int32_t before, std::int32_t after) {
  if (before != after && (before == UNIT_TASK_VISITOR_LEAVE_ZOO || after == UNIT_TASK_VISITOR_LEAVE_ZOO))
    leaving_watch_touch();
}

void leaving_watch_unit(const Unit& unit) {
  if (unit.task.code == UNIT_TASK_VISITOR_LEAVE_ZOO) leaving_watch_touch();
}
