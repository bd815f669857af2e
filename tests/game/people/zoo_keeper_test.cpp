// The zoo keeper at work in the headless zoo: the order of its jobs, the
// gun or the car, the darts, which animals it cures, where it feeds, which
// container it fills, where hay goes, and that the player's character
// learns nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/data/disease_res.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/calendar.h"
#include "game/objects/item.h"
#include "game/objects/game_object.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/people/human_tasks.h"
#include "game/people/staff_kinds.h"
#include "game/people/zoo_keeper_feed_choice.h"
#include "game/people/zoo_keeper_food_spot.h"
#include "game/units/task_settings.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/suite_sim.h"

namespace {

constexpr std::int16_t KIND_GUN = 78, KIND_CAR = 80, KIND_HAY = 153, KIND_DISPENSER = 179;

// Two exhibits on the small map, no visitors and no staff but the test's.
constexpr HeadlessZooPlan with_animals(int animals) {
  return {"free-s", 44, 16, 2, 1, 12, 20, 0, 44, 16, 83, 63, animals, 0, 0, 0, false};
}

class Keepers : public SuiteSimTest {
 protected:
  void SetUp() override {
    kept_ = unit_constants;
    kept_portions_ = item_settings.food_portions;
  }
  void TearDown() override {
    unit_constants = kept_;
    item_settings.food_portions = kept_portions_;
  }
  void start(int animals, std::int32_t seed = 5) {
    sim.start(with_animals(animals), seed);
    zoo = sim.zoo();
    ASSERT_NE(zoo, nullptr);
  }
  UnitZooKeeper& keeper(int x, int y, std::int16_t type = HUMAN_KEEPER) {
    Unit* unit = zoo->add_staff(x, y, 0, type, nullptr);
    EXPECT_NE(unit, nullptr);
    UnitZooKeeper* k = unit ? unit->as_zoo_keeper() : nullptr;
    EXPECT_NE(k, nullptr);
    k->cancel_all();
    return *k;
  }
  std::vector<Cage*> cages() const {
    std::vector<Cage*> out;
    for (std::int32_t i = 1; i <= zoo->cage_array.size(); ++i)
      if (Cage* c = zoo->cage_array.get(i); c && c->animal_count() > 0) out.push_back(c);
    return out;
  }
  // A cell of the cage where a unit of one cell may stand.
  static bool free_cell_in(Zoo& map, const Cage& c, Unit& unit, int& x, int& y) {
    for (y = c.y2 - 1; y >= c.y1 + 1; --y)
      for (x = c.x2 - 1; x >= c.x1 + 1; --x)
        if (map.cell(x, y)->area_id() == c.area_id &&
            unit.fits_in_area(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
                              static_cast<std::int16_t>(y), false))
          return true;
    return false;
  }
  // Every animal of the cages hungry, nothing lying there to eat.
  void make_hungry() {
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) zoo->animal(n)->hungry_level = 95.0f;
    for (std::int32_t n = 1; n <= zoo->interactive_item_count(); ++n)
      if (Item* item = zoo->item_of_list6(n); item && !item->as_animal_food()) item->portion_count = 0;
  }
  static void move_to(Unit& unit, int x, int y) {
    unit.unmark_occupancy();
    unit.set_position(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  }

  Zoo* zoo = nullptr;

 private:
  UnitConstants kept_;
  std::uint8_t kept_portions_ = 0;
};

TEST_F(Keepers, WithNothingToDoTheMainTaskTriesTheFourJobsInTurnThenIdles) {
  start(0);
  UnitZooKeeper& k = keeper(60, 40);
  k.start_task(UNIT_TASK_ZKEEPER_MAIN, 0);
  std::vector<std::int32_t> jobs;
  bool idled = false;
  for (int t = 0; t < 3000 && !idled; ++t) {
    sim.tick();
    const std::int32_t code = k.task.code;
    if (code >= UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL && code <= UNIT_TASK_ZKEEPER_PICK_UP_C &&
        (jobs.empty() || jobs.back() != code))
      jobs.push_back(code);
    idled = (code == UNIT_TASK_IDLE || code == UNIT_TASK_HUMAN_WALK_AROUND || code == UNIT_TASK_HUMAN_IDLE_SPECIAL) &&
            k.suspended_count > 0 && k.suspended[k.suspended_count - 1].code == UNIT_TASK_ZKEEPER_MAIN;
    if (idled) {
      EXPECT_EQ(k.suspended[k.suspended_count - 1].argument, 4);
    }
  }
  EXPECT_TRUE(idled);
  EXPECT_EQ(jobs, (std::vector<std::int32_t>{UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL, UNIT_TASK_ZKEEPER_CURE_ANIMAL,
                                             UNIT_TASK_ZKEEPER_FEED_ANIMAL, UNIT_TASK_ZKEEPER_PICK_UP_C}));
  EXPECT_EQ(k.car_item, 0);
  EXPECT_EQ(k.carried_count, 0);
}

// Droppings it cannot reach are no job done: it idles, as with nothing to
// do, where it can step aside. Counted as a job, its main task began again
// at once, and in the golden zoo's year two keepers stood for hours in a
// small exhibit, trying droppings beyond its grizzlies, never stepping
// aside; two grizzlies boxed in behind them starved.
TEST_F(Keepers, DroppingsTheKeeperCannotReachAreNoJobDoneItIdles) {
  start(0);
  UnitZooKeeper& k = keeper(60, 40);
  const ItemType* droppings = item_res.random_of_kind(62);
  ASSERT_NE(droppings, nullptr);
  ASSERT_NE(zoo->add_item(droppings->id, 0, 66, 40, false, false), nullptr);
  for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})  // ground taken on its four sides
    zoo->cell(66 + dx, 40 + dz)->set_occupancy_value(OCCUPANCY_ITEM);
  k.start_task(UNIT_TASK_ZKEEPER_MAIN, 3);  // its cleaning job
  bool cleaned = false;
  for (int i = 0; i < 12; ++i) {
    k.process_task();
    cleaned = cleaned || k.task.code == UNIT_TASK_ZKEEPER_PICK_UP_C;
    if (cleaned && k.task.code != UNIT_TASK_ZKEEPER_PICK_UP_C) break;
  }
  ASSERT_TRUE(cleaned);
  k.process_task();
  ASSERT_GT(k.suspended_count, 0) << "the main task ended as if a job were done";
  EXPECT_EQ(k.suspended[k.suspended_count - 1].code, UNIT_TASK_ZKEEPER_MAIN);
  EXPECT_EQ(k.suspended[k.suspended_count - 1].argument, 4) << "on to its idling";
  EXPECT_TRUE(k.can_start_task(UNIT_TASK_MOVE_AWAY)) << "idling, it steps aside";
}

