#include "game/flow/group_array.h"

GroupArray group_array;

Group* GroupArray::create() {
  auto* group = new Group;
  group->id_ = static_cast<std::int16_t>(slots.add(group));
  return group;
}

void GroupArray::remove(std::int32_t id) {
  Group* group = slots.get(id);
  slots.remove(id);
  delete group;
}

void GroupArray::release() {
  for (std::int32_t id = slots.size(); id >= 1; --id)
    if (!slots.is_free(id)) remove(id);
  slots.clear();
}
