// What the lion and the tiger ask of the data kit: every order their tasks
// issue with actions their animation groups play, the places the cat rock
// and the scratching post offer a grown lion and a cub, the rules that let
// each of their tasks start, and the responses that start their pairs.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_lion.h"
#include "game/animals/species/unit_tiger.h"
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

// An item type of the kind has a place of the name for a unit of `size`.
bool kind_offers(std::int16_t kind, const char* point, std::uint8_t size) {
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (t.kind != kind) continue;
    for (int g = 0; g < std::min<int>(t.group_count, ItemType::GROUPS); ++g)
      for (const ItemPart& p : t.groups[g])
        if (p.size == size && strcasecmp(p.name, point) == 0) return true;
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
      for (int r = 0; r < list.count; ++r)
        if (list.responses[r].frequency > 0)
          pairs.insert({list.responses[r].this_task, list.responses[r].other_task});
  }
  return pairs;
}

// Every action of the order is one the group plays.
void expect_group_plays(const char* group_name, const char* order) {
  const std::int16_t group = animation_res.find_group(group_name);
  ASSERT_NE(group, 0) << group_name;
  const int n = order_res.find(order);
  ASSERT_NE(n, 0) << order;
  for (const SubOrder& s : order_res.record(n).sub_orders)
    EXPECT_NE(animation_res.group(group)->find_entry_index(s.action, 0), 0) << order << " in " << group_name;
}

struct Family {
  const char* subspecies;
  std::int32_t first_task, last_task;
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
};

TEST(LionTigerDataKit, OrdersPlacesRulesAndResponsesAreThere) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* order :
       {"ORDER_LION_PLAY_SCRATCHP", "ORDER_LION_SHAKE_WATER", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK",
        "ORDER_ROAR", "ORDER_LION_MALE_GROOM_FEMALE", "ORDER_LION_GROOMED_FEMALE",
        "ORDER_LION_MALE_GROOM_BABY", "ORDER_LION_GROOMED_BABY", "ORDER_LION_RUB_OTHERS_HEAD1",
        "ORDER_LION_RUB_OTHERS_HEAD2", "ORDER_LION_PLAY_WITH_OTHER1", "ORDER_LION_PLAY_WITH_OTHER2"})
    expect_group_plays("LION", order);
  for (const char* order : {"ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_TIGER_PLAY_WITH_OTHER1",
                            "ORDER_TIGER_PLAY_WITH_OTHER2"})
    expect_group_plays("TIGER", order);
  // What the built-in lying and cat-rock orders play.
  for (const char* action : {"LION_LIE_DOWN", "LION_LIE_IDLE", "LION_LIE_UP", "LION_LIE_ON_CAT_ROCK_BEGIN",
                             "LION_LIE_ON_CAT_ROCK_LOOP", "LION_LIE_ON_CAT_ROCK_END"})
    EXPECT_NE(animation_res.group(animation_res.find_group("LION"))->find_entry_by_names(action, nullptr), 0)
        << action;
  for (const char* action : {"TIGER_LIE_DOWN", "TIGER_LIE_IDLE", "TIGER_LIE_UP"})
    EXPECT_NE(animation_res.group(animation_res.find_group("TIGER"))->find_entry_by_names(action, nullptr), 0)
        << action;

  EXPECT_TRUE(kind_offers(87, "USE_CATROCK_LION", 2));
  EXPECT_TRUE(kind_offers(140, "USE_SCRATCHP_LION", 2));
  EXPECT_TRUE(kind_offers(140, "USE_SCRATCHP_LION", 1));

  const Family families[] = {
      {"AFRLION",
       UNIT_TASK_LION_PLAY_SCRATCHP,
       UNIT_TASK_LION_PLAY_WITH_OTHER,
       {{UNIT_TASK_LION_FEED_CHILD, UNIT_TASK_LION_DRINK_MILK},
        {UNIT_TASK_LION_GROOM_EACH_OTHER, UNIT_TASK_LION_GROOM_EACH_OTHER},
        {UNIT_TASK_LION_RUB_OTHERS_HEAD, UNIT_TASK_LION_RUB_OTHERS_HEAD},
        {UNIT_TASK_LION_PLAY_WITH_OTHER, UNIT_TASK_LION_PLAY_WITH_OTHER}}},
      {"ASIALION",
       UNIT_TASK_LION_PLAY_SCRATCHP,
       UNIT_TASK_LION_PLAY_WITH_OTHER,
       {{UNIT_TASK_LION_FEED_CHILD, UNIT_TASK_LION_DRINK_MILK},
        {UNIT_TASK_LION_GROOM_EACH_OTHER, UNIT_TASK_LION_GROOM_EACH_OTHER},
        {UNIT_TASK_LION_RUB_OTHERS_HEAD, UNIT_TASK_LION_RUB_OTHERS_HEAD},
        {UNIT_TASK_LION_PLAY_WITH_OTHER, UNIT_TASK_LION_PLAY_WITH_OTHER}}},
      {"BENGTIGR",
       UNIT_TASK_TIGER_LIE_DOWN,
       UNIT_TASK_TIGER_PLAY_WITH_OTHER,
       {{UNIT_TASK_TIGER_FEED_CHILD, UNIT_TASK_TIGER_DRINK_MILK},
        {UNIT_TASK_TIGER_PLAY_WITH_OTHER, UNIT_TASK_TIGER_PLAY_WITH_OTHER}}},
      {"SIBTIGER",
       UNIT_TASK_TIGER_LIE_DOWN,
       UNIT_TASK_TIGER_PLAY_WITH_OTHER,
       {{UNIT_TASK_TIGER_FEED_CHILD, UNIT_TASK_TIGER_DRINK_MILK},
        {UNIT_TASK_TIGER_PLAY_WITH_OTHER, UNIT_TASK_TIGER_PLAY_WITH_OTHER}}},
  };
  for (const Family& f : families) {
    const std::int16_t s = species_res.find_subspecies(f.subspecies);
    ASSERT_GT(s, 0) << f.subspecies;
    const AnimalTaskRuleList* rules = task_res.species_rules(s);
    ASSERT_NE(rules, nullptr) << f.subspecies;
    for (std::int32_t t = f.first_task; t <= f.last_task; ++t)
      EXPECT_NE(rules->find_rule(t), nullptr) << f.subspecies << " " << t;
    const auto pairs = response_pairs(f.subspecies);
    for (const auto& p : f.pairs) EXPECT_TRUE(pairs.count(p)) << f.subspecies << " " << p.first;
  }
  // The lion's roar runs the animals' roar as a sub-task: that must start too.
  EXPECT_NE(
      task_res.species_rules(species_res.find_subspecies("AFRLION"))->find_rule(UNIT_TASK_ANIMAL_IDLE_ROAR),
      nullptr);

  release_game_resources();
  resource_sets.release();
}

}  // namespace
