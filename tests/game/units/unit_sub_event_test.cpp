// Table orders carried out by units: the walk before an order done at a
// place, the named program ends and what they leave behind.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/util.h"
#include "game/data/order_res.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_standard_server.h"
#include "game/people/unit_visitor.h"
#include "game/units/built_in_order_table.h"
#include "game/units/task_type.h"
#include "game/units/unit_sub_events.h"
#include "game/zoo/zoo.h"
#include "tests/support/report_task_kind.h"
#include "tests/support/unit_map.h"

namespace {

// A table order whose sub-orders are named and ended by `end_kind`.
OrderDefinition& define(int number, const char* name, std::uint8_t flags,
                        std::initializer_list<const char*> sub_orders, std::int16_t end_kind) {
  if (order_res.definition_count < number) {
    order_res.definitions.resize(static_cast<std::size_t>(number));
    order_res.definition_count = static_cast<std::int16_t>(number);
  }
  OrderDefinition& d = order_res.record(number);
  d.number = static_cast<std::int16_t>(number);
  std::strcpy(d.name, name);
  d.flags = flags;
  d.sub_orders.clear();
  for (const char* s : sub_orders) {
    SubOrder& o = d.sub_orders.emplace_back();
    std::strcpy(o.name, s);
    o.action = 1;
    o.end_kind = end_kind;
    o.play_to = 100;
  }
  d.sub_order_count = static_cast<std::int16_t>(d.sub_orders.size());
  return d;
}

constexpr std::uint8_t USUAL = OrderDefinition::INTERRUPTIBLE | OrderDefinition::ADVANCE_STATE;

class UnitSubEvents : public UnitMap {
 protected:
  void TearDown() override {
    order_res.release();
    UnitMap::TearDown();
  }
  // A fresh item table with `count` type slots (slot 0 unused).
  static void fresh_item_table(int count) {
    item_res.release();
    item_res.classes.resize(40);
    item_res.kinds.resize(200);
    item_res.types.resize(static_cast<std::size_t>(count));
  }
  // Type `index`: one cell of the kind, named.
  static ItemType& one_cell_type(int index, const char* name, std::int16_t kind) {
    item_res.kinds[static_cast<std::size_t>(kind)].id = kind;
    ItemType& t = item_res.types[static_cast<std::size_t>(index)];
    t.set_defaults();
    std::strcpy(t.name, name);
    t.id = static_cast<std::int16_t>(index);
    t.kind = kind;
    t.width = t.depth = 1;
    return t;
  }
  // Frames until the queue is empty or `limit` frames have passed.
  void run_queue(Unit& u, int limit) {
    for (int i = 0; i < limit && u.order_count > 0; ++i) {
      frame();
      u.process_action();
    }
  }
};

TEST_F(UnitSubEvents, AWalkFirstOrderFoundAwayFromItsPlaceWalksAgainAndTheMoveReports) {
  auto kind = std::make_unique<ReportKind>();
  ReportKind* report = kind.get();
  auto kept = task_types.replace(1, std::move(kind));
  BareUnit& u = add_unit(4, 4);
  u.start_task(1, 0);
  define(1, "ORDER_DRINK", USUAL | OrderDefinition::MOVING, {"DRINK"}, SubOrder::PLAY_TIME_END);
  // At the place but facing another way: a turning move, then the order.
  ASSERT_NE(u.issue_order("ORDER_DRINK", 4, 4, 0, 0, 4), 0);
  ASSERT_EQ(u.order_count, 2);
  // Pushed off its place before the turn ends.
  u.set_position(8, 8);
  run_queue(u, 400);
  EXPECT_EQ(u.order_count, 0);
  EXPECT_EQ(u.tile_x, 4);
  EXPECT_EQ(u.tile_z, 4);
  // The order was dropped by the second move; that move's success reached the task.
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
  u.end_all_tasks();
  task_types.replace(1, std::move(kept));
}

TEST_F(UnitSubEvents, NamedProgramEndsByTable) {
  BareUnit& u = add_unit(4, 4);
  struct Case {
    const char* order;
    const char* sub_order;
    int ended;
  };
  const Case cases[] = {
      {"ORDER_ELEPHANT_BATHING", "ELEPHANT_BATHING2", 1},  // no BATHING effect: nothing to stop
      {"order_bear_fishing", "bear_fishing_down", 1},      // case is not looked at
      {"ORDER_BEAR_FISHING", "BEAR_FISHING_UP", 0},        // never ends on its own
      {"ORDER_TURN_AROUND_B4_SLEEP", "ANYTHING", 1},
      {"ORDER_SOMETHING_ELSE", "ANY", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub_order);
    OrderDefinition& d = define(1, c.order, USUAL, {c.sub_order}, SubOrder::PROGRAM);
    ASSERT_EQ(u.issue_order(c.order), 1);
    frame();
    EXPECT_EQ(u.orders[0].run.step(), c.ended);
    EXPECT_EQ(Unit::program_sub_order_ended(u.orders[0].run, d.sub_order(1)), c.ended);
    u.cancel_all();
  }
  EXPECT_EQ(u.effect_count, 0);
}

TEST_F(UnitSubEvents, TurningBeforeSleepFacesTheOtherWay) {
  BareUnit& u = add_unit(4, 4);
  u.set_direction(1);
  define(1, "ORDER_TURN_AROUND_B4_SLEEP", USUAL, {"TURN_AROUND_B4_SLEEP"}, SubOrder::PROGRAM);
  ASSERT_EQ(u.issue_order("ORDER_TURN_AROUND_B4_SLEEP"), 1);
  frame();
  EXPECT_EQ(u.orders[0].run.step(), 1);
  EXPECT_EQ(u.direction(), 5);
}

TEST_F(UnitSubEvents, DroppingsFallOnTheRearEdgeForEachFacing) {
  BareUnit& u = add_unit(4, 4, 3);  // cells 4..6 each way, half size 1
  const std::int16_t want[8][2] = {{4, 5}, {4, 4}, {5, 4}, {6, 4}, {6, 5}, {6, 6}, {5, 6}, {4, 6}};
  for (std::uint8_t d = 0; d < 8; ++d) {
    u.set_direction(d);
    std::int16_t x = -1, z = -1;
    droppings_tile(u, x, z);
    EXPECT_EQ(x, want[d][0]) << int(d);
    EXPECT_EQ(z, want[d][1]) << int(d);
  }
}

TEST_F(UnitSubEvents, TheSpraySendsNearbyVisitorsRunningWithTheElephantsDirection) {
  UnitAnimal& elephant = add_animal(10, 10, 2);
  elephant.set_direction(3);
  elephant.task.argument = (10 << 16) | 10;
  UnitVisitor& near = add_unit<UnitVisitor>(15, 5);
  UnitVisitor& far = add_unit<UnitVisitor>(16, 10);
  define(1, "ORDER_ELEPHANT_SHOT_WATER", USUAL, {"ELEPHANT_SHOT_WATER1"}, SubOrder::PROGRAM);
  ASSERT_EQ(elephant.issue_order("ORDER_ELEPHANT_SHOT_WATER"), 1);
  frame();
  EXPECT_EQ(elephant.orders[0].run.step(), 1);
  EXPECT_EQ(near.task.code, 326);
  EXPECT_EQ(near.task.argument, 3);
  EXPECT_NE(far.task.code, 326);
  // The jet is left in the world at the trunk (the elephant's own place while
  // it has no actor), turned to the elephant's facing.
  ASSERT_EQ(elephant.effect_count, 1);
  const GameObject& jet = *elephant.effects[0].object;
  EXPECT_EQ(jet.owner, nullptr);
  EXPECT_FLOAT_EQ(jet.attach_offset.x, elephant.x);
  EXPECT_FLOAT_EQ(jet.attach_offset.y, elephant.z);
  EXPECT_FLOAT_EQ(jet.attach_angles.x, elephant.facing.radians());
  elephant.cancel_all();
  elephant.remove_effect(0);
}

// A bear eating at a dispenser: one portion from the slot of its use point.
TEST_F(UnitSubEvents, AContainerSlotEmptiesAtNoPortionsAndAPointPastTheSlotsIsLeftAlone) {
  fresh_item_table(3);
  one_cell_type(1, "DISPENSR", 179);
  one_cell_type(2, "MEAT", 10);
  auto* dispenser = dynamic_cast<ItemAnimalFood*>(item_array.get(item_array.create(zoo->id, 1, 0, 10, 10)));
  ASSERT_NE(dispenser, nullptr);
  dispenser->set_food(0, 2);
  ASSERT_NE(dispenser->food(0), nullptr);
  dispenser->food(0)->portion_count = 2;
  UnitAnimal& bear = add_animal(8, 10);
  bear.use_points[0] = UsePointReservation{dispenser->item_id, 1, 0};
  bear.use_point_count = 1;
  define(1, "ORDER_BEAR_PICK_UP_FOOD", USUAL, {"BEAR_EAT_HEAD_DOWN"}, SubOrder::PROGRAM);
  const auto eat = [&] {
    ASSERT_EQ(bear.issue_order("ORDER_BEAR_PICK_UP_FOOD"), 1);
    frame();
    EXPECT_EQ(bear.orders[0].run.step(), 1);
  };
  eat();
  ASSERT_NE(dispenser->food(0), nullptr);
  EXPECT_EQ(dispenser->food(0)->portion_count, 1);
  // A point past the four slots eats nothing.
  bear.use_points[0].use_point = 5;
  eat();
  EXPECT_EQ(dispenser->food(0)->portion_count, 1);
  bear.use_points[0].use_point = 1;
  eat();
  EXPECT_EQ(dispenser->slots[0], 0u);
  bear.use_point_count = 0;
  item_array.clear();
  item_res.release();
}

// HeadLook turns the unit's head toward the used item and the head of the
// figure serving there toward the unit; Disable turns both back.
TEST_F(UnitSubEvents, HeadLookTurnsTheServingFigureTooAndDisableTurnsItBack) {
  fresh_item_table(2);
  ItemType& t = one_cell_type(1, "KIOSK", 64);
  Item& kiosk = *item_array.get(item_array.create(zoo->id, 1, 0, 10, 10));
  // The figure stands at the kiosk's centre facing +x.
  t.server_point = std::make_unique<ItemServerPoint>();
  auto* figure = new ItemStandardServer;
  figure->attach_to_owner(&kiosk, 0, Vector{}, Vector{});
  kiosk.server_figure = figure;
  BareUnit& u = add_unit(10, 14);  // four cells toward +z: a quarter turn left of the figure
  u.use_points[0] = UsePointReservation{kiosk.item_id, 1, 0};
  u.use_point_count = 1;
  OrderDefinition& d = define(1, "ORDER_BUY", USUAL, {"LOOK", "AWAY"}, SubOrder::PLAY_TIME_END);
  d.sub_order(1).flags |= SubOrder::HEAD_LOOK_ENABLE;
  d.sub_order(2).flags |= SubOrder::HEAD_LOOK_DISABLE;
  ASSERT_EQ(u.issue_order("ORDER_BUY"), 1);
  EXPECT_NEAR(u.head_target[2], -1.5707964f, 1e-4f) << "the kiosk lies behind it to the right";
  EXPECT_NEAR(figure->target[2], 1.5707964f, 1e-4f);
  for (int i = 0; i < 10 && u.orders[0].run.current == 1; ++i) {
    frame();
    u.process_action();
  }
  ASSERT_EQ(u.orders[0].run.current, 2);
  EXPECT_EQ(u.head_target[2], 0.0f);
  EXPECT_EQ(figure->target[2], 0.0f);
  u.cancel_all();
  u.use_point_count = 0;
  item_array.clear();
  item_res.release();
}

// Rubbish thrown from the corner of the map: tries that fall outside are
// lost, the rest land on road cells inside the window ahead of the visitor.
TEST_F(UnitSubEvents, RubbishNearTheEdgeLandsOnlyInsideTheMap) {
  fresh_item_table(2);
  one_cell_type(1, "RUBBISH1", 63);
  for (int z = 0; z < zoo->height; ++z)
    for (int x = 0; x < zoo->width; ++x) zoo->cell(x, z)->set_road_piece_id(1);
  BareUnit& visitor = add_unit(1, 1);
  visitor.set_direction(5);  // thrown toward x - 3, z - 3: tiles -6..2 each way
  define(1, "ORDER_THROW_RUBBISH_EVERYWHERE3", USUAL, {"THROW"}, SubOrder::PROGRAM);
  order_res.record(1).sub_order(1).action = 73;
  const std::int32_t seed = util.get_seed();
  util.set_seed(12345);
  ASSERT_EQ(visitor.issue_order("ORDER_THROW_RUBBISH_EVERYWHERE3"), 1);
  frame();
  EXPECT_EQ(visitor.orders[0].run.step(), 1);
  util.set_seed(seed);
  int landed = 0;
  for (std::int32_t id = 1; id <= item_array.size(); ++id) {
    const Item* item = item_array.get(id);
    if (!item) continue;
    ++landed;
    EXPECT_TRUE(item->x1 >= 0 && item->x1 <= 2 && item->z1 >= 0 && item->z1 <= 2) << item->x1 << "," << item->z1;
  }
  EXPECT_GT(landed, 0);
  EXPECT_LT(landed, 20);
  item_array.clear();
  item_res.release();
}

}  // namespace