TEST_F(Keepers, ABelowTheCarLimitFetchesTheGunAndAFullySkilledOneTakesTheCarFirst) {
  struct Case {
    float subdue;
    bool car;
  } const cases[] = {{0.0f, false}, {19.0f, false}, {100.0f, true}};
  for (const Case& c : cases) {
    start(2);
    UnitAnimal* animal = zoo->animal(1);
    ASSERT_NE(animal, nullptr);
    animal->cancel_all();
    move_to(*animal, 58, 34);  // out on the road
    UnitZooKeeper& k = keeper(62, 44);
    unit_constants.worker.zkcmincs = 20.0f;
    k.subdue = c.subdue;
    k.start_task(UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL, 0);
    bool car = false, gun = false;
    for (int t = 0; t < 400 && !car && !gun; ++t) {
      sim.tick();
      car = k.car_item != 0 || k.carried_item_index(KIND_CAR) != 0;
      gun = k.carried_item_index(KIND_GUN) != 0;
    }
    EXPECT_EQ(car, c.car) << c.subdue;
    EXPECT_EQ(gun, !c.car) << c.subdue;
  }
}

TEST_F(Keepers, TheSixthDartAlwaysHits) {
  start(0);
  UnitZooKeeper& k = keeper(60, 40);
  unit_constants.worker.zkcmintc = unit_constants.worker.zkcmaxtc = -1.0f;  // no draw hits
  for (std::int16_t fired = 0; fired <= 6; ++fired) {
    k.dart_count = fired;
    EXPECT_EQ(k.dart_hits(), fired >= 5) << fired << " darts fired";
  }
  unit_constants.worker.zkcmintd = 6.0f, unit_constants.worker.zkcmaxtd = 16.0f;
  k.subdue = 50.0f;
  EXPECT_FLOAT_EQ(k.dart_range(), 11.0f);
}

TEST_F(Keepers, AnAnimalWhoseCureIsNotResearchedIsNeverCuredOneWithoutADiseaseIs) {
  std::int8_t unresearched = 0;
  start(2);
  for (int d = 1; d <= disease_res.count() && d < 128 && unresearched == 0; ++d)
    if (disease_res.has_value(static_cast<std::uint8_t>(d))) unresearched = static_cast<std::int8_t>(d);
  ASSERT_NE(unresearched, 0) << "the kit has a disease that needs research";
  for (const std::int8_t disease : {unresearched, std::int8_t{0}}) {
    start(2);
    UnitAnimal* animal = zoo->animal(1);
    ASSERT_NE(animal, nullptr);
    animal->cancel_all();
    animal->health = UnitAnimal::HEALTH_SICK;
    animal->disease = disease;
    UnitZooKeeper& k = keeper(60, 40);
    k.start_task(UNIT_TASK_ZKEEPER_CURE_ANIMAL, 0);
    for (int i = 0; i < 3; ++i) k.process_task();
    if (disease != 0) {
      EXPECT_EQ(k.task.code, 0);
      EXPECT_NE(animal->task.code, UNIT_TASK_ANIMAL_BEING_CURED);
    } else {
      EXPECT_EQ(k.task.code, UNIT_TASK_ZKEEPER_CURE_ANIMAL);
      EXPECT_EQ(animal->task.code, UNIT_TASK_ANIMAL_BEING_CURED);
      EXPECT_EQ(k.partner_id, animal->id);
    }
  }
}

// A patient past the second level of hunger or thirst ([TASK] EAT and DRINK
// at 40: 60) lets go of its cure at once to eat and drink: taken up, its
// meal was broken off for nothing. No keeper takes it up till it has eaten
// and drunk; one below both is cured.
TEST_F(Keepers, AKeeperLeavesAPatientTooHungryOrThirstyToWaitToItsMeal) {
  struct Case {
    float hunger, thirst;
    bool taken;
  };
  for (const Case c : {Case{59.0f, 59.0f, true}, Case{60.0f, 0.0f, false}, Case{0.0f, 60.0f, false}}) {
    start(2);
    UnitAnimal* animal = zoo->animal(1);
    ASSERT_NE(animal, nullptr);
    animal->cancel_all();
    animal->health = UnitAnimal::HEALTH_SICK;
    animal->hungry_level = c.hunger;
    animal->thirsty_level = c.thirst;
    UnitZooKeeper& k = keeper(60, 40);
    k.start_task(UNIT_TASK_ZKEEPER_CURE_ANIMAL, 0);
    for (int i = 0; i < 3; ++i) k.process_task();
    EXPECT_EQ(k.partner_id == animal->id, c.taken) << "hunger " << c.hunger << ", thirst " << c.thirst;
    EXPECT_EQ(animal->task.code == UNIT_TASK_ANIMAL_BEING_CURED, c.taken);
  }
}

