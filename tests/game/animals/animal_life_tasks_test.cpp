// The generic animal tasks of moving, sheltering, treatment, trouble,
// mating, birth, growing up and death, on a small open zoo.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/animals/animal_task_choice.h"
#include "game/data/disease_res.h"
#include "game/data/game_play_res.h"
#include "game/data/message_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/messages/message_hooks.h"
#include "game/objects/item_settings.h"
#include "game/people/staff_kinds.h"
#include "game/units/task_settings.h"
#include "tests/game/animals/life_task_map.h"

namespace {

// Animal tasks are run on a small map, and the tests check the step each reaches, the result it
// reports and its effect on the zoo. A task is started on its own or above a reporting task, which
// keeps its result: 1 for success, 0 for failure. It is then either ticked along within a bound or
// put straight at a late step and ended there by step_done(1), which stands for the order having
// played. The step must be set after start_task, as the start picks its own first step. Data
// tables, firms, groups and message hooks are shared with other code, so tests that fill them also
// release or restore them.
constexpr std::int16_t KIND_SHELTER = 30, CLASS_SHELTER = 6;

class LifeTasks : public LifeTaskMap {
 protected:
  // A shelter of one cell and one place, its "USE_SHELTER" point in front of
  // it (+z) facing it.
  Item& shelter(int x, int z) {
    // The kind links the two sides: the placed type carries KIND_SHELTER and the subspecies lists
    // the same kind, so its animals accept the item.
    const std::int16_t type = listed_type(KIND_SHELTER, CLASS_SHELTER);
    // The point is one cell along +z and faces 6: for a shelter at 8, 8 the animal stops at 8, 9
    // and looks back towards smaller z.
    add_point(type, 1, "USE_SHELTER", 0, 1, 6);
    item_res[type].max_live_inside = 1;
    Subspecies& s = species_res.subspecies(1);
    s.shelter[0] = KIND_SHELTER;
    s.shelter_count = 1;
    return place(type, x, z);
  }
};

TEST_F(LifeTasks, AShelterThatFillsBeforeTheAnimalEntersFailsTheTask) {
  Item& hut = shelter(8, 8);
  UnitZebra& a = animal(4, 4);
  a.sleepy_level = 50.0f;
  run_under_report(a, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_UNTIL_RESTED);
  // The bound keeps a task that never gets to the step from looping for ever; the assertion after
  // the loop then reports it.
  for (int i = 0; i < 2000 && a.task.step != 93; ++i) tick(a);
  ASSERT_EQ(a.task.step, 93);
  // Choosing a shelter only notes its id. The place itself is not held, which is why another unit
  // can still take it in front of the waiting animal.
  EXPECT_EQ(a.shelter_id, hut.item_id);
  EXPECT_EQ(a.tile_x, 8);
  EXPECT_EQ(a.tile_z, 9);
  EXPECT_EQ(a.direction(), 6);
  hut.add_unit(999);  // another takes the last place
  run_task(a);
  ASSERT_EQ(report->results.size(), 1u);
  EXPECT_EQ(report->results[0], 0);
  EXPECT_FALSE(a.is_inside_item());
}

TEST_F(LifeTasks, AnAnimalShelteringToSleepLeavesWhenRested) {
  Item& hut = shelter(8, 8);
  UnitZebra& a = animal(4, 4);
  a.sleepy_level = 50.0f;
  run_under_report(a, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_UNTIL_RESTED);
  // Step 94 is the stay inside. With SHELTER_UNTIL_RESTED it is the animal's sleepiness that ends
  // it, so the test lowers that level by hand.
  for (int i = 0; i < 2000 && a.task.step != 94; ++i) tick(a);
  ASSERT_EQ(a.task.step, 94);
  EXPECT_EQ(a.inside_item, hut.item_id);
  for (int i = 0; i < 50; ++i) tick(a);
  EXPECT_EQ(a.task.step, 94) << "still sleepy: it stays";
  a.sleepy_level = 0.0f;
  tick(a);
  EXPECT_FALSE(a.is_inside_item());
  ASSERT_EQ(report->results.size(), 1u);
  EXPECT_EQ(report->results[0], 1);
  // A sick animal, or a full shelter, passes no shelter test.
  hut.add_unit(999);
  // The animal's own place came free when it left, so 999 had to take it for the shelter to count
  // as full again.
  EXPECT_FALSE(a.can_use_shelter(hut));
}

// The walk's target, drawn 60 times from the middle of a map half under water.
template <class Species>
int walks_ending_in_water(LifeTasks& t, Species& a) {
  Zoo& zoo = *a.zoo();
  int wet = 0;
  for (int i = 0; i < 60; ++i) {
    // Nothing ticks the zoo between draws, so the animal stays on its tile and all 60 targets are
    // drawn from the same place.
    a.start_task(UNIT_TASK_ANIMAL_WALK_AROUND, 0);
    a.process_task();
    EXPECT_EQ(a.order_count, 1);
    // The expectation above does not stop the test, so this keeps the loop from reading an order
    // that was not given.
    if (a.order_count == 0) continue;
    const BuiltInOrder& o = a.orders[0].built_in;
    // The highest corner over the animal's whole footprint is compared, so a target counts as wet
    // only when none of it rises to -16 or above. A target half on the shore counts as dry.
    wet += zoo.max_corner_z(o.x, o.z, o.x + a.size - 1, o.z + a.size - 1) < -16.0f ? 1 : 0;
    // Drops the order just given; otherwise the next draw would not find exactly one.
    a.cancel_all();
  }
  (void)t;
  return wet;
}

TEST_F(LifeTasks, ATortoiseWalksOnDryLandAHippoAndACrocodileInWater) {
  // The water lies in columns 2 to 7 and all four animals start in columns 8 to 11, so a wet
  // target comes from the species' choice and not from where it stood.
  under_water(2, 2, 7, 13);
  UnitTortoise& tortoise = animal<UnitTortoise>(8, 8);
  UnitHippo& hippo = animal<UnitHippo>(9, 9);
  UnitCrocodile& crocodile = animal<UnitCrocodile>(10, 10);
  UnitZebra& zebra = animal(11, 11);
  EXPECT_EQ(walks_ending_in_water(*this, tortoise), 0);
  EXPECT_EQ(walks_ending_in_water(*this, hippo), 60);
  EXPECT_EQ(walks_ending_in_water(*this, crocodile), 60);
  // A zebra has no preference: both dry and wet targets must turn up among its 60 draws.
  const int z = walks_ending_in_water(*this, zebra);
  EXPECT_GT(z, 0);
  EXPECT_LT(z, 60);
}

TEST_F(LifeTasks, APersonStartedOnAnAnimalTaskIsLetGoAtOnce) {
  // A keeper's chase ends in the animals' walk around.
  BareUnit& keeper = add_unit(6, 6);
  // The tasks fail on a unit that is no animal, and one tick must be enough to bring the reporting
  // task back on top. The results gather over the loop, hence three zeros at the end.
  for (const std::int32_t code : {UNIT_TASK_ANIMAL_WALK_AROUND, UNIT_TASK_ANIMAL_MATE, 12}) {
    run_under_report(keeper, code, 0);
    tick(keeper);
    EXPECT_EQ(keeper.task.code, REPORT_CODE) << code;
  }
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0, 0, 0}));
}

