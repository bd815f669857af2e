// The mandrill: its task registry, its seat on a ride, its head turns,
// hollow log and suckling, and what it does once out of every exhibit:
// banana stalls within 80 tiles, visitor facilities not yet past 60 damage
// and the open touring rides; inside an exhibit none of that.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/animals/species/unit_mandrill.h"
#include "game/animals/species/unit_ostrich.h"
#include "game/data/message_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/messages/message_hooks.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo_array.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"

namespace {

constexpr std::int16_t KIND_BANANA_STALL = 96, KIND_HOLLOW_LOG = 147, KIND_TRAIN_STATION = 88,
                       KIND_BOAT_RIDE = 91, CLASS_SHOP = 20, CLASS_TOY = 13;

struct News : MessageHooks {
  int firm_count() override { return 1; }
  std::int16_t firm_post_message(int, std::int16_t type, std::int32_t, const char* text) override {
    posted.push_back(std::to_string(type) + " " + text);
    return static_cast<std::int16_t>(posted.size());
  }
  std::vector<std::string> posted;
};

// Stands in for a touring ride: records the ride it was given and lets the
// rider off at once, with failure.
struct RideStandIn : TaskType {
  RideStandIn() : TaskType("RIDE_STAND_IN", 0) {}
  void begin(Unit& unit) override { rides.push_back(unit.task.argument); }
  void update(Unit& unit) override { unit.finish_task(0); }
  void step_done(Unit&, std::int16_t) override {}
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
  std::vector<std::int32_t> rides;
};

class Mandrill : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_MANDRILL_SCRATCH_BODY", "ORDER_MANDRILL_HEAD_TURN_L", "ORDER_MANDRILL_HEAD_TURN_R",
                   "ORDER_MANDRILL_STEAL_BANANA", "ORDER_MANDRILL_THROW_BANANA", "ORDER_MANDRILL_HOLLOWLOG",
                   "ORDER_MANDRILL_DAMAGE_VITEM", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK"});
    std::string rows =
        "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:"
        "1,"
        "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
    for (int i = 1; i <= 56; ++i)
      rows += i == 55   ? "ANIMAL,NORMAL,SKIP,,ROB,Rob,%s robs %s.,Y,N,N,0,0,\n"
              : i == 56 ? "ANIMAL,NORMAL,SKIP,,WRECK,Wreck,%s wrecks.,Y,N,N,0,0,\n"
                        : "GLOBAL,NORMAL,SKIP,,X,X,x,Y,N,N,0,0,\n";
    TableImage table(rows.c_str());
    message_res.load(table.table);
    set_message_hooks(&news);
    firm_array.create(zoo->id, "Zoo");
    for (const std::int32_t code : {UNIT_TASK_USE_TOURING_TRAIN, UNIT_TASK_USE_TOURING_BOAT}) {
      auto made = std::make_unique<RideStandIn>();
      ride_stand_ins.push_back(made.get());
      saved_rides.push_back(task_types.replace(code, std::move(made)));
    }
  }
  void TearDown() override {
    for (auto& u : units) u->end_all_tasks();
    task_types.replace(UNIT_TASK_USE_TOURING_TRAIN, std::move(saved_rides[0]));
    task_types.replace(UNIT_TASK_USE_TOURING_BOAT, std::move(saved_rides[1]));
    set_message_hooks(nullptr);
    message_res.release();
    SmallSpecies::TearDown();
    firm_array.release();
  }
  // An item of a listed type with one use point of that name in front (+z).
  Item& item_with_front_point(std::int16_t kind, std::int16_t item_class, const char* point, int x, int z,
                              std::int16_t width = 1) {
    const std::int16_t type = listed_type(kind, item_class, width);
    add_point(type, 1, point, 0, width, 0);
    return place(type, x, z);
  }
  // A touring ride of the kind at (x, z), open or closed.
  Item& ride(std::int16_t kind, int x, int z, bool open) {
    Item& item = place(listed_type(kind, kind == KIND_TRAIN_STATION ? 20 : 21, 2), x, z);
    if (ItemTrainStation* station = item.as_train_station(); station && open)
      station->flags |= ItemTrainStation::FLAG_OPEN;
    if (ItemBoatRide* boat = item.as_boat_ride(); boat && open) boat->ride_flags |= ItemBoatRide::FLAG_OPEN;
    return item;
  }
  std::vector<std::int32_t> rides_started() const {
    std::vector<std::int32_t> all = ride_stand_ins[0]->rides;
    all.insert(all.end(), ride_stand_ins[1]->rides.begin(), ride_stand_ins[1]->rides.end());
    return all;
  }

  News news;
  std::vector<RideStandIn*> ride_stand_ins;
  std::vector<std::unique_ptr<TaskType>> saved_rides;
};

