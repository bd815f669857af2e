// What a gorilla does with the zoo's things: the swinging log and tire of
// its exhibit, and, once out of every exhibit, banana stalls within 80
// tiles, visitor facilities within 20 that are not yet half broken, and the
// open touring rides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/message_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/messages/message_hooks.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo_array.h"
#include "tests/game/animals/species/gorilla_fixture.h"

namespace {

constexpr std::int16_t KIND_BANANA_STALL = 96, KIND_SWINGLOG = 142, KIND_SWINGTIRE = 143, CLASS_SHOP = 20,
                       CLASS_TOY = 13;

// Stands in for the game's message hooks and reports one firm. Each post is kept as its type
// number, a blank and the finished text, so a test can compare number and wording in one string.
struct News : MessageHooks {
  int firm_count() override { return 1; }
  std::int16_t firm_post_message(int, std::int16_t type, std::int32_t, const char* text) override {
    posted.push_back(std::to_string(type) + " " + text);
    // The result is the post's place in the list counted from 1, so the first message gets 1 and
    // none gets 0.
    return static_cast<std::int16_t>(posted.size());
  }
  std::vector<std::string> posted;
};

// Records the rides the gorilla starts and lets it off at once.
struct RideStandIn : TaskType {
  // Put into the task table in place of the real touring train task. Starting it notes the
  // argument, which is the station's item id, and the first update ends it with result 0, so no
  // train has to run.
  RideStandIn() : TaskType("RIDE_STAND_IN", 0) {}
  void begin(Unit& unit) override { rides.push_back(unit.task.argument); }
  void update(Unit& unit) override { unit.finish_task(0); }
  void step_done(Unit&, std::int16_t) override {}
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
  std::vector<std::int32_t> rides;
};

class GorillaOutside : public GorillaMap {
 protected:
  void SetUp() override {
    GorillaMap::SetUp();
    std::string rows =
        "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:1,"
        "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
    // The row number is the message type: row 55 takes two names (robber and stall), row 56 one
    // (the wrecker). The other rows are filler that only keeps these two at their numbers.
    for (int i = 1; i <= 56; ++i)
      rows += i == 55 ? "ANIMAL,NORMAL,SKIP,,ROB,Rob,%s robs %s.,Y,N,N,0,0,\n"
              : i == 56 ? "ANIMAL,NORMAL,SKIP,,WRECK,Wreck,%s wrecks.,Y,N,N,0,0,\n"
                        : "GLOBAL,NORMAL,SKIP,,X,X,x,Y,N,N,0,0,\n";
    TableImage table(rows.c_str());
    message_res.load(table.table);
    // The hooks point at a member of this fixture, so TearDown has to take them out again before
    // the fixture is destroyed.
    set_message_hooks(&news);
    firm_array.create(zoo->id, "Zoo");
  }
  void TearDown() override {
    set_message_hooks(nullptr);
    message_res.release();
    GorillaMap::TearDown();
    firm_array.release();
  }
  // An item of a listed type with one use point of that name in front (+z).
  Item& item_with_point(std::int16_t kind, std::int16_t item_class, const char* point, int x, int z,
                        std::int16_t width = 1) {
    const std::int16_t type = listed_type(kind, item_class, width);
    add_point(type, 1, point, 0, width, 0);
    return place(type, x, z);
  }

