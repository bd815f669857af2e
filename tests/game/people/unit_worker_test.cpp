// The workers: paid training, the grounds keeper's choice of rubbish and
// road and how it cleans, the maintenance worker's choice of what to repair
// and its wait at a held repair point, and the tour guide's hot block.
#include "game/people/staff_kinds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>
#include <vector>

#include "engine/core/util.h"
#include "game/flow/firm.h"
#include "game/objects/item.h"
#include "game/people/unit_visitor.h"
#include "game/units/built_in_order_table.h"
#include "game/units/order_record.h"
#include "game/zoo/hot_area_analyzer.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// The numbers follow the order of the entries given to make_zoo, starting at 1. Adding or moving
// an entry there means changing this list in the same way.
enum : std::int16_t { T_RUBBISH = 1, T_BIG_RUBBISH, T_FENCE, T_MACHINE, T_BENCH };
// The breakdown mode shares the flag byte with the list bit and is shifted into its own bits. A
// kind without a mode never needs repair, whatever damage the item shows.
constexpr std::uint8_t BREAKS = ITEM_KIND_LIST | (ITEM_BREAKDOWN_DARKEN << ITEM_KIND_BREAKDOWN_SHIFT);

// Sets up a zoo with rubbish, a fence, a two-sided machine and a bench. No worker actually walks
// or carries out an order: a test starts a task, calls process_task() until an order appears, and
// then either reads that order or ends it through order_ends(). Task steps and order fields are
// thus checked without the movement between them.
class Workers : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_ = unit_constants;
    make_zoo(24, {{"RUBBISH1", 40, ITEM_KIND_RUBBISH, 0, 0x10, 1, 1, 0.0f},
                  {"RUBBISH2", 40, 26, 0, 0x10, 2, 2, 0.0f},
                  {"FNC_1", ITEM_CLASS_FENCE, ITEM_KIND_FENCE, BREAKS, 0, 1, 1, 0.0f},
                  {"ATM", 6, 59, BREAKS, 0, 1, 1, 0.0f, {{-1, 0}, {1, 0}}},
                  {"BENCH", 7, 65, BREAKS, 0, 1, 1, 0.0f}});
    // The big rubbish is rubbish too (kind 63), two cells wide.
    item_res.types[T_BIG_RUBBISH].kind = ITEM_KIND_RUBBISH;
    // Each repair point faces the machine: the one at offset -1 looks in direction 0, towards
    // larger x, and the one at +1 in direction 4, back towards smaller x.
    name_point(T_MACHINE, 1, "USE_REPAIR1", 0);
    name_point(T_MACHINE, 2, "USE_REPAIR2", 4);
    unit_constants.worker = WorkerSettings{};
    unit_constants.worker.mttminbl = 30.0f;
    // Training levels are measured against this, so with 100 a level of 48 gives 0.48 of the full
    // gain.
    unit_constants.staff.trainmax = 100.0f;
    set_cash(100.0);
  }
  void TearDown() override {
    // Tasks are ended while the zoo and its items still exist, since ending one may have to give
    // back something it holds there, such as a repair point.
    for (auto& u : units) u->end_all_tasks();
    unit_constants = saved_;
    ZooEditFixture::TearDown();
  }
  static void name_point(std::int16_t type, int group, const char* name, std::uint8_t direction) {
    // Groups count from 1 as the use points do, while the array starts at 0.
    ItemPart& p = item_res.types[static_cast<std::size_t>(type)].groups[group - 1][0];
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.direction = direction;
  }
  template <class T>
  T& worker(int x, int z) {
    T* w = add_unit<T>(x, z, ZOO_LIST_STAFF);
    w->size = 1;
    return *w;
  }
  // A dirty road piece at (x, z), not laid into the road network.
  RoadPiece& dirty_piece(int x, int z) {
    const std::int16_t id = zoo->road_piece_array.add_piece(zoo->id, static_cast<std::int16_t>(x),
                                                              static_cast<std::int16_t>(z), 1);
    RoadPiece& piece = *zoo->road_piece_array.get(id);
    // The bit is added to the type, so the other bits that add_piece set stay as they are.
    piece.type |= RoadPiece::DIRTY;
    return piece;
  }
  // An order the worker was given ends as it should.
  static void order_ends(Unit& unit, std::int16_t result = 1) {
    // The order is removed first. Moving the task on may issue the next order at once, and
    // clearing afterwards would throw that one away.
    unit.clear_orders();
    unit.step_done(result);
  }
  static std::int16_t head_order(Unit& unit) {
    const BuiltInOrder* head = unit.head_built_in_order();
    return head ? head->code : 0;
  }
  // One round of the grounds keeper's main task, every walk and order
  // ending well; the rubbish its pick-up task went for (0 none).
  static std::int32_t cleaning_round(UnitGroundsKeeper& keeper) {
    // Starts the main task and alternates between two moves: if an order is waiting it is ended as
    // done, otherwise the task is updated. The main task is suspended while a pick-up runs, so the
    // round is over only when no task is active and none is suspended.
    keeper.start_task(UNIT_TASK_GROUNDS_MAIN, 0);
    std::int32_t target = 0;
    for (int i = 0; i < 40 && (keeper.task.code != 0 || keeper.suspended_count > 0); ++i) {
      // Only the first pick-up target is noted, and it is read while the pick-up task is active
      // because the argument belongs to the running task.
      if (keeper.task.code == UNIT_TASK_GROUNDS_PICK_UP_RUBBISH && target == 0) target = keeper.task.argument;
      if (!keeper.has_no_orders()) order_ends(keeper);
      else keeper.process_task();
    }
    EXPECT_EQ(keeper.task.code, 0) << "the round ends";
    return target;
  }

  UnitConstants saved_;
};

