#pragma once
// The generic animal tasks' small zoo with table orders of the test's
// choosing: each plays one action for a tenth of a second and reports its
// end to the task.
#include <cstring>
#include <initializer_list>
#include <string>

#include "game/data/order_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/calendar.h"
#include "tests/game/animals/life_task_map.h"

class SpeciesOrderMap : public LifeTaskMap {
 protected:
  void TearDown() override {
    order_res.release();
    terrain_res.release();
    calendar.minutes = 0.0f;
    LifeTaskMap::TearDown();
  }
  static void define_orders(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      OrderDefinition& d = order_res.definitions.emplace_back();
      order_res.definition_count = static_cast<std::int16_t>(order_res.definitions.size());
      d.number = order_res.definition_count;
      std::strcpy(d.name, name);
      d.flags = OrderDefinition::INTERRUPTIBLE | OrderDefinition::ADVANCE_STATE;
      SubOrder& s = d.sub_orders.emplace_back();
      s.action = 1;
      s.end_kind = SubOrder::PLAY_TIME_END;
      s.play_to = 100;
      d.sub_order_count = 1;
    }
  }
  // The table order at the head of the unit's queue; empty for none.
  static std::string head_order(const Unit& u) {
    return u.order_count > 0 && u.orders[0].run.definition ? u.orders[0].run.definition->name : "";
  }
  // Frames until the unit's task is over; how many times it entered `step`.
  int entries_of_step(Unit& u, std::int32_t step, int frames = 3000) {
    int entries = 0;
    std::int32_t before = u.task.step;
    for (int i = 0; i < frames && u.task.code != 0 && u.task.code != REPORT_CODE; ++i) {
      tick(u);
      if (u.task.step == step && before != step) ++entries;
      before = u.task.step;
    }
    return entries;
  }
};