TEST_F(Mandrill, EachTaskIsRegisteredOnceWithItsNameClassAndSteps) {
  const SpeciesTaskRow rows[] = {
      {222, "UNIT_TASK_MANDRILL_SCRATCH_BODY", 731, 731},
      {223, "UNIT_TASK_MANDRILL_HEAD_TURN", 732, 732},
      {224, "UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA", 733, 736},
      {225, "UNIT_TASK_MANDRILL_USE_HOLLOW_LOG", 737, 737},
      {226, "UNIT_TASK_MANDRILL_FEED_BABY", 738, 741},
      {227, "UNIT_TASK_MANDRILL_DRINK_MILK", 742, 745},
      {228, "UNIT_TASK_MANDRILL_USE_TOURING_TRAIN", 746, 748},
      {229, "UNIT_TASK_MANDRILL_USE_TOURING_BOAT", 749, 751},
      {230, "UNIT_TASK_MANDRILL_DAMAGE_VISITOR_ITEM", 752, 754},
  };
  expect_species_tasks_registered(rows, animal<UnitMandrill>(4, 4), animal<UnitOstrich>(8, 8),
                                  MANDRILL_FIRST_STEP, MANDRILL_LAST_STEP);
}

// Aboard a train or a boat it sits; waiting at the station it does not.
TEST_F(Mandrill, ItSitsOnlyWhileItRides) {
  Item& station = ride(KIND_TRAIN_STATION, 14, 16, true);
  Item& boat = ride(KIND_BOAT_RIDE, 18, 16, true);
  UnitMandrill& m = animal<UnitMandrill>(18, 20);
  const std::int16_t standing = m.animation_condition();
  ASSERT_NE(standing, 26);
  struct Case {
    Item* inside;
    std::int32_t step;
    bool sits;
  };
  const Case cases[] = {{&station, Unit::STEP_RIDE_TRAIN, true}, {&station, Unit::STEP_WAIT_TRAIN, false},
                        {&boat, Unit::STEP_RIDE_BOAT, true},     {&boat, Unit::STEP_WAIT_BOAT, false},
                        {&boat, Unit::STEP_RIDE_TRAIN, false},   {&station, Unit::STEP_RIDE_BOAT, false}};
  for (const Case& c : cases) {
    m.inside_item = c.inside->item_id;
    m.task.step = c.step;
    EXPECT_EQ(m.animation_condition(), c.sits ? 26 : standing) << c.step;
  }
  m.inside_item = 0;
  m.task.step = 0;
}

// Inside its exhibit, with a stall, a facility and open rides all within
// reach outside, each of the four tasks ends without an order, a ride, a
// reservation, damage or a message.
TEST_F(Mandrill, InsideItsExhibitItNeverStealsRidesOrDamages) {
  Item& stall = item_with_front_point(KIND_BANANA_STALL, CLASS_SHOP, "MANDRILL_STEAL_BANANA", 16, 4, 2);
  Item& facility = item_with_front_point(70, CLASS_SHOP, "USE_MANDRILL_DAMAGE", 15, 8);
  ride(KIND_TRAIN_STATION, 16, 12, true);
  ride(KIND_BOAT_RIDE, 16, 18, true);
  UnitMandrill& m = animal<UnitMandrill>(12, 8);
  ASSERT_EQ(m.cage(), cage);
  for (const std::int32_t code :
       {UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA, UNIT_TASK_MANDRILL_USE_TOURING_TRAIN,
        UNIT_TASK_MANDRILL_USE_TOURING_BOAT, UNIT_TASK_MANDRILL_DAMAGE_VISITOR_ITEM}) {
    run_under_report(m, code, 0);
    for (int i = 0; i < 6 && m.task.code == code; ++i) {
      tick(m);
      EXPECT_EQ(m.order_count, 0) << task_name(code);
      EXPECT_EQ(m.use_point_count, 0) << task_name(code);
    }
    EXPECT_EQ(m.task.code, REPORT_CODE) << task_name(code) << " is over";
  }
  EXPECT_TRUE(rides_started().empty());
  EXPECT_EQ(stall.use_point_user(1), 0);
  EXPECT_EQ(facility.damage, 0.0f);
  EXPECT_TRUE(news.posted.empty());

  // The same mandrill out of its exhibit takes each of them up.
  m.set_position(18, 8);
  ASSERT_EQ(m.cage(), nullptr);
  const std::pair<std::int32_t, const char*> outside[] = {
      {UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA, "ORDER_MANDRILL_STEAL_BANANA"},
      {UNIT_TASK_MANDRILL_DAMAGE_VISITOR_ITEM, "ORDER_MANDRILL_DAMAGE_VITEM"}};
  for (const auto& [code, order_name] : outside) {
    run_under_report(m, code, 0);
    tick(m);
    tick(m);
    EXPECT_EQ(queued(m), order_name);
    m.clear_orders();
    m.end_all_tasks();
  }
  for (const std::int32_t code :
       {UNIT_TASK_MANDRILL_USE_TOURING_TRAIN, UNIT_TASK_MANDRILL_USE_TOURING_BOAT}) {
    run_under_report(m, code, 0);
    run_task(m, 10);
  }
  EXPECT_EQ(rides_started().size(), 2u);
}

