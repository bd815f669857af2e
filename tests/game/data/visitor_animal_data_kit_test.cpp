// The data kit's side of the visitors' tasks at the animals, the shows and
// their mischief: the orders they issue by name, the use points they look
// for, a bin emptied the first way, the carried and scattered kinds, the
// programmes' lengths and the two messages to the firm.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/resource_sets.h"
#include "game/data/education_res.h"
#include "game/data/message_res.h"
#include "game/data/order_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// An item type of the kind (any kind for 0) with a point of that name.
bool offers(int kind, const char* point) {
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (kind != 0 && t.kind != kind) continue;
    for (int g = 1; g <= t.group_count; ++g)
      for (const ItemPart& p : t.groups[g - 1])
        if (std::strcmp(p.name, point) == 0) return true;
  }
  return false;
}

int types_of_kind(int kind) {
  int n = 0;
  for (int i = 1; i <= item_res.count(); ++i) n += item_res[i].kind == kind;
  return n;
}

TEST(VisitorAnimalDataKit, OrdersUsePointsKindsProgrammesAndMessagesOfTheTasksAreThere) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  struct Order {
    const char* name;
    bool moving;  // walks to the held use point first
  };
  for (const Order& o : {Order{"ORDER_VISITOR_BREAK_MACHINE", true}, Order{"ORDER_THROW_RUBBISH_EVERYWHERE1", true},
                         Order{"ORDER_THROW_RUBBISH_EVERYWHERE2", true}, Order{"ORDER_THROW_RUBBISH_EVERYWHERE3", false},
                         Order{"ORDER_VISITOR_UM_PICK_UP", false}, Order{"ORDER_VISITOR_UM_PICK_DOWN", false}}) {
    const int n = order_res.find(o.name);
    ASSERT_NE(n, 0) << o.name;
    const OrderDefinition& d = order_res.record(n);
    EXPECT_EQ(d.moving(), o.moving) << o.name;
    EXPECT_NE(d.flags & OrderDefinition::ADVANCE_STATE, 0) << o.name << " reports its end to the task";
  }

  EXPECT_TRUE(offers(90, "USE_ANIMAL_THEATER"));
  EXPECT_TRUE(offers(122, "USE_EDU_CENTER"));
  EXPECT_TRUE(offers(67, "USE_RUBBISH_BIN_THROW"));
  EXPECT_TRUE(offers(0, "USE_BREAK_MACHINE"));
  EXPECT_TRUE(offers(0, "USE_STEAL"));
  bool first_way = false, second_way = false;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (t.kind != 67) continue;
    const std::size_t length = std::strlen(t.name);
    (length > 0 && t.name[length - 1] == '1' ? first_way : second_way) = true;
  }
  EXPECT_TRUE(first_way) << "a bin whose name ends in 1";
  EXPECT_TRUE(second_way);
  // A theatre holds its ten performers and an audience besides.
  for (int i = 1; i <= item_res.count(); ++i)
    if (item_res[i].kind == 90) {
      EXPECT_GT(item_res[i].max_live_inside, 10) << item_res[i].name;
    }

  // Umbrellas, the viewer's camera and flash, litter.
  for (const int kind : {187, 70, 71, 63}) EXPECT_GE(types_of_kind(kind), 1) << kind;

  ASSERT_GE(education_res.count(), 1);
  for (std::int16_t i = 1; i <= education_res.count(); ++i)
    EXPECT_GT(education_res.record(i).duration, 0) << education_res.record(i).code;

  ASSERT_GE(message_res.count(), 60);
  for (const int type : {59, 60}) {
    const std::string text = message_res.record(static_cast<std::int16_t>(type)).text;
    const std::size_t first = text.find("%s");
    ASSERT_NE(first, std::string::npos) << type;
    EXPECT_NE(text.find("%s", first + 2), std::string::npos) << type << ": the visitor's name, then the item's";
  }

  release_game_resources();
  resource_sets.release();
}

}  // namespace
