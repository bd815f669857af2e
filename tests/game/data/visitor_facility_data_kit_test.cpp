// The data kit's side of the visitors' facility tasks: every order the tasks
// issue by name walks to its use point and reports its end to the task, and
// each facility kind the tasks serve has an item type offering the use
// points they look for, with room inside where the visitor goes in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/resource_sets.h"
#include "game/data/order_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// An item type of the kind (or of the class, for a negative number) with a
// point of that name for a one-cell visitor, and room for `inside` units.
bool offers(int kind_or_class, const char* point, int inside) {
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (kind_or_class > 0 ? t.kind != kind_or_class : t.item_class != -kind_or_class) continue;
    if (t.max_live_inside < inside) continue;
    for (int g = 1; g <= t.group_count; ++g)
      for (const ItemPart& p : t.groups[g - 1])
        if (p.size == 1 && std::strcmp(p.name, point) == 0) return true;
  }
  return false;
}

TEST(VisitorFacilityDataKit, OrdersAndUsePointsOfTheFacilityTasksAreThere) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* name :
       {"ORDER_USE_ATM", "ORDER_USE_RUBBISH_BIN", "ORDER_USE_ZOO_MAP", "ORDER_USE_EXHIBIT_SIGN",
        "ORDER_VISITOR_STDSVR_CAMPOST", "ORDER_VISITOR_STDSVR_INFOCENT", "ORDER_VISITOR_STDSVR_LOSTFOUN",
        "ORDER_USE_SNACK_MACHINE", "ORDER_USE_VENDING_MACHINE", "ORDER_VISITOR_STDSVR_SNACKSTA",
        "ORDER_VISITOR_STDSVR_BURGERST", "ORDER_VISITOR_STDSVR_ICREAMST", "ORDER_VISITOR_STDSVR_PIZZASTA",
        "ORDER_VISITOR_STDSVR_PCORNSTA", "ORDER_VISITOR_STDSVR_HOTDOGST", "ORDER_VISITOR_STDSVR_DRINKSTA",
        "ORDER_VISITOR_STDSVR_FJUICEST"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    const OrderDefinition& d = order_res.record(n);
    EXPECT_TRUE(d.moving()) << name;
    EXPECT_NE(d.flags & OrderDefinition::ADVANCE_STATE, 0) << name;
  }

  struct Facility {
    int kind_or_class;  // negative: a class
    const char* point;
    int inside;
  };
  const Facility facilities[] = {
      {59, "USE_ATM", 0},           {67, "USE_RUBBISH_BIN", 0},  {111, "USE_ZOOMAP", 0},
      {123, "USE_EXHIBIT_SIGN", 0}, {118, "USE_CAMERAPOST", 0},  {101, "USE_INFOCENT", 0},
      {102, "USE_LOSTFOUN", 0},     {93, "USE_ITEMSALE", 0},     {94, "USE_ITEMSALE", 0},
      {65, "USE_RESTING", 0},       {112, "USE_RESTING_L", 0},   {112, "USE_RESTING_R", 0},
      {103, "USE_RESTAURA", 1},     {60, "USE_RESTROOM_M", 1},   {60, "USE_RESTROOM_F", 1},
      {64, "USE_ITEMSALE", 1},      {-28, "USE_ANIMHOUS", 1},    {109, "USE_PHONE", 1},
      {119, "USE_PHOTO_BOOTH", 1},  {104, "USE_BINOSTAN", 1},
  };
  for (const Facility& f : facilities) EXPECT_TRUE(offers(f.kind_or_class, f.point, f.inside)) << f.point;
  // The four animal houses are kinds of class 28.
  for (int kind = 114; kind <= 117; ++kind) EXPECT_EQ(item_res.kind_info(kind).item_class, 28) << kind;

  release_game_resources();
  resource_sets.release();
}

}  // namespace