// A keeper cures near where it stands: of two sick animals in two exhibits
// it takes the nearer (it took the one met last in the zoo's list, across
// the zoo), and one standing in a patient's exhibit takes it over from a
// keeper still on its way from elsewhere (the patient waited, hungry, for
// keepers walking across the zoo while one stood beside it idle).
TEST_F(Keepers, AKeeperCuresTheNearestPatientAndTakesOverOneAFarKeeperIsWalkingTo) {
  start(4);
  std::vector<Cage*> pens = cages();
  ASSERT_EQ(pens.size(), 2u);
  // One sick animal in each exhibit, the nearer to the keeper later in the
  // zoo's list (the choice once fell to the last met, the first).
  std::vector<UnitAnimal*> sick;
  for (Cage* pen : pens)
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
      if (UnitAnimal* a = zoo->animal(n); a && a->cage() == pen) {
        a->cancel_all();
        a->health = UnitAnimal::HEALTH_SICK;
        sick.push_back(a);
        break;
      }
  ASSERT_EQ(sick.size(), 2u);
  std::sort(sick.begin(), sick.end(), [](UnitAnimal* a, UnitAnimal* b) { return a->id > b->id; });
  const Cage& near_pen = *sick[0]->cage();
  UnitZooKeeper& walker = keeper(near_pen.x1 + (near_pen.x2 - near_pen.x1) / 2, near_pen.y2 + 6);
  walker.start_task(UNIT_TASK_ZKEEPER_CURE_ANIMAL, 0);
  for (int i = 0; i < 3 && walker.partner_id == 0; ++i) walker.process_task();
  EXPECT_EQ(walker.partner_id, sick[0]->id) << "the nearer patient";
  ASSERT_NE(walker.area(), sick[0]->area());

  UnitZooKeeper& beside = keeper(60, 40);
  int x = 0, y = 0;
  ASSERT_TRUE(free_cell_in(*zoo, near_pen, beside, x, y));
  move_to(beside, x, y);
  ASSERT_EQ(beside.area(), sick[0]->area());
  beside.start_task(UNIT_TASK_ZKEEPER_CURE_ANIMAL, 0);
  for (int i = 0; i < 3 && beside.partner_id == 0; ++i) beside.process_task();
  EXPECT_EQ(beside.partner_id, sick[0]->id) << "the keeper in the patient's exhibit takes it over";
  EXPECT_EQ(sick[0]->partner_id, beside.id);
  EXPECT_NE(walker.task.code, UNIT_TASK_ZKEEPER_CURE_ANIMAL) << "the far keeper lets it go";
}

// The kit's rules start some of a keeper's rounds at feeding: a round that
// begins with capture and cure never reached feeding while sick animals kept
// coming (a cure started counts as the round's job), and a year of the
// golden zoo ended with its food gone and its keepers curing.
TEST_F(Keepers, AKeeperWithPatientsAlwaysWaitingStillFeedsTheHungry) {
  start(4);
  make_hungry();
  // Two patients, so one is always ready while the other walks off its cure.
  const std::int16_t patients[] = {zoo->animal(1)->id, zoo->animal(3)->id};
  UnitZooKeeper& k = keeper(60, 40);
  k.curing = 100.0f;
  bool fed = false;
  int sickened = 0;
  for (int t = 0; t < 12000 && !fed; ++t) {
    for (const std::int16_t id : patients)
      if (UnitAnimal* a = unit_array.get(id)->as_animal(); a->health == UnitAnimal::HEALTH_EXCELLENT) {
        a->health = UnitAnimal::HEALTH_SICK;
        ++sickened;
      }
    // Everyone hungry but alive.
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) zoo->animal(n)->hungry_level = 95.0f;
    sim.tick();
    fed = k.task.code == UNIT_TASK_ZKEEPER_FEED_ANIMAL && k.feeding_cage != 0;
  }
  EXPECT_TRUE(fed) << "after " << sickened - 2 << " cures";
}

// Stepping aside ends the tasks it interrupts: a keeper pushed off its cure
// let its patient go (and the patient its meal). At work it keeps its job;
// idling it steps aside.
TEST_F(Keepers, AKeeperAtACureKeepsItWhenPushedAnIdleOneStepsAside) {
  start(2);
  UnitAnimal* animal = zoo->animal(1);
  ASSERT_NE(animal, nullptr);
  animal->cancel_all();
  animal->health = UnitAnimal::HEALTH_SICK;
  UnitZooKeeper& k = keeper(60, 40);
  k.start_task(UNIT_TASK_ZKEEPER_MAIN, 1);  // its cure job
  for (int i = 0; i < 3 && k.partner_id == 0; ++i) k.process_task();
  ASSERT_EQ(k.task.code, UNIT_TASK_ZKEEPER_CURE_ANIMAL);
  ASSERT_EQ(k.partner_id, animal->id);
  post_game_object_event(&k, GO_EVENT_UNIT_MOVE_AWAY, 0, static_cast<Unit*>(nullptr));
  EXPECT_EQ(k.task.code, UNIT_TASK_ZKEEPER_CURE_ANIMAL);
  EXPECT_EQ(k.partner_id, animal->id);
  EXPECT_EQ(animal->task.code, UNIT_TASK_ANIMAL_BEING_CURED);

  UnitZooKeeper& idle = keeper(64, 40);
  idle.start_task(UNIT_TASK_ZKEEPER_MAIN, 4);  // nothing to do: it idles
  idle.process_task();
  ASSERT_GT(idle.suspended_count, 0);
  post_game_object_event(&idle, GO_EVENT_UNIT_MOVE_AWAY, 0, static_cast<Unit*>(nullptr));
  EXPECT_EQ(idle.task.code, UNIT_TASK_MOVE_AWAY);
}

// A treatment box may not stand where a fence door needs its room: a
// patient waiting there was never boxed, its keeper left it uncured and
// came back for it again and again. It now steps to ground its box fits.
TEST_F(Keepers, APatientInTheDoorwayStepsAsideAndIsCured) {
  start(2);
  UnitAnimal* animal = zoo->animal(1);
  ASSERT_NE(animal, nullptr);
  animal->cancel_all();
  const std::uint32_t area = zoo->cell(animal->tile_x, animal->tile_z)->area_id();
  // The cell just inside its exhibit's door.
  int door_x = -1, door_y = -1;
  for (std::int32_t n = 1; n <= zoo->fence_door_count() && door_x < 0; ++n) {
    const Item* door = zoo->fence_door(n);
    for (const auto& [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}}) {
      const int x = door->x1 + dx, y = door->z1 + dy;
      if (zoo->in_map(x, y) && zoo->cell(x, y)->area_id() == area) door_x = x, door_y = y;
    }
  }
  ASSERT_GE(door_x, 0) << "the exhibit has a door";
  // Its footprint over that cell, inside the exhibit.
  bool placed = false;
  for (int oz = 0; oz < animal->size && !placed; ++oz)
    for (int ox = 0; ox < animal->size && !placed; ++ox) {
      const auto x = static_cast<std::int16_t>(door_x - ox), y = static_cast<std::int16_t>(door_y - oz);
      const auto x2 = static_cast<std::int16_t>(x + animal->size - 1), y2 = static_cast<std::int16_t>(y + animal->size - 1);
      if (zoo->cell(x, y)->area_id() != area || zoo->cell(x2, y2)->area_id() != area) continue;
      if (!animal->fits_in_area(x, y, x2, y2, false)) continue;
      move_to(*animal, x, y);
      placed = true;
    }
  ASSERT_TRUE(placed);
  ASSERT_TRUE(animal->covers(static_cast<std::int16_t>(door_x), static_cast<std::int16_t>(door_y)));
  animal->health = UnitAnimal::HEALTH_SICK;
  UnitZooKeeper& k = keeper(60, 40);
  k.curing = 100.0f;
  k.start_task(UNIT_TASK_ZKEEPER_CURE_ANIMAL, 0);
  bool boxed = false;
  for (int t = 0; t < 4000 && k.task.code == UNIT_TASK_ZKEEPER_CURE_ANIMAL; ++t) {
    sim.tick();
    boxed |= animal->inside_item != 0;
  }
  EXPECT_TRUE(boxed);
  EXPECT_EQ(animal->health, UnitAnimal::HEALTH_EXCELLENT);
}