// A level of 48 costs 48 / 24 = 2 for the hour and brings 10 x 0.48 = 4.8 cleaning and 5 x 0.48 =
// 2.4 diligence. With cash of 1 nothing is paid and nothing is learned: there is no part payment.
TEST_F(Workers, PaidTrainingStoresTheHourOnlyWhenTheGroupPays) {
  StaffSettings& s = unit_constants.staff;
  s.traincon = 10.0f;
  s.traidcon = 5.0f;
  struct Case {
    const char* what;
    float level;
    double cash;
    float cleaning, diligence, paid;
  };
  const Case cases[] = {
      {"level 48: 4.8 and 2.4 for 48 / 24", 48.0f, 100.0, 54.8f, 22.4f, 2.0f},
      {"no training level", 0.0f, 100.0, 50.0f, 20.0f, 0.0f},
      {"the group cannot pay", 48.0f, 1.0, 50.0f, 20.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitGroundsKeeper& keeper = worker<UnitGroundsKeeper>(3, 3);
    keeper.cleaning = 50.0f;
    keeper.diligence = 20.0f;
    keeper.training_level = c.level;
    set_cash(c.cash);
    // The firm's expenses keep adding up over the cases, so only the difference made by this one
    // call is compared.
    const float spent = zoo->firm()->month_expense_total();
    keeper.process_role();
    EXPECT_FLOAT_EQ(keeper.cleaning, c.cleaning);
    EXPECT_FLOAT_EQ(keeper.diligence, c.diligence);
    EXPECT_FLOAT_EQ(zoo->firm()->month_expense_total() - spent, c.paid);
    EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), static_cast<float>(c.cash) - c.paid);
  }
}

