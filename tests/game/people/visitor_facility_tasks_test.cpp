// The visitor's tasks at facilities and services: the service points, the
// stalls, the seats, the facilities it goes inside, leaving the zoo with its
// party and following the leader. Orders are completed by hand: the test
// plays the task machine, not the animations.
#include "game/people/visitor_facility_tasks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/order_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/objects/bus_line.h"
#include "game/objects/item_shop.h"
#include "game/people/unit_visitor.h"
#include "game/units/built_in_order_table.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "tests/support/table_image.h"
#include "tests/support/test_orders.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Task times come from the calendar, as in the game.
struct CalendarClock : UnitHooks {
  // The tests set the time by writing calendar.minutes, and the tasks read it through this hook.
  // No helper of the fixture advances it, so a test that waits for a stay to end has to move the
  // calendar itself.
  float calendar_time() override { return calendar.minutes; }
};

// The values are item type numbers: they start at 1 and follow the rows given to make_zoo and the
// entries of points in SetUp. PICNIC, for example, is 11: the eleventh row, and points[10]. A new
// type must be put at the same place in all three lists.
enum Type : std::int16_t {
  ATM = 1, BIN, ZOO_MAP, SIGN, CAMERA, INFO, LOST, SNACKS, KIOSK, BENCH, PICNIC, RESTAURANT, RESTROOM,
  GIFTS, HOUSE, PHONE, BINOCULARS
};

// Orders that SetUp defines by name before a task can issue them. Walking and sitting are not
// listed because they are built-in orders, which order_name looks up in a table of their own.
const char* const TABLE_ORDERS[] = {
    "ORDER_USE_ATM", "ORDER_USE_RUBBISH_BIN", "ORDER_USE_ZOO_MAP", "ORDER_USE_EXHIBIT_SIGN",
    "ORDER_VISITOR_STDSVR_CAMPOST", "ORDER_VISITOR_STDSVR_INFOCENT", "ORDER_VISITOR_STDSVR_LOSTFOUN",
    "ORDER_VISITOR_STDSVR_SNACKSTA"};

// SetUp gives this fee to every item type, free services included. An expected payment of 0
// therefore shows that the task charges nothing, not that the item lacks a price.
constexpr float FEE = 2.5f;

