// The puma: its task registry, its snow reaction, the toys of its cage and
// the places it shares with the other cats, the mother and her cub, and the
// chase whose fight goes on only against another puma.
#include <gtest/gtest.h>

#include "game/animals/species/unit_leopard.h"
#include "game/animals/species/unit_panther.h"
#include "game/animals/species/unit_puma.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/species_res.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"

namespace {

// Drives the puma's tasks one step at a time and checks the step reached, the order queued and the
// result handed back. Several tests start a task under the fixture's report, call process_task
// until an order is queued, end it with order_done and read report->results. That list grows with
// each finished task, so a loop either clears it per case or compares its full length at the end.
// The feeding and chase tests set task.step by hand instead, to begin in the middle of a task.
constexpr std::int16_t KIND_CAT_ROCK = 87, KIND_ARTIFICIAL_ANIMAL = 134, KIND_SCRATCHING_POST = 140;

class Puma : public SmallSpecies {
 protected:
  // queued() can name only orders from the order table, so the names the tests expect are defined
  // here, after the base's set-up. With the panther's play order in the table too, a puma that
  // played it would show up under that name.
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_ATTACKING", "ORDER_STRETCH_BODY",
                   "ORDER_PUMA_IDLE_LIE", "ORDER_PUMA_PLAY_SCRAT_PO", "ORDER_PUMA_PLAY_AI_ANIMAL",
                   "ORDER_PANTHER_PLAY_AI_ANIMAL"});
  }
  // Links both ways: each unit's partner_id holds the other's id. The feeding and chase tests do
  // this before they start a task.
  static void pair(Unit& a, Unit& b) {
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
  // A toy of the kind listed in the main list with one place of the name.
  Item& toy(std::int16_t kind, const char* point, int x, int z) {
    const std::int16_t t = listed_type(kind, 20);
    add_point(t, 1, point, 1, 0);
    return place(t, x, z);
  }
};

TEST_F(Puma, NineKindsEachRegisteredOnceOverTheStepCodes914To942) {
  // Rows stand in step order, since the check wants each range to begin one past the last: 914 to
  // 917, then 918 to 921, up to 942. The cat rock has the single step 936, so the check ends that
  // task with finish_task instead of processing its last step.
  const SpeciesTaskRow kinds[] = {
      {281, "UNIT_TASK_PUMA_FEED_CHILD", 914, 917},
      {282, "UNIT_TASK_PUMA_DRINK_MILK", 918, 921},
      {283, "UNIT_TASK_PUMA_STRETCH_BODY", 922, 924},
      {284, "UNIT_TASK_PUMA_IDLE_LIE", 925, 927},
      {285, "UNIT_TASK_PUMA_CHASING", 928, 931},
      {286, "UNIT_TASK_PUMA_CHASED", 932, 935},
      {287, "UNIT_TASK_PUMA_LIE_ON_CAT_ROCK", 936, 936},
      {288, "UNIT_TASK_PUMA_PLAY_WITH_SCRATCHING_POST", 937, 939},
      {289, "UNIT_TASK_PUMA_PLAY_WITH_ARTIFICIAL_ANIMAL", 940, 942},
  };
  expect_species_tasks_registered(kinds, animal<UnitPuma>(4, 4), animal<UnitPanther>(8, 8), PUMA_FIRST_STEP,
                                  PUMA_LAST_STEP);
}

