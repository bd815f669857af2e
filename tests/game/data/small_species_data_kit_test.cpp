// What the cheetah, camel, crocodile and kangaroo ask of the data kit: the
// orders their tasks issue, the items and use points they look for, and the
// rules that let their tasks start.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <vector>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_camel.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/species/unit_cheetah.h"
#include "game/animals/species/unit_crocodile.h"
#include "game/animals/species/unit_kangaroo.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// An item type of the kind has a point of the name for a unit of size 1.
bool kind_offers(std::int16_t kind, const char* point) {
  // Item types are numbered from 1, so the loop includes count() itself; starting at 0 or stopping
  // one short would miss the last type or read a number that is not a type.
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (t.kind != kind) continue;
    // The type's own group count is capped at GROUPS, the bound used for the groups array, so a
    // larger count in the data cannot carry the loop past it.
    for (int g = 0; g < std::min<int>(t.group_count, ItemType::GROUPS); ++g)
      for (const ItemPart& p : t.groups[g])
        if (p.size == 1 && strcasecmp(p.name, point) == 0) return true;
  }
  // Reached both when no type has the kind and when types of the kind lack the point at size 1, so
  // a failed check does not tell which of the two is missing.
  return false;
}

TEST(SmallSpeciesDataKit, OrdersItemsAndRulesAreThere) {
  TempRoot root;
  // The kit has to be copied into the temporary root before the two loads below.
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  // find() gives 0 for a name it does not know. EXPECT keeps the loop going, so one run lists
  // every missing order.
  for (const char* name :
       {"ORDER_CAMEL_PLAY_SWINGING_LOG", "ORDER_CAMEL_STAND_LOOK_AROUND", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK",
        "ORDER_CHEETAH_LICK_CHILDREN", "ORDER_CHEETAH_BEING_LICKED", "ORDER_CHEETAH_RUB_CHILD_HEAD",
        "ORDER_CHEETAH_RUB_MOM_HEAD", "ORDER_PLAY_FIGHT1", "ORDER_PLAY_FIGHT2", "ORDER_STRETCH_BODY",
        "ORDER_CHEETAH_IDLE_LIE", "ORDER_CHEETAH_PLAY_SCRAT_PO", "ORDER_CHEETAH_PLAY_AI_ANIMAL",
        "ORDER_CROCO_PICK_UP_FOOD", "ORDER_CROCO_EAT", "ORDER_CROCO_FIGHT_WITH_OTHER1", "ORDER_CROCO_FIGHT_WITH_OTHER2",
        "ORDER_KANGAROO_SCRATCH_STOMACH", "ORDER_KANGAROO_SCRATCH_BACK", "ORDER_KANGAROO_DIG",
        "ORDER_KANGAROO_LICK_FORARM", "ORDER_KANGAROO_FIGHT1", "ORDER_KANGAROO_FIGHT2", "ORDER_KANGAROO_FEED_CHILD",
        "ORDER_KANGAROO_DRINK_MILK", "ORDER_KANGAROO_PLAY_BOOMER_BALL", "ORDER_KANGAROO_PLAY_BOOMER_BALLB",
        "ORDER_KANGAROO_LOOK_AROUND"})
    EXPECT_NE(order_res.find(name), 0) << name;

  EXPECT_TRUE(kind_offers(87, "USE_CATROCK_LEOPARD"));
  EXPECT_TRUE(kind_offers(134, "USE_ARTIFIAN_CHEETAH"));
  // Each call searches afresh, so this point and the next may sit on different item types of kind
  // 86.
  EXPECT_TRUE(kind_offers(86, "USE_BOOMBALL_KANGAROO"));
  EXPECT_TRUE(kind_offers(86, "USE_BOOMBALL_KANGAROO2"));
  // Which type the random pick returns does not matter, only that there is one to pick.
  EXPECT_NE(item_res.random_of_kind(178), nullptr) << "the crocodile's mouthful";

  // Each species' own tasks have a rule in each of its subspecies, so they may start.
  struct Rules {
    const char* subspecies;
    std::vector<std::int32_t> tasks;
  };
  // Subspecies of one species repeat the same tasks because rules are looked up per subspecies: a
  // rule present for NILECROC says nothing about SALTCROC.
  const Rules rules[] = {
      {"CHEETAH",
       {UNIT_TASK_CHEETAH_FEED_CHILD, UNIT_TASK_CHEETAH_DRINK_MILK, UNIT_TASK_CHEETAH_LICK_CHILDREN,
        UNIT_TASK_CHEETAH_BEING_LICKED, UNIT_TASK_CHEETAH_RUB_MOM_HEAD, UNIT_TASK_CHEETAH_RUB_CHILD_HEAD,
        UNIT_TASK_CHEETAH_PLAY_FIGHT, UNIT_TASK_CHEETAH_LIE_ON_CAT_ROCK, UNIT_TASK_CHEETAH_PLAY_WITH_SCRATCHING_POST,
        UNIT_TASK_CHEETAH_PLAY_WITH_ARTIFICIAL_ANIMAL, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER}},
      {"NILECROC", {UNIT_TASK_CROCODILE_EAT, UNIT_TASK_CROCODILE_FIGHT_WITH_OTHER, UNIT_TASK_CROCODILE_FLOAT_OR_SINK}},
      {"SALTCROC", {UNIT_TASK_CROCODILE_EAT, UNIT_TASK_CROCODILE_FIGHT_WITH_OTHER, UNIT_TASK_CROCODILE_FLOAT_OR_SINK}},
      {"REDKANGA",
       {UNIT_TASK_KANGAROO_FIGHT, UNIT_TASK_KANGAROO_FEED_CHILD, UNIT_TASK_KANGAROO_DRINK_MILK,
        UNIT_TASK_KANGAROO_PLAY_WITH_BOOMER_BALL, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER}},
      {"DROMEDAR", {UNIT_TASK_CAMEL_LIE_DOWN, UNIT_TASK_CAMEL_PLAY_WITH_SWINGING_LOG, UNIT_TASK_CAMEL_LOOK_AROUND}},
      {"BACTRIAN", {UNIT_TASK_CAMEL_LIE_DOWN, UNIT_TASK_CAMEL_PLAY_WITH_SWINGING_LOG, UNIT_TASK_CAMEL_LOOK_AROUND}},
  };
  for (const auto& r : rules) {
    const AnimalTaskRuleList* list = task_res.species_rules(species_res.find_subspecies(r.subspecies));
    // The list is dereferenced next, so a null one must end the test here; that return also skips
    // the releases at the end.
    ASSERT_NE(list, nullptr) << r.subspecies;
    for (const std::int32_t code : r.tasks) EXPECT_NE(list->find_rule(code), nullptr) << r.subspecies << " " << code;
  }
  // Released in the reverse order of loading, while the temporary root still exists.
  release_game_resources();
  resource_sets.release();
}

}  // namespace