// The tests alternate two helpers: until_order runs frames up to the next order, and order_ends
// finishes that order with a chosen result. Goods, orders, unit constants, hooks and the calendar
// are globals, so TearDown has to release or restore what SetUp and the tests change.
class VisitorFacilities : public ZooEditFixture {
 protected:
  void SetUp() override {
    // Copied before nc_incea is overwritten below, so that TearDown can put the constants back for
    // later tests.
    saved_units = unit_constants;
    // clang-format off
    make_zoo(32, {
        {"ATM", 22, 59, 1, 0, 1, 1, 0.0f, {{0, 1}}},
        {"BIN", 25, 67, 1, 0, 1, 1, 0.0f, {{0, 1}}},
        {"ZOOMAP", 14, 111, 1, 0, 1, 1, 0.0f, {{0, 1}}},
        {"SIGN", 14, 123, 1, 0, 1, 1, 0.0f, {{0, 1}}},
        {"CAMPOST", 22, 118, 1, 0, 1, 1, 0.0f, {{0, 1}}},
        {"INFOCENT", 22, 101, 1, 0, 1, 1, 0.0f, {{0, 1}}},
        {"LOSTFOUN", 22, 102, 1, 0, 1, 1, 0.0f, {{0, 1}}},
        {"SNACKS", 31, 93, 1, 0, 1, 1, 0.0f, {{0, 1}}},
        {"KIOSK", 31, 92, 1, 0, 1, 1, 0.0f, {{0, 1}}},  // a shop kind no stall order serves
        {"BENCH", 24, 65, 1, 0, 1, 1, 0.0f, {{0, 1}}},
        {"PICNIC", 24, 112, 1, 0, 1, 1, 0.0f, {{0, 1}, {0, -1}}},
        {"RESTAUR", 32, 103, 1, 0, 1, 1, 0.0f, {{0, 1}}, 4},
        {"RESTROOM", 23, 60, 1, 0, 1, 1, 0.0f, {{0, 1}}, 4},
        {"GIFTS", 31, 64, 1, 0, 1, 1, 0.0f, {{0, 1}}, 4},
        {"REPTILES", 28, 114, 1, 0, 1, 1, 0.0f, {{0, 1}}, 4},
        {"PHONE", 29, 109, 1, 0, 1, 1, 0.0f, {{0, 1}}, 1},
        {"BINOSTAN", 28, 104, 1, 0, 1, 1, 0.0f, {{0, 1}}, 1},
    });
    // clang-format on
    const char* points[] = {"USE_ATM", "USE_RUBBISH_BIN", "USE_ZOOMAP", "USE_EXHIBIT_SIGN", "USE_CAMERAPOST",
                            "USE_INFOCENT", "USE_LOSTFOUN", "USE_ITEMSALE", "USE_ITEMSALE", "USE_RESTING",
                            "USE_RESTING_L", "USE_RESTAURA", "USE_RESTROOM_M", "USE_ITEMSALE", "USE_ANIMHOUS",
                            "USE_PHONE", "USE_BINOSTAN"};
    // Type numbers begin at 1 but points begins at 0, hence points[t - 1]. Only the first part of
    // the first group is named here.
    for (std::int16_t t = 1; t <= BINOCULARS; ++t) {
      std::snprintf(item_res[t].groups[0][0].name, sizeof item_res[t].groups[0][0].name, "%s", points[t - 1]);
      item_res[t].usage_fee = FEE;
      item_res[t].exp = 4.0f;
    }
    // The picnic table is the one type with two use points, and the loop above named only its
    // first group. The name on this second group makes it the right side, which the tests reserve
    // as group 2.
    std::strcpy(item_res[PICNIC].groups[1][0].name, "USE_RESTING_R");
    for (const char* name : TABLE_ORDERS) define_order(name);
    // The rows become goods 1 (Pie), 2 (Truffle) and 3 (Hat), the numbers passed to shop().
    // Truffle alone has figures other than zero in its last three columns, and it is the food the
    // tests count as unresearched.
    TableImage goods(
        "ITEMKIND:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VALUE:N:3,"
        "RSPEED:N:10.2,RMIN:N:10.2,RMAX:N:10.2\n"
        "SNACKS,FOOD,PIE,Pie,,0,5,3,5,0,0,0\nSNACKS,FOOD,TRUFFLE,Truffle,,0,5,3,5,1,1,2\n"
        "GIFTS,GIFT,HAT,Hat,,0,5,2,5,0,0,0\n");
    goods_res.load(goods.table);
    // One meal adds 7 to the call of nature. The purchase test starts at 96, so the sum of 103
    // shows the cut to 100.
    unit_constants.visitor.nc_incea = 7.0f;
    calendar.minutes = 0.0f;
    set_unit_hooks(&clock);
  }
  void TearDown() override {
    // The hook points at clock, a member of this fixture, so it must be taken out before the
    // fixture is destroyed.
    set_unit_hooks(nullptr);
    // One test writes inside_item by hand without entering anything. Clearing it here, while the
    // visitors still exist, keeps the base TearDown from meeting a visitor that claims to be
    // inside an item.
    for (UnitVisitor* v : visitors) v->inside_item = 0;
    sale_array.release();
    goods_res.release();
    order_res.release();
    ZooEditFixture::TearDown();
    unit_constants = saved_units;
    calendar.minutes = 0.0f;
  }
  static void define_order(const char* name) { define_test_order(name); }
  // Adds a visitor and cancels whatever it may be doing, so that the task a test starts meets no
  // earlier task or order. A leader puts it in that leader's party. The default gender matters at
  // the restroom, whose only point is a men's one.
  UnitVisitor& visitor(int x = 5, int z = 5, UnitVisitor* leader = nullptr, std::uint8_t gender = 'M') {
    UnitVisitor* v = zoo->add_visitor(x, z, gender, nullptr, leader)->as_visitor();
    v->cancel_all();
    visitors.push_back(v);
    return *v;
  }
  Item& item(Type type, int x = 12, int z = 12) { return *add(type, x, z); }
  // A shop selling the goods (numbers of goods_res), each on sale.
  ItemShop& shop(Type type, std::initializer_list<std::int16_t> goods, int x = 12) {
    // The type must be one that creates an ItemShop (SNACKS, KIOSK or GIFTS here), because the
    // result of as_shop is dereferenced at once.
    ItemShop& s = *item(type, x, 12).as_shop();
    for (std::int16_t g : goods) {
      // A sale is entered twice: in sale_array under the shop's item id, and in the shop's own
      // list through add_sale.
      GoodsSale* sale = sale_array.add(s.item_id, g, 0);
      sale->offered = 1;
      s.add_sale(*sale);
    }
    return s;
  }
  // Updates until the task issues an order or ends; the order's name, or
  // "" when it ended without one.
  std::string until_order(UnitVisitor& v) {
    // The frame limit stops a task that never ends from hanging the test. Reaching it also returns
    // an empty string, which is why callers check task.code as well. No time passes in this loop,
    // so a stay inside must be made to expire through calendar.minutes beforehand.
    for (int frame = 0; frame < 100000 && v.task.code != 0; ++frame) {
      v.process_task();
      if (!v.has_no_orders()) return order_name(v);
    }
    return "";
  }
  static std::string order_name(UnitVisitor& v) {
    // Reads the head order, so the visitor must have one. Built-in orders take their name from the
    // row of their code, the others from their definition, with "?" when they have none.
    const OrderRecord& o = v.orders[0];
    if (o.kind == OrderRecord::BUILT_IN) return built_in_order_row(o.built_in.code)->name;
    return o.run.definition ? o.run.definition->name : "?";
  }
  // The head order ends with the result.
  static void order_ends(UnitVisitor& v, std::int16_t result = 1) {
    v.clear_orders();
    v.step_done(result);
  }
  // Runs the task to its end, every order it issues ending well.
  void run_out(UnitVisitor& v) {
    while (!until_order(v).empty()) order_ends(v);
  }
  // A running total for the month that all visitors of a test add to, so the tests compare it with
  // a value read beforehand.
  float income() { return zoo->firm()->month_value(0); }

