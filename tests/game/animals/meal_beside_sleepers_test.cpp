// Meals beside a herd mate asleep on the food's eating place, who does not
// get up for a push: a bear or a panda walks to the place to fetch its
// food, a grazer eats where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/animals/species/unit_panda.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_names.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/task_settings.h"
#include "game/units/task_type.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/headless_sim.h"

namespace {

constexpr std::int32_t STEP_BEAR_EAT_PICK_UP = 201;
constexpr int TRIES = 6, TICKS_PER_TRY = 3000;

std::vector<UnitAnimal*> grown_of(Zoo& zoo, const char* subspecies) {
  std::vector<UnitAnimal*> found;
  for (std::int32_t n = 1; n <= zoo.animal_count(); ++n)
    if (UnitAnimal* a = zoo.animal(n); a && a->is_adult && std::string(a->subspecies_record()->code) == subspecies)
      found.push_back(a);
  return found;
}

// The food of the animal's exhibit (the families' exhibits hold one).
Item* exhibit_food(Zoo& zoo, UnitAnimal& a) {
  for (std::int32_t n = 1; n <= zoo.item_count(true); ++n)
    if (Item* item = zoo.item(n, true);
        item && item->type_codes().item_class == ITEM_CLASS_ANIMAL_FOOD && needs_step::in_same_cage(a, *item))
      return item;
  return nullptr;
}

// The food's eating places of the animal's size.
std::vector<ItemPart> eating_places(const UnitAnimal& a, const Item& food) {
  std::vector<ItemPart> places;
  const ItemType& type = food.item_type();
  for (int g = 1; g <= type.group_count && g <= ItemType::GROUPS; ++g) {
    const std::vector<ItemPart>& parts = type.groups[static_cast<std::size_t>(g - 1)];
    for (std::size_t p = 0; p < parts.size(); ++p)
      if (parts[p].size == a.size && std::string(parts[p].name) == "USE_ANIMAL_EAT")
        places.push_back(type.placed_part(g, static_cast<int>(p) + 1, food.x1, food.z1, food.direction));
  }
  return places;
}

void rest(UnitAnimal& a) { a.hungry_level = a.thirsty_level = 0.0f; }

// Asleep where it lay down, then carried onto the place: it sleeps on.
bool put_asleep_on(HeadlessSim& sim, UnitAnimal& mate, const ItemPart& place) {
  const std::int16_t sleeping = static_cast<std::int16_t>(action_code("SLEEPING"));
  mate.cancel_all(0);
  rest(mate);
  mate.sleepy_level = 100.0f;
  mate.start_task(UNIT_TASK_ANIMAL_SLEEP, 0);
  for (int t = 0; t < 20000 && mate.action.code != sleeping; ++t) sim.tick();
  if (mate.action.code != sleeping) return false;
  mate.set_position(place.x, place.z);
  return true;
}

// In the golden zoo's year grizzlies and pandas starved beside full food:
// a mate asleep on one of the food's two places counted as one the walk
// there would push aside, yet a sleeper never steps aside, so about half
// the tries to fetch the food went to that place and failed (with mates asleep
// on both, every try did). A place a mate sleeps on is left out; the
// hungry one fetches its food from the other each time.
TEST(SpeciesMeals, AnAnimalWhoseMateSleepsOnOneOfItsFoodsPlacesFetchesItFromTheOther) {
  HeadlessSim sim;
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  const struct {
    const char* subspecies;
    std::int32_t task, pick_up_step;
  } kinds[] = {{"GRIZZLY", UNIT_TASK_BEAR_EAT, STEP_BEAR_EAT_PICK_UP},
               {"GIANTPAN", UNIT_TASK_PANDA_EAT, STEP_PANDA_EAT_PICK_UP}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.subspecies);
    const std::vector<UnitAnimal*> grown = grown_of(zoo, k.subspecies);
    ASSERT_GE(grown.size(), 2u);
    UnitAnimal& hungry = *grown[0];
    UnitAnimal& mate = *grown[1];
    Item* found = exhibit_food(zoo, hungry);
    ASSERT_NE(found, nullptr);
    Item& food = *found;
    const std::vector<ItemPart> places = eating_places(hungry, food);
    ASSERT_EQ(places.size(), 2u) << "the food's two places";
    const ItemPart& taken = places[0];
    ASSERT_TRUE(put_asleep_on(sim, mate, taken));
    ASSERT_FALSE(mate.can_start_task(UNIT_TASK_MOVE_AWAY)) << "a sleeper does not step aside";
    int fetched = 0;
    for (int i = 0; i < TRIES; ++i) {
      hungry.cancel_all(0);
      rest(hungry);
      hungry.hungry_level = 95.0f;
      mate.sleepy_level = 100.0f;
      const std::int32_t portions = food.portion_count;
      hungry.start_task(k.task, 0);
      for (int t = 0; t < TICKS_PER_TRY && hungry.task.code == k.task && hungry.task.step <= k.pick_up_step; ++t)
        sim.tick();
      fetched += food.portion_count < portions;
    }
    EXPECT_EQ(fetched, TRIES) << "tries that fetched food";
    EXPECT_EQ(mate.tile_x, taken.x);
    EXPECT_EQ(mate.tile_z, taken.z);
    hungry.cancel_all(0);
    mate.cancel_all(0);
  }
}