// Of three stations only the middle one is open: every ride goes there,
// and the task ends well whatever the ride gave.
TEST_F(Mandrill, OfThreeStationsOnlyTheOpenMiddleOneIsTaken) {
  ride(KIND_TRAIN_STATION, 14, 2, false);
  Item& middle = ride(KIND_TRAIN_STATION, 17, 2, true);
  ride(KIND_TRAIN_STATION, 20, 2, false);
  ASSERT_EQ(zoo->train_station_count(), 3);
  UnitMandrill& m = animal<UnitMandrill>(18, 18);
  for (std::int32_t seed = 1; seed <= 12; ++seed) {
    util.set_seed(seed);
    run_under_report(m, UNIT_TASK_MANDRILL_USE_TOURING_TRAIN, 0);
    run_task(m, 10);
    EXPECT_EQ(report->results.back(), 1) << "the ride's failure is not the task's";
  }
  EXPECT_EQ(ride_stand_ins[0]->rides, std::vector<std::int32_t>(12, middle.item_id));
  EXPECT_TRUE(ride_stand_ins[1]->rides.empty()) << "the train task takes no boat";

  // No open station: no ride, and the task still ends.
  middle.as_train_station()->flags &= static_cast<std::uint8_t>(~ItemTrainStation::FLAG_OPEN);
  run_under_report(m, UNIT_TASK_MANDRILL_USE_TOURING_TRAIN, 0);
  run_task(m, 10);
  EXPECT_EQ(ride_stand_ins[0]->rides.size(), 12u);
  EXPECT_EQ(m.task.code, REPORT_CODE);
}

// A facility at 61 damage is left alone; one at 60 is battered to 100
// (broken, not beyond) and the player is told.
TEST_F(Mandrill, AFacilityAt60CanStillBeDamagedTo100OneAt61Cannot) {
  UnitMandrill& m = animal<UnitMandrill>(18, 18);
  Item& facility = item_with_front_point(70, CLASS_SHOP, "USE_MANDRILL_DAMAGE", 20, 16);
  ASSERT_GE(zoo->interactive_item_count(), 1);
  facility.set_damage(61.0f);
  for (int i = 0; i < 5; ++i) {
    run_under_report(m, UNIT_TASK_MANDRILL_DAMAGE_VISITOR_ITEM, 0);
    run_task(m, 10);
    EXPECT_EQ(facility.damage, 61.0f);
  }
  EXPECT_EQ(report->results, std::vector<std::int16_t>(5, 1));
  facility.set_damage(60.0f);
  run_under_report(m, UNIT_TASK_MANDRILL_DAMAGE_VISITOR_ITEM, 0);
  tick(m);
  tick(m);
  ASSERT_EQ(queued(m), "ORDER_MANDRILL_DAMAGE_VITEM");
  EXPECT_EQ(m.orders[0].run.item, facility.item_id);
  EXPECT_EQ(facility.use_point_user(1), m.id);
  order_done(m, 1);
  EXPECT_EQ(facility.damage, 100.0f);
  EXPECT_EQ(facility.use_point_user(1), 0);
  EXPECT_EQ(m.task.step, 754);
  ASSERT_EQ(news.posted.size(), 1u);
  EXPECT_EQ(news.posted[0], std::string("56 ") + m.display_name() + " wrecks.");
  // A battering that fails does no damage and tells nobody.
  facility.set_damage(30.0f);
  run_under_report(m, UNIT_TASK_MANDRILL_DAMAGE_VISITOR_ITEM, 0);
  tick(m);
  tick(m);
  ASSERT_EQ(queued(m), "ORDER_MANDRILL_DAMAGE_VITEM");
  order_done(m, 0);
  EXPECT_EQ(facility.damage, 30.0f);
  EXPECT_EQ(facility.use_point_user(1), 0);
  EXPECT_EQ(news.posted.size(), 1u);
}

