// The work orders of keepers, workers and visitors: the darts, the talks
// at a table, the watching time, the theft and its flight, the car's marks.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/flow/firm_array.h"
#include "game/flow/group_array.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/built_in_order_table.h"
#include "game/units/built_in_orders.h"
#include "game/units/task_settings.h"
#include "game/units/task_type.h"
#include "game/zoo/cage.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "tests/support/order_map.h"
#include "tests/support/road_blocks.h"

namespace {

using Names = std::vector<std::string>;

// The unnamed namespace keeps this helper local to the file, so it does not clash with the one of
// the same name in the animal tests.
std::int16_t code_of(const char* name) { return static_cast<std::int16_t>(action_code(name)); }

// A keeper whose feeding work is only counted.
struct FakeKeeper : UnitZooKeeper {
  // None of the overrides calls its base, so a feeding order puts nothing on the map and the tests
  // read from these records what the order asked for.
  void place_food(std::int16_t type) override { placed.push_back(type); }
  void fill_food_container(std::int32_t id) override { filled.push_back(id); }
  void clear_eating_history() override { ++cleared; }
  std::vector<std::int16_t> placed;
  std::vector<std::int32_t> filled;
  int cleared = 0;
};

// Stands in for the calendar: a test sets the minutes and the orders read them through the hooks.
// A Clock is a local of the test body, so the hooks must not point at it after the test.
struct Clock : UnitHooks {
  float calendar_time() override { return minutes; }
  float minutes = 0.0f;
};

class PeopleOrders : public OrderMap {
 protected:
  void SetUp() override {
    OrderMap::SetUp();
    // The constants are global and the tests overwrite some of them, so the whole set is copied
    // before the test body runs.
    kept_constants = unit_constants;
  }
  void TearDown() override {
    // This runs even when an ASSERT leaves a test early, so changed constants do not reach the
    // next test.
    unit_constants = kept_constants;
    set_unit_hooks(nullptr);
    OrderMap::TearDown();
    firm_array.release();
    group_array.release();
  }
  static void completed(Unit& u, const char* action) {
    u.action = UnitAction::make(code_of(action), 0, 0, 0);
    u.action_entry = nullptr;
  }
  // The unit's head order becomes a built-in one of the code, begun at once.
  static BuiltInOrder& head(Unit& u, std::int32_t code) {
    // The record is filled by hand, so nothing that issuing an order would do or check takes
    // place. Clearing the queue first makes slot 0 the new order. The returned reference points
    // into the unit's own queue, so it is good only while that slot holds this order.
    OrderRecord r;
    r.kind = OrderRecord::BUILT_IN;
    r.built_in.code = code;
    u.clear_orders();
    u.push_order(r);
    return u.orders[0].built_in;
  }
  UnitConstants kept_constants;
};

TEST_F(PeopleOrders, TheFifthDartAtOneTargetHitsAndTheAnimalIsTranquilized) {
  // With both ends of the range equal, the value is 10 wherever between them it is taken. The
  // animal is 5 columns away, so it is within reach.
  unit_constants.worker.zkcmintd = unit_constants.worker.zkcmaxtd = 10.0f;
  unit_constants.worker.zkcmintc = unit_constants.worker.zkcmaxtc = -1.0f;  // no draw ever hits
  unit_constants.worker.wsupazsd = 2.0f;
  UnitAnimal& animal = add_animal(10, 5);
  FakeKeeper& keeper = add_unit<FakeKeeper>(5, 5);
  // One success adds 2, which would make 101.5. The check at the end expects 100, so the skill is
  // capped there.
  keeper.subdue = 99.5f;
  keeper.set_direction(2);
  ASSERT_EQ(keeper.issue_order("UNIT_ORDER_TRANQUILIZE_ANIMAL", 0, 0, 0, animal.id), 1);
  trace(keeper);
  ASSERT_TRUE(run(keeper, 100));
  EXPECT_EQ(keeper.dart_count, 5);
  // The count is taken from played and not from folded, since folding would merge plays that
  // follow each other directly.
  EXPECT_EQ(std::count(played.begin(), played.end(), "SHOOT_ANIMAL2"), 5);
  EXPECT_EQ(played.back(), "IDLE");
  EXPECT_EQ(played[played.size() - 2], "SHOOT_ANIMAL3");
  EXPECT_EQ(animal.task.code, task_code_by_name("UNIT_TASK_ANIMAL_BEING_TRANQUILIZED"));
  EXPECT_FLOAT_EQ(keeper.subdue, 100.0f);
}

TEST_F(PeopleOrders, ADartAtAnAnimalInAnExhibitOutOfRangeOrOffTheAimCountsNothing) {
  unit_constants.worker.zkcmintd = unit_constants.worker.zkcmaxtd = 6.0f;
  UnitAnimal& animal = add_animal(10, 5);
  FakeKeeper& keeper = add_unit<FakeKeeper>(5, 5);
  const std::int32_t tranquilized = task_code_by_name("UNIT_TASK_ANIMAL_BEING_TRANQUILIZED");
  struct Case {
    const char* why;
    std::uint16_t cage;
    float range;
    // The limit of the aim lies between the two values used here: a raw 21 still counts and a raw
    // 23 no longer does.
    std::uint8_t facing;  // byte angle; the animal lies at 0
  } cases[] = {{"in an exhibit", 4, 6.0f, 0}, {"out of range", 0, 4.0f, 0}, {"31 degrees off", 0, 6.0f, 23},
               {"in range and aim", 0, 6.0f, 21}};
  for (const Case& c : cases) {
    // The same animal and keeper serve all four cases, so each round sets the area, the range, the
    // count, the tasks and the facing anew. Area 0 is open ground; 4 makes the cell part of an
    // exhibit.
    zoo->cell(10, 5)->set_area_id(c.cage);
    unit_constants.worker.zkcmintd = unit_constants.worker.zkcmaxtd = c.range;
    // Any dart that counts will hit with this value. A missing task on the animal therefore means
    // that the dart did not count, and not that a draw went against it.
    unit_constants.worker.zkcmintc = unit_constants.worker.zkcmaxtc = 2.0f;  // a counting dart hits
    keeper.dart_count = 0;
    animal.end_all_tasks();
    keeper.facing.set_raw(c.facing);
    head(keeper, 25).parameter = animal.id;
    completed(keeper, "SHOOT_ANIMAL2");
    EXPECT_EQ(step_tranquilize_order(keeper), 0) << c.why;
    // A dart that does not count leads to SHOOT_ANIMAL3 as well, so the action cannot tell the
    // cases apart. The dart count and the animal's task do that.
    EXPECT_EQ(keeper.action.code, code_of("SHOOT_ANIMAL3")) << c.why;
    const bool counts = c.facing == 21;
    EXPECT_EQ(keeper.dart_count, counts ? 1 : 0) << c.why;
    EXPECT_EQ(animal.task.code == tranquilized, counts) << c.why;
  }
}

TEST_F(PeopleOrders, TwoIdleVisitorsFacingAcrossATalkTableTalkOneDrawDecidingWho) {
  const std::int16_t table = add_type(112, 20, 3);
  add_point(table, 1, "USE_RESTING_L", 0, 0, 2);
  add_point(table, 2, "USE_RESTING_R", 0, 2, 6);
  // The bench gets the same size and the same two points as the table, so the item's type is the
  // only thing that can make the difference.
  const std::int16_t bench = add_type(65, 20, 3);
  add_point(bench, 1, "USE_RESTING_L", 0, 0, 2);
  add_point(bench, 2, "USE_RESTING_R", 0, 2, 6);
  // A seed whose first three draws of 0-100 are above 15 (no looking
  // around, no photograph).
  std::int32_t seed = 1;
  for (;; ++seed) {
    // Seeding at the start of each try makes it independent of how many draws the last one used,
    // since the condition stops at the first draw that is too low.
    util.set_seed(seed);
    if (util.random_range(0, 100) > 15 && util.random_range(0, 100) > 15 && util.random_range(0, 100) > 15) break;
  }
  for (const std::int16_t type : {table, bench}) {
    Item& seat = add_item(type, 5, 5);
    UnitVisitor& a = add_unit<UnitVisitor>(5, 5);
    UnitVisitor& b = add_unit<UnitVisitor>(5, 7);
    a.reserve_use_point(seat, 1, 1);
    b.reserve_use_point(seat, 2, 1);
    a.set_direction(2);
    b.set_direction(6);
    a.tired_level = b.tired_level = 50.0f;
    head(a, 31);
    head(b, 31);
    completed(a, "SIT_IDLE");
    completed(b, "SIT_IDLE");
    // The search above used up the draws it was looking for, so the seed is set again for the step
    // to get the same three.
    util.set_seed(seed);
    // Only the first visitor's step runs. At the table it changes the action of both, so the
    // partner needs no step of its own to join the talk.
    EXPECT_EQ(step_visitor_sit_order(a), 0);
    if (type == table) {
      const Names pair{action_name(a.action.code), action_name(b.action.code)};
      EXPECT_TRUE((pair == Names{"SIT_TALK_LISTEN", "SIT_LISTEN_TALK"}) ||
                  (pair == Names{"SIT_LISTEN_TALK", "SIT_TALK_LISTEN"}))
          << pair[0] << " " << pair[1];
    } else {
      EXPECT_EQ(a.action.code, code_of("SIT_IDLE"));
      EXPECT_EQ(b.action.code, code_of("SIT_IDLE")) << "the partner is left alone";
    }
    remove_last();
    remove_last();
    item_array.clear();
  }
}

TEST_F(PeopleOrders, AWatcherOfARatingZeroAnimalReactsOnlyOnADrawOfZeroAndWatchesAcrossMidnight) {
  Clock clock;
  set_unit_hooks(&clock);
  UnitAnimal& animal = add_animal(9, 5);
  // A zero rating scale rates every animal 0.
  const float saved_scale = unit_constants.animal.ratiscal;
  unit_constants.animal.ratiscal = 0.0f;
  // The rest of the test depends on this rating: with it at 0, only a draw of exactly 0 makes the
  // visitor react.
  ASSERT_EQ(animal.rating(), 0.0f);
  UnitVisitor& v = add_unit<UnitVisitor>(5, 5);
  clock.minutes = 1430.0f;
  v.set_direction(0);
  // The last argument is the watching time in minutes. The visitor already faces the animal, four
  // columns away in direction 0, and the order notes the clock at its issue.
  ASSERT_EQ(v.issue_order("UNIT_ORDER_SEE_ANIMAL", 0, 0, 0, animal.id, -1, 0, 30), 1);
  EXPECT_FLOAT_EQ(v.order_time, 1430.0f);
  // Both times are within the 30 minutes. 1435 is 5 minutes in; 20 lies past midnight and counts
  // as 20 + 1440 - 1430 = 30, which is not yet over. At 21 it is 31.
  for (const float now : {1435.0f, 20.0f}) {
    clock.minutes = now;
    for (std::int32_t s = 1; s < 40; ++s) {
      // The step may act only on a finished action, so the action is set as done before each seed.
      // None of the seeds 1 to 39 draws a 0 first.
      completed(v, "SEE_ANIMAL");
      util.set_seed(s);
      EXPECT_EQ(step_see_animal_order(v), 0) << now;
      EXPECT_EQ(v.action.code, code_of("SEE_ANIMAL")) << "seed " << s;
    }
  }
  // Seed 0: the next draw of 0-130 is exactly 0.
  completed(v, "SEE_ANIMAL");
  util.set_seed(0);
  EXPECT_EQ(step_see_animal_order(v), 0);
  EXPECT_NE(v.action.code, code_of("SEE_ANIMAL"));
  // 31 minutes after 23:50 the watching is over.
  clock.minutes = 21.0f;
  completed(v, "SEE_ANIMAL");
  EXPECT_EQ(step_see_animal_order(v), 1);
  unit_constants.animal.ratiscal = saved_scale;
}

TEST_F(PeopleOrders, AThiefBooksTheMoneyTurnsStepsAwayAndFleesToARoadTheNextArrivalClearsTheFlag) {
  Group* group = group_array.get(group_array.create_group(0.0f));
  // The stolen sum is booked to the firm and to the zoo's group, so both have to exist and the zoo
  // has to know its group before the theft.
  zoo->group_id = group->id();
  Firm* firm = firm_array.create(zoo->id, "Zoo");
  ASSERT_NE(firm, nullptr);
  unit_constants.visitor.steaacmn = 20.0f;
  unit_constants.visitor.steaacmx = 80.0f;
  // A road over columns 0-7 of rows 8-11, outside every exhibit.
  for (const std::int16_t x : {0, 4}) set_block_cells(*zoo, x, 8, zoo->road_piece_array.add_piece(zoo->id, x, 8, 1));
  const std::int16_t stall = add_type(146, 22);
  add_point(stall, 1, "USE_STEAL", 0, 0, 6);
  Item& shop = add_item(stall, 6, 8);
  UnitVisitor& v = add_unit<UnitVisitor>(6, 8);
  v.reserve_use_point(shop, 1, 1);
  ASSERT_EQ(v.issue_order("UNIT_ORDER_VISITOR_STEAL", 0, 0, shop.item_id), 1);
  trace(v);
  // Stops on the frame in which the stealing begins, before anything is booked. The check below
  // catches the case where it did not begin within 60 steps.
  for (int i = 0; i < 60 && v.action.code != code_of("VISITOR_STEAL"); ++i) step(v);
  ASSERT_EQ(v.action.code, code_of("VISITOR_STEAL"));
  EXPECT_EQ(v.direction(), 6);
  // This one step does everything checked below: it books the sum, turns the thief, moves him one
  // tile, sets the flag and starts the walk along a route.
  step(v);
  const double stolen = firm->month_value(9);
  EXPECT_GE(stolen, 20.0);
  EXPECT_LE(stolen, 80.0);
  // The sum is drawn between the two limits set above, so the test cannot know it beforehand. It
  // checks that both books got the same amount.
  EXPECT_DOUBLE_EQ(group->month_value(9), stolen);
  // Facing 6 turned by 270 degrees faces 4: one column back.
  EXPECT_EQ(v.direction(), 4);
  // 270 degrees are six eighths of a circle, and (6 + 6) mod 8 = 4. Facing 4 points towards
  // smaller x, so column 6 becomes 5 and the row stays.
  EXPECT_EQ(v.tile_x, 5);
  EXPECT_EQ(v.tile_z, 8);
  EXPECT_EQ(v.action.code, ACTION_WALK);
  EXPECT_NE(v.visitor_flags & UnitVisitor::FLAG_FLEEING, 0);
  ASSERT_GT(v.waypoint_count, 0);
  const RouteNode& to = *v.last_waypoint();
  // Which road cell is chosen is left open. The route only has to end on a road piece and in area
  // 0, outside every exhibit.
  EXPECT_NE(zoo->cell(to.x, to.z)->road_piece_id(), 0);
  EXPECT_EQ(zoo->cell(to.x, to.z)->area_id(), 0);
  // Back at the place after the flight, the arrival only clears the flag.
  v.clear_waypoints();
  completed(v, "TURN_LEFT");
  EXPECT_EQ(step_visitor_steal_order(v), 1);
  EXPECT_EQ(v.visitor_flags & UnitVisitor::FLAG_FLEEING, 0);
}

TEST_F(PeopleOrders, GettingIntoTheCarAndOutAgainLeavesOtherUnitsMarksAlone) {
  const std::int16_t car = add_type(166, 1, 2);
  add_type(165, 1);
  add_type(79, 1);
  add_type(80, 1, 2);
  UnitAnimal& neighbour = add_animal(6, 6);
  FakeKeeper& keeper = add_unit<FakeKeeper>(5, 5);
  // The neighbour stands diagonally next to the keeper, who grows to size 2 in the car. A square
  // of 2 x 2 cells from (5, 5) would take in (6, 6), so this mark shows whether the old place was
  // cleared with the wrong size.
  const std::uint16_t marked = zoo->cell(6, 6)->occupancy_value();
  ASSERT_NE(marked, 0u);
  Item* parked = zoo->add_item(car, 0, 3, 7, false, false);
  ASSERT_NE(parked, nullptr);
  keeper.car_item = parked->item_id;
  // The car leaves the item array when the keeper gets in, so its id is kept for the later check.
  // The pointer must not be used after that.
  const std::int32_t parked_id = parked->item_id;
  ASSERT_EQ(keeper.issue_order("UNIT_ORDER_CARRY_CAR", 0, 0, parked->item_id), 1);
  EXPECT_EQ(keeper.action.code, code_of("GET_ON_CAR_R1")) << "the car's first row is below the keeper";
  ASSERT_TRUE(run(keeper, 10));
  EXPECT_EQ(keeper.size, 2);
  EXPECT_EQ(keeper.tile_x, 3);
  EXPECT_EQ(keeper.tile_z, 7);
  EXPECT_EQ(keeper.car_item, 0);
  EXPECT_TRUE(item_array.is_free(parked_id));
  ASSERT_EQ(keeper.carried_count, 2);
  for (int i = 0; i < keeper.carried_count; ++i)
    EXPECT_NE(item_array.get(keeper.carried[i].item_id)->flags & ITEM_NOT_PLACED_BY_PLAYER, 0);
  EXPECT_EQ(zoo->cell(6, 6)->occupancy_value(), marked);
  EXPECT_EQ(zoo->cell(5, 5)->occupancy_value(), 0u) << "the keeper's old cell is free";
  // Out again at a car put under it.
  const std::int32_t again = zoo->add_item(car, 0, 3, 7, false, false)->item_id;
  ASSERT_EQ(keeper.issue_order("UNIT_ORDER_UNCARRY_CAR", 0, 0, again), 1);
  ASSERT_TRUE(run(keeper, 10));
  EXPECT_EQ(keeper.carried_count, 0);
  EXPECT_EQ(keeper.second_car_item, 0);
  EXPECT_TRUE(item_array.is_free(again));
  EXPECT_EQ(zoo->cell(6, 6)->occupancy_value(), marked);
  EXPECT_EQ(neighbour.tile_x, 6);
}

TEST_F(PeopleOrders, FeedingRepairAndCleaningRunTheirChainsAndDoTheirWork) {
  const std::int16_t fish = add_type(157, 40), termites = add_type(153, 40), hay = add_type(60, 40);
  add_type(68, 1);
  FakeKeeper& keeper = add_unit<FakeKeeper>(5, 5);
  struct Case {
    std::int16_t food;
    Names chain;
  } cases[] = {{fish, {"ADD_FOOD_PENGUIN", "IDLE"}},
               {termites, {"ADD_FOOD_ANTEATER1", "ADD_FOOD_ANTEATER2", "ADD_FOOD_ANTEATER3", "ADD_FOOD_ANTEATER4", "IDLE"}},
               {hay, {"ADD_FOOD1", "ADD_FOOD2", "ADD_FOOD3", "IDLE"}}};
  for (const Case& c : cases) {
    keeper.placed.clear();
    ASSERT_EQ(keeper.issue_order("UNIT_ORDER_ADD_FOOD", 0, 0, 0, c.food), 1);
    trace(keeper);
    ASSERT_TRUE(run(keeper, 10));
    EXPECT_EQ(folded(), c.chain);
    EXPECT_EQ(keeper.placed, std::vector<std::int16_t>{c.food});
    EXPECT_EQ(keeper.carried_count, 0);
  }
  // placed is emptied before each case but this counter is not, so 3 means one call for each of
  // the three feedings.
  EXPECT_EQ(keeper.cleared, 3);

  // A fence gets the fence chain; its damage goes and the skill rises.
  unit_constants.worker.wsupamtc = 3.0f;
  const std::int16_t fence = add_type(42, 5), tool = add_type(83, 1), wrench = add_type(82, 1);
  Item& post = add_item(fence, 7, 5);
  post.damage = 60.0f;
  UnitMaintenance& worker = add_unit<UnitMaintenance>(6, 5);
  worker.tool_type = tool;
  worker.repair_tool_type = wrench;
  // The worker starts with the carry tool in hand. The repair works with the other tool, and at
  // the end a single carried item of the first type shows that the two were changed back.
  worker.carry_new_item(tool, 2, false, Vector{}, Vector{});
  ASSERT_EQ(worker.issue_order("UNIT_ORDER_REPAIR_ITEM", 0, 0, post.item_id, 2), 1);
  trace(worker);
  ASSERT_TRUE(run(worker, 20));
  EXPECT_EQ(folded(), (Names{"REPAIR_FENCE1", "REPAIR_FENCE2", "REPAIR_FENCE3", "REPAIR_FENCE4", "REPAIR_FENCE5",
                             "REPAIR_FENCE6", "REPAIR_FENCE7", "IDLE"}));
  EXPECT_FLOAT_EQ(post.damage, 0.0f);
  EXPECT_FLOAT_EQ(worker.technical, 3.0f);
  ASSERT_EQ(worker.carried_count, 1);
  EXPECT_EQ(item_array.get(worker.carried[0].item_id)->type, tool) << "the carry tool is back";

  // Rubbish of the zoo goes; an item of another kind stays.
  unit_constants.worker.wsupagcl = 1.5f;
  const std::int16_t rubbish = add_type(63, 50), dropping = add_type(62, 50);
  UnitGroundsKeeper& cleaner = add_unit<UnitGroundsKeeper>(9, 9);
  for (const std::int16_t type : {rubbish, dropping}) {
    Item* litter = zoo->add_item(type, 0, 10, 9, false, false);
    const std::int32_t id = litter->item_id;
    ASSERT_EQ(cleaner.issue_order("UNIT_ORDER_WASH_RUBBISH", 0, 0, id, 1), 1);
    trace(cleaner);
    ASSERT_TRUE(run(cleaner, 10));
    EXPECT_EQ(folded(), (Names{"SWEEP_WITH_BROOM1", "SWEEP_WITH_BROOM2", "SWEEP_WITH_BROOM3", "IDLE"}));
    // The chain of actions is the same for both types, and only what happens to the item differs.
    EXPECT_EQ(item_array.is_free(id), type == rubbish);
  }
  // Two orders ran but the skill rose by 1.5 and not by 3, so only the rubbish that was really
  // taken away counts.
  EXPECT_FLOAT_EQ(cleaner.cleaning, 1.5f);
}

TEST_F(PeopleOrders, AfterFeedingOnlyTheHungryAnimalsOfTheKeepersEnclosureForgetTheirMeals) {
  // This level is a global of its own and not part of the unit constants, so TearDown does not
  // bring it back and the test has to do it.
  const float kept_level = task_start_eat_level2;
  task_start_eat_level2 = 60.0f;
  Cage* cage = zoo->cage_array.add_cage(zoo->id);
  for (int z = 2; z <= 6; ++z)
    for (int x = 2; x <= 6; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
  UnitAnimal& hungry = add_animal(3, 3);
  UnitAnimal& fed = add_animal(5, 5);
  UnitAnimal& outside = add_animal(9, 9);
  cage->add_animal(hungry.id);
  cage->add_animal(fed.id);
  // 60 equals the level and 59 is just below it, so the pair shows that an animal exactly at the
  // level counts as hungry. The third animal is as hungry as the first but stands outside the
  // enclosure.
  hungry.hungry_level = outside.hungry_level = 60.0f;
  fed.hungry_level = 59.0f;
  for (Unit* a : {static_cast<Unit*>(&hungry), static_cast<Unit*>(&fed), static_cast<Unit*>(&outside)}) {
    a->add_task_history(5, 0, 0.0f);    // eating
    a->add_task_history(2, 0, 0.0f);    // something else
    a->add_task_history(308, 0, 0.0f);  // eating
  }
  // A real keeper is needed here, because the fake one only counts the call. He stands at (4, 4),
  // inside the cells given to the cage.
  UnitZooKeeper& keeper = add_unit<UnitZooKeeper>(4, 4);
  keeper.clear_eating_history();
  // Codes 5 and 308 are removed and 2 stays, so one entry is left. The ASSERT keeps the next line
  // from reading a stale slot.
  ASSERT_EQ(hungry.history_count, 1);
  EXPECT_EQ(hungry.history[0].code, 2);
  EXPECT_EQ(fed.history_count, 3);
  EXPECT_EQ(outside.history_count, 3);
  task_start_eat_level2 = kept_level;
}

}  // namespace
