// The touring train and boat tasks: what riders do in their seats, the fare
// of a finished ride, the message of an animal taking a ride, and the end
// after a hundred failed tries; and the zoo file's live-inside task.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/data/message_res.h"
#include "game/data/order_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/messages/message_hooks.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train_system.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_type.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/order_map.h"
#include "tests/support/report_task_kind.h"
#include "tests/support/opinion_table.h"
#include "tests/support/table_image.h"

namespace {

// The task code whose type SetUp swaps for a recorder. Each test that needs an interrupted task
// starts this one first and reads what the ride handed back to it.
constexpr std::int32_t WAITING = 1;
// SetUp defines an order under each of these names, and the tests compare against the same
// spelling.
constexpr const char* SEAT_ORDERS[] = {"ORDER_SIT_TAKE_PHOTO_L", "ORDER_SIT_TAKE_PHOTO_R",
                                       "ORDER_SIT_SEE_AROUND1",  "ORDER_SIT_SEE_AROUND2",
                                       "ORDER_SIT_TALK_LISTEN",  "ORDER_SIT_LISTEN_TALK"};

// Overrides nothing, so the base class answers each hook call.
struct Hooks : UnitHooks {
};

// Stands in for the game's message side and keeps what is posted, so that a test can compare the
// number and the finished text.
struct News : MessageHooks {
  int firm_count() override { return 1; }
  std::int16_t firm_post_message(int, std::int16_t type, std::int32_t, const char* text) override {
    // Number and text are joined into one string, such as "57 Al rides North Station.", while the
    // firm and the third argument are dropped.
    posted.push_back(std::to_string(type) + " " + text);
    // The size after the push, so the first message gets number 1.
    return static_cast<std::int16_t>(posted.size());
  }
  std::vector<std::string> posted;
};

// The order map with a recording task in the WAITING slot, the seat orders defined by hand, and
// one item type each for the station and the boat ride. What SetUp changes in the globals,
// TearDown undoes.
class Touring : public OrderMap {
 protected:
  void SetUp() override {
    OrderMap::SetUp();
    auto made = std::make_unique<ReportKind>();
    // The plain pointer is taken before the move, which leaves `made` empty. The task table owns
    // the recorder from then on.
    waiting = made.get();
    // replace hands back the type that was in the slot; it is held here until TearDown returns it.
    kept = task_types.replace(WAITING, std::move(made));
    set_unit_hooks(&hooks);
    for (const char* name : SEAT_ORDERS) define_seat_order(name);
    station_type = add_type(88, 20, 2);
    boat_ride_type = add_type(91, 21, 2);
    item_res[station_type].max_live_inside = 20;
    item_res[boat_ride_type].max_live_inside = 16;
  }
  void TearDown() override {
    order_res.release();
    set_unit_hooks(nullptr);
    // Putting the old type back discards the recorder, so `waiting` must not be used after this
    // line.
    task_types.replace(WAITING, std::move(kept));
    OrderMap::TearDown();
  }
  // Adds one order made of a single sub-order that ends by play time. Nothing is loaded from a
  // file, so the count and the number are filled in here to agree with the list.
  static void define_seat_order(const char* name) {
    OrderDefinition& d = order_res.definitions.emplace_back();
    // The count is stored apart from the list and has to follow each addition.
    order_res.definition_count = static_cast<std::int16_t>(order_res.definitions.size());
    // Orders are numbered from 1, so the first name in SEAT_ORDERS becomes order 1 at index 0.
    d.number = order_res.definition_count;
    std::strcpy(d.name, name);
    d.flags = OrderDefinition::INTERRUPTIBLE | OrderDefinition::ADVANCE_STATE;
    SubOrder& s = d.sub_orders.emplace_back();
    s.action = 1;
    s.end_kind = SubOrder::PLAY_TIME_END;
    s.play_to = 100;
    d.sub_order_count = 1;
  }
  ItemTrainStation& station_at(int x, int z) {
    ItemTrainStation* s = add_item(station_type, x, z).as_train_station();
    EXPECT_NE(s, nullptr);
    s->flags |= ItemTrainStation::FLAG_OPEN;
    return *s;
  }
  // A train of one passenger car, running or standing in the station.
  Train& train_of(ItemTrainStation& s, bool running) {
    s.system = new TrainSystem;
    s.system->station = &s;
    auto car = std::make_unique<Train>();
    car->system = s.system;
    car->car_kind = Train::PASSENGER_CAR;
    car->seat_count = Train::SEATS;
    // The reference is taken before the pointer moves into the list. The car itself stays where it
    // is on the heap, so the reference remains good for the caller.
    Train& made = *car;
    s.system->cars.push_back(std::move(car));
    // Kept beside the list of cars, so it is set by hand to match the one car.
    s.system->count = 1;
    s.system->running = running ? 1 : 0;
    return made;
  }
  // The unit runs the task over the waiting one, at `step`, inside the ride.
  void ride_at(Unit& u, std::int32_t code, Item& ride, std::int32_t step) {
    // Started and then suspended, so the ride task has a task beneath it to return to when it
    // ends.
    u.start_task(WAITING, 0);
    u.suspend_task();
    u.start_task(code, ride.item_id);
    // Written directly, which skips the walk and the boarding. The lines below then supply what
    // boarding would have left behind.
    u.task.step = step;
    // Being inside is recorded on both sides: the unit names the item, and the item lists the
    // unit.
    u.inside_item = ride.item_id;
    ride.add_unit(u.id);
  }
  // The seat orders the rider issues over many updates of its ride step.
  std::set<std::string> seat_orders(Unit& u, int updates = 6000) {
    std::set<std::string> seen;
    for (int i = 0; i < updates; ++i) {
      // The task type's update is called directly, so only the task's own choice is run and the
      // order it issues can be read before anything plays it.
      task_types[u.task.code].update(u);
      if (u.order_count == 0) continue;
      seen.insert(u.orders[0].run.definition ? u.orders[0].run.definition->name : "?");
      // Cleared so that the next order again lands at index 0 and the rider is free to choose
      // anew.
      u.clear_orders();
    }
    return seen;
  }