// A cure given up before the animal was cured (its keeper gone, no ground
// for its box) leaves it to its meals for an hour: every keeper took it
// again at once, each time cancelling its meal or drink, and a herd's
// elephants starved in a loop of cures that never fitted their box.
TEST_F(Keepers, APatientWhoseCureWasGivenUpIsLeftToItsMealsForAnHour) {
  start(2);
  calendar.minutes = 100.0f;  // the hour below stays in the month
  UnitAnimal* animal = zoo->animal(1);
  ASSERT_NE(animal, nullptr);
  animal->cancel_all();
  animal->health = UnitAnimal::HEALTH_SICK;
  UnitZooKeeper& first = keeper(60, 40);
  first.start_task(UNIT_TASK_ZKEEPER_CURE_ANIMAL, 0);
  for (int i = 0; i < 3 && first.partner_id == 0; ++i) first.process_task();
  ASSERT_EQ(animal->task.code, UNIT_TASK_ANIMAL_BEING_CURED);
  first.cancel_all();  // called away: the patient is let go uncured
  // Its cure's last steps, a walk about, run to their end.
  const auto in_cure = [&] {
    if (animal->task.code == UNIT_TASK_ANIMAL_BEING_CURED) return true;
    for (int i = 0; i < animal->suspended_count; ++i)
      if (animal->suspended[i].code == UNIT_TASK_ANIMAL_BEING_CURED) return true;
    return false;
  };
  for (int t = 0; t < 20000 && in_cure(); ++t) sim.tick();
  ASSERT_FALSE(in_cure());
  ASSERT_EQ(animal->health, UnitAnimal::HEALTH_SICK);

  UnitZooKeeper& second = keeper(62, 40);
  second.start_task(UNIT_TASK_ZKEEPER_CURE_ANIMAL, 0);
  for (int i = 0; i < 3; ++i) second.process_task();
  EXPECT_NE(second.partner_id, animal->id) << "taken again at once";
  EXPECT_NE(animal->task.code, UNIT_TASK_ANIMAL_BEING_CURED);

  calendar.minutes += 61.0f;
  animal->hungry_level = animal->thirsty_level = 0.0f;  // it has had its meals
  second.cancel_all();
  second.start_task(UNIT_TASK_ZKEEPER_CURE_ANIMAL, 0);
  for (int i = 0; i < 3 && second.partner_id == 0; ++i) second.process_task();
  EXPECT_EQ(second.partner_id, animal->id) << "an hour on, it is cured";
  EXPECT_EQ(animal->task.code, UNIT_TASK_ANIMAL_BEING_CURED);
}

TEST_F(Keepers, TwoKeepersNeverFeedOneEnclosureUnlessTheSecondStandsInIt) {
  start(4);
  make_hungry();
  const std::vector<Cage*> fed = cages();
  ASSERT_EQ(fed.size(), 2u);
  UnitZooKeeper& first = keeper(60, 40);
  UnitZooKeeper& second = keeper(62, 40);
  for (Cage* taken : fed) {
    first.feeding_cage = taken->area_id;
    for (int i = 0; i < 10; ++i) {
      FeedChoice choice;
      ASSERT_EQ(choose_feeding(second, choice), FeedDecision::CHOSEN);
      EXPECT_NE(choice.enclosure, taken);
    }
  }
  // Only one enclosure hungry: the second keeper leaves it to the first...
  Cage* taken = fed[0];
  for (std::int32_t n = 1; n <= fed[1]->animal_count(); ++n) fed[1]->animal(n)->hungry_level = 0.0f;
  first.feeding_cage = taken->area_id;
  FeedChoice none;
  EXPECT_EQ(choose_feeding(second, none), FeedDecision::NONE);
  // ...unless it stands in it.
  int x = 0, y = 0;
  ASSERT_TRUE(free_cell_in(*zoo, *taken, second, x, y));
  move_to(second, x, y);
  FeedChoice own;
  ASSERT_EQ(choose_feeding(second, own), FeedDecision::CHOSEN);
  EXPECT_EQ(own.enclosure, taken);
}

// Even a keeper hired at the kit's least feeding skill counts an animal as
// needing food once it is hungry enough to look for food, and the best
// one before that. At the kit's old 80 for no skill, the cheapest keepers
// (feeding 30) waited for hunger 62, and herds that had emptied their
// stores starved before a keeper's trip reached them.
TEST_F(Keepers, EvenTheLeastSkilledKeeperFeedsAnAnimalLookingForFood) {
  start(4);
  make_hungry();
  UnitZooKeeper& k = keeper(60, 40);
  const SkillRange feeding = human_res.record(PERSON_ZOO_KEEPER).skills[SKILL_FEED];
  ASSERT_GT(feeding.max, feeding.min);
  ASSERT_GT(task_start_eat_level, 0.0f);
  for (const float skill : {feeding.min, feeding.max}) {
    k.feeding = skill;
    EXPECT_LE(hunger_threshold(k), task_start_eat_level) << "feeding " << skill;
  }
  k.feeding = feeding.min;
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) zoo->animal(n)->hungry_level = task_start_eat_level;
  FeedChoice choice;
  ASSERT_EQ(choose_feeding(k, choice), FeedDecision::CHOSEN);
  EXPECT_FALSE(choice.hungry.empty());
}

