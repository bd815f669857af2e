// The data kit's part of the zoo keeper: the treatment orders, the gun and
// cars, the droppings, hay and its ground, and the keeper's place at every
// slot of a food container.
#include <gtest/gtest.h>

#include <strings.h>

#include "engine/core/resource_sets.h"
#include "game/data/human_res.h"
#include "game/data/order_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"
#include "game/units/unit_constants.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

bool has_part(const ItemType& t, int group, const char* name, int size) {
  for (const ItemPart& p : t.groups[group - 1])
    if (p.size == size && strcasecmp(p.name, name) == 0) return true;
  return false;
}

TEST(ZooKeeperDataKit, OrdersItemsGroundAndSettingsAreComplete) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* name : {"ORDER_CURE_ANIMAL_IN", "ORDER_CURE_ANIMAL_OUT"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    EXPECT_NE(order_res.record(n).flags & OrderDefinition::ADVANCE_STATE, 0) << name;
  }
  // Gun, car in the hand and parked with its chocks, droppings, hay, the
  // treatment box and the food container.
  for (const int kind : {62, 78, 79, 80, 153, 165, 166, 167, 179})
    EXPECT_NE(item_res.random_of_kind(kind), nullptr) << "kind " << kind;
  // A keeper can take the parked car's place: it is square.
  if (const ItemType* car = item_res.random_of_kind(166)) {
    EXPECT_EQ(car->width, car->depth);
  }

  const int keeper_size = std::max<int>(1, human_res.record(HUMAN_KEEPER).footprint_size);
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    // A treatment box holds the animal and the keeper who treats it.
    if (t.kind == 167 && t.max_live_inside > 0) {
      EXPECT_GE(t.max_live_inside, 2) << t.name;
    }
    if (t.kind != 179) continue;
    ASSERT_GE(t.group_count, 4) << t.name;
    for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(has_part(t, slot, "USE_ADD_FOOD", keeper_size)) << t.name << slot;
  }
  EXPECT_GT(terrain_res.find_terrain_by_code("10"), 0);
  // The darts reach across an exhibit, not across the zoo.
  const WorkerSettings& w = unit_constants.worker;
  EXPECT_GT(w.zkcmintd, 2.0f);
  EXPECT_LE(w.zkcmaxtd, 32.0f);

  release_game_resources();
  resource_sets.release();
}

}  // namespace
