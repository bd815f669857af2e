// The data kit's part of the animals' life: the orders their generic tasks
// issue by name, the climbing, shelter and stall places those tasks look
// for, the containers and treatment boxes of every footprint, and a baby and
// an adult of each sex for every subspecies.
#include <gtest/gtest.h>

#include <strings.h>

#include <set>
#include <string>

#include "engine/core/resource_sets.h"
#include "game/data/message_res.h"
#include "game/data/model_species_res.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// The sizes of the type's parts of that name.
std::set<int> part_sizes(const ItemType& t, const char* name) {
  std::set<int> sizes;
  for (int g = 1; g <= t.group_count && g <= ItemType::GROUPS; ++g)
    for (const ItemPart& p : t.groups[g - 1])
      if (strcasecmp(p.name, name) == 0) sizes.insert(p.size);
  return sizes;
}

TEST(AnimalLifeDataKit, OrdersPlacesContainersAndModelsAreComplete) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* name :
       {"ORDER_CLIMB_TREE", "ORDER_CAT_CLIMB_TREE", "ORDER_SIT", "ORDER_CLEAN", "ORDER_ROAR", "ORDER_IDLE_YAWN",
        "ORDER_IDLE_STAND_LOOK_AROUND", "ORDER_OR_C", "ORDER_ROLL", "ORDER_BEING_CURED", "ORDER_BEING_CURED_FAST",
        "ORDER_ANIMAL_FRIGHTEN_STDSVR", "ORDER_PRE_MATE", "ORDER_MATE", "ORDER_RHINO_FIGHT1", "ORDER_RHINO_FIGHT2",
        "ORDER_NEW_BORN", "ORDER_PRE_GROW_UP", "ORDER_POST_GROW_UP", "ORDER_KOALA_UNLOAD", "ORDER_DIE",
        "ORDER_ATTACKING"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    // The tasks wait for the order's end.
    EXPECT_NE(order_res.record(n).flags & OrderDefinition::ADVANCE_STATE, 0) << name;
  }
  EXPECT_STREQ(order_res.record(order_res.find("ORDER_ANIMAL_FRIGHTEN_STDSVR")).standard_server_order,
               "ORDER_STDSVR_FRIGHTEN");

  // The footprints of each subspecies' animals; every subspecies has an
  // adult of each sex and a baby.
  std::set<int> all_sizes;
  for (int s = 1; s <= species_res.subspecies_count(); ++s) {
    bool male = false, female = false, baby = false;
    for (int i = 1; i <= model_species_res.count(); ++i) {
      const ModelSpeciesRecord& m = model_species_res.record(i);
      if (m.subspecies != s) continue;
      male |= m.age_group == 'A' && m.gender == 'M';
      female |= m.age_group == 'A' && m.gender == 'F';
      baby |= m.age_group == 'B';
    }
    EXPECT_TRUE(male && female && baby) << species_res.subspecies(static_cast<std::int16_t>(s)).code;
  }
  for (int i = 1; i <= model_species_res.count(); ++i) {
    const ModelSpeciesRecord& m = model_species_res.record(i);
    all_sizes.insert(std::max<int>({1, m.footprint_width, m.footprint_length}));
  }

  // Trees: the four climbing places, the adults' for every size.
  int trees = 0;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (t.item_class != 3) continue;
    ++trees;
    EXPECT_EQ(part_sizes(t, "USE_TREE_CLIMB"), all_sizes) << t.name;
    for (const char* baby : {"USE_TREE_LEOPARD_BABY_CLIMB", "USE_TREE_BEAR_BABY_CLIMB", "USE_TREE_MANDRILL_BABY_CLIMB"})
      EXPECT_EQ(part_sizes(t, baby), std::set<int>{1}) << t.name << " " << baby;
  }
  EXPECT_GE(trees, 1);

  // Shelters: every kind a subspecies likes is a shelter that holds animals
  // and has a place in front for each of its animals' sizes.
  for (int s = 1; s <= species_res.subspecies_count(); ++s) {
    const Subspecies& sub = species_res.subspecies(static_cast<std::int16_t>(s));
    std::set<int> sizes;
    for (int i = 1; i <= model_species_res.count(); ++i) {
      const ModelSpeciesRecord& m = model_species_res.record(i);
      if (m.subspecies == s) sizes.insert(std::max<int>({1, m.footprint_width, m.footprint_length}));
    }
    for (int k = 0; k < sub.shelter_count; ++k) {
      int found = 0;
      for (int i = 1; i <= item_res.count(); ++i) {
        const ItemType& t = item_res[i];
        if (t.kind != sub.shelter[k]) continue;
        ++found;
        EXPECT_EQ(t.item_class, 6) << t.name;
        EXPECT_GE(t.max_live_inside, 1) << t.name;
        const std::set<int> points = part_sizes(t, "USE_SHELTER");
        for (const int size : sizes) EXPECT_TRUE(points.count(size)) << t.name << " for " << sub.code << " " << size;
      }
      EXPECT_GE(found, 1) << sub.code;
    }
  }

  // Transport containers and treatment boxes of every size 1 to 5, each
  // holding its animal.
  for (const int kind : {85, 167})
    for (int size = 1; size <= 5; ++size) {
      bool there = false;
      for (int i = 1; i <= item_res.count(); ++i) {
        const ItemType& t = item_res[i];
        there |= t.kind == kind && t.width == size && t.depth == size && t.max_live_inside >= 1;
      }
      EXPECT_TRUE(there) << "kind " << kind << " size " << size;
    }

  // Stalls: a place to frighten the server from, for every size of animal.
  for (const char* stall : {"FOODSTAL", "DRINKSTL", "GIFTSHOP"}) {
    const int type = item_res.find(stall);
    ASSERT_NE(type, 0) << stall;
    EXPECT_EQ(part_sizes(item_res[type], "FRIGHTEN_STDSVR"), all_sizes) << stall;
  }

  // The messages the tasks post: a text for each, with as many names as they give.
  struct Told {
    int type, names;
  };
  for (const Told t : {Told{1, 1}, Told{4, 1}, Told{5, 1}, Told{8, 3}, Told{13, 1}, Told{14, 1}, Told{15, 1},
                       Told{16, 1}, Told{54, 1}}) {
    ASSERT_LE(t.type, message_res.count());
    const std::string text = message_res.record(static_cast<std::int16_t>(t.type)).text;
    int names = 0;
    for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++names;
    EXPECT_EQ(names, t.names) << t.type << ": " << text;
  }

  release_game_resources();
  resource_sets.release();
}

}  // namespace