  UnitConstants saved_units;
  CalendarClock clock;
  std::vector<UnitVisitor*> visitors;
};

TEST_F(VisitorFacilities, ServicePointsPlayTheirOrderRecordTheUseAndApplyTheirEffect) {
  struct Case {
    std::int32_t task;
    Type type;
    const char* order;
    float paid;
    // The whole flag byte is compared. Each visitor starts with litter: the bin takes it away, the
    // information centre and the lost and found add a flag of their own, and the other services
    // leave the byte as it was.
    std::uint8_t flags_after;
  };
  const Case cases[] = {
      {UNIT_TASK_VISITOR_USE_ATM, ATM, "ORDER_USE_ATM", 0.0f, UnitVisitor::FLAG_HAS_LITTER},
      {UNIT_TASK_VISITOR_USE_RUBBISH_BIN, BIN, "ORDER_USE_RUBBISH_BIN", 0.0f, 0},
      {UNIT_TASK_VISITOR_USE_ZOO_MAP, ZOO_MAP, "ORDER_USE_ZOO_MAP", 0.0f, UnitVisitor::FLAG_HAS_LITTER},
      {UNIT_TASK_VISITOR_USE_EXHIBIT_SIGN, SIGN, "ORDER_USE_EXHIBIT_SIGN", 0.0f, UnitVisitor::FLAG_HAS_LITTER},
      {UNIT_TASK_VISITOR_USE_CAMERA_POST, CAMERA, "ORDER_VISITOR_STDSVR_CAMPOST", FEE, UnitVisitor::FLAG_HAS_LITTER},
      {UNIT_TASK_VISITOR_USE_INFO_CENTER, INFO, "ORDER_VISITOR_STDSVR_INFOCENT", 0.0f,
       UnitVisitor::FLAG_HAS_LITTER | UnitVisitor::FLAG_INFO_CENTRE_USED},
      {UNIT_TASK_VISITOR_USE_LOST_AND_FOUND, LOST, "ORDER_VISITOR_STDSVR_LOSTFOUN", 0.0f,
       UnitVisitor::FLAG_HAS_LITTER | UnitVisitor::FLAG_LOST_FOUND_USED},
  };
  int x = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    UnitVisitor& v = visitor();
    // Places the seven items at x 5, 8, 11 and so on up to 23, so that each has its own cells on
    // the row.
    Item& target = item(c.type, x += 3, 12);
    v.visitor_flags = UnitVisitor::FLAG_HAS_LITTER;
    const float before = income();
    v.start_task(c.task, target.item_id);
    EXPECT_EQ(until_order(v), c.order);
    EXPECT_EQ(target.use_point_user(1), v.id) << "the point is held while the order plays";
    order_ends(v);
    EXPECT_EQ(until_order(v), "") << "finished without a further order";
    EXPECT_EQ(v.task.code, 0);
    EXPECT_EQ(target.use_count, 1);
    // Use points are numbered from 1, and a user of 0 means that nobody holds the point.
    EXPECT_EQ(target.use_point_user(1), 0);
    ASSERT_EQ(v.diary.size(), 1u);
    EXPECT_EQ(v.diary[0].task_code, c.task);
    EXPECT_GT(v.diary[0].score, 0.0f) << "scored as the visitor scores the item";
    EXPECT_FLOAT_EQ(v.money_spent, c.paid);
    EXPECT_FLOAT_EQ(income() - before, c.paid);
    EXPECT_EQ(v.visitor_flags, c.flags_after);
  }
}