// A stall 81 tiles away is out of reach; at 80 it is robbed, the theft is
// told with both names, and the bananas are thrown.
TEST_F(Mandrill, ABananaStall81TilesAwayIsOutOfReachOneAt80IsRobbed) {
  Zoo* big = zoo_array.add_zoo(nullptr, 1, 120, 120, false);
  ASSERT_NE(big, nullptr);
  zoo = big;
  firm_array.create(zoo->id, "Big zoo");
  UnitMandrill& m = animal<UnitMandrill>(10, 10);
  ASSERT_EQ(m.cage(), nullptr);
  Item& far = item_with_front_point(KIND_BANANA_STALL, CLASS_SHOP, "MANDRILL_STEAL_BANANA", 10 + 81, 10, 2);
  for (int i = 0; i < 5; ++i) {
    run_under_report(m, UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA, 0);
    run_task(m, 10);
    EXPECT_EQ(m.use_point_count, 0);
    EXPECT_EQ(m.task.code, REPORT_CODE);
  }
  EXPECT_EQ(far.use_point_user(1), 0);
  EXPECT_TRUE(news.posted.empty());

  Item& near = item_with_front_point(KIND_BANANA_STALL, CLASS_SHOP, "MANDRILL_STEAL_BANANA", 10, 10 + 80, 2);
  run_under_report(m, UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA, 0);
  tick(m);
  tick(m);
  ASSERT_EQ(queued(m), "ORDER_MANDRILL_STEAL_BANANA");
  EXPECT_EQ(m.orders[0].run.item, near.item_id);
  EXPECT_EQ(near.use_point_user(1), m.id);
  EXPECT_EQ(far.use_point_user(1), 0);
  order_done(m, 1);
  EXPECT_EQ(m.task.step, 735);
  EXPECT_EQ(near.use_point_user(1), 0);
  ASSERT_EQ(news.posted.size(), 1u);
  EXPECT_EQ(news.posted[0], std::string("55 ") + m.display_name() + " robs " + near.display_name() + ".");
  tick(m);
  EXPECT_EQ(queued(m), "ORDER_MANDRILL_THROW_BANANA");
  run_task(m);
  EXPECT_EQ(report->results.back(), 1);
  // A steal that fails is not told and throws nothing.
  run_under_report(m, UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA, 0);
  tick(m);
  tick(m);
  ASSERT_EQ(queued(m), "ORDER_MANDRILL_STEAL_BANANA");
  order_done(m, 0);
  EXPECT_EQ(m.task.step, 736);
  EXPECT_EQ(m.use_point_count, 0);
  EXPECT_EQ(news.posted.size(), 1u);
}

// The banana it carries is dropped when the throw fails, as when it works.
TEST_F(Mandrill, AFailedThrowStillDropsTheBanana) {
  const std::int16_t banana = add_type(20, 15);
  UnitMandrill& m = animal<UnitMandrill>(18, 18);
  for (const std::int16_t result : {0, 1}) {
    run_under_report(m, UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA, 0);
    m.task.step = 735;  // as after a theft
    m.carry_new_item(banana, 2, false, Vector{}, Vector{});
    ASSERT_EQ(m.carried_count, 1);
    tick(m);
    ASSERT_EQ(queued(m), "ORDER_MANDRILL_THROW_BANANA");
    order_done(m, result);
    EXPECT_EQ(m.carried_count, 0) << "result " << result;
    EXPECT_EQ(m.task.step, 736);
    run_task(m, 10);
  }
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 1}));
  // Cut short while it still holds the banana, it lets go too.
  run_under_report(m, UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA, 0);
  m.carry_new_item(banana, 2, false, Vector{}, Vector{});
  m.end_all_tasks();
  EXPECT_EQ(m.carried_count, 0);
}