  News news;
};

TEST_F(GorillaOutside, AGorillaSwingsOnALogOfItsOwnExhibitOnly) {
  // Column 16 lies beyond the exhibit's last cell, 13. This log stays on the map for the whole
  // test, so the later cases also show that the log inside is preferred to it.
  Item& outside = item_with_point(KIND_SWINGLOG, CLASS_TOY, "USE_SWINGLOG_GORILLA", 16, 4, 2);
  UnitGorilla& adult = gorilla(6, 6);
  run_under_report(adult, UNIT_TASK_GORILLA_PLAY_SWINGING_LOG, 0);
  run_task(adult, 10);
  ASSERT_EQ(report->results.size(), 1u) << "nothing to swing on: to the last step";
  EXPECT_EQ(adult.order_count, 0);
  EXPECT_EQ(outside.use_point_user(1), 0);

  Item& log = item_with_point(KIND_SWINGLOG, CLASS_TOY, "USE_SWINGLOG_GORILLA", 8, 8, 2);
  Item& tire = item_with_point(KIND_SWINGTIRE, CLASS_TOY, "USE_SWINGTCH_GORILLA", 4, 10);
  UnitGorilla& baby = gorilla(10, 4, 'F', false);
  const struct {
    UnitGorilla* who;
    std::int32_t task;
    Item* item;
    const char* order;
  } cases[] = {{&adult, UNIT_TASK_GORILLA_PLAY_SWINGING_LOG, &log, "ORDER_GORILLA_PLAY_SWINGLOG"},
               {&baby, UNIT_TASK_GORILLA_PLAY_SWINGING_LOG, &log, "ORDER_GORILLA_PLAY_SWINGLOG_BABY"},
               {&adult, UNIT_TASK_GORILLA_PLAY_SWINGING_TIRE, &tire, "ORDER_GORILLA_PLAY_SWINGTCH"},
               {&baby, UNIT_TASK_GORILLA_PLAY_SWINGING_TIRE, &tire, "ORDER_GORILLA_PLAY_SWINGTCH_BABY"}};
  // Adult and young take the same log and then the same tire in turn, so each case depends on the
  // one before having given the use point back. Two frames are enough to claim the point and queue
  // the order; run_task then plays it to its end.
  for (const auto& c : cases) {
    run_under_report(*c.who, c.task, 0);
    tick(*c.who);
    tick(*c.who);
    ASSERT_EQ(queued(*c.who), c.order);
    EXPECT_EQ(c.who->orders[0].run.item, c.item->item_id);
    EXPECT_EQ(c.item->use_point_user(1), c.who->id);
    run_task(*c.who);
    EXPECT_EQ(c.item->use_point_user(1), 0) << "given back when the play ends";
  }
}

TEST_F(GorillaOutside, ABananaStallMoreThan80TilesAwayIsNeverRobbed) {
  Zoo* big = zoo_array.add_zoo(nullptr, 1, 120, 120, false);
  ASSERT_NE(big, nullptr);
  // From here the fixture's helpers place units and items in the large zoo, which has room for a
  // stall at column 91. It has no exhibit, so tile (10, 10), inside one on the usual map, is open
  // ground here.
  zoo = big;
  firm_array.create(zoo->id, "Big zoo");
  UnitGorilla& g = gorilla(10, 10);
  ASSERT_EQ(g.cage(), nullptr);
  Item& far = item_with_point(KIND_BANANA_STALL, CLASS_SHOP, "GORILLA_STEAL_BANANA", 10 + 81, 10, 2);
  // Tried twenty times, so that a stall picked only now and then would very likely show up. Each
  // time the task has to end without claiming a use point, which leaves the report task beneath it
  // as the current one.
  for (int i = 0; i < 20; ++i) {
    run_under_report(g, UNIT_TASK_GORILLA_STEAL_AND_THROW_BANANA, 0);
    run_task(g, 10);
    EXPECT_EQ(g.use_point_count, 0);
    EXPECT_EQ(g.task.code, REPORT_CODE);
  }
  EXPECT_EQ(far.use_point_user(1), 0);
  // Two at 80 tiles: the first found from the list's end.
  Item& east = item_with_point(KIND_BANANA_STALL, CLASS_SHOP, "GORILLA_STEAL_BANANA", 10 + 80, 10, 2);
  // Added last, so a search from the end of the list meets it before the equally distant east
  // stall; the one at 81 tiles is still standing too.
  Item& south = item_with_point(KIND_BANANA_STALL, CLASS_SHOP, "GORILLA_STEAL_BANANA", 10, 10 + 80, 2);
  run_under_report(g, UNIT_TASK_GORILLA_STEAL_AND_THROW_BANANA, 0);
  tick(g);
  tick(g);
  ASSERT_EQ(queued(g), "ORDER_GORILLA_STEAL_BANANA");
  EXPECT_EQ(g.orders[0].run.item, south.item_id);
  EXPECT_EQ(south.use_point_user(1), g.id);
  EXPECT_EQ(east.use_point_user(1), 0);
  while (g.task.step == 483) tick(g);
  // Step 483 is the theft and 484 the throw. The stall's use point is already free and the news
  // posted when the step changes, before the throw order is queued in the next frame.
  EXPECT_EQ(g.task.step, 484);
  EXPECT_EQ(south.use_point_user(1), 0);
  // One message in all: the twenty vain tries before this posted nothing.
  ASSERT_EQ(news.posted.size(), 1u);
  EXPECT_EQ(news.posted[0], std::string("55 ") + g.display_name() + " robs " + south.display_name() + ".");
  tick(g);
  EXPECT_EQ(queued(g), "ORDER_GORILLA_THROW_BANANA");
  run_task(g);
  EXPECT_EQ(report->results.back(), 1);
}

TEST_F(GorillaOutside, AFacilityAt61IsNeverDamagedOneAt60GoesTo100) {
  UnitGorilla& g = gorilla(18, 18);
  Item& facility = item_with_point(70, CLASS_SHOP, "USE_GORILLA_DAMAGE", 20, 16);
  ASSERT_GE(zoo->interactive_item_count(), 1);
  // Together with the 60 further down this pins the limit from both sides: damage of 61 rules a
  // facility out, 60 still lets it be chosen.
  facility.set_damage(61.0f);
  for (int i = 0; i < 10; ++i) {
    run_under_report(g, UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM, 0);
    run_task(g, 10);
    EXPECT_EQ(facility.damage, 61.0f);
  }
  facility.set_damage(60.0f);
  run_under_report(g, UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM, 0);
  tick(g);
  tick(g);
  ASSERT_EQ(queued(g), "ORDER_GORILLA_DAMAGE_VITEM");
  EXPECT_EQ(facility.use_point_user(1), g.id);
  run_task(g);
  EXPECT_EQ(facility.damage, 100.0f) << "broken, and no further";
  EXPECT_EQ(facility.use_point_user(1), 0);
  // Only the successful attempt is news; the ten refused ones left the list empty.
  ASSERT_EQ(news.posted.size(), 1u);
  EXPECT_EQ(news.posted[0], std::string("56 ") + g.display_name() + " wrecks.");

  // A facility inside an exhibit, or a gorilla inside one: nothing.
  Item& inside = item_with_point(71, CLASS_SHOP, "USE_GORILLA_DAMAGE", 12, 12);
  UnitGorilla& keeper_side = gorilla(11, 11);
  // The outside gorilla has two facilities in reach, but one is already at 100 and the other
  // stands in the exhibit at (12, 12). The second gorilla is right beside that one, but is in the
  // exhibit itself.
  for (UnitGorilla* who : {&g, &keeper_side}) {
    run_under_report(*who, UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM, 0);
    // Two frames were enough to queue the damage order above, so an empty queue after two means
    // that nothing was chosen.
    tick(*who);
    tick(*who);
    EXPECT_EQ(who->order_count, 0);
  }
  EXPECT_EQ(inside.damage, 0.0f);
}

TEST_F(GorillaOutside, AGorillaRidesOneOfTheOpenRides) {
  auto made = std::make_unique<RideStandIn>();
  RideStandIn& rides = *made;
  std::unique_ptr<TaskType> train_kind = task_types.replace(UNIT_TASK_USE_TOURING_TRAIN, std::move(made));
  const std::int16_t station_type = listed_type(88, 20, 2);
  Item& closed = place(station_type, 16, 2);
  Item& open = place(station_type, 19, 2);
  open.as_train_station()->flags |= ItemTrainStation::FLAG_OPEN;
  // Both stations have to be counted by the zoo, or avoiding the closed one would prove nothing.
  ASSERT_EQ(zoo->train_station_count(), 2);
  UnitGorilla& g = gorilla(18, 18);
  UnitGorilla& inside = gorilla(6, 6);
  for (int i = 0; i < 5; ++i) {
    run_under_report(g, UNIT_TASK_GORILLA_USE_TOURING_TRAIN, 0);
    run_task(g, 10);
    EXPECT_EQ(report->results.back(), 1) << "the ride's result does not matter";
  }
  run_under_report(inside, UNIT_TASK_GORILLA_USE_TOURING_TRAIN, 0);
  run_task(inside, 10);
  // Five entries, each the open station's id: one for each run of the outside gorilla, and none
  // from the sixth run, made by the one in the exhibit.
  EXPECT_EQ(rides.rides, std::vector<std::int32_t>(5, open.item_id)) << "never the closed one, never from the exhibit";
  (void)closed;
  // No open ride: no ride at all.
  open.as_train_station()->flags &= static_cast<std::uint8_t>(~ItemTrainStation::FLAG_OPEN);
  run_under_report(g, UNIT_TASK_GORILLA_USE_TOURING_TRAIN, 0);
  run_task(g, 10);
  EXPECT_EQ(rides.rides.size(), 5u);
  task_types.replace(UNIT_TASK_USE_TOURING_TRAIN, std::move(train_kind));
}

}  // namespace