TEST_F(VisitorFacilities, ATargetBrokenInAnEnclosureOrOfAnotherZooFailsTheUseStep) {
  for (int fault = 0; fault < 2; ++fault) {
    UnitVisitor& v = visitor();
    Item& atm = item(ATM, 12 + fault * 3, 12);
    if (fault == 0) atm.damage = 100.0f;
    // Changing the area of the cell under the machine is enough to put it out of the visitor's
    // reach; the item itself stays whole.
    if (fault == 1) zoo->cell(atm.x1, atm.z1)->set_area_id(3);
    v.start_task(UNIT_TASK_VISITOR_USE_ATM, atm.item_id);
    EXPECT_EQ(until_order(v), "") << fault;
    // The task code ends at 0 here just as after a real use, so only the use count and the diary
    // tell the two apart.
    EXPECT_EQ(v.task.code, 0) << "finished, successfully as every facility task";
    EXPECT_EQ(atm.use_count, 0);
    EXPECT_TRUE(v.diary.empty());
  }
}

TEST_F(VisitorFacilities, AStallWhoseOnlyFoodIsUnresearchedOrWithoutAnOrderIsRefusedWithoutUseOrPayment) {
  for (Type type : {SNACKS, KIOSK}) {
    UnitVisitor& v = visitor();
    v.hungry_level = 90.0f;
    // Each stall fails for one reason only: the snack stand may serve food but has just Truffle,
    // while the kiosk has Pie, which can be sold, but is of a kind without an order.
    ItemShop& stall = type == SNACKS ? shop(SNACKS, {2}, 10) : shop(KIOSK, {1}, 14);
    const float before = income();
    v.start_task(UNIT_TASK_VISITOR_EAT, stall.item_id);
    EXPECT_EQ(until_order(v), "") << type;
    EXPECT_EQ(v.task.code, 0);
    EXPECT_EQ(stall.use_count, 0);
    EXPECT_EQ(stall.use_point_user(1), 0);
    EXPECT_FLOAT_EQ(v.hungry_level, 90.0f);
    EXPECT_FLOAT_EQ(income(), before);
    EXPECT_FLOAT_EQ(v.money_spent, 0.0f);
  }
}

