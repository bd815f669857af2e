// The data kit's part of the penguin: every order its tasks issue with the
// actions its group plays, its swimming and sliding looks, the place on a
// polar bear rock, the begging response, the rules that let its tasks start,
// and ice with a rock in an exhibit of the main menu's zoo.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_penguin.h"
#include "game/data/animation_res.h"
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
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_array.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// The kind is compared with both item types and placed items. The class is compared with a
// terrain's terrain_class, not with its number in the table, so any terrain of that class counts
// as ice.
constexpr std::int16_t KIND_POLAR_BEAR_ROCK = 139, ICE_CLASS = 14;

// Searches every item type of the kind and stops at the first one that has a place of that name,
// ignoring case, for size 1. One matching type is enough; the others of the same kind may lack the
// place.
bool kind_offers(std::int16_t kind, const char* point) {
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (t.kind != kind) continue;
    // The cap keeps g below ItemType::GROUPS even if a record states a larger count.
    for (int g = 0; g < std::min<int>(t.group_count, ItemType::GROUPS); ++g)
      for (const ItemPart& p : t.groups[g])
        if (p.size == 1 && strcasecmp(p.name, point) == 0) return true;
  }
  return false;
}

// The pair has a direction: this_task belongs to the given subspecies and other_task to its
// partner, so swapping them asks a different question. A response listed with frequency 0 does not
// count.
bool responds(std::int16_t subspecies, std::int32_t this_task, std::int32_t other_task) {
  for (int i = 1; i <= respond_res.count(); ++i) {
    const RespondEntry& e = respond_res.entry(i);
    if (e.subspecies != subspecies) continue;
    for (const ResponseList& list : e.lists)
      for (int r = 0; r < list.count; ++r)
        if (list.responses[r].this_task == this_task && list.responses[r].other_task == other_task &&
            list.responses[r].frequency > 0)
          return true;
  }
  return false;
}

class PenguinDataKit : public ::testing::Test {
 protected:
  // The order matters: the data tree must be in the temporary root before the resource sets load,
  // and the sets come before the game resources.
  void SetUp() override {
    copy_game_data_tree(root.path());
    resource_sets.load();
    load_game_resources();
  }
  // Releases in the reverse order of loading. The root is a member, so it is destroyed only after
  // this has run.
  void TearDown() override {
    release_game_resources();
    resource_sets.release();
  }
  TempRoot root;
};

TEST_F(PenguinDataKit, OrdersLooksPlacesResponsesAndRulesAreThere) {
  // find_group returns 0 when there is no such group, so the assertion below must stop the test
  // before the group is dereferenced.
  const std::int16_t group = animation_res.find_group("PENGUIN");
  ASSERT_NE(group, 0);
  AnimationGroup& g = *animation_res.group(group);
  for (const char* name :
       {"ORDER_PENGUIN_LICK_FLIPPER", "ORDER_PENGUIN_SWING_HEAD", "ORDER_PENGUIN_SWING_FLIPPER",
        "ORDER_PENGUIN_LOOK_AROUND", "ORDER_PENGUIN_PLAY_PBEAR_ROCK", "ORDER_PENGUIN_LIE_ON_ICE",
        "ORDER_PENGUIN_SLIDE_LIE", "ORDER_PENGUIN_SLIDE_START", "ORDER_PENGUIN_SLIDE_END",
        "ORDER_PENGUIN_ASKED_FEED", "ORDER_PENGUIN_ASK_FOR_FEED"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    const OrderDefinition& d = order_res.record(n);
    // The description is looked up by the order's own number, not by n, its position in the order
    // table.
    EXPECT_NE(order_desc_res.find(d.number, false), nullptr) << name;
    // An order passes only if the group has an entry for every one of its sub-orders; an index of
    // 0 means there is none.
    for (const SubOrder& s : d.sub_orders) EXPECT_NE(g.find_entry_index(s.action, 0), 0) << name;
  }
  // Walking, turning and resting swim in the water and slide on the belly.
  for (const char* condition : {"COND_SWIM", "COND_PENGUIN_SLIDE"})
    for (const char* action : {"IDLE", "WALK", "TURN_LEFT", "TURN_RIGHT"})
      EXPECT_NE(g.find_entry_by_names(action, condition), 0) << action << " " << condition;

  EXPECT_TRUE(kind_offers(KIND_POLAR_BEAR_ROCK, "USE_POLAR_BEAR_ROCK_PENGUIN"));

  // The subspecies number keys both the response and the rule lookups below, so a failed search
  // has to end the test here.
  const std::int16_t s = species_res.find_subspecies("EMPPENG");
  ASSERT_GT(s, 0);
  EXPECT_TRUE(responds(s, UNIT_TASK_PENGUIN_BEGIN_ASKED_FOR_FEED, UNIT_TASK_PENGUIN_ASK_FOR_FEED));
  const AnimalTaskRuleList* rules = task_res.species_rules(s);
  ASSERT_NE(rules, nullptr);
  // Walks the task numbers with both ends included, so a task added between these two constants
  // will need a rule too.
  for (std::int32_t task = UNIT_TASK_PENGUIN_PLAY_POLAR_BEAR_ROCK; task <= UNIT_TASK_PENGUIN_IDLE_IN_GROUP;
       ++task)
    EXPECT_NE(rules->find_rule(task), nullptr) << task;
  // The group's pause lets a gathered penguin stop.
  EXPECT_NE(rules->find_rule(UNIT_TASK_IDLE), nullptr);
}

TEST_F(PenguinDataKit, TheMainMenusEastExhibitHasIceAndAPolarBearRock) {
  const ZooFile* file = zoo_file_array.find("MAINMENU");
  ASSERT_NE(file, nullptr);
  // The zoo is created with an owner's id, so the group has to exist first.
  Group* owner = group_array.get(group_array.create_group(0.0f));
  Zoo* zoo = zoo_array.add_zoo(nullptr, owner->id(), file->width, file->height, false);
  ASSERT_NE(zoo, nullptr);
  ASSERT_TRUE(file->load(*zoo, true)) << zoo_file_message();
  // A cell on the lake's shore inside the east fence.
  const std::uint16_t area = zoo->cell(60, 58)->area_id();
  // The rock is later matched by area id. If this were 0, a rock standing in any other cell with
  // area id 0 would match as well.
  EXPECT_NE(area, 0);
  // The terrain is read from a grid corner while the area comes from a cell, though both use the
  // position 60, 58. Types start at 1, so the range is asserted before the type indexes
  // terrain_res.
  const std::int16_t type = zoo->corner(60, 58)->terrain_type();
  ASSERT_GE(type, 1);
  EXPECT_EQ(terrain_res[type].terrain_class, ICE_CLASS);
  bool rock = false;
  // The rock may stand in either of the zoo's two item lists, so both are searched.
  for (const bool main_list : {true, false})
    for (std::int32_t i = 1; i <= zoo->item_count(main_list); ++i) {
      const Item* item = zoo->item(i, main_list);
      // A null item is skipped by the short circuit. Only the cell at the item's x1, z1 decides
      // which area it is in, not its whole footprint.
      rock |= item && item->type_codes().kind == KIND_POLAR_BEAR_ROCK &&
              zoo->cell(item->x1, item->z1)->area_id() == area;
    }
  EXPECT_TRUE(rock);
  // These arrays are global and the fixture does not clear them, so the test empties them itself,
  // zoos first and groups last, before TearDown releases the resources.
  zoo_array.release_all();
  item_array.clear();
  sale_array.release();
  decor_array.clear();
  firm_array.release();
  group_array.release();
}

}  // namespace