TEST_F(Puma, SnowAloneSendsItToShelterAndOnlyWhenItMay) {
  UnitPuma& p = animal<UnitPuma>(4, 4);
  // Lightning and rain are the base's: no shelter.
  for (const std::int32_t code : {GO_EVENT_LIGHTNING, GO_EVENT_START_RAIN}) {
    EXPECT_EQ(event(p, code), 0) << code;
    EXPECT_EQ(p.task.code, 0) << code;
  }
  // A running task makes the refusal visible: while only sleep may start, the snow returns 0 and
  // the puma goes on lying.
  p.start_task(UNIT_TASK_PUMA_IDLE_LIE, 0);
  allow_only(UNIT_TASK_ANIMAL_SLEEP);
  EXPECT_EQ(event(p, GO_EVENT_START_SNOW), 0);
  EXPECT_EQ(p.task.code, UNIT_TASK_PUMA_IDLE_LIE);
  task_res.release();  // no rules: every task may start
  EXPECT_EQ(event(p, GO_EVENT_START_SNOW), 1);
  EXPECT_EQ(p.task.code, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER);
  EXPECT_EQ(p.task.argument, SHELTER_WHILE_RAIN_OR_SNOW);
}

TEST_F(Puma, OutsideEveryCageTheCatRockFailsAndThePlayTasksSucceedWithoutAnOrder) {
  struct Case {
    std::int32_t code;
    std::int16_t result;
  };
  // Toys with free places close by, but in no cage.
  toy(KIND_CAT_ROCK, "USE_CATROCK_LEOPARD", 20, 18);
  toy(KIND_SCRATCHING_POST, "USE_SCRATCHP_LEOPARD", 18, 20);
  toy(KIND_ARTIFICIAL_ANIMAL, "USE_ARTIFIAN_PUMA", 16, 18);
  UnitPuma& p = animal<UnitPuma>(18, 18);
  ASSERT_EQ(p.cage(), nullptr);
  for (const Case t :
       {Case{UNIT_TASK_PUMA_LIE_ON_CAT_ROCK, 0}, Case{UNIT_TASK_PUMA_PLAY_WITH_SCRATCHING_POST, 1},
        Case{UNIT_TASK_PUMA_PLAY_WITH_ARTIFICIAL_ANIMAL, 1}}) {
    // The argument 3 would become the order's parameter if a place were taken; here nothing may be
    // queued at all.
    run_under_report(p, t.code, 3);
    // Ends as soon as the task is over; the bound of four keeps a task that never finishes from
    // hanging the test.
    for (int i = 0; i < 4 && p.task.code == t.code; ++i) {
      p.process_task();
      EXPECT_EQ(p.order_count, 0) << task_name(t.code);
    }
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{t.result})) << task_name(t.code);
    EXPECT_EQ(p.use_point_count, 0) << task_name(t.code);
    report->results.clear();
  }
}

// The cat rock's and the post's places carry the leopard's names: a leopard
// or a panther holding one keeps the puma off it until it lets go.
TEST_F(Puma, APlaceAnotherCatHoldsIsNotOfferedUntilItIsGivenBack) {
  struct Case {
    std::int32_t code;
    std::int16_t kind;
    const char* point;
    // The two tasks differ when no place is free: the cat rock reports failure, the post reports
    // success without having played.
    std::int16_t result_while_held;
    const char* order;  // what it plays once the place is free
  };
  UnitLeopard& leopard = animal<UnitLeopard>(10, 10);
  UnitPanther& panther = animal<UnitPanther>(12, 10);
  UnitPuma& p = animal<UnitPuma>(4, 10);
  const Case cases[] = {
      {UNIT_TASK_PUMA_LIE_ON_CAT_ROCK, KIND_CAT_ROCK, "USE_CATROCK_LEOPARD", 0, "built-in"},
      {UNIT_TASK_PUMA_PLAY_WITH_SCRATCHING_POST, KIND_SCRATCHING_POST, "USE_SCRATCHP_LEOPARD", 1,
       "ORDER_PUMA_PLAY_SCRAT_PO"},
  };
  int n = 0;
  for (const Case& t : cases) {
    // n goes up here, before the next line uses it: the leopard holds the rock at z = 8, the
    // panther the post at z = 12.
    Unit& holder = n++ == 0 ? static_cast<Unit&>(leopard) : static_cast<Unit&>(panther);
    Item& item = toy(t.kind, t.point, 6, 4 + 4 * n);
    std::int16_t point = 0, position = 0;
    // Finding a place does not take it; only the reservation below keeps the puma off.
    ASSERT_TRUE(holder.find_use_point(item, &point, &position, t.point));
    holder.reserve_use_point(item, point, position);
    run_under_report(p, t.code, 3);
    run_task(p, 6);
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{t.result_while_held})) << t.point;
    EXPECT_EQ(p.use_point_count, 0) << t.point;
    holder.release_use_points();
    run_under_report(p, t.code, 3);
    p.process_task();
    // A second call is made only if the first queued nothing, so a one-step task and one with a
    // step before its order both stop with exactly one order waiting.
    if (p.order_count == 0) p.process_task();
    ASSERT_EQ(p.order_count, 1) << t.point;
    // The two kinds of order keep the item in different fields, so the kind decides which one is
    // read.
    const bool built_in = p.orders[0].kind == OrderRecord::BUILT_IN;
    EXPECT_EQ(built_in ? p.orders[0].built_in.target_id : p.orders[0].run.item, item.item_id) << t.point;
    // The table's "built-in" is only a marker and is never compared: queued() would add the
    // order's code to it.
    if (!built_in) {
      EXPECT_EQ(queued(p), t.order);
    }
    EXPECT_EQ(queued_parameter(p), 3) << t.point;
    EXPECT_EQ(p.use_point_count, 1) << t.point;
    // The order is dropped without a result, so ending the tasks must itself give the place back.
    p.clear_orders();
    p.end_all_tasks();
    EXPECT_EQ(p.use_point_count, 0) << t.point;
    report->results.clear();
  }
}