TEST_F(VisitorFacilities, AFoodPurchaseStillsHungerRaisesTheCallOfNatureAndStepsAside) {
  UnitVisitor& v = visitor();
  v.hungry_level = 90.0f;
  v.natural_call_level = 96.0f;
  // Truffle comes first in the list but cannot be sold, so the visitor has to pass over it and buy
  // the Pie.
  ItemShop& stall = shop(SNACKS, {2, 1});
  v.start_task(UNIT_TASK_VISITOR_EAT, stall.item_id);
  EXPECT_EQ(until_order(v), "ORDER_VISITOR_STDSVR_SNACKSTA");
  order_ends(v);
  // No frame runs between the end of the order and these checks: the use, the meal and the release
  // of the point all happen within step_done.
  EXPECT_EQ(stall.use_count, 1);
  EXPECT_FLOAT_EQ(v.hungry_level, 0.0f);
  EXPECT_FLOAT_EQ(v.natural_call_level, 100.0f) << "raised by NC_INCEA, at most 100";
  EXPECT_EQ(stall.use_point_user(1), 0);
  EXPECT_EQ(until_order(v), "UNIT_ORDER_MOVE") << "out of the next customer's way";
  // The visitor reserves the cell it is about to step to, so the reservation must match the target
  // of the move order.
  EXPECT_EQ(v.reserved_x, v.orders[0].built_in.x);
  order_ends(v);
  EXPECT_EQ(until_order(v), "");
  EXPECT_EQ(v.task.code, 0);
}

TEST_F(VisitorFacilities, NoFreeSeatThreeTimesEndsUnseatedAndOneFreedAfterTheFirstTrySeatsTheVisitor) {
  UnitVisitor& other = visitor(3, 3);
  Item& bench = item(BENCH);
  other.reserve_use_point(bench, 1, 1);
  UnitVisitor& v = visitor();
  v.start_task(UNIT_TASK_VISITOR_REST, bench.item_id);
  EXPECT_EQ(until_order(v), "");
  EXPECT_EQ(v.task.code, 0);
  EXPECT_EQ(v.task.counter, 0);
  // A finished task is cleared, its counter included, so the number of tries can only be read from
  // last_task.
  EXPECT_EQ(v.last_task.counter, VISITOR_USE_TRIES) << "three tries";
  EXPECT_EQ(bench.use_count, 0);

  v.start_task(UNIT_TASK_VISITOR_REST, bench.item_id);
  // Stops on the frame that counts the first failed try, so that the seat is freed between two
  // tries of the same task.
  for (int frame = 0; frame < 10 && v.task.counter == 0; ++frame) v.process_task();
  ASSERT_EQ(v.task.counter, 1) << "the first try found nothing";
  other.release_use_points();
  EXPECT_EQ(until_order(v), "UNIT_ORDER_VISITOR_SIT");
  order_ends(v);
  EXPECT_EQ(bench.use_count, 1);
  run_out(v);
  EXPECT_EQ(v.task.code, 0);
}

TEST_F(VisitorFacilities, ATwoSidedSeatGivesTheFreeSide) {
  UnitVisitor& other = visitor(3, 3);
  Item& picnic = item(PICNIC);
  other.reserve_use_point(picnic, 2, 1);  // the right side is taken
  UnitVisitor& v = visitor();
  v.start_task(UNIT_TASK_VISITOR_REST, picnic.item_id);
  EXPECT_EQ(until_order(v), "UNIT_ORDER_VISITOR_SIT");
  EXPECT_EQ(picnic.use_point_user(1), v.id);
}

