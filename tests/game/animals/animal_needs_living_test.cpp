// Animals live on the kit's data: in a fenced exhibit of the headless zoo an
// animal with its needs raised eats food its subspecies likes, drinks at a
// shallow pond and sleeps, each within a bounded number of game minutes, by
// its own rules choosing the tasks; an animal at its meal is not pushed off
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "game/animals/species/unit_anteater.h"
#include "game/animals/species/unit_bear.h"
#include "game/animals/species/unit_giraffe.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/animals/species/unit_hippo.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/species/unit_leopard.h"
#include "game/animals/species/unit_panda.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_names.h"
#include "game/data/goods_sale.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/objects/item.h"
#include "game/objects/game_object.h"
#include "game/objects/item_res.h"
#include "game/units/order_record.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo.h"
#include "tests/support/headless_sim.h"
#include "tests/support/suite_sim.h"

namespace {

// One exhibit of 12 cells a side (fence from 44, 16), one animal, nobody else.
constexpr HeadlessZooPlan ONE_ANIMAL = {"free-s", 44, 16, 1, 1, 12, 20, 0, 44, 16, 83, 63, 1, 0, 0, 0, false};
constexpr int EXHIBIT_X = 44, EXHIBIT_Z = 16, SIDE = 12;
constexpr int TICKS = 30000;

class AnimalsLive : public SuiteSimTest {
 protected:
  void SetUp() override {
    sim.start(ONE_ANIMAL, 5);
    ASSERT_EQ(sim.placed_animals, 1);
    zoo = sim.zoo();
    animal = zoo->animal(1);
    ASSERT_NE(animal, nullptr);
    animal->hungry_level = animal->thirsty_level = animal->sleepy_level = 0.0f;
    // Born today: far from the age at which it would do nothing but die.
    animal->birth_date = static_cast<std::uint32_t>(calendar.date);
  }
  // The game leaves its shops' sales books behind when it ends.
  static void TearDownTestSuite() {
    SuiteSimTest::TearDownTestSuite();
    sale_array.release();
  }
  // Ticks until `done` holds (true) or the bound passes (false); the game
  // minutes it took go to `minutes`.
  template <class Done>
  bool live_until(Done done, float& minutes) {
    float passed = 0.0f, last = calendar.minutes;
    for (int t = 0; t < TICKS; ++t) {
      sim.tick();
      passed += calendar.minutes >= last ? calendar.minutes - last
                                         : calendar.minutes + Calendar::MONTH_MINUTES - last;
      last = calendar.minutes;
      if (done()) {
        minutes = passed;
        return true;
      }
    }
    minutes = passed;
    return false;
  }

