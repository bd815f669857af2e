// What the animals' needs tasks ask of the data kit: their orders, the use
// points of the food and water items and the fishing spots in every size an
// animal's footprint takes, food each subspecies likes, and the adult and
// baby models of every subspecies.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <set>

#include "engine/core/resource_sets.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/model_species_res.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// The use-point groups of the type that hold a point of the name and size.
int groups_with(const ItemType& t, const char* name, int size) {
  int n = 0;
  for (int g = 0; g < std::min<int>(t.group_count, ItemType::GROUPS); ++g)
    n += std::any_of(t.groups[g].begin(), t.groups[g].end(),
                     [&](const ItemPart& p) { return p.size == size && strcasecmp(p.name, name) == 0; });
  return n;
}

TEST(AnimalNeedsDataKit, OrdersPointsFoodAndModelsAreThereForEveryAnimal) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* name : {"ORDER_EAT", "ORDER_EAT_ELEPHANT", "ORDER_LEOPARD_EAT", "ORDER_EAT_BABY_PENGUIN",
                           "ORDER_DRINK", "ORDER_DRINK_ELEPHANT", "ORDER_USE_WATER_CONTAINER", "ORDER_FISH"})
    EXPECT_NE(order_res.find(name), 0) << name;

  // Every subspecies: an adult of each sex and a baby; the footprints they take.
  std::set<int> sizes;
  for (int s = 1; s <= species_res.subspecies_count(); ++s) {
    const auto sub = static_cast<std::int16_t>(s);
    EXPECT_NE(model_species_res.find(sub, 'M', 'A'), 0) << species_res.subspecies(sub).name;
    EXPECT_NE(model_species_res.find(sub, 'F', 'A'), 0) << species_res.subspecies(sub).name;
    EXPECT_TRUE(model_species_res.find(sub, 'M', 'B') != 0 || model_species_res.find(sub, 'F', 'B') != 0)
        << species_res.subspecies(sub).name;
  }
  for (int m = 1; m <= model_species_res.count(); ++m) {
    const ModelSpeciesRecord& r = model_species_res.record(m);
    sizes.insert(std::max<int>({1, r.footprint_width, r.footprint_length}));
  }

  // Each kind of item, each name its task asks for, in every footprint size.
  struct Need {
    const char* what;
    bool (*is)(const ItemType&);
    std::vector<const char*> names;
    int groups;  // at least this many groups offer each
  };
  const Need needs[] = {
      {"water container",
       [](const ItemType& t) { return t.kind == ITEM_KIND_WATER_CONTAINER; },
       {"USE_ANIMAL_DRINK", "USE_ANIMAL_DRINK_LEFT", "USE_PANDA_DRINK"},
       1},
      {"food container",
       [](const ItemType& t) { return t.kind == ITEM_KIND_FOOD_CONTAINER; },
       {"USE_ANIMAL_EAT", "USE_ANIMAL_EAT_LEFT", "USE_ANIMAL_EAT_ELEPHANT", "USE_PANDA_BABY_EAT"},
       4},
      // Kind 178 is only ever carried: the crocodile's mouthful.
      {"animal food",
       [](const ItemType& t) { return t.item_class == ITEM_CLASS_ANIMAL_FOOD && t.kind != 178; },
       {"USE_ANIMAL_EAT", "USE_ANIMAL_EAT_LEFT", "USE_ANIMAL_EAT_ELEPHANT", "USE_PANDA_BABY_EAT"},
       1},
      {"fishing spot",
       [](const ItemType& t) { return t.kind == ITEM_KIND_FISHING_SPOT; },
       {"USE_FISHING"},
       1},
  };
  std::set<int> food_kinds;
  for (const Need& need : needs) {
    int types = 0;
    for (int i = 1; i <= item_res.count(); ++i) {
      const ItemType& t = item_res[i];
      if (!need.is(t)) continue;
      ++types;
      if (t.item_class == ITEM_CLASS_ANIMAL_FOOD) food_kinds.insert(t.kind);
      for (const char* name : need.names)
        for (const int size : sizes)
          EXPECT_GE(groups_with(t, name, size), need.groups) << t.name << " " << name << " " << size;
    }
    EXPECT_GT(types, 0) << need.what;
  }
  // Every subspecies likes some food the kit puts out.
  for (int s = 1; s <= species_res.subspecies_count(); ++s) {
    const Subspecies& sub = species_res.subspecies(static_cast<std::int16_t>(s));
    bool fed = false;
    for (int f = 0; f < sub.food_count; ++f)
      fed = fed || (food_kinds.count(sub.food[f].kind) && sub.food[f].amount > 0);
    EXPECT_TRUE(fed) << sub.name;
  }

  release_game_resources();
  resource_sets.release();
}

}  // namespace