TEST_F(VisitorFacilities, AWomanNeverUsesARestroomWithOnlyMensPoints) {
  UnitVisitor& v = visitor(5, 5, nullptr, 'F');
  Item& restroom = item(RESTROOM);
  v.start_task(UNIT_TASK_VISITOR_USE_RESTROOM, restroom.item_id);
  int frames = 0;
  // Steps the frames by hand instead of calling until_order, to count them and to check on each
  // one that no order is issued: she is turned away without walking there.
  for (; frames < 1000 && v.task.code != 0; ++frames) {
    v.process_task();
    ASSERT_TRUE(v.has_no_orders());
  }
  EXPECT_EQ(v.task.code, 0);
  EXPECT_GE(frames, VISITOR_ENTER_TRIES) << "a hundred tries, one a frame";
  EXPECT_EQ(restroom.use_count, 0);
}

TEST_F(VisitorFacilities, ARestaurantStayShorterThanTheWalkLeavesAtOncePaysAndStillsHungerAndThirst) {
  UnitVisitor& v = visitor();
  v.hungry_level = v.thirsty_level = 70.0f;
  Item& restaurant = item(RESTAURANT);
  const float before = income();
  v.start_task(UNIT_TASK_VISITOR_DINE_INSIDE, restaurant.item_id);
  EXPECT_EQ(until_order(v), "UNIT_ORDER_MOVE");
  // The task began at minute 0, and no time passes between going in and coming out. She or he can
  // leave on the next frame only because the stay is measured from before the entry.
  calendar.minutes = 40.0f;  // the walk took longer than any stay
  order_ends(v);
  v.process_task();
  EXPECT_EQ(v.inside_item, restaurant.item_id);
  v.process_task();
  EXPECT_EQ(v.inside_item, 0) << "out on the next frame";
  EXPECT_EQ(until_order(v), "");
  EXPECT_EQ(v.task.code, 0);
  EXPECT_EQ(restaurant.use_count, 1);
  EXPECT_FLOAT_EQ(v.hungry_level, 0.0f);
  EXPECT_FLOAT_EQ(v.thirsty_level, 0.0f);
  EXPECT_FLOAT_EQ(income() - before, FEE);
  EXPECT_FLOAT_EQ(v.money_spent, FEE);
}

TEST_F(VisitorFacilities, AFullFacilityIsTriedAHundredTimesAndAStayInsideLastsItsDraw) {
  UnitVisitor& v = visitor();
  Item& phone = item(PHONE);
  UnitVisitor& caller = visitor(3, 3);
  // The phone holds one visitor, so this caller fills it. The other visitor still gets its walk:
  // room is only asked for once it has arrived.
  caller.enter_item(phone);
  v.start_task(UNIT_TASK_VISITOR_USE_PHONE_POST, phone.item_id);
  EXPECT_EQ(until_order(v), "UNIT_ORDER_MOVE");
  order_ends(v);
  for (int frame = 0; frame < VISITOR_ENTER_TRIES + 2 && v.task.code != 0; ++frame) v.process_task();
  EXPECT_EQ(v.task.code, 0) << "the phone stayed taken";
  EXPECT_EQ(phone.use_count, 0);
  caller.leave_item(-1, -1);

  calendar.minutes = 100.0f;
  v.start_task(UNIT_TASK_VISITOR_USE_PHONE_POST, phone.item_id);
  EXPECT_EQ(until_order(v), "UNIT_ORDER_MOVE");
  order_ends(v);
  v.process_task();
  ASSERT_EQ(v.inside_item, phone.item_id);
  // The length of the stay is drawn on the way in and kept in the task's argument. With a stay of
  // 5, the visitor is still inside at minute 105 and comes out at 106.
  const std::int32_t stay = v.task.argument;
  EXPECT_GE(stay, 5);
  EXPECT_LE(stay, 12);
  calendar.minutes = 100.0f + static_cast<float>(stay);  // counted from entering
  v.process_task();
  EXPECT_EQ(v.inside_item, phone.item_id) << "not before the stay is over";
  calendar.minutes += 1.0f;
  v.process_task();
  EXPECT_EQ(v.inside_item, 0);
  run_out(v);
  EXPECT_EQ(phone.use_count, 1);
}