// A keeper in the hungry enclosure at its droppings (or a cure) is not there
// to feed it, so another keeper does; one standing there at no other job
// still keeps the others out. Counted as standing there, the big zoo's
// cleaners kept every other keeper from feeding, and herds starved beside
// keepers picking up their droppings.
TEST_F(Keepers, AKeeperCleaningInAHungryEnclosureLeavesItsFeedingToAnother) {
  start(4);
  make_hungry();
  const std::vector<Cage*> fed = cages();
  ASSERT_EQ(fed.size(), 2u);
  for (std::int32_t n = 1; n <= fed[1]->animal_count(); ++n) fed[1]->animal(n)->hungry_level = 0.0f;
  Cage* hungry = fed[0];
  UnitZooKeeper& cleaner = keeper(60, 40);
  UnitZooKeeper& feeder = keeper(62, 40);
  int x = 0, y = 0;
  ASSERT_TRUE(free_cell_in(*zoo, *hungry, cleaner, x, y));
  move_to(cleaner, x, y);
  ASSERT_EQ(cleaner.area(), hungry->area_id);
  for (const std::int32_t job : {UNIT_TASK_ZKEEPER_PICK_UP_C, UNIT_TASK_ZKEEPER_CURE_ANIMAL}) {
    cleaner.cancel_all();
    cleaner.start_task(job, 0);
    ASSERT_EQ(cleaner.task.code, job);
    FeedChoice choice;
    ASSERT_EQ(choose_feeding(feeder, choice), FeedDecision::CHOSEN) << task_name(job);
    EXPECT_EQ(choice.enclosure, hungry);
  }
  cleaner.cancel_all();
  FeedChoice none;
  EXPECT_EQ(choose_feeding(feeder, none), FeedDecision::NONE) << "a keeper at no job stands there";
}

// The keepers feeding an enclosure count with the portions they bring: a
// second keeper comes while the hungry outnumber them, and stays away once
// they cover them. One keeper's three portions fed a herd of fifteen, and
// big herds starved once their starting stores ran out.
TEST_F(Keepers, ASecondKeeperFeedsAHerdTheFirstsFoodDoesNotCover) {
  start(8);
  make_hungry();
  const std::vector<Cage*> fed = cages();
  ASSERT_EQ(fed.size(), 2u);
  Cage* herd = fed[0];
  ASSERT_EQ(herd->animal_count(), 4);
  for (std::int32_t n = 1; n <= fed[1]->animal_count(); ++n) fed[1]->animal(n)->hungry_level = 0.0f;
  UnitZooKeeper& first = keeper(60, 40);
  UnitZooKeeper& second = keeper(62, 40);
  first.feeding_cage = herd->area_id;
  item_settings.food_portions = 3;  // a food item's portions: one keeper's three
  FeedChoice more;
  ASSERT_EQ(choose_feeding(second, more), FeedDecision::CHOSEN) << "four hungry, three portions coming";
  EXPECT_EQ(more.enclosure, herd);
  EXPECT_EQ(more.hungry.size(), 1u);
  herd->animal(1)->hungry_level = 0.0f;
  FeedChoice none;
  EXPECT_EQ(choose_feeding(second, none), FeedDecision::NONE) << "three hungry, three portions coming";
}

// An item type nobody in the cage eats, for the slots that must not count as food.
std::int16_t uneaten_type(Cage& cage) {
  for (int t = 1; t <= item_res.count(); ++t) {
    bool eaten = false;
    for (std::int32_t n = 1; n <= cage.animal_count(); ++n)
      if (const Subspecies* s = cage.animal(n)->subspecies_record()) eaten |= s->food_index(t) != 0;
    if (!eaten && item_res[t].kind != KIND_DISPENSER) return static_cast<std::int16_t>(t);
  }
  return 0;
}

TEST_F(Keepers, TheContainerMissingFewerPortionsIsFilledFirst) {
  start(4);
  make_hungry();
  Cage* cage = cages().at(0);
  const ItemType* dispenser = item_res.random_of_kind(KIND_DISPENSER);
  ASSERT_NE(dispenser, nullptr);
  const std::int16_t filler = uneaten_type(*cage);
  ASSERT_NE(filler, 0);
  std::vector<ItemAnimalFood*> boxes;
  for (int y = cage->y1 + 2; y <= cage->y2 - 3 && boxes.size() < 2; y += 4)
    for (int x = cage->x1 + 2; x <= cage->x2 - 3 && boxes.size() < 2; x += 4)
      if (zoo->can_place_in_area(dispenser->id, 0, x, y, false, nullptr))
        if (Item* item = zoo->add_item(dispenser->id, 0, x, y, false, false)) boxes.push_back(item->as_animal_food());
  ASSERT_EQ(boxes.size(), 2u);
  ASSERT_NE(boxes[1], nullptr);
  // The second box lacks one slot's portions, the first all four.
  for (int slot = 0; slot < 3; ++slot) {
    boxes[1]->set_food(slot, filler);
    boxes[1]->food(slot)->portion_count = item_settings.food_portions;
  }
  UnitZooKeeper& k = keeper(60, 40);
  int x = 0, y = 0;
  ASSERT_TRUE(free_cell_in(*zoo, *cage, k, x, y));
  move_to(k, x, y);
  k.start_task(UNIT_TASK_ZKEEPER_FEED_ANIMAL, 0);
  for (int i = 0; i < 3 && k.use_point_count == 0; ++i) k.process_task();
  ASSERT_EQ(k.use_point_count, 1);
  EXPECT_EQ(k.use_points[0].item_id, boxes[1]->item_id);
  EXPECT_EQ(k.feeding_cage, cage->area_id);
  // Filling: the empty slot gets the first food of the list, at full portions.
  k.fill_food_container(boxes[1]->item_id);
  ASSERT_NE(boxes[1]->food(3), nullptr);
  EXPECT_EQ(boxes[1]->food(3)->type, k.food_list[0]);
  EXPECT_EQ(boxes[1]->food(3)->portion_count, item_settings.food_portions);
}


Cage* cage_of(Zoo& map, const char* subspecies) {
  for (std::int32_t i = 1; i <= map.cage_array.size(); ++i)
    if (Cage* c = map.cage_array.get(i); c && c->animal_count() > 0 && c->animal(1)->subspecies_record() &&
                                         std::string(c->animal(1)->subspecies_record()->code) == subspecies)
      return c;
  return nullptr;
}

