// The order queue: looking orders up by name, replacing the queue, the walk
// to an order's place, the per-frame step and what reaches the task.
#include <gtest/gtest.h>

#include <cstring>

#include "game/data/order_res.h"
#include "game/units/built_in_order_table.h"
#include "game/units/task_type.h"
#include "tests/support/report_task_kind.h"
#include "tests/support/unit_map.h"

namespace {

// A table order of one sub-order with the given flags.
void define_order(int number, const char* name, std::uint8_t flags) {
  if (order_res.definition_count < number) {
    order_res.definitions.resize(static_cast<std::size_t>(number));
    order_res.definition_count = number;
  }
  OrderDefinition& d = order_res.record(number);
  d.number = static_cast<std::int16_t>(number);
  std::strcpy(d.name, name);
  d.flags = flags;
  d.sub_orders.assign(1, SubOrder{});
  d.sub_orders[0].action = 1;
  d.sub_orders[0].end_kind = SubOrder::PLAY_TIME_END;
  d.sub_orders[0].play_to = 100;
  d.sub_order_count = 1;
}

constexpr std::uint8_t USUAL = OrderDefinition::INTERRUPTIBLE | OrderDefinition::ADVANCE_STATE;

class UnitOrders : public UnitMap {
 protected:
  void TearDown() override {
    order_res.release();
    UnitMap::TearDown();
  }
};

TEST(BuiltInOrders, NamesAreFoundIgnoringCaseAndFlagsFollowTheRow) {
  EXPECT_EQ(built_in_order_code("unit_order_move"), ORDER_MOVE);
  EXPECT_EQ(built_in_order_code("UNIT_ORDER_KDRAGON_CLIMB_HOLLOW_LOG"), 40);
  EXPECT_EQ(built_in_order_code("UNIT_ORDER_MOVES"), 0);
  EXPECT_EQ(built_in_order_code(nullptr), 0);
  struct Case {
    std::int32_t code;
    bool place, use_point, interruptible;
  } cases[] = {{1, false, false, true}, {3, true, false, true}, {4, false, false, false},
               {5, true, true, false},  {31, true, true, true}, {0, false, false, false}, {41, false, false, false}};
  for (const Case& c : cases) {
    BuiltInOrder r;
    r.code = c.code;
    EXPECT_EQ(built_in_order_flag_1(r), c.place) << c.code;
    EXPECT_FALSE(built_in_order_flag_2(r)) << c.code;
    EXPECT_EQ(built_in_order_flag_4(r), c.use_point) << c.code;
    EXPECT_EQ(built_in_order_flag_8(r), c.interruptible) << c.code;
  }
}

TEST_F(UnitOrders, NamesLookInTheirOwnTableFirstAndFallBackToTheOther) {
  BareUnit& u = add_unit(3, 3);
  define_order(1, "UNIT_ORDER_DANCE", USUAL);
  define_order(2, "ORDER_EAT", USUAL);
  define_order(3, "UNIT_ORDER_IDLE", USUAL);
  // A "UNIT" name the built-in table lacks is found in the order table.
  ASSERT_EQ(u.issue_order("UNIT_ORDER_DANCE"), 1);
  EXPECT_EQ(u.orders[0].kind, OrderRecord::TABLE);
  EXPECT_EQ(u.orders[0].run.definition, &order_res.record(1));
  // A "UNIT" name both hold is the built-in one.
  ASSERT_EQ(u.issue_order("unit_order_idle"), 1);
  EXPECT_EQ(u.orders[0].kind, OrderRecord::BUILT_IN);
  EXPECT_EQ(u.orders[0].built_in.code, ORDER_IDLE);
  ASSERT_EQ(u.issue_order("order_eat"), 1);
  EXPECT_EQ(u.orders[0].kind, OrderRecord::TABLE);
  // Unknown: the queue is emptied all the same.
  EXPECT_EQ(u.issue_order("ORDER_FLY"), 0);
  EXPECT_EQ(u.order_count, 0);
}

TEST_F(UnitOrders, OnlyInterruptibleOrdersAreReplaced) {
  BareUnit& u = add_unit(3, 3);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_SLEEP"), 1);
  EXPECT_EQ(u.issue_order("UNIT_ORDER_IDLE"), 0);
  ASSERT_EQ(u.order_count, 1);
  EXPECT_EQ(u.orders[0].built_in.code, ORDER_SLEEP);

  u.clear_orders();
  ASSERT_EQ(u.issue_order("UNIT_ORDER_IDLE"), 1);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_TURN", 0, 0, 0, 6), 1);
  ASSERT_EQ(u.order_count, 1);
  EXPECT_EQ(u.orders[0].built_in.code, ORDER_TURN);
  // Facing 0 to 6 is a quarter turn to the right (a half turn picks a side at random).
  EXPECT_EQ(u.action.code, ACTION_TURN_RIGHT);
  define_order(1, "ORDER_STUCK", OrderDefinition::ADVANCE_STATE);
  ASSERT_EQ(u.issue_order("ORDER_STUCK"), 1);
  EXPECT_FALSE(u.can_interrupt_orders());
}

TEST_F(UnitOrders, APlaceWithinHalfAUnitStartsAtOnceFurtherOffTheUnitWalks) {
  BareUnit& u = add_unit(5, 5);
  for (const float off : {0.5f, 0.6f}) {
    u.set_position(5, 5);
    u.x += off;
    u.z -= off;
    ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 5, 5), 1);
    if (off <= 0.5f) {
      EXPECT_EQ(u.action.code, ACTION_IDLE);
      EXPECT_EQ(u.waypoint_count, 0);
    } else {
      EXPECT_EQ(u.action.code, ACTION_WALK);
      ASSERT_EQ(u.waypoint_count, 1);
      EXPECT_EQ(u.waypoints[0].x, 5);
      EXPECT_GT(u.move_speed, 0.0f);
    }
  }
  // Move flag bit 2 widens the tolerance to one and a half footprints.
  u.set_position(5, 5);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 6, 6, 0, 0, -1, 4), 1);
  EXPECT_EQ(u.action.code, ACTION_IDLE);
}

