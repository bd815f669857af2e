// The headless player keeps its zoo as a player would as it runs: a kind its
// keepers do not feed gets the trees it eats from as its herd grows, and a
// kind they feed gets a food dispenser, on dry ground, that a keeper fills
// in one trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_res.h"
#include "game/flow/calendar.h"
#include "game/units/task_type.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/headless_exhibit_room.h"
#include "tests/support/headless_sim.h"
#include "tests/support/suite_sim.h"

namespace {

// One empty exhibit of 16 cells a side on the small map, kept by the
// headless player, with `keepers` keepers on its roads.
constexpr int SIDE = 16, EXHIBIT_X = 44, EXHIBIT_Y = 16;
constexpr HeadlessZooPlan one_kept_exhibit(int keepers) {
  return {"free-s", EXHIBIT_X, EXHIBIT_Y, 1, 1, SIDE, 20, 0, 44, 16, 83, 39, 0, 0, keepers, 0, false, false, true};
}
constexpr int EXHIBIT_MIDDLE_X = EXHIBIT_X + SIDE / 2, EXHIBIT_MIDDLE_Y = EXHIBIT_Y + SIDE / 2;

// Food to eat in the exhibit: loose food's portions and the dispensers'.
int portions_in(Zoo& zoo, const Cage& c) {
  int portions = 0;
  for (Item* item : headless_exhibit_items(zoo, c)) {
    if (ItemAnimalFood* box = item->as_animal_food()) {
      for (int slot = 0; slot < ItemAnimalFood::SLOTS; ++slot)
        if (const Item* food = box->food(slot)) portions += food->portion_count;
    } else if (item->type_codes().item_class == 15) {
      portions += item->portion_count;
    }
  }
  return portions;
}

ItemAnimalFood* dispenser_in(Zoo& zoo, const Cage& c) {
  for (Item* item : headless_exhibit_items(zoo, c))
    if (ItemAnimalFood* box = item->as_animal_food()) return box;
  return nullptr;
}

class KeptZoo : public SuiteSimTest {
 protected:
  // The herd added to the test's exhibit; false when one found no cell.
  bool add_herd(const char* code, int grown, int young) {
    const std::int16_t subspecies = species_res.find_subspecies(code);
    for (int i = 0; i < grown + young; ++i)
      if (!sim.add_animal_in(EXHIBIT_X, EXHIBIT_Y, SIDE, subspecies, i % 2 ? 'F' : 'M', i >= grown)) return false;
    return true;
  }
  Cage& exhibit() { return *sim.zoo()->cage_array.get(sim.zoo()->cell(EXHIBIT_MIDDLE_X, EXHIBIT_MIDDLE_Y)->area_id()); }
};

// The keepers leave a grown giraffe to browse: a herd of ten round one tree
// starved. The headless player plants a tree for every two of the kind, the
// young counted, once a game day, and pays for each as a player does.
TEST_F(KeptZoo, AKindItsKeepersDoNotFeedGetsTheTreesItBrowses) {
  sim.set_tracing(false);
  sim.start(one_kept_exhibit(0), 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  ASSERT_TRUE(add_herd("GIRAFFE", 14, 6));
  const float cash = zoo.group_cash();
  sim.set_speed(HeadlessSim::FAST_SPEED);
  const std::int32_t today = calendar.date;
  // Fed all along: the test asks for the trees, not for what the herd eats.
  const auto fed_tick = [&] {
    for (std::int32_t n = 1; n <= zoo.animal_count(); ++n)
      if (UnitAnimal* a = zoo.animal(n)) a->hungry_level = a->thirsty_level = 0.0f;
    sim.tick();
  };
  while (calendar.date == today) fed_tick();
  fed_tick();
  ASSERT_EQ(exhibit().animal_count(), 20);
  int trees = 0;
  float prices = 0.0f;
  for (Item* item : headless_exhibit_items(zoo, exhibit()))
    if (headless_has_part(item->item_type(), "USE_TREE_GIRAFFE2")) ++trees, prices += item->item_type().price;
  EXPECT_GE(trees, 10);
  EXPECT_LE(zoo.group_cash(), cash - prices + 1.0f);
}

// The big zoo's giraffes, which their keepers do not feed (the kit's
// feeding method for a grown giraffe is browsing), starved once the starting
// stores ran out: nothing stood in their exhibits to browse. A player
// plants their trees, and so does the headless player; a kind its keepers
// feed gets none.
TEST_F(KeptZoo, TheBigZoosGiraffesStartAmongTreesAndItsElephantsAmongNone) {
  HeadlessZooPlan plan = HEADLESS_BIG_ZOO;
  plan.animals = 18;  // a pair in each of the first nine exhibits, the giraffes' the ninth
  plan.visitors = plan.keepers = plan.other_staff = 0;
  sim.set_tracing(false);
  sim.start(plan, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  const auto trees_with = [&](const char* kind) {
    for (std::int32_t n = 1; n <= zoo.animal_count(); ++n) {
      UnitAnimal* a = zoo.animal(n);
      if (!a || std::string(a->subspecies_record()->code) != kind || !a->cage()) continue;
      int trees = 0;
      for (Item* item : headless_exhibit_items(zoo, *a->cage())) trees += item->type_codes().item_class == 3;
      return trees;
    }
    return -1;
  };
  EXPECT_GE(trees_with("GIRAFFE"), 1);
  EXPECT_EQ(trees_with("AFRELEPH"), 0);
}

// The starting stores are loose food nobody refills; once a herd of
// fourteen zebras had eaten them each keeper's trip brought one item, too
// little for the herd. With the dispenser the headless player gives them,
// one trip fills its four slots.
TEST_F(KeptZoo, OneKeepersTripFeedsAHerdOfFourteenOnceItsStoresAreEaten) {
  sim.set_tracing(false);
  sim.start(one_kept_exhibit(1), 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  ASSERT_TRUE(add_herd("PLNZEBRA", 14, 0));
  sim.keep_zoo();  // the day's round sees the new herd
  Cage& cage = exhibit();
  ASSERT_NE(dispenser_in(zoo, cage), nullptr);
  ASSERT_EQ(portions_in(zoo, cage), 0);
  for (std::int32_t n = 1; n <= cage.animal_count(); ++n) cage.animal(n)->hungry_level = 60.0f;
  sim.set_speed(HeadlessSim::FAST_SPEED);
  int most_brought = 0, before = 0;
  for (const double end = sim.minutes() + 600.0; sim.minutes() < end && most_brought == 0;) {
    sim.tick();
    const int now = portions_in(zoo, cage);
    most_brought = std::max(most_brought, now - before);
    before = now;
  }
  EXPECT_GE(most_brought, 14);
}

// The dispenser stands on dry ground with a ring of dry ground round it (its
// eating places' ground is checked below): one in a pond's middle starved
// the young hippos. The polar bears' exhibit has its pond in the middle.
TEST_F(KeptZoo, AFoodDispenserStandsOnDryGroundBesideAPond) {
  HeadlessZooPlan plan = one_kept_exhibit(0);
  plan.columns = 2;  // the grizzlies' exhibit, then the polar bears' with the pond
  plan.animals = 4;
  plan.player_built = true;
  sim.set_tracing(false);
  sim.start(plan, 5);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  const int x = EXHIBIT_MIDDLE_X + plan.pitch_x, y = EXHIBIT_MIDDLE_Y;
  ASSERT_TRUE(zoo.cell_under_water(x, y)) << "the pond";
  Cage& cage = *zoo.cage_array.get(zoo.cell(x, y)->area_id());
  const ItemAnimalFood* box = dispenser_in(zoo, cage);
  ASSERT_NE(box, nullptr);
  const int reach = 1;
  for (int z = box->z1 - reach; z <= box->z2 + reach; ++z)
    for (int cx = box->x1 - reach; cx <= box->x2 + reach; ++cx)
      if (zoo.cell(cx, z)->area_id() == cage.area_id)
        EXPECT_FALSE(zoo.cell_under_water(cx, z) || zoo.is_shore_cell(cx, z)) << cx << "," << z;
}

// Each of a dispenser's eating places, one a group, offers the exhibit's
// largest grown animal ground to stand on: no fence, water or item. Set by
// the fence or among the toys, one offered the zebras two places and the
// elephants one, which their herd mates held while the others starved.
TEST_F(KeptZoo, EveryEatingPlaceOfAFoodDispenserIsOpenToItsGrownAnimals) {
  for (const std::int32_t seed : {7, 1234}) {
    sim.set_tracing(false);
    sim.start(HEADLESS_SMALL_ZOO, seed);
    ASSERT_NE(sim.zoo(), nullptr);
    Zoo& zoo = *sim.zoo();
    int dispensers = 0;
    for (std::int32_t i = 1; i <= zoo.cage_array.size(); ++i) {
      const Cage* cage = zoo.cage_array.get(i);
      const ItemAnimalFood* box = cage ? dispenser_in(zoo, *cage) : nullptr;
      if (!box) continue;
      ++dispensers;
      int size = 1;
      for (std::int32_t n = 1; n <= cage->animal_count(); ++n) size = std::max<int>(size, cage->animal(n)->size);
      const ItemType& t = box->item_type();
      for (int g = 1; g <= std::min<int>(t.group_count, ItemType::GROUPS); ++g) {
        const std::vector<ItemPart>& parts = t.groups[static_cast<std::size_t>(g - 1)];
        for (std::size_t k = 0; k < parts.size(); ++k) {
          if (parts[k].size != size) continue;
          const ItemPart p = t.placed_part(g, static_cast<int>(k) + 1, box->x1, box->z1, box->direction);
          for (int z = p.z; z < p.z + size; ++z)
            for (int x = p.x; x < p.x + size; ++x) {
              const ZooCell& c = *zoo.cell(x, z);
              EXPECT_TRUE(c.area_id() == cage->area_id && c.occupancy_value() != OCCUPANCY_ITEM &&
                          !zoo.cell_under_water(x, z))
                  << "seed " << seed << ", dispenser at " << box->x1 << "," << box->z1 << ", place " << g << "."
                  << k + 1 << ": cell " << x << "," << z;
            }
        }
      }
    }
    EXPECT_GT(dispensers, 0) << "seed " << seed;
  }
}

}  // namespace