// The food the keeper put down at the cell; null for none.
Item* keepers_food_at(Zoo& map, int x, int z) {
  for (std::int32_t n = 1; n <= map.item_count(true); ++n)
    if (Item* item = map.item(n, true); item && item->x1 == x && item->z1 == z && item->portion_count > 0 &&
                                        (item->flags & ITEM_NOT_PLACED_BY_PLAYER))
      return item;
  return nullptr;
}

// The cage's animals that eat the food but find no place to eat at in the
// eating task's own search, by id.
std::string eaters_without_a_place(Cage& cage, const Item& food) {
  std::string out;
  for (std::int32_t n = 1; n <= cage.animal_count(); ++n) {
    UnitAnimal& a = *cage.animal(n);
    const Subspecies& s = *a.subspecies_record();
    if (s.food_index(food.type) != 0 && needs_step::food_candidates(a, s, needs_step::eat_point_name(a)).empty())
      out += " u" + std::to_string(a.id) + (a.is_baby() ? " (young)" : "");
  }
  return out;
}

// The cage's own store emptied, so only the keeper's food is there to eat.
void empty_stores(Zoo& map, const Cage& cage) {
  for (std::int32_t n = 1; n <= map.item_count(true); ++n)
    if (Item* item = map.item(n, true); item && map.cell(item->x1, item->z1)->area_id() == cage.area_id)
      item->portion_count = 0;
}

// A keeper's food went down turned the first way it fitted: in a corner
// its eating places lay on the fence, the grown zebras could not eat it,
// and the keepers, counting it as eaten, fed elsewhere while they starved.
TEST_F(Keepers, FoodPutDownInAnExhibitsCornerIsTurnedSoEveryEaterHasAPlace) {
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  Cage* cage = cage_of(*zoo, "PLNZEBRA");
  ASSERT_NE(cage, nullptr);
  ASSERT_GE(cage->animal(1)->size, 2) << "a grown zebra is wider than a cell";
  empty_stores(*zoo, *cage);
  const std::int16_t grain = static_cast<std::int16_t>(item_res.find("GRAIN"));
  ASSERT_GT(grain, 0);
  // The inner corners; the keeper stands beside each, facing it.
  int x1 = zoo->width, z1 = zoo->height, x2 = -1, z2 = -1;
  for (int z = cage->y1; z <= cage->y2; ++z)
    for (int x = cage->x1; x <= cage->x2; ++x)
      if (zoo->cell(x, z)->area_id() == cage->area_id)
        x1 = std::min(x1, x), z1 = std::min(z1, z), x2 = std::max(x2, x), z2 = std::max(z2, z);
  const struct {
    int x, z, step;  // the corner and the keeper's side of it
  } corners[] = {{x1, z1, 1}, {x2, z1, -1}, {x1, z2, 1}, {x2, z2, -1}};
  UnitZooKeeper& k = keeper(60, 40);
  int fed = 0;
  for (const auto& c : corners) {
    SCOPED_TRACE(testing::Message() << "corner " << c.x << "," << c.z);
    move_to(k, c.x + c.step, c.z);
    k.set_direction(c.step > 0 ? 4 : 0);
    k.place_food(grain);
    // A corner a zebra stands in takes no food.
    Item* food = keepers_food_at(*zoo, c.x, c.z);
    if (!food) continue;
    ++fed;
    EXPECT_EQ(eaters_without_a_place(*cage, *food), "");
    zoo->remove_item(*food, false, false, false);
  }
  // The trough's corner takes none: its drinking places stay free.
  EXPECT_GE(fed, 2);
}

// In the cramped elephant exhibit the keepers' food stood on the trough's
// drinking places and an elephant died of thirst beside it: no spot the
// keepers' food may take covers one.
TEST_F(Keepers, TheKeepersFoodLeavesTheTroughsDrinkingPlacesFree) {
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  Cage* cage = cage_of(*zoo, "AFRELEPH");
  ASSERT_NE(cage, nullptr);
  const auto leaves = static_cast<std::int16_t>(item_res.find("LEAVES"));
  ASSERT_GT(leaves, 0);
  ASSERT_NE(cage->animal(1)->subspecies_record()->food_index(leaves), 0) << "elephants eat leaves";
  struct Place {
    int x, z, size;
  };
  std::vector<Place> drinking;
  std::vector<Item*> near;
  zoo->items_in_area(near, cage->x1, cage->y1, cage->x2, cage->y2, true);
  for (Item* item : near) {
    if (item->type_codes().kind != ITEM_KIND_WATER_CONTAINER) continue;
    const ItemType& type = item->item_type();
    for (int g = 1; g <= type.group_count && g <= ItemType::GROUPS; ++g)
      for (std::size_t p = 0; p < type.groups[static_cast<std::size_t>(g - 1)].size(); ++p)
        if (const ItemPart& part = type.groups[static_cast<std::size_t>(g - 1)][p];
            std::string(part.name).rfind("USE_ANIMAL_DRINK", 0) == 0) {
          const ItemPart at = type.placed_part(g, static_cast<int>(p) + 1, item->x1, item->z1, item->direction);
          drinking.push_back({at.x, at.z, part.size});
        }
  }
  ASSERT_FALSE(drinking.empty()) << "the exhibit has a trough";
  const ItemType& food = item_res[leaves];
  int spots = 0;
  for (int z = cage->y1; z <= cage->y2; ++z)
    for (int x = cage->x1; x <= cage->x2; ++x) {
      if (zoo->cell(x, z)->area_id() != cage->area_id) continue;
      const FoodSpot spot = food_spot(*zoo, leaves, x, z);
      if (spot.direction < 0) continue;
      ++spots;
      const int x2 = x + food.width_for(spot.direction) - 1, z2 = z + food.depth_for(spot.direction) - 1;
      for (const Place& d : drinking)
        EXPECT_FALSE(d.x <= x2 && d.x + d.size - 1 >= x && d.z <= z2 && d.z + d.size - 1 >= z)
            << "food at " << x << "," << z << " covers the drinking place at " << d.x << "," << d.z;
    }
  EXPECT_GT(spots, 0);
}