// The exhibit's last cell, south-east, of the animal's area.
void far_corner(Zoo& zoo, UnitAnimal& a, int& x, int& z) {
  const std::int16_t area = a.area();
  x = z = -1;
  for (int cz = 0; cz < zoo.height; ++cz)
    for (int cx = 0; cx < zoo.width; ++cx)
      if (zoo.cell(cx, cz)->area_id() == area) x = std::max(x, cx), z = std::max(z, cz);
}

// Up to TRIES tries of a grizzly hungry at 95 to fetch its food, `each_tick`
// run before every tick; true once one took a portion.
template <class EachTick>
bool bear_fetches(HeadlessSim& sim, UnitAnimal& hungry, Item& food, EachTick each_tick) {
  for (int i = 0; i < TRIES; ++i) {
    hungry.cancel_all(0);
    rest(hungry);
    hungry.hungry_level = 95.0f;
    const std::int32_t portions = food.portion_count;
    hungry.start_task(UNIT_TASK_BEAR_EAT, 0);
    for (int t = 0; t < TICKS_PER_TRY && hungry.task.code == UNIT_TASK_BEAR_EAT &&
                    hungry.task.step <= STEP_BEAR_EAT_PICK_UP;
         ++t) {
      each_tick();
      sim.tick();
    }
    if (food.portion_count < portions) return true;
  }
  return false;
}

