// The records a unit holds: the default built-in order and the route's
// buffer. Their saved forms are their field lists (the headers).
#include <cstdlib>

#include "game/units/order_record.h"
#include "game/units/unit_route.h"

void BuiltInOrder::init_default(std::uint32_t clock) {
  *this = BuiltInOrder{};
  code = 1;
  direction = -1;
  start_time = static_cast<std::int32_t>(clock);
}

void UnitRoute::init() {
  if (!nodes) nodes = static_cast<RouteNode*>(std::calloc(INITIAL_CAPACITY, sizeof(RouteNode)));
  capacity = nodes ? INITIAL_CAPACITY : 0;
}

void UnitRoute::release() {
  std::free(nodes);
  nodes = nullptr;
  capacity = 0;
  cursor = 0;
  count = 0;
}