  Hooks hooks;
  ReportKind* waiting = nullptr;  // the task the rides interrupt
  std::unique_ptr<TaskType> kept;
  std::int16_t station_type = 0, boat_ride_type = 0;
};

TEST_F(Touring, TrainRidersPhotographOnTheirSideAndOnlyLookAroundWhileTheTrainStands) {
  struct Case {
    int seat;
    bool running;
    const char* taken;  // seen
    const char* never;  // not seen
  };
  // Seat 3 photographs to the right and seat 4 to the left while the train runs. With the train
  // standing, the photograph that the same seat took before must not appear at all.
  for (const Case c : {Case{3, true, "ORDER_SIT_TAKE_PHOTO_R", "ORDER_SIT_TAKE_PHOTO_L"},
                       Case{4, true, "ORDER_SIT_TAKE_PHOTO_L", "ORDER_SIT_TAKE_PHOTO_R"},
                       Case{3, false, "ORDER_SIT_SEE_AROUND1", "ORDER_SIT_TAKE_PHOTO_R"},
                       Case{4, false, "ORDER_SIT_SEE_AROUND1", "ORDER_SIT_TAKE_PHOTO_L"}}) {
    SCOPED_TRACE(c.seat);
    ItemTrainStation& s = station_at(4, 4);
    Train& car = train_of(s, c.running);
    UnitVisitor& v = add_unit<UnitVisitor>(10, 10);
    ride_at(v, UNIT_TASK_USE_TOURING_TRAIN, s, STEP_TRAIN_RIDE);
    // Seats are numbered from 1 but stored from 0, so seat 3 is seats[2]. The entry holds the
    // rider's id together with its creation clock, both taken from the visitor itself.
    car.seats[c.seat - 1] = Train::Seat{v.id, static_cast<std::int32_t>(v.created_clock)};
    const std::set<std::string> seen = seat_orders(v);
    EXPECT_EQ(seen.count(c.taken), 1u);
    EXPECT_EQ(seen.count(c.never), 0u);
    // Expected in all four cases, since looking around does not depend on the train moving.
    EXPECT_EQ(seen.count("ORDER_SIT_SEE_AROUND2"), 1u);
    // The rider's tasks end while the station still exists; only then are the items cleared, which
    // frees tile 4,4 for the next case.
    v.end_all_tasks();
    item_array.clear();
  }
}

TEST_F(Touring, BigBoatRidersTalkAcrossTheBoatUnlessEitherIsBusy) {
  Item& ride = add_item(boat_ride_type, 4, 4);
  ItemBoatRide& r = *ride.as_boat_ride();
  r.ride_flags |= ItemBoatRide::FLAG_OPEN;
  r.fleet = new BoatFleet;
  // Ride and fleet point at each other, and the boat points at its fleet, so the task can get from
  // the ride to the seats and back.
  r.fleet->ride = &r;
  Boat& boat = *r.fleet->boats.emplace_back(std::make_unique<Boat>());
  boat.fleet = r.fleet;
  boat.size = Boat::BIG;
  boat.seats.resize(6);
  // Indexed by seat number, so entry 0 is unused, and entries 1 and 4 stay null because nobody
  // sits there.
  UnitVisitor* in[7] = {};
  for (const int seat : {2, 3, 5, 6}) {
    // The seat number serves as the x tile, which gives each rider a tile of its own.
    in[seat] = &add_unit<UnitVisitor>(static_cast<std::int16_t>(seat), 12);
    ride_at(*in[seat], UNIT_TASK_USE_TOURING_BOAT, ride, STEP_BOAT_RIDE);
    boat.seats[static_cast<std::size_t>(seat - 1)] =
        Boat::Seat{in[seat]->id, static_cast<std::int32_t>(in[seat]->created_clock)};
  }
  // Seat 2 faces seat 5 ((2 + 3) mod 6), seat 3 faces seat 6 (0 is the last).
  for (const auto& [talker, partner] : {std::pair{2, 5}, std::pair{3, 6}}) {
    SCOPED_TRACE(talker);
    UnitVisitor& t = *in[talker];
    UnitVisitor& p = *in[partner];
    bool talked = false;
    // The loop stops at the first talk; the other orders issued on the way are cleared and passed
    // over.
    for (int i = 0; i < 6000 && !talked; ++i) {
      task_types[t.task.code].update(t);
      if (t.order_count == 0) continue;
      const std::string mine = t.orders[0].run.definition->name;
      if (mine == "ORDER_SIT_TALK_LISTEN" || mine == "ORDER_SIT_LISTEN_TALK") {
        talked = true;
        // The partner is never updated in this loop, so an order on it must have come from the
        // talker's update.
        ASSERT_GT(p.order_count, 0);
        // The two orders are mirror images: while one rider talks first, the other listens first.
        EXPECT_STREQ(p.orders[0].run.definition->name,
                     mine == "ORDER_SIT_TALK_LISTEN" ? "ORDER_SIT_LISTEN_TALK" : "ORDER_SIT_TALK_LISTEN");
      }
      t.clear_orders();
      // The partner is freed as well. Left with its order it would count as busy, and no further
      // talk could start.
      p.clear_orders();
    }
    EXPECT_TRUE(talked);
  }
  // A busy partner: only photographs.
  UnitVisitor& busy = *in[5];
  // This order stays in place for the whole run below, because seat_orders updates and clears only
  // the rider in seat 2.
  busy.issue_order("ORDER_SIT_SEE_AROUND1");
  ASSERT_GT(busy.order_count, 0);
  const std::set<std::string> seen = seat_orders(*in[2]);
  EXPECT_EQ(seen.count("ORDER_SIT_TALK_LISTEN") + seen.count("ORDER_SIT_LISTEN_TALK"), 0u);
  EXPECT_EQ(seen.count("ORDER_SIT_TAKE_PHOTO_L"), 1u);
  // The array still has null entries for the empty seats, hence the test in the loop.
  for (UnitVisitor* v : in)
    if (v) v->end_all_tasks();
}

TEST_F(Touring, AFinishedRideBooksTheFareOnceOnFirmAndGroup) {
  OpinionTable opinions({{"TIME_ON_TRAIN", opinion_text(5, {{1, 1, "1"}})},
                         {"TIME_ON_BOAT", opinion_text(5, {{1, 1, "1"}})}});
  Group* group = group_array.get(group_array.create_group(0.0f));
  // The zoo names its group by id, which is how the fare can reach the group as well as the firm.
  zoo->group_id = group->id();
  Firm* firm = firm_array.create(zoo->id, "Zoo");
  ASSERT_NE(firm, nullptr);
  struct Case {
    std::int32_t code, ride_step, after_step;
    int vehicle, opinion;
  };
  for (const Case c : {Case{UNIT_TASK_USE_TOURING_TRAIN, STEP_TRAIN_RIDE, STEP_TRAIN_AFTER, 0, 15},
                       Case{UNIT_TASK_USE_TOURING_BOAT, STEP_BOAT_RIDE, STEP_BOAT_AFTER, 1, 16}}) {
    SCOPED_TRACE(c.vehicle);
    Item& ride = add_item(c.vehicle == 0 ? station_type : boat_ride_type, 4, 4);
    // Each cast gives null for the other kind of ride, so just one of these two lines sets the
    // price.
    if (ItemTrainStation* s = ride.as_train_station()) s->admission = 2.5f;
    if (ItemBoatRide* b = ride.as_boat_ride()) b->admission = 2.5f;
    // Both cases book on the same firm and group. After the train the month already holds 2.5, so
    // the boat's fare is checked as a difference.
    const float firm_before = firm->month_value(0), group_before = group->month_value(0);
    // One ride that ends as it should, one that is cut short.
    UnitVisitor& done = add_unit<UnitVisitor>(10, 10);
    UnitVisitor& cut = add_unit<UnitVisitor>(12, 12);
    ride_at(done, c.code, ride, c.ride_step);
    ride_at(cut, c.code, ride, c.ride_step);
    // The step's end is reported by hand: 1 for a ride that was completed, 0 for one that was
    // broken off.
    done.step_done(1);
    cut.step_done(0);
    EXPECT_EQ(done.task.step, c.after_step);
    // A ride cut short goes to the same closing step; what it lacks is the fare, the opinion and
    // the diary entry.
    EXPECT_EQ(cut.task.step, c.after_step);
    EXPECT_GE(done.task.argument, 3000);
    EXPECT_LE(done.task.argument, 9000);
    EXPECT_FLOAT_EQ(firm->month_value(0) - firm_before, 2.5f);
    EXPECT_FLOAT_EQ(group->month_value(0) - group_before, 2.5f);
    // Rides are counted by kind of vehicle, so the boat's total is 1 even though the firm already
    // has a train ride.
    EXPECT_EQ(firm->counts.rides_total(c.vehicle), 1);
    EXPECT_EQ(group->counts.rides_total(c.vehicle), 1);
    EXPECT_FLOAT_EQ(firm->counts.fares(c.vehicle, 0), 2.5f);
    // Two visitors were aboard, but only the completed ride counts as a use.
    EXPECT_EQ(ride.use_count, 1);
    EXPECT_FLOAT_EQ(done.money_spent, 2.5f);
    EXPECT_FLOAT_EQ(cut.money_spent, 0.0f);
    // Asserted, because the next line reads the first opinion through a pointer.
    ASSERT_EQ(done.opinion_count(OPINION_LIST_PENDING), 1);
    EXPECT_EQ(done.opinion(1, OPINION_LIST_PENDING)->code, c.opinion);
    EXPECT_EQ(cut.opinion_count(OPINION_LIST_PENDING), 0);
    // The ride goes into the diary with the ride's score; the cut one's does not.
    ASSERT_EQ(done.diary.size(), 1u);
    EXPECT_EQ(done.diary[0].task_code, c.code);
    EXPECT_FLOAT_EQ(done.diary[0].score, ride.item_type().exp);
    EXPECT_EQ(done.visit_count(done.find_visit(ride.type, false)), 1);
    EXPECT_TRUE(cut.diary.empty());
    done.end_all_tasks();
    cut.end_all_tasks();
  }
}

TEST_F(Touring, AnAnimalEnteringARidePostsMessage57AndAVisitorNone) {
  std::string rows =
      "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:1,"
      "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
  // A message's number is its row counted from 1, so 56 filler rows are needed to bring the
  // animal's text to 57.
  for (int i = 1; i <= 57; ++i)
    rows += i == 57 ? "ANIMAL,NORMAL,SKIP,,RIDE,Ride,%s rides %s.,Y,N,N,0,0,\n"
                    : "GLOBAL,NORMAL,SKIP,,X,X,x,Y,N,N,0,0,\n";
  TableImage table(rows.c_str());
  message_res.load(table.table);
  News news;
  set_message_hooks(&news);
  Firm* firm = firm_array.create(zoo->id, "Zoo");
  ASSERT_NE(firm, nullptr);
  ItemTrainStation& s = station_at(4, 4);
  s.set_name("North Station");
  UnitAnimal& monkey = add_animal(10, 10);
  UnitVisitor& visitor = add_unit<UnitVisitor>(12, 12);
  // The casts give the list one element type. Both units run exactly the same steps, so the
  // difference in messages can only come from what kind of unit they are.
  for (Unit* u : {static_cast<Unit*>(&monkey), static_cast<Unit*>(&visitor)}) {
    u->start_task(UNIT_TASK_USE_TOURING_TRAIN, s.item_id);
    u->task.step = STEP_TRAIN_ENTER;
    // A single call is enough to put the unit inside and move it on to the pause.
    u->process_task();
    EXPECT_EQ(u->inside_item, s.item_id);
    EXPECT_EQ(u->task.step, STEP_TRAIN_PAUSE);
  }
  // One message for two riders: the text below shows that it is the animal's.
  ASSERT_EQ(news.posted.size(), 1u);
  EXPECT_EQ(news.posted[0], std::string("57 ") + monkey.display_name() + " rides North Station.");
  monkey.end_all_tasks();
  visitor.end_all_tasks();
  // The hooks point at a local object, so they are taken out before it goes out of scope.
  set_message_hooks(nullptr);
  message_res.release();
}

TEST_F(Touring, AHundredFailedTriesEndTheTaskWithOne) {
  // Open, outside every exhibit, but without a use point to walk to.
  for (const std::int32_t code : {UNIT_TASK_USE_TOURING_TRAIN, UNIT_TASK_USE_TOURING_BOAT}) {
    SCOPED_TRACE(code);
    // The recorder is shared by both rides, so the first one's result must go before the second is
    // checked.
    waiting->results.clear();
    Item& ride = add_item(code == UNIT_TASK_USE_TOURING_TRAIN ? station_type : boat_ride_type, 4, 4);
    if (ItemTrainStation* s = ride.as_train_station()) s->flags |= ItemTrainStation::FLAG_OPEN;
    if (ItemBoatRide* b = ride.as_boat_ride()) b->ride_flags |= ItemBoatRide::FLAG_OPEN;
    UnitVisitor& v = add_unit<UnitVisitor>(10, 10);
    v.start_task(WAITING, 0);
    v.suspend_task();
    v.start_task(code, ride.item_id);
    for (int i = 0; i < 100; ++i) v.process_task();  // the start, then 99 tries
    // After 100 calls only 99 tries have failed, so the task is still running. Call 101 brings the
    // hundredth failure, and call 102 returns to the waiting task.
    EXPECT_EQ(v.task.code, code);
    v.process_task();  // the hundredth
    v.process_task();  // done
    EXPECT_EQ(v.task.code, WAITING);
    EXPECT_EQ(waiting->results, std::vector<std::int16_t>{1});
  }
  // A closed ride ends at once, with 1 as well.
  waiting->results.clear();
  ItemTrainStation& closed = station_at(8, 8);
  // Takes away the open flag that station_at has just set.
  closed.flags = 0;
  UnitVisitor& v = add_unit<UnitVisitor>(12, 12);
  v.start_task(WAITING, 0);
  v.suspend_task();
  v.start_task(UNIT_TASK_USE_TOURING_TRAIN, closed.item_id);
  // Three calls do here what takes 102 above, so a closed ride does not go through the hundred
  // tries.
  for (int i = 0; i < 3; ++i) v.process_task();
  EXPECT_EQ(waiting->results, std::vector<std::int16_t>{1});
}

TEST_F(Touring, WaitingLongerThanTheLongestWaitGivesTheRideUp) {
  // With the waiting opinions loaded, the zero count checked below is the task's doing and not the
  // result of an empty table.
  OpinionTable opinions({{"TIME_WAIT_TRAIN", opinion_text(5, {{1, 1, "1"}})},
                         {"TIME_WAIT_BOAT", opinion_text(5, {{1, 1, "1"}})}});
  // The settings are globals, so copies are kept and written back at the end.
  const TrainTrackSettings train_kept = train_track_settings;
  const BoatConstants boat_kept = boat_constants;
  train_track_settings.visitor_max_wait = 5000;
  // The fraction is cut off, not rounded up: the limit becomes 4000, and a wait of 4001 already
  // has to end.
  boat_constants.visitor_max_wait = 4000.9f;  // whole milliseconds
  struct Case {
    std::int32_t code, wait_step, after_step;
    // The place in task_clocks where the wait's start is kept: 0 for the train, 2 for the boat.
    int clock;
    std::uint32_t limit;
  };
  for (const Case c : {Case{UNIT_TASK_USE_TOURING_TRAIN, STEP_TRAIN_WAIT, STEP_TRAIN_AFTER, 0, 5000},
                       Case{UNIT_TASK_USE_TOURING_BOAT, STEP_BOAT_WAIT, STEP_BOAT_AFTER, 2, 4000}}) {
    SCOPED_TRACE(c.code);
    Item& ride = add_item(c.code == UNIT_TASK_USE_TOURING_TRAIN ? station_type : boat_ride_type, 4, 4);
    UnitVisitor& v = add_unit<UnitVisitor>(10, 10);
    ride_at(v, c.code, ride, c.wait_step);
    // Sets the start back so that the wait is exactly the limit. The unit must still be waiting
    // then, and gives up only once the limit is passed: 5000 stays, 5001 leaves.
    v.task_clocks[c.clock] = app.game_time_ms - c.limit;
    v.process_task();
    EXPECT_EQ(v.task.step, c.wait_step) << "exactly the longest wait";
    frame(1);
    v.process_task();
    EXPECT_EQ(v.task.step, c.after_step);
    EXPECT_GE(v.task.argument, 3000);
    EXPECT_EQ(v.opinion_count(OPINION_LIST_PENDING), 0) << "never boarded";
    v.end_all_tasks();
  }
  train_track_settings = train_kept;
  boat_constants = boat_kept;
}

TEST_F(Touring, AUnitLivingInsideLeavesOnlyInItsOwnTicks) {
  const std::int16_t shop_type = add_type(64, 22, 2);
  item_res[shop_type].max_live_inside = 4;
  Item& shop = add_item(shop_type, 6, 6);
  Unit& u = add_unit(2, 2);
  u.start_task(WAITING, 0);
  u.suspend_task();
  u.start_task(UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE, shop.item_id);
  // Starting the task already puts the unit inside; no process_task call comes before these
  // checks.
  EXPECT_EQ(u.task.step, STEP_LIVE_INSIDE);
  EXPECT_EQ(u.inside_item, shop.item_id);
  EXPECT_EQ(shop.units_inside(), 1);
  EXPECT_EQ(zoo->cell(2, 2)->occupancy_value(), OCCUPANCY_FREE) << "off the grid";
  // The exits are spread over a cycle of 512 ticks, with two ticks for each value of id % 256.
  // Unit 3 has ticks 6 and 7, then 518 and 519, and unit 259 shares them.
  const std::int32_t own = 2 * (u.id % 256);
  // The ticks just outside the window: for unit 3 these are 5, 8 and 517, and it stays inside at
  // each.
  for (const std::int32_t tick : {own - 1, own + 2, own + 512 - 1}) {
    app.tick_count = tick;
    u.process_task();
    EXPECT_EQ(u.inside_item, shop.item_id) << tick;
  }
  app.tick_count = own + 512 + 1;  // the second tick of its window
  u.process_task();
  EXPECT_EQ(u.inside_item, 0);
  EXPECT_EQ(shop.units_inside(), 0);
  EXPECT_EQ(u.task.code, WAITING);
  EXPECT_EQ(waiting->results, std::vector<std::int16_t>{1});
  // The tick counter is global, so it goes back to 0 for the tests that follow.
  app.tick_count = 0;
}

}  // namespace