TEST_F(Workers, RubbishComesBeforeAnEquallyNearDirtyRoad) {
  UnitGroundsKeeper& keeper = worker<UnitGroundsKeeper>(10, 10);
  // Both centres lie (+-9, +-1) half cells from the keeper's.
  Item* rubbish = add(T_BIG_RUBBISH, 14, 10);
  RoadPiece& road = dirty_piece(4, 8);
  std::int32_t to_rubbish = 0, to_road = 0;
  ASSERT_EQ(keeper.nearest_rubbish(&to_rubbish, nullptr, false), rubbish);
  ASSERT_EQ(keeper.nearest_dirty_road(&to_road, nullptr, false), &road);
  // Makes sure of the tie; without it the choice below would say nothing about which kind comes
  // first.
  ASSERT_EQ(to_rubbish, to_road);
  keeper.start_task(UNIT_TASK_GROUNDS_MAIN, 0);
  keeper.process_task();
  keeper.process_task();
  EXPECT_EQ(keeper.task.code, UNIT_TASK_GROUNDS_PICK_UP_RUBBISH);
  EXPECT_EQ(keeper.task.argument, rubbish->item_id);
  keeper.end_all_tasks();

  // The road's centre moves to x 7, which is 3.5 cells away instead of 4.5, so distance now
  // decides and the rubbish loses its precedence.
  road.x = 5;  // now strictly nearer
  keeper.start_task(UNIT_TASK_GROUNDS_MAIN, 0);
  keeper.process_task();
  keeper.process_task();
  EXPECT_EQ(keeper.task.code, UNIT_TASK_GROUNDS_WASH_ROAD);
  EXPECT_EQ(keeper.task.argument, road.id);
}

TEST_F(Workers, UnreachableRubbishIsTriedThreeTimesThenPassedOverOnce) {
  UnitGroundsKeeper& keeper = worker<UnitGroundsKeeper>(8, 8);
  Item* shut_in = add(T_RUBBISH, 5, 5);
  // The four cells beside the rubbish are occupied, which leaves no side for a keeper to stand on.
  for (const auto& [x, z] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) zoo->set_occupancy(x, z, x, z, 1);
  Item* open = add(T_RUBBISH, 16, 16);
  const std::int32_t a = shut_in->item_id, b = open->item_id;
  std::vector<std::int32_t> targets;
  for (int round = 0; round < 8; ++round) targets.push_back(cleaning_round(keeper));
  // The nearer item fails three rounds running, is passed over for one, and then gets three new
  // tries. The orders are ended by hand, so the open item is not really taken away and can be
  // chosen again in the eighth round.
  EXPECT_EQ(targets, (std::vector<std::int32_t>{a, a, a, b, a, a, a, b}));
}

TEST_F(Workers, ASkilledKeeperPicksRubbishUpAndAnUnskilledOneSweepsInLoops) {
  const std::int16_t pick_up = built_in_order_code("UNIT_ORDER_PICK_UP_RUBBISH");
  const std::int16_t sweep = built_in_order_code("UNIT_ORDER_WASH_RUBBISH");
  struct Case {
    float cleaning;
    std::int8_t at_100, at_0;  // "GKPMinLC", "GKPMaxLC"
    std::int16_t order, loops;
  };
  // The loops run in a straight line from at_0 at cleaning 0 to at_100 at cleaning 100. At 50 that
  // is 6 - 5 x 0.5 = 3.5, which becomes 4.
  const Case cases[] = {
      {100.0f, 1, 6, pick_up, 1},
      {100.0f, 0, 6, pick_up, 0},
      {0.0f, 1, 6, sweep, 6},
      {50.0f, 1, 6, sweep, 4},                             // 3.5 rounds away from zero
      {0.0f, 1, static_cast<std::int8_t>(200), sweep, 200},  // a byte above 127 is not negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cleaning);
    unit_constants.worker.gkpminlc = c.at_100;
    unit_constants.worker.gkpmaxlc = c.at_0;
    UnitGroundsKeeper& keeper = worker<UnitGroundsKeeper>(10, 10);
    keeper.cleaning = c.cleaning;
    Item* rubbish = add(T_RUBBISH, 12, 10);
    keeper.start_task(UNIT_TASK_GROUNDS_PICK_UP_RUBBISH, rubbish->item_id);
    keeper.process_task();  // 1254
    keeper.process_task();  // 1255: to a side of it
    ASSERT_FALSE(keeper.has_no_orders());
    order_ends(keeper);
    ASSERT_EQ(keeper.task.step, STEP_RUBBISH_CLEAN);
    keeper.process_task();
    EXPECT_EQ(head_order(keeper), c.order);
    ASSERT_NE(keeper.head_built_in_order(), nullptr);
    EXPECT_EQ(keeper.head_built_in_order()->parameter, c.loops);
    EXPECT_EQ(keeper.head_built_in_order()->target_id, rubbish->item_id);
    // Task, order and rubbish are all removed before the next case, so that a keeper of an earlier
    // case and its item cannot influence the next choice.
    keeper.end_all_tasks();
    keeper.clear_orders();
    zoo->remove_item(*rubbish, false, false, false);
  }
}