// In the golden zoo's year a grown grizzly starved in its small exhibit
// with its young and its mate asleep across the only ways out of a corner,
// for a hundred game minutes and more, and a sleeper never stepped aside:
// no try to fetch its food found a route. In the big zoo's crowded
// exhibits pandas and grizzlies starved the same way among mates awake:
// the route was planned round them, ended short, and the walk gave up with
// nobody pushed. Boxed in a corner by its mate west of it and its young
// north of it, asleep or awake and idle, a hungry grizzly plans its way
// through them, moves one with its push and fetches its food.
TEST(SpeciesMeals, AHungryBearBoxedInByItsMatesMovesOneAndFetchesItsFood) {
  for (const bool asleep : {true, false}) {
    SCOPED_TRACE(asleep ? "mates asleep" : "mates awake and idle");
    HeadlessSim sim;
    sim.start(HEADLESS_FAMILIES_ZOO, 5);
    ASSERT_NE(sim.zoo(), nullptr);
    Zoo& zoo = *sim.zoo();
    const std::vector<UnitAnimal*> grown = grown_of(zoo, "GRIZZLY");
    ASSERT_GE(grown.size(), 2u);
    UnitAnimal& hungry = *grown[0];
    UnitAnimal& mate = *grown[1];
    UnitAnimal* young = nullptr;
    for (std::int32_t n = 1; n <= zoo.animal_count() && !young; ++n)
      if (UnitAnimal* a = zoo.animal(n); a && a->is_baby() && a->area() == hungry.area() && a->size == 1) young = a;
    ASSERT_NE(young, nullptr);
    Item* food = exhibit_food(zoo, hungry);
    ASSERT_NE(food, nullptr);
    int x2 = 0, z2 = 0;
    far_corner(zoo, hungry, x2, z2);
    ASSERT_EQ(hungry.size, 2);
    ASSERT_EQ(mate.size, 2);
    // The hungry one on the corner's 2x2, the mate west of it, the young
    // north of it: every step out is shut.
    hungry.cancel_all(0);
    rest(hungry);
    hungry.set_position(static_cast<std::int16_t>(x2 - 1), static_cast<std::int16_t>(z2 - 1));
    const auto cell = [](int x, int z) {
      ItemPart p;
      p.x = static_cast<std::int16_t>(x);
      p.z = static_cast<std::int16_t>(z);
      return p;
    };
    // Awake mates choose nothing of their own while the test runs: they
    // stand where they are put until a push moves them.
    const std::uint8_t frozen = task_choice_frozen;
    if (asleep) {
      ASSERT_TRUE(put_asleep_on(sim, mate, cell(x2 - 3, z2 - 1)));
      ASSERT_TRUE(put_asleep_on(sim, *young, cell(x2 - 1, z2 - 2)));
      ASSERT_FALSE(young->can_start_task(UNIT_TASK_MOVE_AWAY)) << "asleep, it does not step aside for a plain push";
    } else {
      task_choice_frozen = 1;
      for (UnitAnimal* a : {&mate, young}) {
        a->cancel_all(0);
        rest(*a);
      }
      mate.set_position(static_cast<std::int16_t>(x2 - 3), static_cast<std::int16_t>(z2 - 1));
      young->set_position(static_cast<std::int16_t>(x2 - 1), static_cast<std::int16_t>(z2 - 2));
    }
    hungry.set_position(static_cast<std::int16_t>(x2 - 1), static_cast<std::int16_t>(z2 - 1));
    ASSERT_EQ(hungry.tile_x, x2 - 1);
    ASSERT_EQ(hungry.tile_z, z2 - 1);
    const bool fetched = bear_fetches(sim, hungry, *food, [&] {
      if (asleep) mate.sleepy_level = young->sleepy_level = 100.0f;
    });
    task_choice_frozen = frozen;
    EXPECT_TRUE(fetched) << "the boxed-in bear fetched its food";
    hungry.cancel_all(0);
    mate.cancel_all(0);
    young->cancel_all(0);
  }
}

