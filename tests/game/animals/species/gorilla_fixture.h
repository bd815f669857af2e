#pragma once
// The small open zoo of the gorilla tests: the generic animal tasks' map
// (one exhibit, cells 2..13) with the order-table orders the gorilla's
// tasks issue, each a tenth of a second long.
#include <cstring>
#include <string>

#include "game/animals/species/unit_gorilla.h"
#include "game/data/order_res.h"
#include "tests/game/animals/life_task_map.h"
#include "tests/support/test_orders.h"

class GorillaMap : public LifeTaskMap {
 protected:
  void SetUp() override {
    LifeTaskMap::SetUp();
    for (const char* name :
         {"ORDER_GORILLA_ROAR_A", "ORDER_GORILLA_ROAR_B", "ORDER_GORILLA_SCRATCH_BODY", "ORDER_GORILLA_HEAD_TURN_L",
          "ORDER_GORILLA_HEAD_TURN_R", "ORDER_GORILLA_JUMP", "ORDER_GORILLA_CARRY_BABY", "ORDER_GORILLA_UNCARRY_BABY",
          "ORDER_GORILLA_RIDE_ADULT", "ORDER_GORILLA_UNRIDE_ADULT", "ORDER_GORILLA_GROOMING1",
          "ORDER_GORILLA_GROOMING2", "ORDER_GORILLA_STEAL_BANANA", "ORDER_GORILLA_THROW_BANANA",
          "ORDER_GORILLA_PLAY_SWINGLOG", "ORDER_GORILLA_PLAY_SWINGLOG_BABY", "ORDER_GORILLA_PLAY_SWINGTCH",
          "ORDER_GORILLA_PLAY_SWINGTCH_BABY", "ORDER_GORILLA_DAMAGE_VITEM", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK",
          "ORDER_PLAY_FIGHT1", "ORDER_PLAY_FIGHT2"})
      define_order(name);
  }
  void TearDown() override {
    for (auto& u : units) u->end_all_tasks();
    order_res.release();
    LifeTaskMap::TearDown();
  }
  static void define_order(const char* name) {
    define_test_order(name);
  }
  // A healthy gorilla of subspecies 1, an adult or a young one.
  UnitGorilla& gorilla(std::int16_t x, std::int16_t z, char sex = 'M', bool adult = true) {
    UnitGorilla& g = animal<UnitGorilla>(x, z, sex);
    g.is_adult = adult ? 1 : 0;
    return g;
  }
  // Partners as the response table makes them.
  static void pair(Unit& a, std::int32_t a_task, Unit& b, std::int32_t b_task) {
    a.start_task(a_task, 0);
    a.partner_id = b.id;
    b.start_task(b_task, 0);
    b.partner_id = a.id;
  }
  // The name of the queued order: the table order's, else the built-in code's.
  static std::string queued(const Unit& u) {
    for (int i = u.order_count - 1; i >= 0; --i)
      if (u.orders[i].kind == OrderRecord::TABLE && u.orders[i].run.definition)
        return u.orders[i].run.definition->name;
    return u.order_count > 0 ? "built-in " + std::to_string(u.orders[0].built_in.code) : "none";
  }
  // Frames of both units, the first first, until `done` or `frames` ran out.
  template <class Done>
  bool run_both(Unit& a, Unit& b, Done done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      tick(a);
      tick(b);
    }
    return done();
  }
};
