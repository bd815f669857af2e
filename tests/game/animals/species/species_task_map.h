#pragma once
// The small open zoo of the species task tests: the generic tasks' map with
// the table orders a species issues defined (each plays one action for a
// tenth of a second), a look at the order a unit has just been given, and
// items of a kind with a use point for a unit of a size.
#include <cstring>
#include <initializer_list>
#include <string>

#include "game/data/order_res.h"
#include "game/units/built_in_order_table.h"
#include "tests/game/animals/life_task_map.h"
#include "tests/support/test_orders.h"

class SpeciesTaskMap : public LifeTaskMap {
 protected:
  void TearDown() override {
    order_res.release();
    LifeTaskMap::TearDown();
  }
  static void define_orders(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      define_test_order(name);
    }
  }
  // The name of the unit's first queued order; "" with none.
  static std::string head_order(const Unit& u) {
    if (u.order_count == 0) return "";
    const OrderRecord& o = u.orders[0];
    if (o.kind == OrderRecord::BUILT_IN) {
      const BuiltInOrderRow* row = built_in_order_row(o.built_in.code);
      return row ? row->name : "";
    }
    return o.run.definition ? o.run.definition->name : "";
  }
  // An item of `kind` at (x, z) offering `point` beside it (+x) to a unit of `size`.
  Item& item_with_point(std::int16_t kind, const char* point, int x, int z, std::uint8_t size = 1) {
    const std::int16_t type = listed_type(kind, 4);
    add_point(type, 1, point, 1, 0, 4);
    item_res[type].groups[0].back().size = size;
    return place(type, x, z);
  }
  // Ticks both units until neither has an order left or `frames` ran.
  void run_orders(Unit& a, Unit& b, int frames = 500) {
    for (int i = 0; i < frames && (a.order_count > 0 || b.order_count > 0); ++i) {
      frame();
      a.process_action();
      b.process_action();
    }
  }
};