TEST_F(LifeTasks, ARunAroundWalksAtARunAndStopsRunningAfterwards) {
  UnitZebra& a = animal(6, 6);
  run_under_report(a, UNIT_TASK_ANIMAL_RUN_AROUND, 0);
  // The flag is set by the start itself, before any tick. The walk around then runs as the
  // animal's task with the flag still on, and it is cleared when the run ends.
  EXPECT_TRUE(a.animal_flags & UnitAnimal::FLAG_RUNNING);
  tick(a);
  EXPECT_EQ(a.task.code, UNIT_TASK_ANIMAL_WALK_AROUND);
  run_task(a);
  ASSERT_EQ(report->results.size(), 1u);
  EXPECT_EQ(report->results[0], 1);
  EXPECT_FALSE(a.animal_flags & UnitAnimal::FLAG_RUNNING);
}

// Fences of kind 42 along column 14, just outside the cage's east side.
class FenceAttack : public LifeTasks {
 protected:
  void fence(std::uint8_t resistance) {
    const std::int16_t type = add_type(42, 5);
    // Resistance belongs to the type, so one value covers all twelve pieces, z 2 to 13.
    item_res[type].physical_resistance = resistance;
    for (int z = 2; z <= 13; ++z) pieces.push_back(&place(type, 14, z));
  }
  std::vector<Item*> pieces;
};

