/*
 * Creates, numbers and frees the groups, and passes each half hour, month end and year end on to
 * every live one.
 */
#include "game/flow/group_array.h"

GroupArray group_array;

std::int16_t GroupArray::create_group(float starting_cash) {
  auto* group = new Group;
  group->id_ = static_cast<std::int16_t>(slots.add(group));
  group->init(starting_cash);
  return group->id_;
}

void GroupArray::remove(std::int32_t id) {
  // Fetched before the slot is emptied, because the pointer is still needed for the delete.
  Group* group = slots.get(id);
  slots.remove(id);
  delete group;
}

void GroupArray::release() {
  for (std::int32_t id = slots.size(); id >= 1; --id)
    if (!slots.is_free(id)) remove(id);
  slots.clear();
}

void GroupArray::half_hour_update() {
  each_backwards([](Group& g) { g.accrue_interest(); });
}
void GroupArray::end_of_month() {
  each_backwards([](Group& g) { g.end_of_month(); });
}
void GroupArray::end_of_year() {
  each_backwards([](Group& g) { g.end_of_year(); });
}