TEST_F(Workers, AKeeperInTheMiddleOfADirtyPieceWashesItInLoops) {
  unit_constants.worker.gkwminlc = 2;
  unit_constants.worker.gkwmaxlc = 7;
  RoadPiece& piece = dirty_piece(8, 8);
  UnitGroundsKeeper& keeper = worker<UnitGroundsKeeper>(9, 9);  // an inner cell
  // The piece covers cells 8 to 11 both ways. Washing needs the cell in front to be on the piece
  // as well, so the direction matters as much as the place.
  keeper.set_direction(0);                                       // facing (10, 9), on the piece too
  keeper.start_task(UNIT_TASK_GROUNDS_WASH_ROAD, piece.id);
  keeper.process_task();
  keeper.process_task();
  EXPECT_TRUE(keeper.has_no_orders()) << "already there: no walk";
  ASSERT_EQ(keeper.task.step, STEP_ROAD_CLEAN);
  keeper.process_task();
  ASSERT_EQ(head_order(keeper), built_in_order_code("UNIT_ORDER_WASH_ROAD"));
  EXPECT_EQ(keeper.head_built_in_order()->direction, piece.id) << "the order finds the piece by its id";
  EXPECT_EQ(keeper.head_built_in_order()->parameter, 7) << "cleaning 0: GKWMaxLC loops";
  order_ends(keeper);
  EXPECT_EQ(keeper.task.step, STEP_ROAD_DONE);

  keeper.tile_x = 8;  // on the rim, facing (7, 9) off the piece
  keeper.set_direction(4);
  keeper.start_task(UNIT_TASK_GROUNDS_WASH_ROAD, piece.id);
  // The step is set directly, because the normal way through the task could first walk the keeper
  // to a better spot.
  keeper.task.step = STEP_ROAD_CLEAN;
  keeper.process_task();
  EXPECT_TRUE(keeper.has_no_orders()) << "the cell in front lies off the piece";
  EXPECT_EQ(keeper.task.step, STEP_ROAD_WALK_ON);
}

// The need is a rank: 2 for a fence at full damage, 1 for other damage from MTTMinBL upwards, 0
// for nothing to do. The limit itself counts, so 30 is repaired and 29.9 is not.
TEST_F(Workers, WhatNeedsRepairAndHowMuch) {
  UnitMaintenance& w = worker<UnitMaintenance>(2, 2);
  UnitMaintenance& other = worker<UnitMaintenance>(3, 2);
  Item* fence = add(T_FENCE, 10, 10);
  Item* machine = add(T_MACHINE, 14, 10);
  Item* bench = add(T_BENCH, 18, 10);
  struct Case {
    const char* what;
    Item* item;
    float damage;
    std::int32_t need;
  };
  const Case cases[] = {
      {"a broken fence", fence, 100.0f, 2},         {"a worn fence", fence, 60.0f, 1},
      {"a broken machine", machine, 100.0f, 1},     {"at MTTMinBL", machine, 30.0f, 1},
      {"below MTTMinBL", machine, 29.9f, 0},        {"not a machine", bench, 100.0f, 0},
  };
  for (const Case& c : cases) {
    c.item->damage = c.damage;
    EXPECT_EQ(w.repair_need(*c.item, nullptr, false), c.need) << c.what;
  }
  // The flags belong to the kind and not to the one machine, so they are put back before the next
  // checks use it again.
  item_res.kinds[59].flags = ITEM_KIND_LIST;  // a kind that never breaks
  EXPECT_EQ(w.repair_need(*machine, nullptr, false), 0);
  item_res.kinds[59].flags = BREAKS;
  // Another worker's target: only when taken anyway, and that worker is named.
  other.start_task(UNIT_TASK_MAINTEN_REPAIR_ITEM, machine->item_id);
  machine->damage = 100.0f;
  Unit* holder = nullptr;
  // With false a machine that somebody else is heading for counts as no work. With true its real
  // need is returned and the holder is filled in, so a caller can see whom it would take the work
  // from.
  EXPECT_EQ(w.repair_need(*machine, &holder, false), 0);
  EXPECT_EQ(w.repair_need(*machine, &holder, true), 1);
  EXPECT_EQ(holder, &other);
}