// The keeper's own feeding: wherever in the exhibit it puts the food down,
// every animal there that eats it has a place to eat at.
TEST_F(Keepers, TheKeepersFoodLeavesEveryEaterOfTheExhibitAPlace) {
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  UnitZooKeeper& k = keeper(60, 40);
  for (const char* kind : {"PLNZEBRA", "AFRELEPH", "SIKADEER"}) {
    SCOPED_TRACE(kind);
    Cage* cage = cage_of(*zoo, kind);
    ASSERT_NE(cage, nullptr);
    empty_stores(*zoo, *cage);
    for (std::int32_t n = 1; n <= cage->animal_count(); ++n) cage->animal(n)->hungry_level = 95.0f;
    for (int run = 0; run < 12; ++run) {
      k.cancel_all();
      int x = 0, y = 0;
      ASSERT_TRUE(free_cell_in(*zoo, *cage, k, x, y));
      move_to(k, x, y);  // standing in it, the keeper feeds its own exhibit
      k.start_task(UNIT_TASK_ZKEEPER_FEED_ANIMAL, 0);
      for (int i = 0; i < 3 && k.order_count == 0; ++i) k.process_task();
      ASSERT_GT(k.order_count, 0);
      ASSERT_EQ(k.feeding_cage, cage->area_id);
      // Where the walk ends, facing the spot, it puts the food down.
      const BuiltInOrder walk = k.orders[0].built_in;
      const auto type = static_cast<std::int16_t>(k.task.argument);
      k.cancel_all();
      move_to(k, walk.x, walk.z);
      k.set_direction(static_cast<std::uint8_t>(walk.direction));
      k.place_food(type);
      std::int16_t dx = 0, dz = 0;
      Unit::direction_offset(walk.direction, dx, dz);
      Item* food = keepers_food_at(*zoo, walk.x + dx, walk.z + dz);
      ASSERT_NE(food, nullptr) << walk.x + dx << "," << walk.z + dz;
      EXPECT_EQ(eaters_without_a_place(*cage, *food), "") << "food at " << food->x1 << "," << food->z1;
      zoo->remove_item(*food, false, false, false);
    }
  }
}

// One keeper's trip feeds a herd of ten: the food it puts down covers every
// hungry one of them, so no second keeper is sent. At the kit's old three
// portions a trip the big zoo's herds (ten and more to an exhibit) starved
// once they had eaten their exhibits' stores.
TEST_F(Keepers, OneKeepersFoodFeedsAHerdOfTen) {
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  Cage* cage = cage_of(*zoo, "PLNZEBRA");
  ASSERT_NE(cage, nullptr);
  const std::int16_t zebra = cage->animal(1)->subspecies();
  for (int tries = 0; cage->animal_count() < 10 && tries < 40; ++tries)
    sim.add_animal_in(cage->x1, cage->y1, cage->x2 - cage->x1, zebra, 'F', false);
  ASSERT_EQ(cage->animal_count(), 10);
  empty_stores(*zoo, *cage);
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) zoo->animal(n)->hungry_level = 0.0f;
  for (std::int32_t n = 1; n <= cage->animal_count(); ++n) cage->animal(n)->hungry_level = 95.0f;
  UnitZooKeeper& k = keeper(60, 40);
  int x = 0, y = 0;
  ASSERT_TRUE(free_cell_in(*zoo, *cage, k, x, y));
  move_to(k, x, y);
  k.start_task(UNIT_TASK_ZKEEPER_FEED_ANIMAL, 0);
  for (int i = 0; i < 3 && k.order_count == 0; ++i) k.process_task();
  ASSERT_GT(k.order_count, 0);
  const BuiltInOrder walk = k.orders[0].built_in;
  const auto type = static_cast<std::int16_t>(k.task.argument);
  k.cancel_all();
  move_to(k, walk.x, walk.z);
  k.set_direction(static_cast<std::uint8_t>(walk.direction));
  k.place_food(type);
  std::int16_t dx = 0, dz = 0;
  Unit::direction_offset(walk.direction, dx, dz);
  ASSERT_NE(keepers_food_at(*zoo, walk.x + dx, walk.z + dz), nullptr);
  // Gone from the exhibit, so that only the food keeps the next one away.
  k.feeding_cage = 0;
  move_to(k, 60, 40);
  UnitZooKeeper& other = keeper(62, 40);
  FeedChoice none;
  EXPECT_EQ(choose_feeding(other, none), FeedDecision::NONE)
      << none.hungry.size() << " of ten left hungry by a trip of " << int{item_settings.food_portions} << " portions";
}

// A keeper whose walk ended off its spot (the herd in the way) put its food
// down where it stood: along the elephants' fence no elephant had a place
// at it, the keepers counted it as eaten, and the herd starved beside it.
// Where none of its eaters would have a place, no food goes down.
TEST_F(Keepers, NoFoodGoesDownWhereItsEatersHaveNoPlaceToEat) {
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  Cage* cage = cage_of(*zoo, "AFRELEPH");
  ASSERT_NE(cage, nullptr);
  empty_stores(*zoo, *cage);
  const auto leaves = static_cast<std::int16_t>(item_res.find("LEAVES"));
  ASSERT_GT(leaves, 0);
  // A spot in the middle of the exhibit, hemmed in by empty leaf heaps
  // (no food) so that no elephant has a place at it.
  const int x = (cage->x1 + cage->x2) / 2, z = (cage->y1 + cage->y2) / 2;
  ASSERT_EQ(zoo->cell(x, z)->area_id(), cage->area_id);
  for (int j = z - 3; j <= z + 3; ++j)
    for (int i = x - 3; i <= x + 3; ++i) {
      if (std::max(std::abs(i - x), std::abs(j - z)) < 2 || zoo->cell(i, j)->area_id() != cage->area_id) continue;
      if (Item* heap = zoo->add_item(leaves, 0, i, j, false, false)) heap->portion_count = 0;
    }
  const FoodSpot spot = food_spot(*zoo, leaves, x, z);
  ASSERT_GE(spot.direction, 0) << "the food fits there";
  ASSERT_FALSE(spot.reachable) << "no elephant has a place at it";
  UnitZooKeeper& k = keeper(60, 40);
  move_to(k, x - 1, z);
  k.set_direction(0);  // the keeper beside the spot, facing it
  k.place_food(leaves);
  Item* food = keepers_food_at(*zoo, x, z);
  EXPECT_EQ(food, nullptr) << "eaters without a place:" << (food ? eaters_without_a_place(*cage, *food) : "");
}