TEST_F(Puma, TheArtificialPreyIsPlayedAtThePumasOwnPlace) {
  const std::int16_t prey = listed_type(KIND_ARTIFICIAL_ANIMAL, 20);
  // Only the panther's place exists at first. It is free, yet the puma must not use it, and the
  // task still ends with 1.
  add_point(prey, 1, "USE_ARTIFIAN_PANTHER", -1, 0);
  Item& item = place(prey, 8, 8);
  UnitPuma& p = animal<UnitPuma>(4, 10);
  run_under_report(p, UNIT_TASK_PUMA_PLAY_WITH_ARTIFICIAL_ANIMAL, 3);
  run_task(p, 10);
  EXPECT_EQ(p.order_count, 0);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
  add_point(prey, 2, "USE_ARTIFIAN_PUMA", 1, 0);
  run_under_report(p, UNIT_TASK_PUMA_PLAY_WITH_ARTIFICIAL_ANIMAL, 4);
  p.process_task();
  p.process_task();
  ASSERT_EQ(queued(p), "ORDER_PUMA_PLAY_AI_ANIMAL");
  EXPECT_EQ(p.orders[0].run.item, item.item_id);
  EXPECT_EQ(queued_parameter(p), 4);
  ASSERT_EQ(p.use_point_count, 1);
  // Place 1 is still free, so number 2 shows that the choice went by name and not by the first
  // free place.
  EXPECT_EQ(p.use_points[0].use_point, 2);
}