TEST_F(Workers, ABrokenFenceIsRepairedBeforeAnyMachine) {
  UnitMaintenance& w = worker<UnitMaintenance>(10, 10);
  Item* machine = add(T_MACHINE, 12, 10);
  Item* fence = add(T_FENCE, 20, 20);
  machine->damage = fence->damage = 100.0f;
  auto chosen = [&w] {
    // The argument 0 leaves the choice to the worker. If it finds nothing the task does not reach
    // the walking step, and the lambda then returns 0.
    w.start_task(UNIT_TASK_MAINTEN_REPAIR_ITEM, 0);
    w.process_task();
    w.process_task();
    const std::int32_t target = w.task.step == STEP_REPAIR_WALK ? w.task.argument : 0;
    w.end_all_tasks();
    w.clear_orders();
    return target;
  };
  EXPECT_EQ(chosen(), fence->item_id) << "need 2 beats need 1, however far";
  // At 99 the fence is merely worn and drops from need 2 to need 1, the same as the machine, so
  // the distance decides.
  fence->damage = 99.0f;
  EXPECT_EQ(chosen(), machine->item_id) << "equal needs: the nearer";
  fence->damage = 0.0f;
  machine->damage = 29.0f;
  EXPECT_EQ(chosen(), 0) << "below MTTMinBL nothing is repaired";
}

TEST_F(Workers, AFenceIsRepairedFromASideFacingItOrFromACornerWhenTheSidesAreTaken) {
  Item* fence = add(T_FENCE, 10, 10);
  fence->damage = 100.0f;
  // Returns whether the cell in front of the chosen place is the fence's and whether the direction
  // is odd, which means diagonal. Ending the task before returning matters: otherwise this worker
  // would keep its claim on the fence and the next one would find no work.
  auto stand = [&](bool sides_blocked) {
    UnitMaintenance& w = worker<UnitMaintenance>(4, 4);
    if (sides_blocked)
      for (const auto& [x, z] : {std::pair{9, 10}, {11, 10}, {10, 9}, {10, 11}}) zoo->set_occupancy(x, z, x, z, 1);
    w.start_task(UNIT_TASK_MAINTEN_REPAIR_ITEM, 0);
    for (int i = 0; i < 3; ++i) w.process_task();
    const BuiltInOrder* move = w.head_built_in_order();
    EXPECT_NE(move, nullptr);
    std::int16_t dx = 0, dz = 0;
    if (move) Unit::direction_offset(move->direction, dx, dz);
    // Without a walking order an empty one is used, so a missing order shows up as a failed
    // comparison and not as a crash.
    const BuiltInOrder place = move ? *move : BuiltInOrder{};
    w.end_all_tasks();
    w.clear_orders();
    return std::tuple{place.x + dx == 10 && place.z + dz == 10, place.direction % 2};
  };
  // The side is chosen by chance, so several seeds are tried to cover more than one of the
  // possible places.
  for (std::int32_t seed = 1; seed <= 4; ++seed) {
    util.set_seed(seed);
    EXPECT_EQ(stand(false), std::tuple(true, 0)) << "a side, facing the fence";
  }
  util.set_seed(1);
  // The blocked cells are not freed again, so this call has to come after the ones that need open
  // sides.
  EXPECT_EQ(stand(true), std::tuple(true, 1)) << "a corner, facing it across";
}

