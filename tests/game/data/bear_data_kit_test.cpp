// The data kit's part of the bears: every order their tasks issue, with its
// text and its actions in both bear animation groups; the places on trees,
// branches, barrels, polar bear rocks, scratching posts, logs and drink
// stalls for both bear sizes; the message of a stolen drink; the rules that
// let responses and the weather start their tasks; their ground.
#include <gtest/gtest.h>

#include <strings.h>

#include <set>
#include <string>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_bear.h"
#include "game/data/animation_res.h"
#include "game/data/message_res.h"
#include "game/data/order_desc_res.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

std::set<int> point_sizes(const ItemType& t, const char* name) {
  std::set<int> sizes;
  for (int g = 1; g <= t.group_count && g <= ItemType::GROUPS; ++g)
    for (const ItemPart& p : t.groups[g - 1])
      if (strcasecmp(p.name, name) == 0) sizes.insert(p.size);
  return sizes;
}

TEST(BearDataKit, OrdersPlacesMessagesAndRulesAreComplete) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  // Orders: each waits for its end, has its text, and every action it
  // plays is in the bears' and the polar bear's groups.
  const std::int16_t groups[] = {animation_res.find_group("BEAR"), animation_res.find_group("PBEAR")};
  for (const std::int16_t g : groups) ASSERT_NE(g, 0);
  for (const char* name :
       {"ORDER_BEAR_SCRATCH_EAR", "ORDER_DIG", "ORDER_BEAR_CLAW_TREE", "ORDER_BEAR_BITE_TREE", "ORDER_BEAR_TOUCH_HEAD1",
        "ORDER_BEAR_TOUCH_HEAD2", "ORDER_BEAR_PLAY_WITH_CHILD", "ORDER_BEAR_PLAY_WITH_ADULT", "ORDER_FEED_CHILD",
        "ORDER_BEAR_DRINK_MILK", "ORDER_BEAR_IDLE_LIE", "ORDER_BEAR_IDLE_SCARED", "ORDER_BEAR_PLAY_WITH_TOE",
        "ORDER_PLAY_WITH_BRANCHES", "ORDER_BEAR_PLAY_FIGHT1", "ORDER_BEAR_PLAY_FIGHT2", "ORDER_BEAR_PLAY_WITH_BARREL",
        "ORDER_BEAR_PLAY_SCRATCHING_POST", "ORDER_BEAR_PLAY_WITH_PBEAR_ROCK", "ORDER_BEAR_SWING_HEAD",
        "ORDER_BEAR_PICK_UP_FOOD", "ORDER_BEAR_EAT", "ORDER_BEAR_ROLL", "ORDER_BEAR_FISHING", "ORDER_BEAR_SICK_LIE",
        "ORDER_BEAR_LIE_ON_LOG", "ORDER_BEAR_SCRATCH_USE_LEG", "ORDER_PBEAR_LIE_ON_ICE", "ORDER_PBEAR_LIE_ON_ICE_IDLE",
        "ORDER_PBEAR_LIE_ON_ICE_SLIDE_ST", "ORDER_PBEAR_LIE_ON_ICE_SLIDE_END", "ORDER_PBEAR_LIE_ON_ICE_RIDLE",
        "ORDER_PBEAR_LIE_ON_ICE_ROLL", "ORDER_PBEAR_LIE_ON_ICE_GET_UP", "ORDER_PBEAR_LIE_ON_ITS_BACK",
        "ORDER_BEAR_SHAKE_HEAD", "ORDER_PBEAR_STEAL_COLA", "ORDER_PBEAR_DRINK_COLA"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    const OrderDefinition& d = order_res.record(n);
    EXPECT_NE(d.flags & OrderDefinition::ADVANCE_STATE, 0) << name;
    EXPECT_NE(order_desc_res.find(d.number, false), nullptr) << name;
    for (const SubOrder& s : d.sub_orders)
      for (const std::int16_t g : groups)
        EXPECT_NE(animation_res.group(g)->find_entry_index(s.action, 0), 0)
            << name << " plays an action missing from group " << animation_res.group(g)->name;
  }
  EXPECT_STREQ(order_res.record(order_res.find("ORDER_PBEAR_STEAL_COLA")).standard_server_order,
               "ORDER_STDSVR_PBEAR_STEAL_COLA");
  // Suckling: parameter 1 is how long (a number from the young one's
  // hunger), so no sub-order may stand the animal on the unit of that id;
  // the young one stands by its mother, named by parameter 2.
  for (const char* name : {"ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_BEAR_DRINK_MILK"}) {
    const OrderDefinition& d = order_res.record(order_res.find(name));
    bool counted = false;
    for (const SubOrder& s : d.sub_orders) {
      if (s.snap_kind() == SubOrder::SNAP_UNIT) {
        EXPECT_EQ(s.snap_target(), SubOrder::TARGET_PARA2) << name;
      }
      counted |= s.end_kind == SubOrder::PARA1_AS_LOOP_COUNT;
    }
    EXPECT_TRUE(counted) << name;
  }

  // Places for a young bear (1) and a grown one (2) on every kind they use.
  const std::set<int> both{1, 2};
  struct Place {
    int item_class, kind;
    const char* point;
  };
  for (const Place p : {Place{3, -1, "USE_TREE_BEAR2"}, Place{-1, 61, "USE_BRANCH_BEAR"},
                        Place{-1, 135, "USE_BARREL_BEAR"}, Place{-1, 139, "USE_PEARROCK_BEAR"},
                        Place{-1, 140, "USE_SCRATCHP_BEAR"}, Place{-1, 66, "USE_LOG_BEAR"},
                        Place{-1, 94, "POLAR_BEAR_STEAL_COLA"}}) {
    int found = 0;
    for (int i = 1; i <= item_res.count(); ++i) {
      const ItemType& t = item_res[i];
      if ((p.item_class >= 0 && t.item_class != p.item_class) || (p.kind >= 0 && t.kind != p.kind)) continue;
      // Of the trees, some are for other animals (the koalas' gum tree).
      if (p.item_class == 3 && point_sizes(t, p.point).empty()) continue;
      ++found;
      EXPECT_EQ(point_sizes(t, p.point), both) << t.name << " " << p.point;
    }
    EXPECT_GE(found, 1) << p.point;
  }

  // The stolen drink: the bear's name and the stall's.
  const std::string text = message_res.record(58).text;
  EXPECT_NE(text.find("%s"), std::string::npos);
  EXPECT_NE(text.find("%s", text.find("%s") + 2), std::string::npos) << text;

  // Every bear may start the tasks responses and the weather start.
  for (int s = 1; s <= species_res.subspecies_count(); ++s) {
    const Subspecies& sub = species_res.subspecies(static_cast<std::int16_t>(s));
    const std::string code = sub.code;
    if (code != "GRIZZLY" && code != "BLKBEAR" && code != "POLARBR") continue;
    const AnimalTaskRuleList* list = task_res.species_rules(static_cast<std::int16_t>(s));
    ASSERT_NE(list, nullptr) << code;
    for (const std::int32_t task :
         {UNIT_TASK_BEAR_TOUCH_OTHER_WITH_HEAD, UNIT_TASK_BEAR_PLAY_WITH_OTHER, UNIT_TASK_BEAR_FEED_CHILD,
          UNIT_TASK_BEAR_DRINK_MILK, UNIT_TASK_BEAR_PLAY_FIGHT, UNIT_TASK_BEAR_EAT, 21, 28})
      EXPECT_NE(list->find_rule(task), nullptr) << code << " task " << task;
    if (code == "POLARBR") {
      EXPECT_EQ(s, UnitBear::POLAR_BEAR);
      for (const std::int32_t task : {UNIT_TASK_BEAR_PACE_BACK_N_FORTH_SWING_HEAD, UNIT_TASK_POLAR_BEAR_LIE_ON_ICE})
        EXPECT_NE(list->find_rule(task), nullptr) << task;
    }
  }

  // Their ground: class 1 dirt, 7 snow, 14 ice.
  EXPECT_STREQ(terrain_res.terrain_class(1).code, "DIRT");
  EXPECT_STREQ(terrain_res.terrain_class(7).code, "SNOW");
  EXPECT_STREQ(terrain_res.terrain_class(14).code, "ICE");

  release_game_resources();
  resource_sets.release();
}

}  // namespace
