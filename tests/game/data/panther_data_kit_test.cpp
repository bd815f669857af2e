// The data kit's part of the panther and the jaguar: every order their
// tasks issue with actions both groups play, the places their toys offer,
// the suckling and chase responses, the rules that let their tasks start,
// and fight factors that let a fight last several bouts.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <set>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_panther.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/animation_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// An item type of the kind has a place of the name for a unit of size 1.
bool kind_offers(std::int16_t kind, const char* point) {
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (t.kind != kind) continue;
    for (int g = 0; g < std::min<int>(t.group_count, ItemType::GROUPS); ++g)
      for (const ItemPart& p : t.groups[g])
        if (p.size == 1 && strcasecmp(p.name, point) == 0) return true;
  }
  return false;
}

// The (this, other) task pairs the subspecies' responses start.
std::set<std::pair<std::int32_t, std::int32_t>> response_pairs(const char* subspecies) {
  std::set<std::pair<std::int32_t, std::int32_t>> pairs;
  const std::int16_t number = species_res.find_subspecies(subspecies);
  for (int i = 1; i <= respond_res.count(); ++i) {
    const RespondEntry& e = respond_res.entry(i);
    if (e.subspecies != number) continue;
    for (const ResponseList& list : e.lists)
      for (int r = 0; r < list.count; ++r) pairs.insert({list.responses[r].this_task, list.responses[r].other_task});
  }
  return pairs;
}

TEST(PantherDataKit, OrdersPlacesResponsesRulesAndFightFactorsAreThere) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* group_name : {"PANTHER", "JAGUAR"}) {
    const std::int16_t group = animation_res.find_group(group_name);
    ASSERT_NE(group, 0) << group_name;
    for (const char* name :
         {"ORDER_STRETCH_BODY", "ORDER_PANTHER_IDLE_LIE", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_ATTACKING",
          "ORDER_PANTHER_PLAY_SCRAT_PO", "ORDER_PANTHER_PLAY_AI_ANIMAL", "ORDER_PANTHER_PLAY_BOOMER_BALL"}) {
      const int n = order_res.find(name);
      ASSERT_NE(n, 0) << name;
      for (const SubOrder& s : order_res.record(n).sub_orders)
        EXPECT_NE(animation_res.group(group)->find_entry_index(s.action, 0), 0) << name << " in " << group_name;
    }
    // What the built-in tree and rock orders play.
    for (const char* action : {"CLIMB_TREE1", "SLEEP_ON_TREE", "SLEEP_ON_TREE_IDLE", "SLEEP_ON_TREE_UP", "CLIMB_TREE3",
                               "PANTHER_LIE_ON_CAT_ROCK_BEGIN", "PANTHER_LIE_ON_CAT_ROCK_LOOP",
                               "PANTHER_LIE_ON_CAT_ROCK_END"})
      EXPECT_NE(animation_res.group(group)->find_entry_by_names(action, nullptr), 0) << action << " in " << group_name;
  }

  EXPECT_TRUE(kind_offers(87, "USE_CATROCK_LEOPARD"));
  EXPECT_TRUE(kind_offers(134, "USE_ARTIFIAN_PANTHER"));
  EXPECT_TRUE(kind_offers(86, "USE_BOOMBALL_PANTHER"));

  for (const char* code : {"PANTHER", "JAGUAR"}) {
    const auto pairs = response_pairs(code);
    EXPECT_TRUE(pairs.count({UNIT_TASK_PANTHER_FEED_CHILD, UNIT_TASK_PANTHER_DRINK_MILK})) << code;
    EXPECT_TRUE(pairs.count({UNIT_TASK_PANTHER_CHASING, UNIT_TASK_PANTHER_CHASED})) << code;

    const AnimalTaskRuleList* list = task_res.species_rules(species_res.find_subspecies(code));
    ASSERT_NE(list, nullptr) << code;
    for (std::int32_t t = UNIT_TASK_PANTHER_SLEEP_ON_TREE; t <= UNIT_TASK_PANTHER_PLAY_BOOMER_BALL; ++t)
      EXPECT_NE(list->find_rule(t), nullptr) << code << " " << t;
    for (const std::int32_t t : {UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, std::int32_t{1}})  // the ground sleep
      EXPECT_NE(list->find_rule(t), nullptr) << code << " " << t;

    // The strongest cat's bout leaves its partner far from 100.
    const Subspecies& s = species_res.subspecies(species_res.find_subspecies(code));
    EXPECT_LT(static_cast<float>(s.max_strength) * s.injured_attacked_attacker_strength, 25.0f) << code;
    EXPECT_LT(static_cast<float>(s.max_strength - s.min_strength) * s.injured_attacked_strength, 25.0f) << code;
  }

  release_game_resources();
  resource_sets.release();
}

}  // namespace