TEST_F(Workers, ARepairWaitsAtMost100UpdatesForAHeldPoint) {
  Item* machine = add(T_MACHINE, 12, 10);
  machine->damage = 80.0f;
  UnitMaintenance& w = worker<UnitMaintenance>(11, 10);  // on USE_REPAIR1, facing it
  w.set_direction(0);
  // 999 is not a worker of this test; it merely keeps the point occupied, so the worker stands in
  // the right place but cannot begin.
  machine->set_use_point_user(1, 999, true);
  w.start_task(UNIT_TASK_MAINTEN_REPAIR_ITEM, machine->item_id);
  w.task.step = STEP_REPAIR_WORK;
  // Updates 1 to 99 must leave the step unchanged and issue no order, and the 100th ends the wait.
  // The limit keeps a worker from standing for ever at a point that is not given back.
  for (int i = 1; i < 100; ++i) {
    w.process_task();
    ASSERT_EQ(w.task.step, STEP_REPAIR_WORK) << "update " << i;
    ASSERT_TRUE(w.has_no_orders());
  }
  w.process_task();
  EXPECT_EQ(w.task.step, STEP_REPAIR_DONE) << "the 100th update gives up";

  // Once free, the point is taken and the repair runs in loops.
  unit_constants.worker.mtrminlc = 2;
  unit_constants.worker.mtrmaxlc = 10;
  w.technical = 50.0f;
  machine->set_use_point_user(1, 999, false);
  w.start_task(UNIT_TASK_MAINTEN_REPAIR_ITEM, machine->item_id);
  w.task.step = STEP_REPAIR_WORK;
  w.process_task();
  EXPECT_EQ(head_order(w), built_in_order_code("UNIT_ORDER_REPAIR_ITEM"));
  ASSERT_NE(w.head_built_in_order(), nullptr);
  EXPECT_EQ(w.head_built_in_order()->parameter, 5) << "2 + 8 x 0.8 x 0.5 = 5.2";
  // The worker's id is entered as soon as the order is issued, so the point counts as taken during
  // the whole repair and not just at its end.
  EXPECT_EQ(machine->use_point_user(1), w.id);
  order_ends(w);
  EXPECT_EQ(w.task.step, STEP_REPAIR_DONE);
  EXPECT_EQ(machine->use_point_user(1), 0) << "released once the repair ran";
  EXPECT_EQ(w.last_target, 0);
}

TEST_F(Workers, TheGuideKeepsItsBlockWhileItStaysHot) {
  UnitTourGuide& guide = worker<UnitTourGuide>(2, 2);
  UnitVisitor* visitor = add_unit<UnitVisitor>(6, 6, ZOO_LIST_VISITORS);
  // The only visitor points at block 16, 16, so that is the one place the guide can move to. The
  // visitor's own heat of 30 differs from the block's total of 70 to show which of the two the
  // guide remembers.
  visitor->hot_target = HeatRecord{1, 30.0f, 16, 16};
  zoo->hot_area_analyzer->cell(16, 16)->total = 70.0f;
  struct Case {
    const char* what;
    float remembered, now;
    bool moves;
  };
  // Both limits are strict: a drop from 50 to 40 is exactly 10 and the guide stays, while 39.9
  // makes it move. A heat of exactly 10 still holds the block, 9.9 does not.
  const Case cases[] = {
      {"as hot as chosen", 50.0f, 50.0f, false},
      {"cooled by exactly 10", 50.0f, 40.0f, false},
      {"at exactly 10", 10.0f, 10.0f, false},
      {"cooled by more than 10", 50.0f, 39.9f, true},
      {"below 10", 9.9f, 9.9f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::int32_t seed = 1; seed <= 30; ++seed) {
      // Block and remembered heat are set anew for each seed, because a move in the previous pass
      // would have changed them.
      guide.hot_block_x = guide.hot_block_z = 4;
      guide.hot_value = c.remembered;
      zoo->hot_area_analyzer->cell(4, 4)->total = c.now;
      util.set_seed(seed);
      // The same seed gives the same draw, so the test can tell beforehand whether the guide will
      // look round by chance. Seeding again straight after is essential, as the draw made here has
      // already moved the sequence on.
      const bool by_chance = util.random(100) == 1;  // the 1 in 100 look round
      util.set_seed(seed);
      guide.refresh_hot_block(*zoo);
      const bool moved = guide.hot_block_x == 16;
      EXPECT_EQ(moved, c.moves || by_chance) << seed;
      if (moved) {
        EXPECT_FLOAT_EQ(guide.hot_value, 70.0f) << "the block's heat now";
      }
    }
  }
}

}  // namespace