// In the golden zoo's year two keepers stood for hours in a small exhibit
// beside two grizzlies boxed in a corner; the bears' routes were planned
// round them as round a wall, failed at once, and no push ever asked them
// to step aside. Boxed in by the fence, ground it cannot take west of it
// and a keeper idling north of it, a hungry grizzly plans its way through
// the keeper, moves it with its push and fetches its food.
TEST(SpeciesMeals, AHungryBearBoxedInBehindAnIdleKeeperMovesItAndFetchesItsFood) {
  HeadlessSim sim;
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  const std::vector<UnitAnimal*> grown = grown_of(zoo, "GRIZZLY");
  ASSERT_FALSE(grown.empty());
  UnitAnimal& hungry = *grown[0];
  Item* food = exhibit_food(zoo, hungry);
  ASSERT_NE(food, nullptr);
  int x2 = 0, z2 = 0;
  far_corner(zoo, hungry, x2, z2);
  ASSERT_EQ(hungry.size, 2);
  hungry.cancel_all(0);
  rest(hungry);
  hungry.set_position(static_cast<std::int16_t>(x2 - 1), static_cast<std::int16_t>(z2 - 1));
  for (const int z : {z2 - 1, z2}) zoo.cell(x2 - 2, z)->set_occupancy_value(OCCUPANCY_ITEM);
  Unit* keeper = zoo.add_staff(x2 - 1, z2 - 2, 0, HUMAN_KEEPER, nullptr);
  ASSERT_NE(keeper, nullptr);
  // The keeper chooses nothing of its own while the test runs: it stands
  // where it is put, free to step aside, until a push moves it.
  const std::uint8_t frozen = task_choice_frozen;
  task_choice_frozen = 1;
  keeper->cancel_all();
  keeper->set_position(static_cast<std::int16_t>(x2 - 1), static_cast<std::int16_t>(z2 - 2));
  ASSERT_EQ(keeper->area(), hungry.area());
  const bool fetched = bear_fetches(sim, hungry, *food, [] {});
  task_choice_frozen = frozen;
  EXPECT_TRUE(fetched) << "the boxed-in bear fetched its food";
  hungry.cancel_all(0);
}

// The common meal plays where the animal stands, with no walk to wait on
// a sleeper: a zebra whose young slept on the hay's one free place starved
// once such a place was left out for every kind.
TEST(SpeciesMeals, AGrazerStillEatsWhileItsMatesSleepOnItsFoodsPlaces) {
  HeadlessSim sim;
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  const std::vector<UnitAnimal*> grown = grown_of(zoo, "PLNZEBRA");
  ASSERT_GE(grown.size(), 1u);
  UnitAnimal& hungry = *grown[0];
  Item* food = exhibit_food(zoo, hungry);
  ASSERT_NE(food, nullptr);
  const std::vector<ItemPart> places = eating_places(hungry, *food);
  // A mate of any age asleep on each place.
  std::vector<UnitAnimal*> sleepers;
  for (std::int32_t n = 1; n <= zoo.animal_count() && sleepers.size() < places.size(); ++n)
    if (UnitAnimal* a = zoo.animal(n); a && a != &hungry && a->area() == hungry.area()) sleepers.push_back(a);
  ASSERT_FALSE(places.empty());
  ASSERT_EQ(sleepers.size(), places.size());
  for (std::size_t i = 0; i < places.size(); ++i) ASSERT_TRUE(put_asleep_on(sim, *sleepers[i], places[i]));
  hungry.cancel_all(0);
  rest(hungry);
  hungry.hungry_level = 95.0f;
  hungry.start_task(UNIT_TASK_ANIMAL_EAT, 0);
  for (int t = 0; t < TICKS_PER_TRY && hungry.task.code == UNIT_TASK_ANIMAL_EAT && hungry.hungry_level > 1.0f; ++t) {
    for (UnitAnimal* a : sleepers) a->sleepy_level = 100.0f;
    sim.tick();
  }
  EXPECT_LT(hungry.hungry_level, 1.0f);
  hungry.cancel_all(0);
  for (UnitAnimal* a : sleepers) a->cancel_all(0);
}

}  // namespace