TEST_F(FenceAttack, AFenceNoWeakerThanTheAnimalIsNeverAttacked) {
  fence(60);
  UnitZebra& a = animal(6, 6);
  // Strength and resistance are both 60: a tie already counts as too strong a fence, so the attack
  // step 99 must not be reached.
  a.strength = 60.0f;
  run_under_report(a, UNIT_TASK_ANIMAL_ATTACK_FENCE, 0);
  for (int i = 0; i < 200 && a.task.code == UNIT_TASK_ANIMAL_ATTACK_FENCE; ++i) {
    tick(a);
    EXPECT_NE(a.task.step, 99);
  }
  EXPECT_EQ(a.tile_x, 6) << "it never walked to the fence";
  for (Item* p : pieces) EXPECT_EQ(p->damage, 0.0f);
}

TEST_F(FenceAttack, AWeakFenceIsApproachedHitAndBrokenDown) {
  fence(20);
  // A setting shared by all items, put back to 0 at the end of the test.
  item_settings.broke_phy = 10.0f;
  UnitZebra& a = animal(6, 6);
  a.strength = 60.0f;
  run_under_report(a, UNIT_TASK_ANIMAL_ATTACK_FENCE, 0);
  for (int i = 0; i < 2000 && a.task.step != 99; ++i) tick(a);
  ASSERT_EQ(a.task.step, 99);
  // The fence is in column 14 and the animal is one cell wide, so it stops in column 13; direction
  // 0 looks along +x.
  EXPECT_EQ(a.tile_x, 13) << "beside the fence";
  EXPECT_EQ(a.direction(), 0) << "facing it";
  // The attack order has played: the blow.
  a.clear_orders();
  a.step_done(1);
  EXPECT_EQ(a.task.step, 100);
  const int standing = zoo->item_list12_count();
  EXPECT_LT(standing, 12) << "the piece ahead was broken and demolished";
  item_settings.broke_phy = 0.0f;
}

TEST_F(LifeTasks, ACuredNutritionDiseaseLeavesHungerAndThirstAtMost75To85) {
  std::string header = "CODE:C:8,NAME:C:64,CATEGORY:C:8,WEIGHT:N:3,FATAL:C:1,CONTAG:C:1,RSPEED:N:11.2,RMIN:N:11.2,"
                       "RMAX:N:11.2";
  for (int k = 1; k <= 5; ++k) header += ",TYPE" + std::to_string(k) + ":C:8";
  for (int k = 1; k <= 30; ++k) header += ",SUB" + std::to_string(k) + ":C:8";
  // Each comma opens one empty field after the last 0 of the row: 5 types, 30 subspecies and 1
  // text make 36.
  const std::string empty(36, ',');  // the species types, the subspecies and the text
  TableImage diseases(header + ",TEXT:C:128\nRICKETS,Rickets,NUTRITIO,5,N,N,0,0,0" + empty +
                      "\nFLU,Flu,ILLNESS,5,N,Y,0,0,0" + empty + "\n");
  disease_res.load(diseases.table);
  UnitZebra& a = animal(6, 6);
  for (int round = 0; round < 40; ++round) {
    // Diseases are numbered from 1 in row order, so 1 is the nutrition disease and 2 the illness;
    // 0 means none.
    for (const std::int8_t disease : {1, 2}) {
      a.disease = disease;
      a.health = UnitAnimal::HEALTH_SICK;
      // Both levels start above the band of 75 to 85, so the cure has to bring them down. The
      // rounds repeat because the level left is only known to lie within the band.
      a.hungry_level = a.thirsty_level = 100.0f;
      a.injured_level = 30.0f;
      a.start_task(UNIT_TASK_ANIMAL_BEING_CURED, 0);
      a.task.step = 87;  // the keeper has done the cure
      a.step_done(1);
      EXPECT_EQ(a.task.step, 89);
      EXPECT_EQ(a.health, UnitAnimal::HEALTH_EXCELLENT);
      EXPECT_EQ(a.disease, 0);
      EXPECT_EQ(a.injured_level, 0.0f);
      if (disease == 1) {
        EXPECT_GE(a.hungry_level, 75.0f);
        EXPECT_LE(a.hungry_level, 85.0f);
        EXPECT_GE(a.thirsty_level, 75.0f);
        EXPECT_LE(a.thirsty_level, 85.0f);
      } else {
        // The illness is cured just the same, but hunger keeps its 100: the cap belongs to the
        // nutrition category.
        EXPECT_EQ(a.hungry_level, 100.0f);
      }
    }
  }
  disease_res.release();
}

