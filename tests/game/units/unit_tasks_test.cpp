// The tasks every unit runs: the idle pause across the month's wrap, the
// chase pair and its harm, stepping aside and the player's move command.
#include "game/units/unit_tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "game/data/species_res.h"
#include "game/people/unit_visitor.h"
#include "game/units/built_in_order_table.h"
#include "game/units/task_type.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/opinion_table.h"
#include "tests/support/table_image.h"
#include "tests/support/unit_map.h"

namespace {

constexpr std::int32_t WAITING = 1;  // the task the unit tasks interrupt

// The interrupted task: records the results the finished unit task hands it.
struct Waiting : TaskType {
  Waiting() : TaskType("WAITING", 0) {}
  void begin(Unit&) override {}
  void update(Unit&) override {}
  // All units of a test report to this one object, so the list shows the results in the order in
  // which their tasks finished.
  void step_done(Unit&, std::int16_t result) override { results.push_back(result); }
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
  std::vector<std::int16_t> results;
};

// The clock the tasks read. It stands still until a test sets the minutes, so waiting times can be
// checked exactly.
struct Hooks : UnitHooks {
  float calendar_time() override { return minutes; }
  float minutes = 0.0f;
};

class UnitTasks : public UnitMap {
 protected:
  void SetUp() override {
    UnitMap::SetUp();
    auto made = std::make_unique<Waiting>();
    // The table takes ownership of the new task type on the next line; this plain pointer stays
    // usable until TearDown puts the kept one back.
    waiting = made.get();
    kept = task_types.replace(WAITING, std::move(made));
    set_unit_hooks(&hooks);
  }
  void TearDown() override {
    // The hooks object is a member of the fixture, so the global pointer to it must be cleared
    // before the fixture goes away.
    set_unit_hooks(nullptr);
    task_types.replace(WAITING, std::move(kept));
    UnitMap::TearDown();
  }
  // Starts the task over the waiting one, as the game's starters do.
  void start(Unit& u, std::int32_t code, std::int32_t argument) {
    // The order matters: the waiting task has to be running before it can be suspended, and
    // suspended before the new one starts. When the new task finishes, the waiting one becomes
    // current again and receives the result through step_done.
    u.start_task(WAITING, 0);
    u.suspend_task();
    u.start_task(code, argument);
  }
  static bool moving_to(const Unit& u, std::int16_t x, std::int16_t z) {
    // Looks only at the first order, the one being carried out. The count is tested first because
    // a slot past it may still hold an old order.
    return u.order_count > 0 && u.orders[0].built_in.code == built_in_order_code("UNIT_ORDER_MOVE") && u.orders[0].built_in.x == x &&
           u.orders[0].built_in.z == z;
  }