  Zoo* zoo = nullptr;
  UnitAnimal* animal = nullptr;
};

TEST_F(AnimalsLive, AHungryAnimalEatsOnePortionOfFoodItLikes) {
  const Subspecies& s = *animal->subspecies_record();
  std::int16_t food = 0;
  for (int f = 0; f < s.food_count && !food; ++f)
    for (int t = 1; t <= item_res.count() && !food; ++t)
      if (item_res[t].item_class == ITEM_CLASS_ANIMAL_FOOD && item_res[t].kind == s.food[f].kind)
        food = static_cast<std::int16_t>(t);
  ASSERT_NE(food, 0) << s.name;
  const int fx = EXHIBIT_X + SIDE / 2, fz = EXHIBIT_Z + 3;
  Item* bale = zoo->add_item(food, 0, fx, fz, false, false);
  ASSERT_NE(bale, nullptr);
  bale->portion_count = 5;
  // The store the headless zoo stocks each exhibit with is empty: the bale is the only food.
  for (bool list : {false, true})
    for (std::int32_t n = 1; n <= zoo->item_count(list); ++n)
      if (Item* other = zoo->item(n, list); other && other != bale && other->portion_count > 0)
        other->portion_count = 0;
  animal->hungry_level = 80.0f;
  float minutes = 0.0f;
  EXPECT_TRUE(live_until([&] { return animal->hungry_level < 1.0f; }, minutes))
      << "still hungry after " << minutes;
  EXPECT_EQ(bale->portion_count, 4);
  EXPECT_TRUE(animal->animal_flags & UnitAnimal::FLAG_HAS_EAT);
  EXPECT_LT(minutes, 240.0f);
}

TEST_F(AnimalsLive, AThirstyAnimalDrinksAtThePond) {
  // A shallow pond of 6 x 6 cells in the exhibit's south-east, deep enough
  // to drink from and shallow enough to wade in.
  const int x1 = EXHIBIT_X + SIDE - 7, z1 = EXHIBIT_Z + SIDE - 7;
  for (int z = z1; z <= z1 + 6; ++z)
    for (int x = x1; x <= x1 + 6; ++x) zoo->corner(x, z)->z = -24.0f;
  zoo->recal_is_unit_passable(x1 - 1, z1 - 1, x1 + 6, z1 + 6);
  animal->thirsty_level = 80.0f;
  float minutes = 0.0f;
  EXPECT_TRUE(live_until([&] { return animal->thirsty_level < 1.0f; }, minutes))
      << "still thirsty after " << minutes;
  EXPECT_LT(minutes, 240.0f);
}

TEST_F(AnimalsLive, ASleepyAnimalSleepsUntilItIsRested) {
  animal->sleepy_level = 90.0f;
  const std::int16_t sleeping = static_cast<std::int16_t>(action_code("SLEEPING"));
  float minutes = 0.0f;
  ASSERT_TRUE(live_until([&] { return animal->action.code == sleeping; }, minutes))
      << "no sleep after " << minutes;
  const float when_asleep = animal->sleepy_level;
  EXPECT_TRUE(live_until([&] { return animal->sleepy_level < 1.0f; }, minutes));
  EXPECT_LT(animal->sleepy_level, when_asleep);
}


UnitAnimal* first_grown(Zoo& zoo, const char* subspecies) {
  for (std::int32_t n = 1; n <= zoo.animal_count(); ++n)
    if (UnitAnimal* a = zoo.animal(n); a && a->is_adult && std::string(a->subspecies_record()->code) == subspecies)
      return a;
  return nullptr;
}

// The unit's running order is one of the kit's orders whose name begins so.
bool at_order(const Unit& u, const char* prefix) {
  if (u.order_count <= 0 || u.orders[0].kind != OrderRecord::TABLE || !u.orders[0].run.definition) return false;
  return std::strncmp(u.orders[0].run.definition->name, prefix, std::strlen(prefix)) == 0;
}

// A passer's push (stepping aside) ended the eating task at once: the meal
// was lost and the hunger stayed. In the golden zoo's year a tenth of the
// tries to eat were broken off so, and pandas walking off with their bamboo,
// an elephant and zebras starved beside their food while their mates pushed
// past, and giraffes were pushed off their trees. An animal at its meal now
// finishes it; the common meal's walk there still gives way.
TEST(AnimalMeals, AnAnimalAtItsMealIsNotPushedOffIt) {
  HeadlessSim sim;
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  const struct {
    const char* subspecies;
    std::int32_t task;
    const char* order;  // the meal's order, by the start of its name
  } meals[] = {{"PLNZEBRA", UNIT_TASK_ANIMAL_EAT, "ORDER_EAT"},
               {"AFRELEPH", UNIT_TASK_ANIMAL_EAT, "ORDER_EAT_ELEPHANT"},
               {"GIANTPAN", UNIT_TASK_PANDA_EAT, "ORDER_PANDA_EAT"},
               {"GIRAFFE", UNIT_TASK_GIRAFFE_EAT_TREE, "ORDER_GIRAFFE_EAT_TREE"}};
  for (const auto& m : meals) {
    SCOPED_TRACE(m.subspecies);
    UnitAnimal* a = first_grown(*sim.zoo(), m.subspecies);
    ASSERT_NE(a, nullptr);
    bool eating = false;
    for (int t = 0; t < 20000 && !eating; ++t) {
      a->hungry_level = 95.0f;
      if (a->task.code != m.task) a->start_task(m.task, 0);
      sim.tick();
      eating = a->task.code == m.task && at_order(*a, m.order);
    }
    ASSERT_TRUE(eating);
    post_game_object_event(a, GO_EVENT_UNIT_MOVE_AWAY, 0, static_cast<Unit*>(nullptr));
    EXPECT_EQ(a->task.code, m.task) << "pushed off its meal into " << task_name(a->task.code);
    for (int t = 0; t < 20000 && a->hungry_level > 1.0f && a->task.code == m.task; ++t) sim.tick();
    EXPECT_LT(a->hungry_level, 1.0f) << "the meal ended unfinished";
  }
}

// On its way to its food an animal still gave way to every passer, and a
// push ended the eating task: in the big zoo's herds of a dozen, pandas and
// grizzlies crowding their food were pushed off the walk again and again
// and starved beside it. A hungry animal at any step of a species' own meal
// (the food fetched, carried off and eaten elsewhere, or a tree browsed)
// keeps it; an animal at no task still steps aside.
TEST(AnimalMeals, AHungryAnimalOnItsWayToItsFoodDoesNotStepAside) {
  HeadlessSim sim;
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  const struct {
    const char* subspecies;
    std::int32_t task;
  } meals[] = {{"GIANTPAN", UNIT_TASK_PANDA_EAT},
               {"GRIZZLY", UNIT_TASK_BEAR_EAT},
               {"LEOPARD", UNIT_TASK_LEOPARD_EAT},
               {"GIRAFFE", UNIT_TASK_GIRAFFE_EAT_TREE}};
  for (const auto& m : meals) {
    SCOPED_TRACE(m.subspecies);
    UnitAnimal* a = first_grown(*sim.zoo(), m.subspecies);
    ASSERT_NE(a, nullptr);
    a->cancel_all(0);
    EXPECT_TRUE(a->can_start_task(UNIT_TASK_MOVE_AWAY)) << "at no task it gives way";
    a->hungry_level = 95.0f;
    a->start_task(m.task, 0);
    ASSERT_EQ(a->task.code, m.task);
    EXPECT_FALSE(a->can_start_task(UNIT_TASK_MOVE_AWAY));
    // Out on its walk to the food (or already eating), a push leaves it at its meal.
    for (int t = 0; t < 50 && a->task.code == m.task && a->order_count == 0; ++t) sim.tick();
    post_game_object_event(a, GO_EVENT_UNIT_MOVE_AWAY, 0, static_cast<Unit*>(nullptr));
    EXPECT_NE(a->task.code, UNIT_TASK_MOVE_AWAY) << "pushed off its way to the food";
  }
}

// The common meal's walk to the food and the meal are one order no push
// breaks; what follows is the fed animal's walk on. Held against pushes
// there too, fed elephants and zebras walking off from the food stood in
// the way of their hungry herd-mates, whose walks to it gave up: a small
// exhibit's elephants starved beside the keepers' food, and the big zoo's
// herds lost more elephants. Walking on from its meal, it gives way.
TEST(AnimalMeals, AFedAnimalWalkingOnFromItsMealStepsAside) {
  HeadlessSim sim;
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  for (const char* subspecies : {"PLNZEBRA", "AFRELEPH"}) {
    SCOPED_TRACE(subspecies);
    UnitAnimal* a = first_grown(*sim.zoo(), subspecies);
    ASSERT_NE(a, nullptr);
    const auto walking_on = [&] {
      return a->task.code == UNIT_TASK_ANIMAL_WALK_AROUND && a->suspended_count > 0 &&
             a->suspended[0].code == UNIT_TASK_ANIMAL_EAT;
    };
    bool fed = false;
    for (int t = 0; t < 40000 && !(fed && walking_on()); ++t) {
      if (!fed && a->task.code != UNIT_TASK_ANIMAL_EAT) {
        a->hungry_level = 95.0f;
        a->start_task(UNIT_TASK_ANIMAL_EAT, 0);
      }
      sim.tick();
      fed |= a->task.code == UNIT_TASK_ANIMAL_EAT && a->hungry_level < 1.0f;
    }
    ASSERT_TRUE(fed && walking_on()) << "fed and walking on from its meal";
    EXPECT_TRUE(a->can_start_task(UNIT_TASK_MOVE_AWAY));
    post_game_object_event(a, GO_EVENT_UNIT_MOVE_AWAY, 0, static_cast<Unit*>(nullptr));
    EXPECT_EQ(a->task.code, UNIT_TASK_MOVE_AWAY) << "it stood in the way";
  }
}

// A young riding its mother can neither eat nor drink, and the mother set
// it down only when sleepy or, among her pastimes, after a while of
// carrying: busy with her own needs she carried a hungry young for hours,
// and young hippos and gorillas starved so. Now a hungry or thirsty young
// is set down at the needs' level, and does not get on again so.
TEST(CarriedYoung, AMotherSetsAHungryYoungDownAtOnce) {
  HeadlessSim sim;
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  const struct {
    const char* subspecies;
    std::int32_t set_down, get_on;
  } kinds[] = {{"HIPPO", UNIT_TASK_HIPPO_UNCARRY_BABY, UNIT_TASK_HIPPO_RIDE_ADULT},
               {"LWGORILL", UNIT_TASK_GORILLA_UNCARRY_BABY, UNIT_TASK_GORILLA_RIDE_ADULT},
               {"GANTEATR", UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT, UNIT_TASK_ANTEATER_LOAD_CHILD_BABY}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.subspecies);
    UnitAnimal* young = nullptr;
    for (std::int32_t n = 1; n <= zoo.animal_count() && !young; ++n)
      if (UnitAnimal* a = zoo.animal(n);
          a && !a->is_adult && a->mother_id != 0 && std::string(a->subspecies_record()->code) == k.subspecies)
        young = a;
    ASSERT_NE(young, nullptr);
    Unit* found = unit_array.get(young->mother_id);
    UnitAnimal* mother = found ? found->as_animal() : nullptr;
    ASSERT_NE(mother, nullptr);
    for (UnitAnimal* a : {young, mother}) {
      a->cancel_all(0);
      a->hungry_level = a->thirsty_level = a->sleepy_level = 0.0f;
      a->animal_flags &= static_cast<std::uint8_t>(~UnitAnimal::FLAG_SICKNESS_CHECK_DUE);
    }
    // Fed, the young may get on.
    EXPECT_TRUE(young->can_start_task(k.get_on));
    young->hungry_level = 80.0f;
    EXPECT_FALSE(young->can_start_task(k.get_on)) << "a hungry young gets on";
    // Just taken up: the carrying time alone would keep it there.
    mother->riding_baby_id = young->id;
    young->riding_adult_id = mother->id;
    mother->carry_start_clock = unit_hooks().game_clock();
    ASSERT_EQ(mother->riding_baby(), young);
    mother->choose_task();
    EXPECT_EQ(mother->task.code, k.set_down) << "chose " << task_name(mother->task.code);
    mother->cancel_all(0);
    mother->riding_baby_id = young->id;
    young->riding_adult_id = mother->id;
    young->hungry_level = 0.0f;
    young->thirsty_level = 90.0f;
    mother->choose_task();
    EXPECT_EQ(mother->task.code, k.set_down) << "thirsty: chose " << task_name(mother->task.code);
    mother->cancel_all(0);
    mother->riding_baby_id = young->riding_adult_id = 0;
  }
}