TEST_F(LifeTasks, TheCureWaitsOnItsKeeperAndWalksAroundWhenTheKeeperLetsGo) {
  UnitZebra& a = animal(6, 6);
  UnitZooKeeper& keeper = add_unit<UnitZooKeeper>(8, 6);
  // The link has to name the other unit on both sides, and it is made after both tasks have
  // started.
  const auto link = [&] {
    a.partner_id = keeper.id;
    keeper.partner_id = a.id;
  };
  // The keeper runs the reporting task in place of its own, so whatever the animal's task tells
  // its partner ends up in the results.
  keeper.start_task(REPORT_CODE, 0);
  a.start_task(UNIT_TASK_ANIMAL_BEING_CURED, 0);
  link();
  tick(a);
  ASSERT_EQ(a.task.step, STEP_CURED_WAIT_KEEPER);
  for (int i = 0; i < 5; ++i) tick(a);
  EXPECT_EQ(a.task.step, STEP_CURED_WAIT_KEEPER) << "the keeper's task moves it on";
  // In the box: the animal waits for the keeper's step 1229, then both go on.
  a.task.step = STEP_CURED_IN_BOX;
  tick(a);
  EXPECT_EQ(a.task.step, STEP_CURED_IN_BOX);
  // The animal reads its partner's step, so setting the keeper's step by hand is enough to move it
  // from the box to step 87.
  keeper.task.step = STEP_KEEPER_CURE_DONE;
  tick(a);
  EXPECT_EQ(a.task.step, 87);
  EXPECT_EQ(report->results, std::vector<std::int16_t>{1}) << "the keeper heard it too";
  // The keeper lets go: the waiting step fails to the walk around.
  keeper.partner_id = 0;
  tick(a);
  EXPECT_EQ(a.task.step, 88);
}

// In the big zoo patients stood up to two game hours for keepers walking
// across it and starved waiting. Past the second level of hunger or thirst
// ([TASK] EAT and DRINK at 40: 60) a patient stops waiting and goes to eat
// and drink; one below both waits on, and one whose keeper is already
// treating it stays.
TEST_F(LifeTasks, AHungryOrThirstyPatientStopsWaitingForItsKeeper) {
  const float eat2 = task_start_eat_level2, drink2 = task_start_drink_level2;
  task_start_eat_level2 = task_start_drink_level2 = 60.0f;
  struct Case {
    float hunger, thirst;
    std::int32_t step, after;
  };
  // With both levels at 60, a need of 59 still waits and one of exactly 60 does not, and either
  // need alone is enough. At step 87 the keeper is already at work, so even 90 leaves the step as
  // it is.
  for (const Case c : {Case{59.0f, 59.0f, STEP_CURED_WAIT_KEEPER, STEP_CURED_WAIT_KEEPER},
                       Case{60.0f, 0.0f, STEP_CURED_WAIT_KEEPER, 88}, Case{0.0f, 60.0f, STEP_CURED_WAIT_KEEPER, 88},
                       Case{90.0f, 90.0f, 87, 87}}) {
    UnitZebra& a = animal(6, 6);
    UnitZooKeeper& keeper = add_unit<UnitZooKeeper>(8, 6);
    keeper.start_task(REPORT_CODE, 0);
    a.start_task(UNIT_TASK_ANIMAL_BEING_CURED, 0);
    a.partner_id = keeper.id;
    keeper.partner_id = a.id;
    tick(a);
    ASSERT_EQ(a.task.step, STEP_CURED_WAIT_KEEPER);
    // The needs are raised only after the waiting step is reached, so that they act on the wait
    // and not on the start of the task.
    a.task.step = c.step;
    a.hungry_level = c.hunger;
    a.thirsty_level = c.thirst;
    tick(a);
    EXPECT_EQ(a.task.step, c.after) << "hunger " << c.hunger << ", thirst " << c.thirst << ", step " << c.step;
    a.end_all_tasks();
    keeper.end_all_tasks();
    // Takes the keeper and then the animal off the map, as the next case uses the same two tiles.
    remove_last();
    remove_last();
  }
  task_start_eat_level2 = eat2;
  task_start_drink_level2 = drink2;
}