TEST_F(VisitorFacilities, EachFacilityToEnterTakesOnlyItsOwnKindOfTarget) {
  ItemShop& gifts = shop(GIFTS, {3});
  ItemShop& snacks = shop(SNACKS, {1}, 16);
  Item& phone = item(PHONE, 20, 20);
  Item& restaurant = item(RESTAURANT, 22, 20);
  struct Case {
    std::int32_t task;
    Item& target;
    // Whether the task accepts the target: an accepted one gives a walk, a refused one ends the
    // task without an order. None of these visitors goes in, so the cases do not take room from
    // each other.
    bool goes;
  };
  const Case cases[] = {
      {UNIT_TASK_VISITOR_GO_SHOPPING, gifts, true},
      {UNIT_TASK_VISITOR_GO_SHOPPING, snacks, false},  // no gift on sale
      {UNIT_TASK_VISITOR_DINE_INSIDE, restaurant, true},
      {UNIT_TASK_VISITOR_DINE_INSIDE, phone, false},
      {UNIT_TASK_VISITOR_USE_PHONE_POST, phone, true},
      {UNIT_TASK_VISITOR_USE_PHONE_POST, restaurant, false},
      {UNIT_TASK_VISITOR_USE_PRIMATE_HOUSE, phone, false},
  };
  for (const Case& c : cases) {
    UnitVisitor& v = visitor();
    v.start_task(c.task, c.target.item_id);
    EXPECT_EQ(until_order(v), c.goes ? "UNIT_ORDER_MOVE" : "") << c.task << " at " << c.target.type;
  }
}

TEST_F(VisitorFacilities, ABinocularStandInAZooWithoutAnimalsFailsAtItsGoStep) {
  UnitVisitor& v = visitor();
  Item& stand = item(BINOCULARS);
  v.start_task(UNIT_TASK_VISITOR_USE_BINOCULAR_STAND, stand.item_id);
  v.process_task();
  EXPECT_EQ(v.task.step, STEP_BINOCULAR_START + INSIDE_GO);
  v.process_task();
  EXPECT_EQ(v.task.step, STEP_BINOCULAR_START + 4) << "straight to the end step";
  EXPECT_TRUE(v.has_no_orders());
  run_out(v);
  EXPECT_EQ(stand.use_count, 0);
  EXPECT_EQ(stand.use_point_user(1), 0);
}

TEST_F(VisitorFacilities, AnyClass28ItemServesAllFourAnimalHouseTasksAndIsPaid) {
  Item& house = item(HOUSE);
  int uses = 0;
  // Counts through the task codes, which relies on the four animal house tasks being numbered
  // consecutively from the reptile to the marine house.
  for (std::int32_t task = UNIT_TASK_VISITOR_USE_REPTILE_HOUSE; task <= UNIT_TASK_VISITOR_USE_MARINE_HOUSE; ++task) {
    UnitVisitor& v = visitor();
    v.start_task(task, house.item_id);
    EXPECT_EQ(until_order(v), "UNIT_ORDER_MOVE") << task;
    order_ends(v);
    v.process_task();
    ASSERT_EQ(v.inside_item, house.item_id) << task;
    // Longer than the stay, so run_out can bring the visitor out again; with the calendar standing
    // still it would remain inside.
    calendar.minutes += 26.0f;
    run_out(v);
    EXPECT_EQ(house.use_count, ++uses) << task;
    EXPECT_FLOAT_EQ(v.money_spent, FEE) << task;
  }
}

