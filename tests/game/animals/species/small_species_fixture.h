#pragma once
// The small open zoo of the species task tests (one cage, cells 2..13)
// with the species' table orders defined as plain timed plays, and the
// helpers to drive a task step by step.
#include <cstring>
#include <string>

#include "game/data/order_res.h"
#include "game/objects/game_object.h"
#include "game/units/task_res.h"
#include "tests/game/animals/life_task_map.h"
#include "tests/support/species_rules.h"

class SmallSpecies : public LifeTaskMap {
 protected:
  void TearDown() override {
    order_res.release();
    task_res.release();
    LifeTaskMap::TearDown();
  }
  // A table order of that name: one play of 100 ms.
  static void define_orders(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const int number = order_res.definition_count + 1;
      order_res.definitions.resize(static_cast<std::size_t>(number));
      order_res.definition_count = number;
      OrderDefinition& d = order_res.record(number);
      d.number = static_cast<std::int16_t>(number);
      std::strcpy(d.name, name);
      d.flags = OrderDefinition::INTERRUPTIBLE | OrderDefinition::ADVANCE_STATE;
      d.sub_orders.assign(1, SubOrder{});
      d.sub_orders[0].action = 1;
      d.sub_orders[0].end_kind = SubOrder::PLAY_TIME_END;
      d.sub_orders[0].play_to = 100;
      d.sub_order_count = 1;
    }
  }
  // The name of the newest queued order: the table order's, else the
  // built-in code's; "none" without one.
  static std::string queued(const Unit& u) {
    for (int i = u.order_count - 1; i >= 0; --i)
      if (u.orders[i].kind == OrderRecord::TABLE && u.orders[i].run.definition)
        return u.orders[i].run.definition->name;
    return u.order_count > 0 ? "built-in " + std::to_string(u.orders[0].built_in.code) : "none";
  }
  // The newest order's first parameter; -1 without one.
  static std::int16_t queued_parameter(const Unit& u) {
    if (u.order_count == 0) return -1;
    const OrderRecord& o = u.orders[u.order_count - 1];
    return o.kind == OrderRecord::TABLE ? o.run.parameter1 : o.built_in.parameter;
  }
  // The queued order ends with the result.
  static void order_done(Unit& u, std::int16_t result) {
    u.clear_orders();
    u.step_done(result);
  }
  // Only subspecies 1's rule for `code` lets a task start; no other task may.
  static void allow_only(std::int32_t code) {
    load_species_rules(1, std::string("task_code ") + task_name(code) + " priority 1 frequency 1\r\n");
  }
  static std::int32_t event(Unit& u, std::int32_t code) { return post_game_object_event(&u, code); }
};