TEST_F(LifeTasks, WithoutABoxOrAContainerOfItsSizeTheAnimalStaysWhereItIs) {
  item_res[listed_type(167, 24, 1)].max_live_inside = 1;  // a treatment box too small for a 2-cell animal
  listed_type(167, 24, 2);                                  // paving of the same kind holds nobody
  item_res[listed_type(85, 24, 3)].max_live_inside = 1;    // a container larger than it
  UnitZebra& a = animal(6, 6, 'M', 2);
  a.start_task(UNIT_TASK_ANIMAL_BEING_CURED, 0);
  // Step 85 is where a box is sought for the animal. None of the three types fits its 2 cells, so
  // no item may be created.
  a.task.step = 85;
  a.step_done(1);
  EXPECT_EQ(a.task.step, 88) << "no box: it walks around instead";
  EXPECT_EQ(item_array.size(), 0);
  run_under_report(a, UNIT_TASK_ANIMAL_BEING_TRANQUILIZED, 0);
  a.step_done(1);  // the tranquilizer has worked
  ASSERT_EQ(report->results.size(), 1u);
  // The container of 3 cells is refused although the animal would fit: the size has to match
  // exactly.
  EXPECT_EQ(report->results[0], 0);
  EXPECT_FALSE(a.is_inside_item());
  EXPECT_EQ(a.tile_x, 6);
}

TEST_F(LifeTasks, ACuredAnimalStepsOutOfItsTreatmentBoxAndTheBoxGoes) {
  // Removing the box recounts the exhibit's items and viewing roads, which
  // read how far and how high a visitor sees an exhibit from.
  const char settings[] =
      "{UVISITOR}\r\n[SEANMDIS]6\r\n[VUPROADH]64.0\r\n[VLOROADH]96.0\r\n[UPROADH]128.0\r\n[LOROADH]192.0\r\n";
  ASSERT_TRUE(game_play_res.parse(settings, std::strlen(settings)));
  // Releases the settings when the scope ends, also when a failed assertion leaves the test early.
  struct Release {
    ~Release() { game_play_res.release(); }
  } release_settings;
  item_res[listed_type(167, 24, 2)].max_live_inside = 1;  // a box of the animal's size
  UnitZebra& a = animal(6, 6, 'M', 2);
  a.start_task(UNIT_TASK_ANIMAL_BEING_CURED, 0);
  a.task.step = 85;
  a.step_done(1);
  ASSERT_EQ(a.task.step, 86);
  ASSERT_TRUE(a.is_inside_item());
  // The id is kept because the item is expected to be gone after the animal leaves, and looking it
  // up must then give null.
  const std::int32_t box = a.inside_item;
  ASSERT_EQ(zoo->cell(6, 6)->occupancy_value(), OCCUPANCY_ITEM) << "the box holds its cells";
  // The cure is done and the task over: the box's own cells must not keep the
  // animal in.
  a.task = {};
  a.try_leave_item();
  EXPECT_FALSE(a.is_inside_item());
  EXPECT_EQ(item_array.get(box), nullptr);
  EXPECT_EQ(a.tile_x, 6);
  EXPECT_EQ(a.tile_z, 6);
  // The far cell of the 2 by 2 footprint. The animal may stand on it now, so the test asks only
  // that no item holds it.
  EXPECT_NE(zoo->cell(7, 7)->occupancy_value(), OCCUPANCY_ITEM);
}

TEST_F(LifeTasks, APandaSitsForItsShareOfItsActivenessRange) {
  UnitPanda& p = animal<UnitPanda>(6, 6);
  Subspecies& s = species_res.subspecies(1);
  struct Case {
    std::uint8_t min, max;
    std::int8_t activeness;
    std::int16_t parameter;
  };
  // In a range 10 wide, activeness 5 gives 10 and activeness 10 gives 20. The last range has no
  // width, and the result is 0 rather than a division by it.
  for (const Case c : {Case{0, 10, 5, 10}, Case{20, 30, 10, 20}, Case{40, 40, 40, 0}}) {
    s.min_activeness = c.min;
    s.max_activeness = c.max;
    p.activeness = c.activeness;
    EXPECT_EQ(animal_sit_parameter(p), c.parameter) << int(c.min) << "-" << int(c.max);
  }
  UnitZebra& z = animal(8, 8);
  // For other animals only the low 16 bits of the argument count: 0x10007 gives 7.
  z.task.argument = 0x10007;
  EXPECT_EQ(animal_sit_parameter(z), 7);
}

