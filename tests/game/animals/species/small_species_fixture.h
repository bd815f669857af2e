#pragma once
// The species task map with the helpers to drive a task step by step: the
// newest queued order and its parameter, an order's end, the rules that
// let one task start, and events.
#include <string>

#include "game/data/order_res.h"
#include "game/objects/game_object.h"
#include "game/units/task_res.h"
#include "tests/game/animals/species/species_task_map.h"
#include "tests/support/species_rules.h"

class SmallSpecies : public SpeciesTaskMap {
 protected:
  void TearDown() override {
    task_res.release();
    SpeciesTaskMap::TearDown();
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
