#pragma once
// What the order texts ask of the units: their built-in orders by name. The
// units register their answer at start-up; until then no built-in order is
// known.
#include <cstdint>

class OrderHooks {
 public:
  virtual ~OrderHooks() = default;

  // Units: the 1-based index of a "UNIT_ORDER_" name in the built-in order table, 0 for none.
  virtual std::int16_t built_in_order_code(const char* /*name*/) { return 0; }
};

void set_order_hooks(OrderHooks* hooks);
OrderHooks& order_hooks();
