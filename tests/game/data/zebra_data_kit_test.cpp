// The data kit's part of the zebras: every order their tasks issue with
// its acts and text, the scratching post's places, their task rules and
// pairs, and mud they can bathe in inside a shipped map's exhibit.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_zebra.h"
#include "game/data/goods_sale.h"
#include "game/data/order_desc_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/objects/decor.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_array.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

constexpr std::int16_t KIND_SCRATCHING_POST = 140, MUD_CLASS = 10;

// An item type of the kind offers a point of the name for a unit of the size.
bool offers(std::int16_t kind, const char* point, int size) {
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (t.kind != kind) continue;
    for (int g = 0; g < std::min<int>(t.group_count, ItemType::GROUPS); ++g)
      for (const ItemPart& p : t.groups[g])
        if (p.size == size && strcasecmp(p.name, point) == 0) return true;
  }
  return false;
}

// A cage of the zoo holds a mud corner above -16, where the bath's search
// finds it.
bool exhibit_with_mud(Zoo& zoo) {
  for (std::int32_t i = 1; i <= zoo.cage_array.size(); ++i) {
    const Cage* cage = zoo.cage_array.get(i);
    if (!cage) continue;
    for (int x = std::max<int>(cage->x1, 0); x <= std::min<int>(cage->x2, zoo.width); ++x)
      for (int z = std::max<int>(cage->y1, 0); z <= std::min<int>(cage->y2, zoo.height); ++z) {
        const std::int16_t type = zoo.corner(x, z)->terrain_type();
        if (type >= 1 && type <= terrain_res.count() && terrain_res[type].terrain_class == MUD_CLASS &&
            zoo.corner(x, z)->z > -16.0f)
          return true;
      }
  }
  return false;
}

TEST(ZebraDataKit, OrdersItemsRulesResponsesAndMudAreThere) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* name :
       {"ORDER_ZEBRA_LICK_OTHER1", "ORDER_ZEBRA_LICK_OTHER2", "ORDER_ZEBRA_PUT_HEAD_ON_OTHER", "ORDER_ZEBRA_LICK_CHILD",
        "ORDER_ZEBRA_LICKED_BY_MOM", "ORDER_ZEBRA_FIGHT1", "ORDER_ZEBRA_FIGHT2", "ORDER_ZEBRA_CLEAN_IN_MUD",
        "ORDER_ZEBRA_SHAKE_OFF_MUD", "ORDER_ZEBRA_PLAY_SCRATCHING_POST", "ORDER_ZEBRA_SHAKE_BODY_N_HEAD"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    const OrderDefinition& d = order_res.record(n);
    EXPECT_NE(d.flags & OrderDefinition::ADVANCE_STATE, 0) << name << ": the tasks wait for its end";
    for (const SubOrder& s : d.sub_orders) {
      EXPECT_NE(s.action, 0) << name;
      // The pair orders' parameters are counts and unit ids: none lifts the
      // zebra onto another.
      EXPECT_NE(s.snap_kind(), SubOrder::SNAP_UNIT) << name;
    }
    EXPECT_NE(order_desc_res.find(d.number, false), nullptr) << name;
  }

  // Grown zebras and foals both rub on a post, which stands in the main list.
  EXPECT_TRUE(offers(KIND_SCRATCHING_POST, "USE_SCRATCHP_ZEBRA", 2));
  EXPECT_TRUE(offers(KIND_SCRATCHING_POST, "USE_SCRATCHP_ZEBRA", 1));
  EXPECT_NE(item_res.kind_info(KIND_SCRATCHING_POST).flags & ITEM_KIND_LIST, 0);

  for (const char* code : {"PLNZEBRA", "GREVYZEB", "MTNZEBRA"}) {
    const std::int16_t s = species_res.find_subspecies(code);
    ASSERT_GT(s, 0) << code;
    const AnimalTaskRuleList* rules = task_res.species_rules(s);
    ASSERT_NE(rules, nullptr) << code;
    for (std::int32_t task = UNIT_TASK_ZEBRA_LICK_OTHER_HEAD; task <= UNIT_TASK_ZEBRA_POINT_EAR_IN_OTHER_DIR; ++task)
      EXPECT_NE(rules->find_rule(task), nullptr) << code << " " << task;
    const RespondEntry* entry = nullptr;
    for (int i = 1; i <= respond_res.count(); ++i)
      if (respond_res.entry(i).subspecies == s) entry = &respond_res.entry(i);
    ASSERT_NE(entry, nullptr) << code;
    std::set<std::pair<int, int>> pairs;
    for (const ResponseList& list : entry->lists)
      for (int r = 0; r < list.count; ++r)
        if (list.responses[r].frequency > 0) pairs.insert({list.responses[r].this_task, list.responses[r].other_task});
    for (std::int32_t task = UNIT_TASK_ZEBRA_LICK_OTHER_HEAD; task <= UNIT_TASK_ZEBRA_FIGHT; ++task)
      EXPECT_TRUE(pairs.count({task, task})) << code << " " << task;
  }

  const ZooFile* file = zoo_file_array.find("MAINMENU");
  ASSERT_NE(file, nullptr);
  Group* group = group_array.get(group_array.create_group(0.0f));
  Zoo* zoo = zoo_array.add_zoo(nullptr, group->id(), file->width, file->height, false);
  ASSERT_NE(zoo, nullptr);
  ASSERT_TRUE(file->load(*zoo, true)) << zoo_file_message();
  EXPECT_TRUE(exhibit_with_mud(*zoo));
  zoo_array.release_all();
  item_array.clear();
  sale_array.release();
  decor_array.clear();
  firm_array.release();
  group_array.release();
  release_game_resources();
  resource_sets.release();
}

}  // namespace
