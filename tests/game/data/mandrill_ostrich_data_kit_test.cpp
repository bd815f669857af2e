// What the mandrill and the ostrich ask of the data kit: the orders their
// tasks issue, with their texts and their actions in each one's animation
// group; the places on banana stalls, hollow logs, visitor facilities and
// artificial animals; the two messages of the mandrill's mischief; the
// rules that let their tasks start, the mandrill's suckling response; and
// the ground the ostrich picks pebbles from.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_mandrill.h"
#include "game/animals/species/unit_ostrich.h"
#include "game/data/animation_res.h"
#include "game/data/message_res.h"
#include "game/data/order_desc_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// Item types of the kind with a place of the name for a unit of size 1.
int types_offering(std::int16_t kind, const char* point) {
  int found = 0;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (kind >= 0 && t.kind != kind) continue;
    bool offers = false;
    for (int g = 0; g < std::min<int>(t.group_count, ItemType::GROUPS); ++g)
      for (const ItemPart& p : t.groups[g]) offers |= p.size == 1 && strcasecmp(p.name, point) == 0;
    found += offers ? 1 : 0;
  }
  return found;
}

bool responds(const RespondEntry& entry, std::int32_t this_task, std::int32_t other_task) {
  for (const ResponseList& list : entry.lists)
    for (int i = 0; i < list.count; ++i)
      if (list.responses[i].this_task == this_task && list.responses[i].other_task == other_task &&
          list.responses[i].frequency > 0)
        return true;
  return false;
}

// Each order is there with its text, and every action it plays is in the group.
void expect_orders(const char* group_name, std::initializer_list<const char*> orders) {
  const std::int16_t g = animation_res.find_group(group_name);
  ASSERT_NE(g, 0) << group_name;
  for (const char* name : orders) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    const OrderDefinition& d = order_res.record(n);
    EXPECT_NE(order_desc_res.find(d.number, false), nullptr) << name;
    for (const SubOrder& s : d.sub_orders)
      EXPECT_NE(animation_res.group(g)->find_entry_index(s.action, 0), 0)
          << name << " plays an action missing from group " << group_name;
  }
}

// The subspecies' rules name every task of the range.
void expect_rules(const char* code, std::int32_t first_task, std::int32_t last_task) {
  const std::int16_t s = species_res.find_subspecies(code);
  ASSERT_GT(s, 0) << code;
  const AnimalTaskRuleList* rules = task_res.species_rules(s);
  ASSERT_NE(rules, nullptr) << code;
  for (std::int32_t task = first_task; task <= last_task; ++task)
    EXPECT_NE(rules->find_rule(task), nullptr) << code << " " << task;
}

TEST(MandrillOstrichDataKit, OrdersPlacesMessagesRulesAndGroundAreThere) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  expect_orders("MANDRILL",
                {"ORDER_MANDRILL_SCRATCH_BODY", "ORDER_MANDRILL_HEAD_TURN_L", "ORDER_MANDRILL_HEAD_TURN_R",
                 "ORDER_MANDRILL_STEAL_BANANA", "ORDER_MANDRILL_THROW_BANANA", "ORDER_MANDRILL_HOLLOWLOG",
                 "ORDER_MANDRILL_DAMAGE_VITEM", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK"});
  expect_orders("OSTRICH", {"ORDER_OSTRICH_REST_HEAD", "ORDER_OSTRICH_KEEP_COOL", "ORDER_OSTRICH_KEEP_WARM",
                            "ORDER_OSTRICH_TAKE_BATH", "ORDER_OSTRICH_EAT_PEBBLES",
                            "ORDER_OSTRICH_PLAY_AI_ANIMAL", "ORDER_OSTRICH_FLAP_WINGS"});
  // The stall's server cowers as the bananas go.
  EXPECT_STREQ(order_res.record(order_res.find("ORDER_MANDRILL_STEAL_BANANA")).standard_server_order,
               "ORDER_STDSVR_GORILLA_STEAL");

  const std::pair<std::int16_t, const char*> places[] = {
      {96, "MANDRILL_STEAL_BANANA"}, {147, "USE_HOLLOW_LOG_MANDRILL"}, {134, "USE_ARTIFIAN_OSTRICH"}};
  for (const auto& [kind, point] : places) EXPECT_GE(types_offering(kind, point), 1) << point;
  // Several of the visitors' facilities can be wrecked, and each is listed
  // where the mandrill looks for them.
  EXPECT_GE(types_offering(-1, "USE_MANDRILL_DAMAGE"), 3);
  EXPECT_NE(item_res.kind_info(147).flags & ITEM_KIND_LIST, 0) << "hollow logs are in the main list";

  // The theft names the mandrill and the stall; the damage the mandrill.
  const std::string theft = message_res.record(55).text;
  EXPECT_NE(theft.find("%s", theft.find("%s") + 2), std::string::npos) << theft;
  EXPECT_NE(std::string(message_res.record(56).text).find("%s"), std::string::npos);

  expect_rules("MANDRILL", UNIT_TASK_MANDRILL_SCRATCH_BODY, UNIT_TASK_MANDRILL_DAMAGE_VISITOR_ITEM);
  expect_rules("OSTRICH", UNIT_TASK_OSTRICH_REST_HEAD, UNIT_TASK_OSTRICH_WALK_TO_VISITOR);
  const std::int16_t mandrill = species_res.find_subspecies("MANDRILL");
  const RespondEntry* entry = nullptr;
  for (int i = 1; i <= respond_res.count(); ++i)
    if (respond_res.entry(i).subspecies == mandrill) entry = &respond_res.entry(i);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(responds(*entry, UNIT_TASK_MANDRILL_FEED_BABY, UNIT_TASK_MANDRILL_DRINK_MILK));

  // Dirt (class 1) and savanna (class 6) ground to paint an ostrich exhibit with.
  bool dirt = false, savanna = false;
  for (int t = 1; t <= terrain_res.count(); ++t) {
    dirt |= terrain_res[static_cast<std::int16_t>(t)].terrain_class == 1;
    savanna |= terrain_res[static_cast<std::int16_t>(t)].terrain_class == 6;
  }
  EXPECT_TRUE(dirt);
  EXPECT_TRUE(savanna);

  release_game_resources();
  resource_sets.release();
}

}  // namespace