// A young koala taken up by its mother kept the tile it climbed from and
// counted as on the tree it was taken up on: too far from her for the
// suckling response, or on another tree once she had climbed one, it rode
// for months unfed. It rides on her tile and counts as on her tree.
TEST(CarriedYoung, AKoalaMotherUpHerTreeSucklesTheHungryYoungOnHerBack) {
  HeadlessSim sim;
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  UnitKoala* young = nullptr;
  for (std::int32_t n = 1; n <= zoo.animal_count() && !young; ++n)
    if (UnitKoala* k = zoo.animal(n) ? zoo.animal(n)->as_koala() : nullptr;
        k && !k->is_adult && k->mother_id != 0)
      young = k;
  ASSERT_NE(young, nullptr);
  Unit* found = unit_array.get(young->mother_id);
  UnitKoala* mother = found ? found->as_koala() : nullptr;
  ASSERT_NE(mother, nullptr);
  const auto rest = [&] {
    for (UnitKoala* k : {young, mother}) {
      k->hungry_level = k->thirsty_level = k->sleepy_level = 0.0f;
      k->animal_flags &= static_cast<std::uint8_t>(~UnitAnimal::FLAG_SICKNESS_CHECK_DUE);
    }
  };
  // Runs `task` on `k` until `done`, the others resting.
  const auto run = [&](UnitKoala& k, std::int32_t task, auto done) {
    k.cancel_all(0);
    k.start_task(task, 0);
    for (int t = 0; t < 20000 && !done(); ++t) {
      rest();
      if (k.task.code == 0 && !done()) k.start_task(task, 0);
      sim.tick();
    }
    return done();
  };
  const auto up = [&] { return mother->sits_on_tree() && mother->task.code == 0; };
  // The young on a free tile of the exhibit a few cells from her tree, as a
  // young climbing to her comes from.
  const auto away = [&] {
    constexpr std::pair<int, int> STEPS[] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}};
    for (const auto& [dx, dz] : STEPS) {
      const auto x = static_cast<std::int16_t>(mother->tile_x + dx);
      const auto z = static_cast<std::int16_t>(mother->tile_z + dz);
      if (zoo.in_map(x, z) && zoo.cell(x, z)->area_id() == zoo.cell(mother->tile_x, mother->tile_z)->area_id() &&
          young->can_move_to_tile(x, z)) {
        young->set_position(x, z);
        return true;
      }
    }
    return false;
  };
  for (const bool taken_up_on_her_tree : {true, false}) {
    SCOPED_TRACE(taken_up_on_her_tree ? "taken up on her tree" : "carried before she climbed it");
    young->cancel_all(0);
    if (young->riding_adult()) UnitKoala::unlink_from_mother(*young);
    if (mother->sits_on_tree())
      ASSERT_TRUE(run(*mother, UNIT_TASK_KOALA_CLIMB_DOWN_TREE, [&] { return !mother->on_tree; }));
    if (taken_up_on_her_tree) {
      ASSERT_TRUE(run(*mother, UNIT_TASK_KOALA_CLIMB_UP_TREE, up));
      ASSERT_TRUE(away());
      mother->carry_baby(*young);  // as the young's climb to her ends
    } else {
      mother->carry_baby(*young);
      ASSERT_TRUE(run(*mother, UNIT_TASK_KOALA_CLIMB_UP_TREE, up));
    }
    ASSERT_EQ(young->riding_adult(), mother);
    EXPECT_EQ(young->tile_x, mother->tile_x) << "on her tile";
    EXPECT_EQ(young->tile_z, mother->tile_z);
    rest();
    young->hungry_level = 80.0f;
    // The young looks at her, idle up her tree, on every tick (the
    // encounters let it look once in a few).
    bool suckled = false;
    for (int t = 0; t < 200 && !suckled && mother->sits_on_tree(); ++t) {
      if (mother->task.code != UNIT_TASK_KOALA_FEED_CHILD) mother->cancel_all(0);
      mother->respond_to(*young);
      suckled = young->task.code == UNIT_TASK_KOALA_DRINK_MILK;
      sim.tick();
    }
    EXPECT_TRUE(suckled) << "mother " << task_name(mother->task.code) << ", hunger " << young->hungry_level;
  }
}

