// What the panda and the giant tortoise ask of the data kit: the orders
// their tasks issue, each act of them playable by their animation groups,
// the items and use points they look for, the rules that let their tasks
// start and the responses that start their games.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/model/animation_set.h"
#include "game/animals/species/unit_panda.h"
#include "game/animals/species/unit_tortoise.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/starving_hours.h"
#include "tests/support/temp_root.h"

namespace {

// An item type of the kind (or of the class, with kind -1) has a point of
// the name for a unit of `size`.
bool offers(std::int16_t kind, std::int16_t item_class, const char* point, std::uint8_t size) {
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if ((kind >= 0 && t.kind != kind) || (item_class >= 0 && t.item_class != item_class)) continue;
    for (int g = 0; g < std::min<int>(t.group_count, ItemType::GROUPS); ++g)
      for (const ItemPart& p : t.groups[g])
        if (p.size == size && strcasecmp(p.name, point) == 0) return true;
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

// The order is there and every act of it lasts in the group.
void expect_playable(const char* group_name, const char* order_name) {
  const int n = order_res.find(order_name);
  ASSERT_NE(n, 0) << order_name;
  const std::int16_t g = animation_res.find_group(group_name);
  ASSERT_NE(g, 0) << group_name;
  AnimationGroup* group = animation_res.group(g);
  for (const SubOrder& s : order_res.record(n).sub_orders) {
    const char* act = action_name(s.action);
    const std::int16_t entry = group->find_entry_by_names(act, nullptr);
    ASSERT_NE(entry, 0) << order_name << " " << act;
    AnimationSet* set = group->entry(entry)->animation();
    ASSERT_NE(set, nullptr) << order_name << " " << act;
    const std::int32_t index = set->find_action_index(group->entry(entry)->anim_name);
    ASSERT_NE(index, 0) << order_name << " " << act;
    EXPECT_GT(set->get_action(index)->duration(), 0.0f) << order_name << " " << act;
  }
}

// The rules of the subspecies name each task of the range, and its
// responses start each pair.
void expect_rules_and_responses(const char* code, std::int32_t first_task, std::int32_t last_task,
                                const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
  const std::int16_t s = species_res.find_subspecies(code);
  ASSERT_GT(s, 0) << code;
  const AnimalTaskRuleList* rules = task_res.species_rules(s);
  ASSERT_NE(rules, nullptr) << code;
  for (std::int32_t task = first_task; task <= last_task; ++task)
    EXPECT_NE(rules->find_rule(task), nullptr) << code << " " << task;
  const RespondEntry* entry = nullptr;
  for (int i = 1; i <= respond_res.count(); ++i)
    if (respond_res.entry(i).subspecies == s) entry = &respond_res.entry(i);
  ASSERT_NE(entry, nullptr) << code;
  for (const auto& [own, other] : pairs) EXPECT_TRUE(responds(*entry, own, other)) << code << " " << own;
}

TEST(PandaTortoiseDataKit, OrdersItemsRulesAndResponsesAreThere) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* name :
       {"ORDER_ROLL_HEAD", "ORDER_TURN_AROUND_B4_SLEEP", "ORDER_PANDA_LIE_DOWN", "ORDER_PANDA_SCRATCH_HEAD",
        "ORDER_PANDA_PICK_UP_BAMBOO", "ORDER_PANDA_PICK_UP_BAMBOO_BABY", "ORDER_PANDA_EAT_SIT_ON_LOG",
        "ORDER_PANDA_EAT_SIT_ON_LOG_BABY", "ORDER_PANDA_EAT_SIT", "ORDER_PANDA_EAT_SIT_BABY", "ORDER_PANDA_EAT_LIE",
        "ORDER_PANDA_EAT_LIE_BABY", "ORDER_PANDA_LIE_ON_LOG", "ORDER_PANDA_SIT_ON_LOG", "ORDER_PANDA_CLIMB_ROCK",
        "ORDER_PANDA_WRESTLING1", "ORDER_PANDA_WRESTLING2", "ORDER_PANDA_CLEAN_OTHER", "ORDER_PANDA_LIE_INFRONT",
        "ORDER_PANDA_PLAY_WITH_PAW1", "ORDER_PANDA_PLAY_WITH_PAW2", "ORDER_PANDA_PLAY_PLASTIC_PTOY",
        "ORDER_PANDA_PLAY_SWINGING_LOG", "ORDER_PANDA_PLAY_SWINGING_LOG_BB", "ORDER_PANDA_ROLL",
        "ORDER_PANDA_ROLL_ON_GROUND"})
    expect_playable("PANDA", name);
  for (const char* name : {"ORDER_GTORTOISE_MOVE_NECK", "ORDER_GTORTOISE_OPEN_MOUTH", "ORDER_GTORTOISE_LIE",
                           "ORDER_GTORTOISE_PULL_BACK", "ORDER_GTORTOISE_SHOUT1", "ORDER_GTORTOISE_SHOUT2"})
    expect_playable("TORTOISE", name);

  // Grown pandas are two cells long, the young one.
  for (const std::uint8_t size : {1, 2}) {
    EXPECT_TRUE(offers(66, -1, "USE_LOG_PANDA", size)) << +size;
    EXPECT_TRUE(offers(142, -1, "USE_SWINGLOG_PANDA", size)) << +size;
    EXPECT_TRUE(offers(-1, 4, "USE_ROCK_PANDA", size)) << +size;
    EXPECT_TRUE(offers(-1, -1, "USE_PLASPAND_PANDA", size)) << +size;
  }
  EXPECT_TRUE(offers(-1, 15, "USE_ANIMAL_EAT", 2));
  EXPECT_TRUE(offers(-1, 15, "USE_PANDA_BABY_EAT", 1));

  expect_rules_and_responses("GIANTPAN", UNIT_TASK_PANDA_ROLL_HEAD, UNIT_TASK_PANDA_PLAY_PAW_WITH_OTHER,
                             {{UNIT_TASK_PANDA_WRESTLING, UNIT_TASK_PANDA_WRESTLING},
                              {UNIT_TASK_PANDA_HELP_CLEAN_OTHER, UNIT_TASK_PANDA_LIE_INFRONT_OF_OTHER},
                              {UNIT_TASK_PANDA_PLAY_PAW_WITH_OTHER, UNIT_TASK_PANDA_PLAY_PAW_WITH_OTHER}});
  for (const char* code : {"GALTORT", "ALDTORT"})
    expect_rules_and_responses(code, UNIT_TASK_GTORTOISE_MOVE_NECK, UNIT_TASK_GTORTOISE_PULL_BACK_TO_SHELL,
                               {{UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER, UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER}});
  release_game_resources();
  resource_sets.release();
}

// A panda's meal is two walks past its herd (to the bamboo, then away to
// eat it): at four meals a day it went from looking for food to starving
// in under four game hours, and the herd's last in line starved.
TEST(PandaTortoiseDataKit, APandaHasSixHoursFromLookingForFoodToStarving) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  EXPECT_GE(hours_from_looking_for_food_to_starving("GIANTPAN"), 6.0f);
  release_game_resources();
  resource_sets.release();
}

}  // namespace