TEST_F(Puma, TheCubDrinksATenthOfItsHungerAndIsFedOnlyWhenTheDrinkEndsWell) {
  struct Case {
    float hunger;
    std::int16_t count;
    std::int16_t result;
  };
  // The count is a tenth of the hunger with the fraction cut off: 79.9 gives 7 and 9.9 gives 0,
  // which still queues the orders. The third case ends the drink badly.
  for (const Case t : {Case{79.9f, 7, 1}, Case{9.9f, 0, 1}, Case{50.0f, 5, 0}}) {
    UnitPuma& mother = animal<UnitPuma>(4, 4, 'F');
    UnitPuma& cub = animal<UnitPuma>(6, 4);
    cub.is_adult = 0;
    cub.hungry_level = t.hunger;
    cub.thirsty_level = 40.0f;
    pair(mother, cub);
    mother.start_task(UNIT_TASK_PUMA_FEED_CHILD, 0);
    cub.start_task(UNIT_TASK_PUMA_DRINK_MILK, 0);
    // Both past the walk into position: she waits for the cub's drinking step.
    mother.task.step = 916;
    cub.task.step = 919;
    mother.process_task();
    EXPECT_EQ(mother.order_count, 0);
    // Once the cub stands at 920, the mother's one call queues both orders; the cub's own
    // process_task is never run here.
    cub.task.step = 920;
    mother.process_task();
    ASSERT_EQ(queued(mother), "ORDER_FEED_CHILD");
    EXPECT_EQ(queued_parameter(mother), t.count) << t.hunger;
    ASSERT_EQ(queued(cub), "ORDER_DRINK_MILK");
    EXPECT_EQ(queued_parameter(cub), t.count) << t.hunger;
    EXPECT_EQ(cub.orders[cub.order_count - 1].run.parameter2, mother.id);
    order_done(cub, t.result);
    EXPECT_EQ(cub.task.step, 921);
    // A failed drink moves the cub on to 921 as well, but leaves hunger, thirst and the eaten flag
    // as they were.
    EXPECT_EQ(cub.hungry_level, t.result ? 0.0f : t.hunger);
    EXPECT_EQ(cub.thirsty_level, t.result ? 0.0f : 40.0f);
    EXPECT_EQ((cub.animal_flags & UnitAnimal::FLAG_HAS_EAT) != 0, t.result != 0);
  }
}

TEST_F(Puma, AChaseAgainstAPantherEndsAfterOneBoutAgainstAPumaItFightsOn) {
  Subspecies& s = species_res.subspecies(1);
  // With both strengths at 50, this factor gives the injury checked below: 0.1 * 50 = 5.
  s.injured_attacked_attacker_strength = 0.1f;
  for (const bool other_puma : {true, false}) {
    UnitPuma& p = animal<UnitPuma>(4, 4);
    UnitAnimal& other = other_puma ? static_cast<UnitAnimal&>(animal<UnitPuma>(6, 4))
                                   : static_cast<UnitAnimal&>(animal<UnitPanther>(6, 4));
    p.strength = other.strength = 50.0f;
    pair(p, other);
    p.start_task(UNIT_TASK_PUMA_CHASING, 0);
    EXPECT_NE(p.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
    // Skips the run and starts at the bout. Another puma brings the task back to 930 for the next
    // bout, a panther sends it to its last step, 931.
    p.task.step = 930;
    p.process_task();
    ASSERT_EQ(queued(p), "ORDER_ATTACKING") << other_puma;
    EXPECT_FLOAT_EQ(p.injured_level, 5.0f) << other_puma;
    order_done(p, 1);
    EXPECT_EQ(p.task.step, other_puma ? 930 : 931);
    p.end_all_tasks();
    EXPECT_EQ(p.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
  }
}

TEST_F(Puma, StretchingAndIdleLyingEndWellWhateverTheirOrderGave) {
  UnitPuma& p = animal<UnitPuma>(4, 4);
  // The task picks the length itself when its argument is 0, so twelve rounds sample the range of
  // 5 to 10.
  for (int i = 0; i < 12; ++i) {
    run_under_report(p, UNIT_TASK_PUMA_IDLE_LIE, 0);
    p.process_task();
    p.process_task();
    ASSERT_EQ(queued(p), "ORDER_PUMA_IDLE_LIE");
    EXPECT_GE(queued_parameter(p), 5);
    EXPECT_LE(queued_parameter(p), 10);
    // The lying order ends with 0, yet the task must still report 1.
    order_done(p, 0);
    p.process_task();
  }
  run_under_report(p, UNIT_TASK_PUMA_STRETCH_BODY, 0);
  p.process_task();
  p.process_task();
  ASSERT_EQ(queued(p), "ORDER_STRETCH_BODY");
  order_done(p, 1);
  p.process_task();
  // The results are never cleared here: twelve times lying and one stretch make thirteen ones.
  EXPECT_EQ(report->results, std::vector<std::int16_t>(13, 1));
}

}  // namespace