// Two zebras paired for mating, both at `step`.
class Mating : public LifeTasks {
 protected:
  void SetUp() override {
    LifeTasks::SetUp();
    group = group_array.get(group_array.create_group(0.0f));
    zoo->group_id = group->id();
    firm = firm_array.create(zoo->id, "Zoo");
  }
  void TearDown() override {
    LifeTasks::TearDown();
    firm_array.release();
    group_array.release();
  }
  // Each is 2 cells wide, at columns 5 to 6 and 8 to 9, so one free column lies between them.
  template <class T = UnitZebra>
  void pair(T*& male, T*& female) {
    male = &animal<T>(5, 5, 'M', 2);
    female = &animal<T>(8, 5, 'F', 2);
    male->partner_id = female->id;
    female->partner_id = male->id;
  }
  // Callers that need the pair linked set the partner ids again after this.
  static void at(Unit& u, std::int32_t step) {
    u.start_task(UNIT_TASK_ANIMAL_MATE, 0);
    u.task.step = step;
  }
  Group* group = nullptr;
  Firm* firm = nullptr;
};

TEST_F(Mating, OnlyTheLargerIdMakesTheBabyInAboutHalfTheMatings) {
  UnitZebra *male = nullptr, *female = nullptr;
  pair(male, female);
  const int adults = zoo->animal_count();
  int births = 0;
  for (int seed = 1; seed <= 200; ++seed) {
    // A fixed seed for each mating makes the draws repeatable, so the count of births does not
    // change from run to run.
    util.set_seed(seed * 1000003);
    male->mating_desire = female->mating_desire = 100.0f;
    at(*male, 38);
    at(*female, 38);
    male->partner_id = female->id;
    female->partner_id = male->id;
    male->step_done(1);  // "ORDER_MATE" has played
    female->step_done(1);
    EXPECT_EQ(male->mating_desire, 0.0f);
    EXPECT_EQ(female->mating_desire, 0.0f);
    const int before = zoo->animal_count();
    // The zoo runs its units from the last to the first.
    for (int i = 0; i < 4; ++i) {
      female->process_task();
      male->process_task();
    }
    if (zoo->animal_count() > before) {
      ++births;
      // Animals are numbered from 1, so the last number is the newest.
      UnitAnimal* baby = zoo->animal(zoo->animal_count());
      ASSERT_NE(baby, nullptr);
      EXPECT_EQ(baby->task.code, UNIT_TASK_ANIMAL_NEW_BORN);
      EXPECT_EQ(baby->is_adult, 0);
      EXPECT_EQ(baby->father_id, male->id);
      EXPECT_EQ(baby->mother_id, female->id);
      EXPECT_FALSE(Util::rects_overlap(baby->tile_x, baby->tile_z, baby->tile_x2(), baby->tile_z2(), female->tile_x,
                                       female->tile_z, female->tile_x2(), female->tile_z2()));
      // Clears the ground for the next mating. Only one animal is removed, so if both partners had
      // made a baby the second would remain and the count of adults after the loop would be wrong.
      zoo->remove_unit(*baby, false, false);
    }
  }
  EXPECT_EQ(zoo->animal_count(), adults);
  // An even chance gives about 100 births in 200 matings; 70 and 130 lie some four standard
  // deviations away.
  EXPECT_GT(births, 70);
  EXPECT_LT(births, 130);
  // Each birth added the price to the asset account and the birth count.
  EXPECT_FLOAT_EQ(firm->balance(ACCOUNT_ASSETS), 1000.0f * static_cast<float>(births));
  EXPECT_EQ(firm->counts.births(1), births);
  EXPECT_EQ(group->counts.births(1), births);
}

TEST_F(Mating, RhinosTakeOneBranchOnOneDrawAndAPartnerGoneFailsThePair) {
  UnitRhino *male = nullptr, *female = nullptr;
  pair(male, female);
  bool fought = false, mated = false;
  for (int seed = 1; seed <= 20; ++seed) {
    util.set_seed(seed * 1000003);
    at(*male, 36);
    at(*female, 36);
    male->partner_id = female->id;
    female->partner_id = male->id;
    male->process_task();
    // Only the male has been processed, so his one draw must have set the female's step too. Two
    // separate draws could send one to fight and the other to mate.
    EXPECT_EQ(male->task.step, female->task.step) << seed;
    (male->task.step == 37 ? fought : mated) = true;
  }
  // The 20 seeds have to show both branches, or the equality above would prove little.
  EXPECT_TRUE(fought);
  EXPECT_TRUE(mated);
  // Another pair never fights.
  male->partner_id = 0;
  at(*male, 38);
  male->process_task();
  // With no partner the mating step goes to 41, the failing branch.
  EXPECT_EQ(male->task.step, 41);
}