TEST_F(UnitOrders, AUsePointPlaceWithoutAReservationIsTheOrdersOwnCell) {
  BareUnit& u = add_unit(2, 2);
  // Visitors sit at their reserved seat; with none (or an id out of any range)
  // the order's own x and z are the place.
  for (const std::int32_t target : {0, 999, -5, 0x7FFFFFFF}) {
    ASSERT_EQ(u.issue_order("UNIT_ORDER_VISITOR_SIT", 2, 2, target), 1) << target;
    EXPECT_EQ(u.waypoint_count, 0) << target;
    ASSERT_EQ(u.issue_order("UNIT_ORDER_VISITOR_SIT", 7, 4, target), 1) << target;
    EXPECT_EQ(u.action.code, ACTION_WALK) << target;
    EXPECT_EQ(u.waypoints[0].x, 7);
    EXPECT_EQ(u.waypoints[0].z, 4);
  }
}

TEST_F(UnitOrders, AWalkFirstOrderQueuesTheMoveBeforeItself) {
  BareUnit& u = add_unit(2, 2);
  define_order(1, "ORDER_DRINK", USUAL | OrderDefinition::MOVING);
  ASSERT_NE(u.issue_order("ORDER_DRINK", 6, 2, 0, 0, -1), 0);
  ASSERT_EQ(u.order_count, 2);
  EXPECT_EQ(u.orders[0].kind, OrderRecord::BUILT_IN);
  EXPECT_EQ(u.orders[0].built_in.code, ORDER_MOVE);
  EXPECT_EQ(u.orders[0].built_in.x, 6);
  EXPECT_EQ(u.orders[1].kind, OrderRecord::TABLE);
  EXPECT_EQ(u.action.code, ACTION_WALK);
  // Standing at the place and facing any way, it starts at once.
  ASSERT_EQ(u.issue_order("ORDER_DRINK", 2, 2), 1);
  ASSERT_EQ(u.order_count, 1);
  EXPECT_EQ(u.orders[0].run.current, 1);
  // Facing another way, the move only turns the unit.
  ASSERT_NE(u.issue_order("ORDER_DRINK", 2, 2, 0, 0, 6), 0);
  ASSERT_EQ(u.order_count, 2);
  EXPECT_EQ(u.action.code, ACTION_TURN_RIGHT);
}

TEST_F(UnitOrders, TheLastOrderReportsToTheTaskAndAFailureEmptiesTheQueue) {
  auto kind = std::make_unique<ReportKind>();
  ReportKind* report = kind.get();
  auto kept = task_types.replace(1, std::move(kind));
  BareUnit& u = add_unit(4, 4);
  u.start_task(1, 0);
  // A move to its own tile facing any way: IDLE, complete on the next frame.
  ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 4, 4), 1);
  EXPECT_EQ(u.action.code, ACTION_IDLE);
  frame();
  u.process_action();
  EXPECT_EQ(u.order_count, 0);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
  // A table order without the advance flag ends without a report.
  define_order(1, "ORDER_QUIET", OrderDefinition::INTERRUPTIBLE);
  ASSERT_EQ(u.issue_order("ORDER_QUIET"), 1);
  frame(200);
  u.process_action();
  EXPECT_EQ(u.order_count, 0);
  EXPECT_EQ(report->results.size(), 1u);
  // A walk with no way to its place (off the map) fails the order: 0, and
  // the queue is empty.
  ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 30, 4), 1);
  for (int i = 0; i < 3 && u.order_count > 0; ++i) {
    frame();
    u.process_action();
  }
  EXPECT_EQ(u.order_count, 0);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 0}));
  u.end_all_tasks();
  task_types.replace(1, std::move(kept));
}

TEST_F(UnitOrders, TheQueueHoldsThreeAndShiftsOnRemoval) {
  BareUnit& u = add_unit(1, 1);
  OrderRecord r;
  r.kind = OrderRecord::BUILT_IN;
  for (std::int32_t code : {1, 2, 3}) {
    r.built_in.code = code;
    EXPECT_EQ(u.push_order(r), code);
  }
  r.built_in.code = 4;
  EXPECT_EQ(u.insert_order(r, 1), 0);
  EXPECT_TRUE(u.is_running_built_in_order(2, 2));
  u.remove_order(1);
  ASSERT_EQ(u.order_count, 2);
  EXPECT_EQ(u.orders[0].built_in.code, 2);
  EXPECT_EQ(u.orders[2].built_in.code, 0);
  EXPECT_FALSE(u.is_running_built_in_order(2, 0));
  u.clear_orders();
  EXPECT_TRUE(u.is_running_data_order("ORDER_ATTACKING", 0));
  EXPECT_FALSE(u.is_running_data_order("ORDER_ATTACKING", 1));
}

}  // namespace