  Hooks hooks;
  Waiting* waiting = nullptr;
  std::unique_ptr<TaskType> kept;
};

TEST_F(UnitTasks, IdleReportsOnceMoreMinutesThanItsArgumentHavePassedAcrossTheWrap) {
  for (const std::int32_t code : {UNIT_TASK_IDLE, UNIT_TASK_ANIMAL_BREATHE_HEAVILY}) {
    waiting->results.clear();
    UnitAnimal& u = add_animal(3, 3);
    hooks.minutes = 1438.0f;
    start(u, code, 3);
    EXPECT_EQ(u.task.step, STEP_IDLE_WAITING);
    // From 1438 with an argument of 3, these times are 1, 2.5 and exactly 3 minutes later,
    // counting the wrap at 1440. Exactly 3 is not yet enough; the 1.5 set after the loop makes it
    // 3.5 and ends the task.
    for (const float t : {1439.0f, 0.5f, 1.0f}) {
      hooks.minutes = t;
      u.process_task();
      EXPECT_EQ(u.task.code, code) << "only " << t << " reached";
    }
    hooks.minutes = 1.5f;
    u.process_task();
    EXPECT_EQ(u.task.code, WAITING);
    EXPECT_EQ(waiting->results, std::vector<std::int16_t>{1});
  }
  // The heavy breathing is an animal's own.
  EXPECT_FALSE(task_types[UNIT_TASK_ANIMAL_BREATHE_HEAVILY].applies_to(add_unit(8, 8)));
}

TEST_F(UnitTasks, MoveAwayTriesBothSidesFirstAndTheDirectionLast) {
  // Size 2 at (5, 5), direction 0: (5, 3), (5, 7), (7, 3), (7, 7), (7, 5).
  struct Case {
    int blocked;  // how many of the candidates are shut
    std::int16_t x, z;
  };
  // Each case names how many candidates are shut, from the first on, and the tile expected next.
  // With two shut, (5, 3) and (5, 7) are out and (7, 3) is chosen; with all five shut there is no
  // tile and the task fails.
  for (const Case c : {Case{0, 5, 3}, Case{1, 5, 7}, Case{2, 7, 3}, Case{4, 7, 5}, Case{5, -1, -1}}) {
    SCOPED_TRACE(c.blocked);
    waiting->results.clear();
    while (!units.empty()) remove_last();
    // The units and the area ids of the previous case are cleared, as the same map serves all
    // cases. A cell with area 9 then counts as another cage for a unit standing in area 0.
    for (int x = 0; x < zoo->width; ++x)
      for (int z = 0; z < zoo->height; ++z) zoo->cell(x, z)->set_area_id(0);
    // Shut in turns: another cage, a unit, another cage, a unit, a unit.
    if (c.blocked >= 1) zoo->cell(5, 3)->set_area_id(9);
    if (c.blocked >= 2) add_unit(5, 7, 2);
    if (c.blocked >= 3) zoo->cell(7, 3)->set_area_id(9);
    if (c.blocked >= 4) add_unit(7, 7, 2);
    if (c.blocked >= 5) add_unit(7, 5, 2);
    Unit& u = add_unit(5, 5, 2);
    start(u, UNIT_TASK_MOVE_AWAY, 0);
    u.process_task();
    if (c.x < 0) {
      EXPECT_EQ(u.task.code, WAITING);
      // With nowhere to go the task finishes within its first update and hands over 0, without
      // giving an order.
      EXPECT_EQ(waiting->results, std::vector<std::int16_t>{0});
      continue;
    }
    EXPECT_TRUE(moving_to(u, c.x, c.z));
    // Reports the walk as successful without walking it; the task passes that 1 on and finishes.
    u.step_done(1);
    EXPECT_EQ(waiting->results, std::vector<std::int16_t>{1});
  }
}

TEST_F(UnitTasks, RtsMoveOnTheNearestFreeTileFinishesWithoutAnOrder) {
  Unit& u = add_unit(4, 4);
  add_unit(10, 10);  // stands on the target
  // Already on the target: done.
  start(u, UNIT_TASK_RTS_MOVE, (4 << 16) | 4);
  u.process_task();
  EXPECT_EQ(waiting->results, std::vector<std::int16_t>{1});
  EXPECT_TRUE(u.has_no_orders());
  // The target taken: the nearest free tile beside it, then done there.
  waiting->results.clear();
  start(u, UNIT_TASK_RTS_MOVE, (10 << 16) | 10);
  u.process_task();
  ASSERT_GT(u.order_count, 0);
  // The tile is copied before the orders are cleared, as the order that holds it is dropped below.
  // The test accepts any neighbour of (10, 10) and leaves the choice among them open.
  const std::int16_t nx = u.orders[0].built_in.x, nz = u.orders[0].built_in.z;
  EXPECT_LE(std::abs(nx - 10), 1);
  EXPECT_LE(std::abs(nz - 10), 1);
  EXPECT_EQ(u.orders[0].built_in.move_flags, 3);
  u.clear_orders();
  // Acts out the walk by putting the unit on the chosen tile. The next update must recognise that
  // tile as the nearest free one to the target and finish, not send the unit on.
  u.set_position(nx, nz);
  u.process_task();
  EXPECT_TRUE(u.has_no_orders());
  EXPECT_EQ(waiting->results, std::vector<std::int16_t>{1});
  // A failed walk finishes with 0.
  waiting->results.clear();
  start(u, UNIT_TASK_RTS_MOVE, (20 << 16) | 20);
  u.process_task();
  u.clear_orders();
  u.step_done(0);
  EXPECT_EQ(waiting->results, std::vector<std::int16_t>{0});
}

TEST_F(UnitTasks, AFailedChaseSkipsTheAttackAndBothSidesFinishWithOne) {
  UnitAnimal& chaser = add_animal(2, 2);
  UnitAnimal& chased = add_animal(8, 8);
  // Each animal must name the other: both tasks find their counterpart through partner_id.
  chaser.partner_id = chased.id;
  chased.partner_id = chaser.id;
  start(chaser, UNIT_TASK_CHASING, 0);
  start(chased, UNIT_TASK_CHASED, 0);
  EXPECT_NE(chaser.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
  chaser.process_task();
  chased.process_task();
  EXPECT_EQ(chaser.task.step, STEP_CHASING_CHASE);
  EXPECT_EQ(chased.task.step, STEP_CHASED_FLEE);
  chaser.clear_orders();
  // A chase that ends with 0 goes straight to the last step and skips the attack. The chased side
  // does the same below, moving from its flight to settling without passing through the attacked
  // step.
  chaser.step_done(0);
  EXPECT_EQ(chaser.task.step, STEP_CHASING_DONE) << "no attack";
  chaser.process_task();
  chased.clear_orders();
  chased.step_done(0);
  EXPECT_EQ(chased.task.step, STEP_CHASED_SETTLE) << "no harm";
  chased.clear_orders();
  // Ends the settling walk; the update after it finishes the task. Success or failure of the chase
  // itself makes no difference to the result, which is 1 for both animals.
  chased.step_done(1);
  chased.process_task();
  EXPECT_EQ(chaser.task.code, WAITING);
  EXPECT_EQ(chased.task.code, WAITING);
  EXPECT_EQ(waiting->results, (std::vector<std::int16_t>{1, 1}));
  // The running flag was set when the tasks began, and it must be gone once they end, or the
  // animals would keep running in whatever they do next.
  EXPECT_EQ(chaser.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
  EXPECT_EQ(chased.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
}

class WalkToOther : public UnitTasks {
 protected:
  // Leader at (4, 4) facing 0, partner at (6, 4) facing 4; the goal: the
  // partner two columns ahead facing back.
  void SetUp() override {
    UnitTasks::SetUp();
    leader_unit = &add_animal(4, 4);
    partner_unit = &add_animal(6, 4);
    UnitAnimal& leader = *leader_unit;
    UnitAnimal& partner = *partner_unit;
    for (Unit* u : {&leader, &partner}) {
      // Both units carry the same goal, measured from the leader: two columns ahead of (4, 4) is
      // (6, 4), and direction 4 faces back to it. The partner already stands there, so each test
      // only has to disturb what it is about.
      u->pair_dx = 2;
      u->pair_dz = 0;
      u->pair_direction = 4;
    }
    leader.pair_leader = 1;
    leader.partner_id = partner.id;
    partner.partner_id = leader.id;
    partner.set_direction(4);
    start(leader, UNIT_TASK_WALK_TO_OTHER, 0);
    start(partner, UNIT_TASK_WALK_TO_OTHER, 0);
    // Both settle on their tiles.
    for (Unit* u : {&leader, &partner}) {
      // The first update orders a move to the unit's own tile. Dropping that order and reporting
      // success brings each unit to the meeting step, where the tests take over.
      u->process_task();
      EXPECT_TRUE(moving_to(*u, u->tile_x, u->tile_z));
      u->clear_orders();
      u->step_done(1);
      EXPECT_EQ(u->task.step, STEP_WALK_TO_OTHER_MEET);
    }
  }
  UnitAnimal* leader_unit = nullptr;
  UnitAnimal* partner_unit = nullptr;
};

TEST_F(WalkToOther, AnArrangedPairFinishesTheLeaderWithOneAndThePartnerWithTwo) {
  UnitAnimal& leader = *leader_unit;
  UnitAnimal& partner = *partner_unit;
  leader.process_task();
  EXPECT_EQ(partner.task.step, STEP_WALK_TO_OTHER_ARRANGE) << "the one that finds both there advances both";
  // The leader's second update finds the pair in place and finishes both tasks, its own first,
  // which gives the results 1 and then 2 without the partner being updated at all.
  leader.process_task();
  EXPECT_EQ(leader.task.code, WAITING);
  EXPECT_EQ(partner.task.code, WAITING);
  EXPECT_EQ(waiting->results, (std::vector<std::int16_t>{1, 2}));
}

TEST_F(WalkToOther, APartnerPairedElsewhereMakesItGiveUp) {
  UnitAnimal& leader = *leader_unit;
  UnitAnimal& partner = *partner_unit;
  // The leader still names its partner, but the partner no longer names it back, and that is
  // enough for the leader to give up.
  partner.partner_id = 0;
  leader.process_task();
  EXPECT_EQ(leader.task.step, STEP_WALK_TO_OTHER_GIVE_UP);
  // An animal walks around first, then finishes with 0.
  for (int i = 0; i < 3000 && leader.task.code != WAITING; ++i) {
    frame();
    leader.process_task();
    leader.process_action();
  }
  EXPECT_EQ(leader.task.code, WAITING);
  EXPECT_EQ(waiting->results, std::vector<std::int16_t>{0});
}

TEST_F(WalkToOther, APartnerOutOfPlaceIsSentToItsPlace) {
  UnitAnimal& leader = *leader_unit;
  UnitAnimal& partner = *partner_unit;
  // The goal three columns ahead: near enough, so the leader only turns
  // and the partner steps on to (7, 4) facing 4.
  leader.pair_dx = partner.pair_dx = 3;
  leader.process_task();
  // The first update advances both to the arranging step and this one gives the orders. Three
  // columns from (4, 4) is (7, 4), one tile beyond where the partner stands.
  leader.process_task();
  EXPECT_TRUE(moving_to(partner, 7, 4));
  EXPECT_EQ(partner.orders[0].built_in.direction, 4);
  EXPECT_EQ(partner.orders[0].built_in.move_flags, 2);
  EXPECT_EQ(leader.orders[0].built_in.code, built_in_order_code("UNIT_ORDER_TURN"));
}

class ChaseHarm : public UnitTasks {
 protected:
  void SetUp() override {
    UnitTasks::SetUp();
    // The three tables are loaded from the top down, since each row names a code from the table
    // before it: LION belongs to CAT and AFRLION to LION.
    TableImage types("CODE:C:8,NAME:C:32\nCAT,Cats\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LION,Lion\n");
    species_res.load_species(species.table);
    TableImage subspecies(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\nLION,AFRLION,,,,,\n");
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
    // The only subspecies loaded has number 1, the type the animals get below. Its factors weigh
    // the levels of the attacked animal and of its attacker separately.
    Subspecies& k = species_res.subspecies(1);
    k.angry_attacked_fierceness = 0.5f;
    k.angry_attacked_attacker_fierceness = 0.25f;
    k.injured_attacked_attacker_strength = 0.1f;
    k.injured_attacked_strength = 1.0f;
    k.scared_attacked_fierceness = 0.2f;
    k.scared_attacked_attacker_fierceness = 1.0f;
  }
  void TearDown() override {
    species_res.release();
    UnitTasks::TearDown();
  }
  // Runs the chased unit to its attack.
  void attack(Unit& chased, Unit& chaser) {
    // Only the chased side runs its task; the chaser is just looked up through partner_id.
    // Reporting 1 for the flight means being caught, and the last update applies the harm. The
    // assertion leaves this helper only, so the calling test goes on after a failure.
    chased.partner_id = chaser.id;
    start(chased, UNIT_TASK_CHASED, 0);
    chased.process_task();
    chased.clear_orders();
    chased.step_done(1);
    ASSERT_EQ(chased.task.step, STEP_CHASED_ATTACKED);
    chased.process_task();
  }
};

TEST_F(ChaseHarm, ACaughtAnimalTakesTheHarmOfItsAttacker) {
  UnitAnimal& lion = add_animal(2, 2);
  UnitAnimal& prey = add_animal(3, 3);
  lion.type = prey.type = 1;
  lion.fierceness = 80.0f;
  lion.strength = 60.0f;
  prey.fierceness = 20.0f;
  prey.strength = 30.0f;
  prey.angry_level = 5.0f;
  prey.injured_level = 10.0f;
  prey.scared_level = 90.0f;
  attack(prey, lion);
  // Anger adds up: 10 from the prey's own fierceness, 5 it already had and 20 from the lion make
  // 35. Injury takes the larger of 6 and 30 and adds the earlier 10, giving 40. Fear would come to
  // 4 + 90 + 80 = 174 and stops at 100.
  EXPECT_FLOAT_EQ(prey.angry_level, 20.0f * 0.5f + 5.0f + 80.0f * 0.25f);
  EXPECT_FLOAT_EQ(prey.injured_level, std::max(60.0f * 0.1f, 30.0f * 1.0f) + 10.0f);
  EXPECT_FLOAT_EQ(prey.scared_level, 100.0f) << "capped";
  // Attacked by a person: no injury.
  UnitAnimal& other = add_animal(6, 6);
  other.type = 1;
  other.fierceness = 40.0f;
  attack(other, add_unit<UnitVisitor>(7, 7));
  EXPECT_FLOAT_EQ(other.angry_level, 20.0f);
  EXPECT_FLOAT_EQ(other.scared_level, 12.0f);
  EXPECT_FLOAT_EQ(other.injured_level, 0.0f);
}

TEST_F(ChaseHarm, ACaughtVisitorLosesItsWishToStay) {
  OpinionTable opinions({{"BEING_ATTACKED", opinion_text(1, {{4, 5, "1"}})}});
  UnitAnimal& lion = add_animal(2, 2);
  UnitVisitor& visitor = add_unit<UnitVisitor>(3, 3);
  visitor.visiting_desire = 70.0f;
  attack(visitor, lion);
  EXPECT_EQ(visitor.visiting_desire, 0.0f);
  ASSERT_EQ(visitor.opinion_count(OPINION_LIST_COMPLAINTS), 1) << "voiced at once";
  EXPECT_EQ(visitor.opinion(1, OPINION_LIST_COMPLAINTS)->code, OPINION_BEING_ATTACKED);
  EXPECT_NE(visitor.visitor_flags & 0x01, 0) << "chased";
  // The harm is done but the task is still running, so the flag is still set at this point. Ending
  // the tasks must clear it.
  visitor.end_all_tasks();
  EXPECT_EQ(visitor.visitor_flags & 0x01, 0);
}

}  // namespace
