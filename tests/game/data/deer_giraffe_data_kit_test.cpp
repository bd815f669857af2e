// The data kit's part of the deer and the giraffe: every order their tasks
// issue, with actions their animation groups play; their toys and trees with
// places for grown animals and young; grass to graze; the pair responses;
// and the rules that let lightning and snow start their tasks.
#include <gtest/gtest.h>
#include <strings.h>

#include <set>
#include <string>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_deer.h"
#include "game/animals/species/unit_giraffe.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/animation_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/starving_hours.h"
#include "tests/support/temp_root.h"

namespace {

std::set<int> point_sizes(const ItemType& t, const char* name) {
  std::set<int> sizes;
  for (int g = 1; g <= t.group_count && g <= ItemType::GROUPS; ++g)
    for (const ItemPart& p : t.groups[g - 1])
      if (strcasecmp(p.name, name) == 0) sizes.insert(p.size);
  return sizes;
}

// The tasks the subspecies' responses start on either side.
std::set<std::int32_t> response_tasks(const char* subspecies) {
  std::set<std::int32_t> tasks;
  const std::int16_t number = species_res.find_subspecies(subspecies);
  for (int i = 1; i <= respond_res.count(); ++i) {
    const RespondEntry& e = respond_res.entry(i);
    if (e.subspecies != number) continue;
    for (const ResponseList& list : e.lists)
      for (int r = 0; r < list.count; ++r)
        tasks.insert({list.responses[r].this_task, list.responses[r].other_task});
  }
  return tasks;
}

TEST(DeerGiraffeDataKit, OrdersToysTreesGrassResponsesAndRulesAreComplete) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  // Every order, waiting for its end, each action in the species' group.
  struct Orders {
    const char* group;
    std::set<std::string> names;
  };
  const Orders orders[] = {
      {"DEER",
       {"ORDER_DEER_LEAP", "ORDER_DEER_EAT_GRASS", "ORDER_DEER_PLAY_SCRATCHING_POST",
        "ORDER_DEER_PLAY_SWINGING_LOG", "ORDER_DEER_PLAY_PLASTIC_YARD", "ORDER_DEER_LICK_CHILD",
        "ORDER_DEER_LICKED_BY_MOM", "ORDER_DEER_STNAD_LICK_LEG", "ORDER_DEER_STNAD_LICK_BODY",
        "ORDER_DEER_STAND_LOOK_AROUND", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_PLAY_FIGHT1",
        "ORDER_PLAY_FIGHT2"}},
      {"GIRAFFE",
       {"ORDER_GIRAFFE_EAT_TREE", "ORDER_GIRAFFE_FAN_CHO", "ORDER_GIRAFFE_EAT_ON_GROUND",
        "ORDER_GIRAFFE_KICK_BIRD", "ORDER_GIRAFFE_FIGHT_WITH_NECK1", "ORDER_GIRAFFE_FIGHT_WITH_NECK2",
        "ORDER_GIRAFFE_FEED_CHILD", "ORDER_GIRAFFE_DRINK_MILK", "ORDER_GIRAFFE_IDLE_MOVE_NECK",
        "ORDER_GIRAFFE_JUMP_AROUND", "ORDER_GIRAFFE_IDLE_LOOK_AROUND"}},
  };
  for (const Orders& o : orders) {
    const std::int16_t group = animation_res.find_group(o.group);
    ASSERT_NE(group, 0) << o.group;
    for (const std::string& name : o.names) {
      const int n = order_res.find(name.c_str());
      ASSERT_NE(n, 0) << name;
      const OrderDefinition& d = order_res.record(n);
      EXPECT_NE(d.flags & OrderDefinition::ADVANCE_STATE, 0) << name;
      for (const SubOrder& s : d.sub_orders)
        EXPECT_NE(animation_res.group(group)->find_entry_index(s.action, 0), 0) << name << " in " << o.group;
    }
  }
  // The orders that name the other animal take it from the direction
  // argument (the count is the parameter), and the mother stands on her own.
  for (const char* name :
       {"ORDER_DRINK_MILK", "ORDER_DEER_LICK_CHILD", "ORDER_DEER_LICKED_BY_MOM", "ORDER_GIRAFFE_DRINK_MILK",
        "ORDER_GIRAFFE_FIGHT_WITH_NECK1", "ORDER_GIRAFFE_FIGHT_WITH_NECK2"}) {
    const SubOrder& first = order_res.record(order_res.find(name)).sub_order(1);
    EXPECT_NE(first.flags & SubOrder::SNAP_GIVEN, 0) << name;
    EXPECT_EQ(first.snap_kind(), SubOrder::SNAP_UNIT) << name;
    EXPECT_EQ(first.snap_target(), SubOrder::TARGET_PARA2) << name;
  }
  EXPECT_EQ(order_res.record(order_res.find("ORDER_FEED_CHILD")).sub_order(1).flags & SubOrder::SNAP_GIVEN,
            0);
  // Orders done at a place walk there first.
  for (const char* name : {"ORDER_DEER_EAT_GRASS", "ORDER_DEER_PLAY_SCRATCHING_POST",
                           "ORDER_GIRAFFE_EAT_TREE", "ORDER_GIRAFFE_EAT_ON_GROUND"})
    EXPECT_NE(order_res.record(order_res.find(name)).flags & OrderDefinition::MOVING, 0) << name;