// The hollow log of its own exhibit only; outside every exhibit none.
TEST_F(Mandrill, ItSitsInAHollowLogOfItsOwnExhibitOnly) {
  Item& outside = item_with_front_point(KIND_HOLLOW_LOG, CLASS_TOY, "USE_HOLLOW_LOG_MANDRILL", 16, 4, 2);
  UnitMandrill& m = animal<UnitMandrill>(6, 6);
  run_under_report(m, UNIT_TASK_MANDRILL_USE_HOLLOW_LOG, 3);
  tick(m);
  EXPECT_EQ(m.order_count, 0);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0}));
  EXPECT_EQ(outside.use_point_user(1), 0);

  Item& inside = item_with_front_point(KIND_HOLLOW_LOG, CLASS_TOY, "USE_HOLLOW_LOG_MANDRILL", 8, 8, 2);
  run_under_report(m, UNIT_TASK_MANDRILL_USE_HOLLOW_LOG, 3);
  tick(m);
  ASSERT_EQ(queued(m), "ORDER_MANDRILL_HOLLOWLOG");
  EXPECT_EQ(m.orders[0].run.item, inside.item_id);
  EXPECT_EQ(queued_parameter(m), 0);
  EXPECT_EQ(inside.use_point_user(1), m.id);
  order_done(m, 1);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0, 1}));
  EXPECT_EQ(inside.use_point_user(1), 0);

  // Out of its exhibit, beside the log outside, it has none.
  m.set_position(16, 6);
  ASSERT_EQ(m.cage(), nullptr);
  run_under_report(m, UNIT_TASK_MANDRILL_USE_HOLLOW_LOG, 3);
  tick(m);
  EXPECT_EQ(m.order_count, 0);
  EXPECT_EQ(report->results.back(), 0);
}

// A draw of 1 turns its head left, of 0 right; either ends with its order.
TEST_F(Mandrill, ItTurnsItsHeadLeftOrRightByADraw) {
  const auto seed_drawing = [](std::int32_t wanted) {
    for (std::int32_t s = 1;; ++s) {
      util.set_seed(s);
      if (util.random(2) == wanted) return s;
    }
  };
  UnitMandrill& m = animal<UnitMandrill>(6, 6);
  const std::pair<std::int32_t, const char*> cases[] = {{1, "ORDER_MANDRILL_HEAD_TURN_L"},
                                                        {0, "ORDER_MANDRILL_HEAD_TURN_R"}};
  for (const auto& [draw, order_name] : cases) {
    run_under_report(m, UNIT_TASK_MANDRILL_HEAD_TURN, 0);
    util.set_seed(seed_drawing(draw));
    m.process_task();
    ASSERT_EQ(queued(m), order_name);
    order_done(m, 0);
  }
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0, 0})) << "the order's result";
}

// The young drinks a tenth of its hunger beside its mother and is then
// neither hungry nor thirsty.
TEST_F(Mandrill, TheYoungDrinksATenthOfItsHungerAndIsFed) {
  UnitMandrill& mother = animal<UnitMandrill>(4, 4, 'F');
  UnitMandrill& young = animal<UnitMandrill>(6, 4);
  young.is_adult = 0;
  young.hungry_level = 58.0f;
  young.thirsty_level = 20.0f;
  young.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
  mother.partner_id = young.id;
  young.partner_id = mother.id;
  mother.start_task(UNIT_TASK_MANDRILL_FEED_BABY, 0);
  young.start_task(UNIT_TASK_MANDRILL_DRINK_MILK, 0);
  mother.task.step = 740;  // both past the walk into position
  young.task.step = 743;
  mother.process_task();
  EXPECT_EQ(mother.order_count, 0) << "waits for the young's drinking step";
  young.task.step = 744;
  mother.process_task();
  ASSERT_EQ(queued(mother), "ORDER_FEED_CHILD");
  EXPECT_EQ(queued_parameter(mother), 5);
  ASSERT_EQ(queued(young), "ORDER_DRINK_MILK");
  EXPECT_EQ(queued_parameter(young), 5);
  EXPECT_EQ(young.orders[0].run.parameter2, mother.id);
  order_done(young, 1);
  EXPECT_EQ(young.task.step, 745);
  EXPECT_EQ(young.hungry_level, 0.0f);
  EXPECT_EQ(young.thirsty_level, 0.0f);
  EXPECT_FALSE(young.animal_flags & UnitAnimal::FLAG_HAS_EAT);
}

}  // namespace