// Growing up outranks the needs: a young elephant of adult age that found no
// room to grow in its exhibit chose to grow up again and again, never ate
// and starved. A hungry or thirsty young eats or drinks first.
TEST(GrowingUp, AHungryOrThirstyYoungOfAdultAgeSeesToItsNeedFirst) {
  HeadlessSim sim;
  sim.start(HEADLESS_FAMILIES_ZOO, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  UnitAnimal* young = nullptr;
  for (std::int32_t n = 1; n <= zoo.animal_count() && !young; ++n)
    if (UnitAnimal* a = zoo.animal(n); a && !a->is_adult && std::string(a->subspecies_record()->code) == "AFRELEPH")
      young = a;
  ASSERT_NE(young, nullptr);
  young->birth_date -= 366u * 30u;  // well past its adult age
  const struct {
    float hunger, thirst;
    std::int32_t chosen;
  } cases[] = {{0.0f, 0.0f, UNIT_TASK_ANIMAL_GROW_UP},
               {95.0f, 0.0f, UNIT_TASK_ANIMAL_EAT},
               {0.0f, 95.0f, UNIT_TASK_ANIMAL_DRINK}};
  for (const auto& c : cases) {
    young->cancel_all(0);
    young->hungry_level = c.hunger;
    young->thirsty_level = c.thirst;
    young->sleepy_level = 0.0f;
    young->animal_flags &= static_cast<std::uint8_t>(~UnitAnimal::FLAG_SICKNESS_CHECK_DUE);
    young->choose_task();
    // Drinking may be chosen as the herd's drink.
    const std::int32_t got = young->task.code == UNIT_TASK_ANIMAL_GROUP_DRINK ? UNIT_TASK_ANIMAL_DRINK : young->task.code;
    EXPECT_EQ(got, c.chosen) << "hunger " << c.hunger << " thirst " << c.thirst << ": " << task_name(young->task.code);
  }
  young->cancel_all(0);
}

}  // namespace