TEST_F(VisitorFacilities, ALeavingLeaderTakesEveryMemberThatMayLeaveAndABusyOneStays) {
  UnitVisitor& leader = visitor(5, 5);
  UnitVisitor& free = visitor(6, 5, &leader);
  UnitVisitor& busy = visitor(7, 5, &leader);
  ASSERT_EQ(leader.party_size(), 3);
  busy.inside_item = item(PHONE).item_id;  // inside: it may start nothing
  leader.start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  // One frame of the leader is enough to hand the task to its party and to move the leader on to
  // its walk.
  leader.process_task();
  EXPECT_EQ(free.task.code, UNIT_TASK_VISITOR_LEAVE_ZOO);
  EXPECT_EQ(busy.task.code, 0);
  EXPECT_EQ(leader.task.step, STEP_LEAVE_WALK);
  EXPECT_EQ(until_order(leader), "UNIT_ORDER_MOVE") << "into the zoo rectangle";
  // The rectangle's zoo_y1 and zoo_y2 bound the z coordinate of a cell, not a height.
  const std::int16_t x = leader.orders[0].built_in.x, z = leader.orders[0].built_in.z;
  EXPECT_TRUE(x >= zoo->zoo_x1 && x <= zoo->zoo_x2 && z >= zoo->zoo_y1 && z <= zoo->zoo_y2);
}

TEST_F(VisitorFacilities, WithABusLineLeaversGoOnlyWhileABusWaitsAndThreeFailedWalksEndWhereTheyStand) {
  zoo->bus = new BusLine;
  UnitVisitor& v = visitor(20, 20);
  v.start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  for (int walk = 0; walk < 3; ++walk) {
    ASSERT_EQ(until_order(v), "UNIT_ORDER_MOVE") << walk;
    // Result 0 reports a failed walk. After the third, the task is at its removal step without a
    // further frame.
    order_ends(v, 0);
  }
  EXPECT_EQ(v.task.step, STEP_LEAVE_REMOVE);
  for (int frame = 0; frame < 5; ++frame) v.process_task();
  EXPECT_FALSE(v.wants_removal()) << "no bus at the stop";
  zoo->bus->at_stop = 1;
  v.process_task();
  EXPECT_TRUE(v.wants_removal());

  // Starts on a corner of the rectangle, whose edges count as inside, and the bus is still at the
  // stop, so neither a walk nor a wait is needed.
  UnitVisitor& inside = visitor(zoo->zoo_x1, zoo->zoo_y1);
  inside.start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  for (int frame = 0; frame < 3; ++frame) inside.process_task();
  EXPECT_TRUE(inside.has_no_orders()) << "in the rectangle already";
  EXPECT_TRUE(inside.wants_removal());
}

TEST_F(VisitorFacilities, AFollowerCloseToItsLeadersTargetFinishesWithoutAnOrder) {
  UnitVisitor& leader = visitor(10, 10);
  UnitVisitor& follower = visitor(11, 11, &leader);
  follower.start_task(UNIT_TASK_VISITOR_FOLLOW_LEADER, 0);
  EXPECT_EQ(until_order(follower), "") << "within size + size / 2";
  EXPECT_EQ(follower.task.code, 0);

  leader.add_waypoint(20, 10);  // where the leader is walking to
  follower.start_task(UNIT_TASK_VISITOR_FOLLOW_LEADER, 0);
  EXPECT_EQ(until_order(follower), "UNIT_ORDER_MOVE");
  EXPECT_EQ(follower.orders[0].built_in.x, 20);
  EXPECT_EQ(follower.orders[0].built_in.move_flags, 4);
  // Ending the order by hand does not move the follower, which still stands at 11, 11. The task
  // finishes all the same: it walks once and does not measure the distance again.
  order_ends(follower);
  EXPECT_EQ(until_order(follower), "");
  EXPECT_EQ(follower.task.code, 0);
}

}  // namespace
