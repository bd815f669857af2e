// The data kit's part of the gorilla: the orders its tasks issue and the
// actions they play in its animation group, the stalls, swings and
// facilities it looks for, the messages it posts, its pair responses and
// a task rule for every gorilla task.
#include <gtest/gtest.h>

#include <strings.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/message_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

int parts_named(const ItemType& t, const char* name, int size) {
  int n = 0;
  for (int g = 1; g <= t.group_count && g <= ItemType::GROUPS; ++g)
    for (const ItemPart& p : t.groups[g - 1]) n += strcasecmp(p.name, name) == 0 && p.size == size;
  return n;
}

int names_in(const char* text) {
  int n = 0;
  for (const char* at = std::strstr(text, "%s"); at; at = std::strstr(at + 2, "%s")) ++n;
  return n;
}

TEST(GorillaDataKit, OrdersPlacesMessagesResponsesAndRulesAreComplete) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  const std::int16_t gorilla = species_res.find_subspecies("LWGORILL");
  ASSERT_GT(gorilla, 0);

  // Every order the tasks issue, waited for by its task, each action played
  // by the gorilla's animation group.
  const std::int16_t model = model_species_res.find(gorilla, 'M', 'A');
  ASSERT_NE(model, 0);
  const std::int16_t group_number = model_res[model_species_res.record(model).model_number].animation_group;
  ASSERT_GT(group_number, 0);
  AnimationGroup& group = *animation_res.group(group_number);
  for (const char* name :
       {"ORDER_GORILLA_ROAR_A", "ORDER_GORILLA_ROAR_B", "ORDER_GORILLA_SCRATCH_BODY", "ORDER_GORILLA_HEAD_TURN_L",
        "ORDER_GORILLA_HEAD_TURN_R", "ORDER_GORILLA_JUMP", "ORDER_GORILLA_CARRY_BABY", "ORDER_GORILLA_UNCARRY_BABY",
        "ORDER_GORILLA_RIDE_ADULT", "ORDER_GORILLA_UNRIDE_ADULT", "ORDER_GORILLA_GROOMING1", "ORDER_GORILLA_GROOMING2",
        "ORDER_GORILLA_STEAL_BANANA", "ORDER_GORILLA_THROW_BANANA", "ORDER_GORILLA_PLAY_SWINGLOG",
        "ORDER_GORILLA_PLAY_SWINGLOG_BABY", "ORDER_GORILLA_PLAY_SWINGTCH", "ORDER_GORILLA_PLAY_SWINGTCH_BABY",
        "ORDER_GORILLA_DAMAGE_VITEM", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_PLAY_FIGHT1",
        "ORDER_PLAY_FIGHT2"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    const OrderDefinition& d = order_res.record(n);
    EXPECT_NE(d.flags & OrderDefinition::ADVANCE_STATE, 0) << name;
    for (const SubOrder& s : d.sub_orders)
      EXPECT_NE(group.find_entry_index(s.action, 0), 0) << name << " plays " << action_name(s.action);
  }
  // The orders at an item walk there first.
  for (const char* name : {"ORDER_GORILLA_STEAL_BANANA", "ORDER_GORILLA_PLAY_SWINGLOG", "ORDER_GORILLA_PLAY_SWINGTCH",
                           "ORDER_GORILLA_DAMAGE_VITEM"})
    EXPECT_NE(order_res.record(order_res.find(name)).flags & OrderDefinition::MOVING, 0) << name;
  // A rider and a gorilla on a ride sit.
  for (const char* condition : {"COND_GORILLA_RIDING_ADULT", "COND_SIT"})
    EXPECT_NE(group.find_entry_by_names("IDLE", condition), 0) << condition;

  // The places it looks for, for a gorilla's footprint of one cell.
  struct Place {
    std::int16_t kind;
    const char* point;
  };
  for (const Place p : {Place{96, "GORILLA_STEAL_BANANA"}, Place{142, "USE_SWINGLOG_GORILLA"},
                        Place{143, "USE_SWINGTCH_GORILLA"}}) {
    int found = 0;
    for (int i = 1; i <= item_res.count(); ++i)
      if (item_res[i].kind == p.kind) found += parts_named(item_res[i], p.point, 1) > 0;
    EXPECT_GE(found, 1) << p.kind << " " << p.point;
  }
  std::set<std::string> wreckable;
  for (int i = 1; i <= item_res.count(); ++i)
    if (parts_named(item_res[i], "USE_GORILLA_DAMAGE", 1) > 0) wreckable.insert(item_res[i].name);
  EXPECT_GE(wreckable.size(), 3u);

  // The theft names the gorilla and the stall, the damage the gorilla.
  ASSERT_GE(message_res.count(), 56);
  EXPECT_EQ(names_in(message_res.record(55).text), 2) << message_res.record(55).text;
  EXPECT_EQ(names_in(message_res.record(56).text), 1) << message_res.record(56).text;

  // The pair tasks the response table starts, the young on the other side.
  std::set<std::pair<std::int32_t, std::int32_t>> pairs;
  for (int e = 1; e <= respond_res.count(); ++e) {
    const RespondEntry& entry = respond_res.entry(e);
    if (entry.subspecies != gorilla) continue;
    for (const ResponseList& list : entry.lists)
      for (int r = 0; r < list.count; ++r) {
        EXPECT_NE(list.responses[r].condition, nullptr);
        pairs.insert({list.responses[r].this_task, list.responses[r].other_task});
      }
  }
  for (const auto& p : {std::pair{UNIT_TASK_GORILLA_CARRY_BABY, UNIT_TASK_GORILLA_RIDE_ADULT},
                        std::pair{UNIT_TASK_GORILLA_FEED_BABY, UNIT_TASK_GORILLA_DRINK_MILK},
                        std::pair{UNIT_TASK_GORILLA_PLAY_FIGHT, UNIT_TASK_GORILLA_PLAY_FIGHT},
                        std::pair{UNIT_TASK_GORILLA_GROOMING, UNIT_TASK_GORILLA_GROOMING}})
    EXPECT_TRUE(pairs.count(p)) << p.first;

  // A rule for each of the twenty tasks, so each may start.
  const AnimalTaskRuleList* rules = task_res.species_rules(gorilla);
  ASSERT_NE(rules, nullptr);
  for (std::int32_t code = UNIT_TASK_GORILLA_ROAR; code <= UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM; ++code)
    EXPECT_NE(rules->find_rule(code), nullptr) << code;

  release_game_resources();
  resource_sets.release();
}

}  // namespace