// A bear or a panda carries its portion off to eat it. When the walk there
// was blocked, the meal ended with the portion gone and the animal no
// fuller: in crowded exhibits grizzlies and pandas starved beside their
// food, one blocked walk after another. It now eats where it stands.
TEST(SpeciesMeals, AMealInItsMouthIsEatenWhereItStandsWhenTheWayToItsSpotIsBlocked) {
  const struct {
    const char* subspecies;
    std::int32_t task, first_walk_step, last_walk_step;
  } kinds[] = {{"GRIZZLY", UNIT_TASK_BEAR_EAT, STEP_BEAR_EAT_PICK_UP + 1, STEP_BEAR_EAT_PICK_UP + 1},
               {"GIANTPAN", UNIT_TASK_PANDA_EAT, STEP_PANDA_EAT_ON_LOG, STEP_PANDA_EAT_LYING}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.subspecies);
    HeadlessSim sim;
    sim.start(HEADLESS_FAMILIES_ZOO, 5);
    ASSERT_NE(sim.zoo(), nullptr);
    const std::vector<UnitAnimal*> grown = grown_of(*sim.zoo(), k.subspecies);
    ASSERT_FALSE(grown.empty());
    UnitAnimal& hungry = *grown[0];
    Item* food = exhibit_food(*sim.zoo(), hungry);
    ASSERT_NE(food, nullptr);
    hungry.cancel_all(0);
    rest(hungry);
    hungry.hungry_level = 95.0f;
    const std::int32_t portions = food->portion_count;
    hungry.start_task(k.task, 0);
    const auto walking = [&] { return hungry.task.step >= k.first_walk_step && hungry.task.step <= k.last_walk_step; };
    for (int t = 0; t < TICKS_PER_TRY && hungry.task.code == k.task && !walking(); ++t) sim.tick();
    ASSERT_TRUE(walking()) << "picked up, on its way to eat";
    ASSERT_LT(food->portion_count, portions);
    // The way is blocked: its walk order fails.
    hungry.clear_orders();
    hungry.step_done(0);
    for (int t = 0; t < TICKS_PER_TRY && hungry.task.code == k.task; ++t) sim.tick();
    EXPECT_LT(hungry.hungry_level, 10.0f) << "the portion it carried fed it";
    hungry.cancel_all(0);
  }
}

// A fetching kind draws its food by weight, but one hungry past the second
// level goes to the nearest: drawn, a starving panda in the big zoo's
// crowded exhibit crossed it to its far bamboo again and again, its walk
// blocked by its mates each time, and starved with bamboo beside it.
TEST(SpeciesMeals, AStarvingAnimalFetchesTheNearestOfItsFoods) {
  HeadlessSim sim;
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  const std::vector<UnitAnimal*> grown = grown_of(zoo, "GIANTPAN");
  ASSERT_FALSE(grown.empty());
  UnitAnimal& panda = *grown[0];
  std::vector<Item*> foods;
  for (std::int32_t n = 1; n <= zoo.item_count(true) && foods.size() < 2; ++n)
    if (Item* item = zoo.item(n, true); item && item->type_codes().item_class == ITEM_CLASS_ANIMAL_FOOD)
      foods.push_back(item);
  ASSERT_EQ(foods.size(), 2u);
  const auto away = [&](const Item& i) { return std::abs(i.x1 - panda.tile_x) + std::abs(i.z1 - panda.tile_z); };
  Item& near = away(*foods[0]) <= away(*foods[1]) ? *foods[0] : *foods[1];
  Item& far = &near == foods[0] ? *foods[1] : *foods[0];
  const struct {
    float hunger;
    std::int32_t near_weight;
    bool any_weight;
    const Item* expected;
  } cases[] = {
      {task_start_eat_level2 - 1.0f, 5, false, nullptr},  // not starving: it draws
      {task_start_eat_level2, 5, false, &near},
      {95.0f, 0, false, &far},  // the nearer is none it would draw
      {95.0f, 0, true, &near},  // the bear takes any of its list
  };
  for (const auto& c : cases) {
    panda.hungry_level = c.hunger;
    const std::vector<needs_step::PointCandidate> candidates = {{&far, 1, 1, 5}, {&near, 1, 1, c.near_weight}};
    const needs_step::PointCandidate* pick = needs_step::nearest_when_starving(panda, candidates, c.any_weight);
    EXPECT_EQ(pick ? pick->item : nullptr, c.expected) << "hunger " << c.hunger << ", near weight " << c.near_weight;
  }
}
