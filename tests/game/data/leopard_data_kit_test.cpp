// What the leopard asks of the data kit: the orders its tasks issue, the
// items and use points it looks for, the rules that let its tasks start
// and the responses that start its pairs and fights.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_leopard.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// An item type of the kind (or of the class, with kind -1) has a point of
// the name for a unit of size 1.
bool offers(std::int16_t kind, std::int16_t item_class, const char* point) {
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if ((kind >= 0 && t.kind != kind) || (item_class >= 0 && t.item_class != item_class)) continue;
    for (int g = 0; g < std::min<int>(t.group_count, ItemType::GROUPS); ++g)
      for (const ItemPart& p : t.groups[g])
        if (p.size == 1 && strcasecmp(p.name, point) == 0) return true;
  }
  return false;
}

bool responds(const RespondEntry& entry, std::int32_t this_task, std::int32_t other_task) {
  for (const ResponseList& list : entry.lists)
    for (int i = 0; i < list.count; ++i)
      if (list.responses[i].this_task == this_task && list.responses[i].other_task == other_task &&
          list.responses[i].frequency > 0)
        return true;
  return false;
}

TEST(LeopardDataKit, OrdersItemsRulesAndResponsesAreThere) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* name :
       {"ORDER_STRETCH_BODY", "ORDER_LEOPARD_IDLE_LIE", "ORDER_LEOPARD_WRAP_TAIL", "ORDER_LEOPARD_DIG_WITH_BACK_LEG",
        "ORDER_LOOK_AROUND", "ORDER_CLAW_TREE", "ORDER_LEOPARD_PLAY_SCRATCHP", "ORDER_LEOPARD_SIT_ON_LOG",
        "ORDER_LEOPARD_PICK_UP_FOOD", "ORDER_LEOPARD_RELEASE_FOOD", "ORDER_EAT", "ORDER_LEOPARD_LICK_CHILDREN",
        "ORDER_LEOPARD_BEING_LICKED", "ORDER_LEOPARD_TAIL_BEING_PLAYED", "ORDER_LEOPARD_PLAY_MOM_TAIL",
        "ORDER_LEOPARD_RUB_CHILD_HEAD", "ORDER_LEOPARD_RUB_MOM_HEAD", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK",
        "ORDER_ATTACKING"})
    EXPECT_NE(order_res.find(name), 0) << name;

  EXPECT_TRUE(offers(-1, 3, "USE_TREE_SLEEP"));
  EXPECT_TRUE(offers(-1, 3, "USE_TREE_LEOPARD2"));
  EXPECT_TRUE(offers(66, -1, "USE_LOG_LEOPARD"));
  EXPECT_TRUE(offers(87, -1, "USE_CATROCK_LEOPARD"));
  EXPECT_TRUE(offers(140, -1, "USE_SCRATCHP_LEOPARD"));
  EXPECT_TRUE(offers(-1, 15, "USE_ANIMAL_EAT"));

  const std::pair<std::int32_t, std::int32_t> pairs[] = {
      {UNIT_TASK_LEOPARD_LICK_CHILDREN, UNIT_TASK_LEOPARD_BEING_LICKED},
      {UNIT_TASK_LEOPARD_TAIL_BEING_PLAYED, UNIT_TASK_LEOPARD_PLAY_MOM_TAIL},
      {UNIT_TASK_LEOPARD_FEED_CHILD, UNIT_TASK_LEOPARD_DRINK_MILK},
      {UNIT_TASK_LEOPARD_RUB_CHILD_HEAD, UNIT_TASK_LEOPARD_RUB_MOM_HEAD},
      {UNIT_TASK_LEOPARD_CHASING, UNIT_TASK_LEOPARD_CHASED},
  };
  for (const char* code : {"LEOPARD", "SNOWLEOP", "AMURLEOP"}) {
    const std::int16_t s = species_res.find_subspecies(code);
    ASSERT_GT(s, 0) << code;
    // Each of its tasks has a rule, so it may start.
    const AnimalTaskRuleList* rules = task_res.species_rules(s);
    ASSERT_NE(rules, nullptr) << code;
    for (std::int32_t task = UNIT_TASK_LEOPARD_SLEEP_ON_TREE; task <= UNIT_TASK_LEOPARD_SIT_ON_LOG; ++task)
      EXPECT_NE(rules->find_rule(task), nullptr) << code << " " << task;
    const RespondEntry* entry = nullptr;
    for (int i = 1; i <= respond_res.count(); ++i)
      if (respond_res.entry(i).subspecies == s) entry = &respond_res.entry(i);
    ASSERT_NE(entry, nullptr) << code;
    for (const auto& [leader, follower] : pairs) EXPECT_TRUE(responds(*entry, leader, follower)) << code << " " << leader;
  }
  release_game_resources();
  resource_sets.release();
}

}  // namespace
