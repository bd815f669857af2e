// The data kit's part of the koala: its orders and their texts, its actions,
// the three places of the trees, its baby models, its responses and its task
// rules.
#include <gtest/gtest.h>

#include <strings.h>

#include <set>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_koala.h"
#include "game/data/animation_res.h"
#include "game/data/model_species_res.h"
#include "game/data/order_desc_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// The groups of the type holding a part of that name, for a 1-cell koala.
std::set<int> groups_with(const ItemType& t, const char* name) {
  std::set<int> groups;
  for (int g = 1; g <= t.group_count && g <= ItemType::GROUPS; ++g)
    for (const ItemPart& p : t.groups[g - 1])
      if (p.size == 1 && strcasecmp(p.name, name) == 0) groups.insert(g);
  return groups;
}

TEST(KoalaDataKit, OrdersActionsTreesModelsResponsesAndRulesAreComplete) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  EXPECT_TRUE(order_res.warnings.empty());
  for (const char* name :
       {"ORDER_KOALA_IDLE", "ORDER_KOALA_CLIMB_UP_TREE", "ORDER_KOALA_CLIMB_DOWN_TREE", "ORDER_KOALA_EAT_LEAF",
        "ORDER_KOALA_STRETCH_ARM", "ORDER_KOALA_CLIMB_UP_TREE_MATE", "ORDER_KOALA_CLIMB_DOWN_TREE_MATE",
        "ORDER_KOALA_MATE", "ORDER_KOALA_LOAD", "ORDER_KOALA_UNLOAD", "UNIT_ORDER_KOALA_SLEEP", "ORDER_FEED_CHILD",
        "ORDER_DRINK_MILK"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    EXPECT_NE(order_res.record(n).flags & OrderDefinition::ADVANCE_STATE, 0) << name;
    EXPECT_NE(order_desc_res.find(static_cast<std::int16_t>(n), false), nullptr) << name;
  }

  // The koala group plays each of its actions, and idles on trees and on its mother.
  const std::int16_t group = animation_res.find_group("KOALA");
  ASSERT_NE(group, 0);
  AnimationGroup& g = *animation_res.group(group);
  for (const char* action :
       {"KOALA_IDLE", "KOALA_STRETCH_ARM", "KOALA_TREE_IDLE_MATE", "KOALA_UNLOAD", "KOALA_LOAD", "KOALA_CLIMB_UP_TREE",
        "KOALA_CLIMB_DOWN_TREE", "KOALA_CLIMB_UP_TREE_MATE", "KOALA_CLIMB_DOWN_TREE_MATE", "KOALA_PICK_LEAF",
        "KOALA_EAT_LEAF", "KOALA_RELEASE_LEAF", "KOALA_SPEEP_DOWN", "KOALA_SLEEP", "KOALA_SLEEP_UP"})
    EXPECT_NE(g.find_entry_by_names(action, nullptr), 0) << action;
  for (const char* condition :
       {"COND_KOALA_ON_TREE", "COND_KOALA_ON_TREE_SICK", "COND_KOALA_RIDING_ADULT", "COND_KOALA_RIDING_ADULT_SICK"})
    EXPECT_NE(g.find_entry_by_names("IDLE", condition), 0) << condition;

  // Trees: the climb, the mating visit and the young's loading each hold a
  // group of their own, so one koala's place does not bar the others.
  int trees = 0;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    // The koalas' own trees; others (an acacia) need not take them.
    if (t.kind != 7 || groups_with(t, "USE_KOALA_CLIMB").empty()) continue;
    ++trees;
    std::set<int> all;
    for (const char* place : {"USE_KOALA_CLIMB", "USE_KOALA_MATE", "USE_KOALA_LOAD"}) {
      const std::set<int> groups = groups_with(t, place);
      EXPECT_EQ(groups.size(), 1u) << t.name << " " << place;
      all.insert(groups.begin(), groups.end());
    }
    EXPECT_EQ(all.size(), 3u) << t.name;
  }
  EXPECT_GE(trees, 1);

  // Babies of the koala subspecies are of the koala class (species 13).
  const std::int16_t koala = species_res.find_subspecies("KOALA");
  ASSERT_NE(koala, 0);
  EXPECT_EQ(species_res.subspecies(koala).species, 13);
  int babies = 0;
  for (int i = 1; i <= model_species_res.count(); ++i)
    babies += model_species_res.record(i).subspecies == koala && model_species_res.record(i).age_group == 'B';
  EXPECT_GE(babies, 1);

  // Responses: the tree visit and the suckling.
  UnitKoala unit;
  unit.type = koala;
  const RespondEntry* entry = respond_res.responses_for(unit);
  ASSERT_NE(entry, nullptr);
  std::set<std::pair<std::int32_t, std::int32_t>> pairs;
  for (const ResponseList& list : entry->lists)
    for (std::int32_t i = 0; i < list.count; ++i) pairs.insert({list.responses[i].this_task, list.responses[i].other_task});
  EXPECT_TRUE(pairs.count({UNIT_TASK_KOALA_MATE, UNIT_TASK_KOALA_MATE}));
  EXPECT_TRUE(pairs.count({UNIT_TASK_KOALA_FEED_CHILD, UNIT_TASK_KOALA_DRINK_MILK}));

  // Rules: climbing up and down, leaves and sleep up the tree, loading.
  const AnimalTaskRuleList* rules = task_res.species_rules(koala);
  ASSERT_NE(rules, nullptr);
  for (const std::int32_t task : {169, 170, 171, 172, 173, 174, 179, 180, 182, 183})
    EXPECT_NE(rules->find_rule(task), nullptr) << task;
  for (const std::int32_t inert : {175, 176, 177, 178, 181})
    EXPECT_EQ(rules->find_rule(inert), nullptr) << inert << " is never started";

  release_game_resources();
  resource_sets.release();
}

}  // namespace