  // The deer's toys and the giraffe's trees, with places for a grown animal and a young one.
  const std::set<int> both{1, 2};
  struct Place {
    std::int16_t kind, item_class;
    const char* point;
  };
  for (const Place p : {Place{140, 0, "USE_SCRATCHP_DEER"}, Place{142, 0, "USE_SWINGLOG_DEER"},
                        Place{138, 0, "USE_PLASYARD_DEER"}, Place{0, 3, "USE_TREE_GIRAFFE2"}}) {
    int found = 0;
    for (int i = 1; i <= item_res.count(); ++i) {
      const ItemType& t = item_res[i];
      if ((p.kind && t.kind != p.kind) || (p.item_class && t.item_class != p.item_class)) continue;
      if (point_sizes(t, p.point) == both) ++found;
    }
    EXPECT_GE(found, 1) << p.point;
  }
  // Grass to graze.
  bool grass = false;
  for (int i = 1; i <= terrain_res.count(); ++i)
    grass |= terrain_res[static_cast<std::int16_t>(i)].terrain_class == 5;
  EXPECT_TRUE(grass);

  // The pairs the response table starts.
  for (const char* deer : {"SIKADEER", "REDDEER", "WTDEER"}) {
    const std::set<std::int32_t> tasks = response_tasks(deer);
    for (const std::int32_t t : {UNIT_TASK_DEER_FEED_CHILD, UNIT_TASK_DEER_DRINK_MILK, UNIT_TASK_DEER_FIGHT,
                                 UNIT_TASK_DEER_LICK_CHILDREN, UNIT_TASK_DEER_BEING_LICKED})
      EXPECT_TRUE(tasks.count(t)) << deer << " " << t;
  }
  const std::set<std::int32_t> giraffe = response_tasks("GIRAFFE");
  for (const std::int32_t t :
       {UNIT_TASK_GIRAFFE_FEED_CHILD, UNIT_TASK_GIRAFFE_DRINK_MILK, UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK})
    EXPECT_TRUE(giraffe.count(t)) << t;

  // Rules: the weather's tasks pass the start check above any activity,
  // the pair tasks have rules, and the species' own activities are chosen.
  struct Rules {
    const char* subspecies;
    std::set<std::int32_t> weather, started, chosen;
  };
  const Rules rules[] = {
      {"SIKADEER",
       {UNIT_TASK_DEER_LEAP, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER},
       {UNIT_TASK_DEER_FEED_CHILD, UNIT_TASK_DEER_DRINK_MILK, UNIT_TASK_DEER_FIGHT,
        UNIT_TASK_DEER_LICK_CHILDREN, UNIT_TASK_DEER_BEING_LICKED},
       {UNIT_TASK_DEER_EAT_GRASS, UNIT_TASK_DEER_LIE_DOWN, UNIT_TASK_DEER_STAND_LICK_LEG,
        UNIT_TASK_DEER_STAND_LICK_BODY, UNIT_TASK_DEER_LOOK_AROUND,
        UNIT_TASK_DEER_PLAY_WITH_SCRATCHING_POST}},
      {"GIRAFFE",
       {UNIT_TASK_GIRAFFE_JUMP_AROUND, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER},
       {UNIT_TASK_GIRAFFE_FEED_CHILD, UNIT_TASK_GIRAFFE_DRINK_MILK, UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK},
       {UNIT_TASK_GIRAFFE_EAT_TREE, UNIT_TASK_GIRAFFE_EAT_THING_ON_GROUND, UNIT_TASK_GIRAFFE_FAN_CHO,
        UNIT_TASK_GIRAFFE_IDLE_MOVE_NECK, UNIT_TASK_GIRAFFE_CHILD_RUN_AROUND_MOTHER}},
  };
  for (const Rules& r : rules) {
    const AnimalTaskRuleList* list = task_res.species_rules(species_res.find_subspecies(r.subspecies));
    ASSERT_NE(list, nullptr) << r.subspecies;
    for (const std::int32_t t : r.weather) {
      const AnimalTaskRule* rule = list->find_rule(t);
      ASSERT_NE(rule, nullptr) << r.subspecies << " " << t;
      EXPECT_EQ(rule->priority, 7) << r.subspecies << " " << t;
    }
    for (const std::int32_t t : r.started) EXPECT_NE(list->find_rule(t), nullptr) << r.subspecies << " " << t;
    for (const std::int32_t t : r.chosen) {
      int rules_of_task = 0;
      for (const AnimalTaskRule& rule : list->rules) rules_of_task += rule.task_code == t;
      EXPECT_GE(rules_of_task, 1) << r.subspecies << " " << t;
    }
  }

  release_game_resources();
  resource_sets.release();
}

// A herd of giraffes takes its turns at the trees, one giraffe a tree: at
// four meals a day one went from looking for food to starving in under four
// game hours, before its turn came.
TEST(DeerGiraffeDataKit, AGiraffeHasSevenHoursFromLookingForFoodToStarving) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  EXPECT_GE(hours_from_looking_for_food_to_starving("GIRAFFE"), 7.0f);
  release_game_resources();
  resource_sets.release();
}

}  // namespace