TEST_F(LifeTasks, ABabyGrowsIntoTheAdultModelAndFootprint) {
  // Growing up multiplies by these: strength 30 x 2 is 60, while fierceness 30 x 4 would be 120
  // and is held at 100.
  unit_constants.animal.strconst = 2.0f;
  unit_constants.animal.fieconst = 4.0f;
  UnitZebra& baby = animal(6, 6, 'F');
  baby.is_adult = 0;
  baby.strength = 30.0f;
  baby.fierceness = 30.0f;
  baby.start_task(UNIT_TASK_ANIMAL_GROW_UP, 0);
  baby.task.step = 48;
  baby.process_task();
  EXPECT_EQ(baby.is_adult, 1);
  EXPECT_EQ(baby.size, 2);
  EXPECT_EQ(baby.model_id, 2) << "the adult female model";
  EXPECT_EQ(baby.strength, 60.0f);
  EXPECT_EQ(baby.fierceness, 100.0f);
  EXPECT_EQ(baby.task.step, 49);
}

// The types of the messages posted.
struct Posted : MessageHooks {
  int firm_count() override { return 1; }
  std::int16_t firm_post_message(int, std::int16_t type, std::int32_t, const char*) override {
    types.push_back(type);
    return static_cast<std::int16_t>(types.size());
  }
  std::vector<int> types;
};

TEST_F(LifeTasks, EachDeathPostsItsMessageMarksTheRemovalAndIsCountedForZooMapUnitsOnly) {
  std::string rows = "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,"
                     "NOREPEAT:C:1,OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
  // Message numbers follow row order, so 16 rows are needed to reach the highest one expected.
  for (int t = 1; t <= 16; ++t) rows += "GLOBAL,NORMAL,SKIP,,M" + std::to_string(t) + ",T,%s,Y,N,N,0,0,\n";
  TableImage table(rows);
  message_res.load(table.table);
  Posted posted;
  set_message_hooks(&posted);
  Group* group = group_array.get(group_array.create_group(0.0f));
  zoo->group_id = group->id();
  Firm* firm = firm_array.create(zoo->id, "Zoo");
  struct Case {
    std::int32_t task;
    int message;
    bool zoo_map, young;
  };
  // Tasks 12, 13 and 15 are given units from the zoo map: two adults and one young, hence the
  // counts of 2 and 1 below. Tasks 14 and 16 post their messages but are not counted.
  const Case cases[] = {{12, 13, true, false}, {13, 14, true, true}, {14, 1, false, false}, {15, 15, true, false},
                        {16, 16, false, true}};
  int x = 2;
  for (const Case& c : cases) {
    // A dead animal is only marked for removal and still stands on its tile, so each case moves 2
    // columns on, from 4 to 12.
    UnitZebra& a = animal(static_cast<std::int16_t>(x += 2), 4);
    a.is_adult = c.young ? 0 : 1;
    if (c.zoo_map) a.flags |= Unit::FLAG_FROM_ZOO_FILE;
    a.start_task(c.task, 0);
    ASSERT_EQ(a.task.step, 52);
    a.step_done(1);  // "ORDER_DIE" has played
    EXPECT_TRUE(a.wants_removal()) << c.task;
    EXPECT_EQ(a.task.code, c.task) << "the task is not finished";
    ASSERT_FALSE(posted.types.empty());
    EXPECT_EQ(posted.types.back(), c.message) << c.task;
  }
  EXPECT_EQ(posted.types.size(), 5u);
  EXPECT_EQ(firm->counts.deaths(false), 2);
  EXPECT_EQ(firm->counts.deaths(true), 1);
  EXPECT_EQ(group->counts.deaths(false), 2);
  EXPECT_EQ(group->counts.deaths(true), 1);
  // The hooks point at a local object, so they must be unset before it goes out of scope.
  set_message_hooks(nullptr);
  message_res.release();
  firm_array.release();
  group_array.release();
}

}  // namespace
