#pragma once
// A table order of ORDER.RES defined in code for a test: the name plays one
// action for a tenth of a second and reports its end to the task.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/data/order_res.h"

inline void define_test_order(const char* name) {
  const int number = order_res.definition_count + 1;
  order_res.definitions.resize(static_cast<std::size_t>(number));
  order_res.definition_count = number;
  OrderDefinition& d = order_res.record(number);
  d.number = static_cast<std::int16_t>(number);
  std::strncpy(d.name, name, sizeof d.name - 1);
  d.flags = OrderDefinition::INTERRUPTIBLE | OrderDefinition::ADVANCE_STATE;
  d.sub_orders.assign(1, SubOrder{});
  d.sub_orders[0].action = 1;
  d.sub_orders[0].end_kind = SubOrder::PLAY_TIME_END;
  d.sub_orders[0].play_to = 100;
  d.sub_order_count = 1;
}