bool hay_ground_at(const Zoo& map, int x, int y, std::int16_t hay) {
  for (int j = y; j <= y + 1; ++j)
    for (int i = x; i <= x + 1; ++i)
      if (map.corner(i, j)->terrain_type() != hay) return false;
  return true;
}

TEST_F(Keepers, HayGoesOnHayGroundWhenSuchASpotComesUpAndTurnsTheGroundUnderIt) {
  start(4);
  const std::int16_t hay = terrain_res.find_terrain_by_code("10");
  ASSERT_GT(hay, 0) << "the kit has a terrain of code 10";
  const ItemType* hay_type = item_res.random_of_kind(KIND_HAY);
  ASSERT_NE(hay_type, nullptr);
  Cage* cage = cages().at(0);
  // The cage's animals eat hay only, while the test runs.
  std::vector<std::pair<Subspecies*, Subspecies>> kept;
  for (std::int32_t n = 1; n <= cage->animal_count(); ++n) {
    auto* s = const_cast<Subspecies*>(cage->animal(n)->subspecies_record());
    if (std::none_of(kept.begin(), kept.end(), [&](const auto& k) { return k.first == s; })) kept.emplace_back(s, *s);
    s->food_count = 1;
    s->food[0] = {KIND_HAY, 100};
    cage->animal(n)->hungry_level = 95.0f;
  }
  // The west half of the cage is hay ground.
  const int middle = (cage->x1 + cage->x2) / 2;
  for (int j = cage->y1; j <= cage->y2 + 1; ++j)
    for (int i = cage->x1; i <= middle; ++i) zoo->corner(i, j)->set_terrain_type(static_cast<std::uint8_t>(hay));
  UnitZooKeeper& k = keeper(60, 40);
  for (int run = 0; run < 12; ++run) {
    k.cancel_all();
    k.start_task(UNIT_TASK_ZKEEPER_FEED_ANIMAL, 0);
    for (int i = 0; i < 3 && k.order_count == 0; ++i) k.process_task();
    ASSERT_GT(k.order_count, 0);
    const BuiltInOrder& walk = k.orders[0].built_in;
    std::int16_t dx = 0, dz = 0;
    Unit::direction_offset(walk.direction, dx, dz);
    EXPECT_EQ(item_res[static_cast<std::int16_t>(k.task.argument)].kind, KIND_HAY);
    EXPECT_TRUE(hay_ground_at(*zoo, walk.x + dx, walk.z + dz, hay)) << walk.x + dx << "," << walk.z + dz;
  }
  // Put down on other ground, hay turns it.
  for (int j = cage->y1; j <= cage->y2 + 1; ++j)
    for (int i = cage->x1; i <= cage->x2 + 1; ++i) zoo->corner(i, j)->set_terrain_type(1);
  k.cancel_all();
  int x = 0, y = 0;
  ASSERT_TRUE(free_cell_in(*zoo, *cage, k, x, y));
  std::int16_t fx = 0, fz = 0;
  Unit::direction_offset(2, fx, fz);
  move_to(k, x - fx, y - fz);
  k.set_direction(2);
  k.place_food(hay_type->id);
  EXPECT_TRUE(hay_ground_at(*zoo, x, y, hay));
  for (auto& [s, was] : kept) *s = was;
}

TEST_F(Keepers, OrderedToFeedWhereNoSubspeciesEatsAnythingTheKeeperGivesUp) {
  start(2);
  std::vector<std::uint8_t> counts;
  for (int i = 1; i <= species_res.subspecies_count(); ++i) {
    auto& s = const_cast<Subspecies&>(species_res.subspecies(static_cast<std::int16_t>(i)));
    counts.push_back(s.food_count);
    s.food_count = 0;
  }
  UnitZooKeeper& k = keeper(60, 40);
  k.player_ordered = 1;
  k.start_task(UNIT_TASK_ZKEEPER_FEED_ANIMAL, 0);
  for (int i = 0; i < 5 && k.task.code != 0; ++i) k.process_task();
  EXPECT_EQ(k.task.code, 0);  // each subspecies tried once, then the step failed
  EXPECT_EQ(k.player_ordered, 0);
  for (int i = 1; i <= species_res.subspecies_count(); ++i)
    const_cast<Subspecies&>(species_res.subspecies(static_cast<std::int16_t>(i))).food_count =
        counts[static_cast<std::size_t>(i - 1)];
}

TEST_F(Keepers, AnExhibitItemRemovedFromTheZooLeavesEveryKeepersAssignments) {
  start(0);
  const ItemType* marker = item_res.random_of_kind(51);
  ASSERT_NE(marker, nullptr);
  Item* exhibit = zoo->add_item(marker->id, 0, 50, 22, false, false);
  ASSERT_NE(exhibit, nullptr);
  UnitZooKeeper& first = keeper(60, 40);
  UnitZooKeeper& second = keeper(62, 40);
  first.add_assignment(*exhibit);
  second.add_assignment(*exhibit);
  EXPECT_EQ(second.assignment_index(*exhibit), 1);
  EXPECT_EQ(first.assigned_item_in_cage(zoo->cage_array.get(zoo->cell(50, 22)->area_id())), exhibit);
  zoo->remove_item(*exhibit, false, false, false);
  EXPECT_EQ(first.assignment_count(), 0);
  EXPECT_EQ(second.assignment_count(), 0);
}

TEST_F(Keepers, ThePlayersCharacterGainsNoSkillFromItsWork) {
  start(2);
  unit_constants.worker.wsupazfd = unit_constants.worker.wsupazcu = 5.0f;
  UnitZooKeeper& player = keeper(60, 40, HUMAN_PLAYER_CHARACTER);
  UnitZooKeeper& hired = keeper(62, 40);
  ASSERT_NE(player.as_player_character(), nullptr);
  const ItemType* food = item_res.random_of_kind(KIND_HAY);
  ASSERT_NE(food, nullptr);
  for (UnitZooKeeper* k : {&player, &hired}) {
    k->feeding = k->curing = 40.0f;
    k->set_direction(2);
    k->place_food(food->id);
    k->fill_food_container(0);
    k->process_role();
  }
  EXPECT_FLOAT_EQ(player.feeding, 40.0f);
  EXPECT_FLOAT_EQ(hired.feeding, 50.0f);
}

}  // namespace
