// The data kit's part of the rhinos: every order their tasks issue with
// actions their group plays, the places of their leaf plants and toys for a
// calf and a grown rhino, their responses, the rules that let their tasks
// start, and a kit map whose exhibit has the ground they look for.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <set>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_rhino.h"
#include "game/data/animation_res.h"
#include "game/data/goods_sale.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_array.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

constexpr std::int16_t KIND_LEAF_PLANT = 22;

// An item type of the kind has a place of the name for a unit of the size.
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
      for (int r = 0; r < list.count; ++r) pairs.insert({list.responses[r].this_task, list.responses[r].other_task});
  }
  return pairs;
}

// The terrain classes of the corners of the cage's own cells.
std::set<std::int16_t> cage_classes(Zoo& zoo, const Cage& cage) {
  std::set<std::int16_t> classes;
  for (int z = cage.y1; z <= cage.y2; ++z)
    for (int x = cage.x1; x <= cage.x2; ++x) {
      if (!zoo.in_map(x, z) || zoo.cell(x, z)->area_id() != static_cast<std::uint16_t>(cage.area_id)) continue;
      const std::int16_t type = zoo.corner(x, z)->terrain_type();
      if (type >= 1 && type <= terrain_res.count()) classes.insert(terrain_res[type].terrain_class);
    }
  return classes;
}

TEST(RhinoDataKit, OrdersPlacesResponsesRulesAndGroundAreThere) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  const std::int16_t group = animation_res.find_group("RHINO");
  ASSERT_NE(group, 0);
  for (const char* name :
       {"ORDER_RHINO_IDLE_LIE", "ORDER_RHINO_STOMP_GROUND", "ORDER_RHINO_ROLL", "ORDER_RHINO_PICK_SOIL",
        "ORDER_RHINO_EAT_GRASS", "ORDER_RHINO_EAT_LEAF", "ORDER_RHINO_PLAY_AI_ANIMAL", "ORDER_RHINO_PLAY_WITH_BARREL",
        "ORDER_RHINO_PLAY_BOOMER_BALL", "ORDER_RHINO_FIGHT1", "ORDER_RHINO_FIGHT2", "ORDER_FEED_CHILD",
        "ORDER_DRINK_MILK", "ORDER_ATTACKING"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    for (const SubOrder& s : order_res.record(n).sub_orders)
      EXPECT_NE(animation_res.group(group)->find_entry_index(s.action, 0), 0) << name;
  }

  struct Place {
    std::int16_t kind;
    const char* point;
  };
  for (const Place p : {Place{KIND_LEAF_PLANT, "USE_EATLEAF_RHINO"}, Place{134, "USE_ARTIFIAN_RHINO"},
                        Place{135, "USE_BARREL_RHINO"}, Place{86, "USE_BOOMBALL_RHINO"}})
    for (const std::uint8_t size : {1, 2}) EXPECT_TRUE(kind_offers(p.kind, p.point, size)) << p.point << " " << +size;
  // The leaf plants stand in the zoo's main list, where the rhinos look.
  EXPECT_NE(item_res.kind_info(KIND_LEAF_PLANT).flags & ITEM_KIND_LIST, 0);

  for (const char* code : {"BLKRHINO", "WHTRHINO"}) {
    const auto pairs = response_pairs(code);
    EXPECT_TRUE(pairs.count({UNIT_TASK_RHINO_FEED_CHILD, UNIT_TASK_RHINO_DRINK_MILK})) << code;
    EXPECT_TRUE(pairs.count({UNIT_TASK_RHINO_CHASING, UNIT_TASK_RHINO_CHASED})) << code;
    EXPECT_TRUE(pairs.count({UNIT_TASK_RHINO_PLAY_FIGHT, UNIT_TASK_RHINO_PLAY_FIGHT})) << code;
    EXPECT_TRUE(pairs.count({UNIT_TASK_RHINO_CHARGE, 0})) << code;

    const AnimalTaskRuleList* list = task_res.species_rules(species_res.find_subspecies(code));
    ASSERT_NE(list, nullptr) << code;
    for (std::int32_t t = UNIT_TASK_RHINO_IDLE_LIE; t <= UNIT_TASK_RHINO_EAT_GRASS; ++t)
      EXPECT_NE(list->find_rule(t), nullptr) << code << " " << t;
  }

  // The small free game's exhibit holds mud, forest floor and grass, and a
  // leaf plant stands in the zoo.
  const ZooFile* file = zoo_file_array.find("free-s");
  ASSERT_NE(file, nullptr);
  Group* owner = group_array.get(group_array.create_group(0.0f));
  Zoo* zoo = zoo_array.add_zoo(nullptr, owner->id(), file->width, file->height, false);
  ASSERT_NE(zoo, nullptr);
  ASSERT_TRUE(file->load(*zoo, true));
  bool ground = false;
  for (std::int32_t i = 1; i <= zoo->cage_array.size(); ++i)
    if (const Cage* cage = zoo->cage_array.get(i)) {
      const auto classes = cage_classes(*zoo, *cage);
      ground = ground || (classes.count(4) && classes.count(5) && classes.count(10));
    }
  EXPECT_TRUE(ground);
  bool leaf_plant = false;
  for (std::int32_t n = 1; n <= zoo->item_count(true); ++n)
    if (Item* item = zoo->item(n, true)) leaf_plant = leaf_plant || item->type_codes().kind == KIND_LEAF_PLANT;
  EXPECT_TRUE(leaf_plant);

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
