// The data kit's part of the elephants: every order their tasks issue with
// its text, the street lamps and benches they pull up, their swinging toys,
// food they reach with a 3 x 3 footprint from three sides, their task rules
// and pair plays, and the mud and sand ground they play on.
#include <gtest/gtest.h>

#include <strings.h>

#include <set>
#include <string>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_elephant.h"
#include "game/data/order_desc_res.h"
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

// The groups of the type that hold a point of that name and size.
int groups_with(const ItemType& t, const char* name, int size) {
  int groups = 0;
  for (int g = 1; g <= t.group_count && g <= ItemType::GROUPS; ++g)
    for (const ItemPart& p : t.groups[g - 1])
      if (strcasecmp(p.name, name) == 0 && p.size == size) {
        ++groups;
        break;
      }
  return groups;
}

TEST(ElephantDataKit, OrdersPlacesRulesAndGroundAreComplete) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* name :
       {"ORDER_ELEPHANT_PAR_EAR", "ORDER_ELEPHANT_BATHING", "ORDER_ELEPHANT_PLAY_WITH_MUD",
        "ORDER_ELEPHANT_FILL_WITH_SAND", "ORDER_ELEPHANT_TOUCH_OTHER_HEAD1", "ORDER_ELEPHANT_TOUCH_OTHER_HEAD2",
        "ORDER_ELEPHANT_CHILD_PLAY_FIGHT1", "ORDER_ELEPHANT_CHILD_PLAY_FIGHT2", "ORDER_ELEPHANT_PLAY_WITH_CHILD",
        "ORDER_ELEPHANT_PLAY_WITH_MOTHER", "ORDER_ELEPHANT_MOVE_TRUNK_N_EAR", "ORDER_ELEPHANT_FLAPEAR_RATRUNK",
        "ORDER_ELEPHANT_EAT_WITH_MOUTH", "ORDER_ELEPHANT_PLAY_SWINGING_LOG", "ORDER_ELEPHANT_PLAY_SWING_TIRE",
        "ORDER_ELEPHANT_PICK_LAMP", "ORDER_ELEPHANT_SHOT_WATER"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    const OrderDefinition& d = order_res.record(n);
    EXPECT_NE(d.flags & OrderDefinition::ADVANCE_STATE, 0) << name << ": the tasks wait for its end";
    for (const SubOrder& s : d.sub_orders) EXPECT_NE(s.action, 0) << name;
    EXPECT_NE(order_desc_res.find(d.number, false), nullptr) << name;
  }

  // Street lamps and benches: a pick-up point for a grown elephant and a calf.
  for (const char* type : {"LAMP", "BENCH"}) {
    const int t = item_res.find(type);
    ASSERT_NE(t, 0) << type;
    EXPECT_EQ(item_res[t].kind, std::string(type) == "LAMP" ? 110 : 65) << type;
    EXPECT_EQ(groups_with(item_res[t], "ELEPHANT_PICK_UP", 3), 1) << type;
    EXPECT_EQ(groups_with(item_res[t], "ELEPHANT_PICK_UP", 2), 1) << type;
  }
  EXPECT_NE(item_res.find("LAMP_Box06"), 0);
  // The swinging toys of its exhibit.
  struct Toy {
    const char* type;
    int kind;
    const char* point;
  };
  for (const Toy& toy : {Toy{"SWINGLOG", 142, "USE_SWINGLOG_ELEPHANT"}, Toy{"SWINGTIR", 143, "USE_SWINGTCH_ELEPHANT"}}) {
    const int t = item_res.find(toy.type);
    ASSERT_NE(t, 0) << toy.type;
    EXPECT_EQ(item_res[t].kind, toy.kind) << toy.type;
    EXPECT_EQ(groups_with(item_res[t], toy.point, 3), 1) << toy.type;
  }
  // An elephant's food: against a fence a 3 x 3 eater still has two sides.
  const int elephant = species_res.find_subspecies("AFRELEPH");
  ASSERT_GT(elephant, 0);
  const Subspecies& s = species_res.subspecies(static_cast<std::int16_t>(elephant));
  ASSERT_GT(s.food_count, 0);
  for (int t = 1; t <= item_res.count(); ++t) {
    const ItemType& type = item_res[t];
    if (type.item_class != 15 || s.food_index(t) == 0) continue;
    EXPECT_GE(groups_with(type, "USE_ANIMAL_EAT_ELEPHANT", 3), 3) << type.name;
    EXPECT_GE(groups_with(type, "USE_ANIMAL_EAT", 3), 3) << type.name;
  }

  // The rules: every elephant task may start (the herd's and the pairs' on
  // the others), and the leader alone leads the herd to its places.
  for (const char* code : {"AFRELEPH", "ASIELEPH"}) {
    const AnimalTaskRuleList* rules = task_res.species_rules(species_res.find_subspecies(code));
    ASSERT_NE(rules, nullptr) << code;
    for (std::int32_t task = UNIT_TASK_ELEPHANT_WALK_AROUND; task <= UNIT_TASK_ELEPHANT_SHOT_WATER_AT_VISITOR; ++task)
      EXPECT_NE(rules->find_rule(task), nullptr) << code << " task " << task;
    // The pair plays the respond table starts on both.
    const RespondEntry* entry = nullptr;
    for (int i = 1; i <= respond_res.count(); ++i)
      if (respond_res.entry(i).subspecies == species_res.find_subspecies(code)) entry = &respond_res.entry(i);
    ASSERT_NE(entry, nullptr) << code;
    std::set<std::pair<int, int>> pairs;
    for (const ResponseList& list : entry->lists)
      for (int r = 0; r < list.count; ++r) pairs.insert({list.responses[r].this_task, list.responses[r].other_task});
    EXPECT_TRUE(pairs.count({UNIT_TASK_ELEPHANT_TOUCH_OTHER_HEAD, UNIT_TASK_ELEPHANT_TOUCH_OTHER_HEAD})) << code;
    EXPECT_TRUE(pairs.count({UNIT_TASK_ELEPHANT_CHILD_PLAY_FIGHT, UNIT_TASK_ELEPHANT_CHILD_PLAY_FIGHT})) << code;
    EXPECT_TRUE(pairs.count({UNIT_TASK_ELEPHANT_PLAY_WITH_CHILD, UNIT_TASK_ELEPHANT_PLAY_WITH_MOTHER})) << code;
  }

  // Mud (class 10) and sand (class 12) ground.
  std::set<int> classes;
  for (int t = 1; t <= terrain_res.count(); ++t) classes.insert(terrain_res[static_cast<std::int16_t>(t)].terrain_class);
  EXPECT_TRUE(classes.count(10));
  EXPECT_TRUE(classes.count(12));
  release_game_resources();  // later tests build their own tables
}

// A herd of elephants takes its turns at the hay: at six meals a day one
// went from looking for food to starving in under two and a half game
// hours, before its turn came.
TEST(ElephantDataKit, AnElephantHasFourHoursFromLookingForFoodToStarving) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  for (const char* code : {"AFRELEPH", "ASIELEPH"})
    EXPECT_GE(hours_from_looking_for_food_to_starving(code), 4.0f) << code;
  release_game_resources();
  resource_sets.release();
}

}  // namespace
