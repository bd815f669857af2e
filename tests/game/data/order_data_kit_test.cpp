// The data kit's orders, order texts and thought bubbles: every order other
// subsystems issue by name is there and reads cleanly (the named sub-events'
// sub-orders ended by Program, with their effect scripts), every action has
// its text, and every bubble type the game names has its three pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/core/util.h"
#include "engine/model/bone_name_res.h"
#include "game/data/animation_names.h"
#include "game/data/order_desc_res.h"
#include "game/data/model_res.h"
#include "game/data/order_res.h"
#include "game/data/sub_order_desc_res.h"
#include "game/data/thought_bubble_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/particle_scripts.h"
#include "tests/support/temp_root.h"

namespace {

TEST(OrderDataKit, OrdersTextsAndBubblesAreComplete) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  // Orders: the ones issued by name, each with sub-orders whose actions all resolved.
  EXPECT_TRUE(order_res.warnings.empty());
  for (const char* name : {"ORDER_ATTACKING", "ORDER_ATTACKED", "ORDER_SIT_TAKE_PHOTO_L", "ORDER_SIT_TAKE_PHOTO_R",
                           "ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_MATE", "ORDER_EAT",
                           "ORDER_GIRAFFE_FIGHT_WITH_NECK1", "ORDER_BEAR_FISHING", "ORDER_ELEPHANT_BATHING",
                           "ORDER_STDSVR_STEAL", "ORDER_STDSVR_GORILLA_STEAL", "ORDER_STDSVR_FRIGHTEN",
                           "ORDER_STDSVR_PBEAR_STEAL_COLA", "ORDER_FENCE_DOOR1", "ORDER_FENCE_DOOR2"})
    EXPECT_NE(order_res.find(name), 0) << name;
  for (int i = 1; i <= order_res.count(); ++i) {
    const OrderDefinition& d = order_res.record(i);
    EXPECT_GE(d.sub_order_count, 1) << d.name;
    for (const SubOrder& s : d.sub_orders)
      EXPECT_TRUE(s.action != 0 || s.end_kind == SubOrder::PLAY_TIME_END) << d.name;  // IDLE only as a pause
    if (d.standard_server_order[0]) {
      EXPECT_NE(order_res.find(d.standard_server_order), 0) << d.name;
    }
    // Every table order has its text.
    EXPECT_NE(order_desc_res.find(d.number, false), nullptr) << d.name;
  }
  const OrderDefinition& bathing = order_res.record(order_res.find("ORDER_ELEPHANT_BATHING"));
  EXPECT_EQ(bathing.sub_order(2).effects[0].bone, BoneNameRes::BOX01);
  // Orders whose end and effect the unit's program decides: their named
  // sub-orders end by "Program" and the end reaches the task.
  for (const char* name : {"ORDER_TURN_AROUND_B4_SLEEP", "ORDER_OR_C", "ORDER_THROW_RUBBISH_EVERYWHERE3"}) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    const OrderDefinition& d = order_res.record(n);
    EXPECT_NE(d.flags & OrderDefinition::ADVANCE_STATE, 0) << name;
    EXPECT_EQ(d.sub_order(1).end_kind, SubOrder::PROGRAM) << name;
  }
  // The named sub-events: each named sub-order is there and ended by
  // Program; orders carried out at an item walk there first.
  struct Named {
    const char* order;
    std::vector<const char*> sub_orders;
    bool at_item;
  };
  const Named named[] = {
      {"ORDER_VISITOR_UM_PICK_UP", {}, false},
      {"ORDER_PANDA_EAT_SIT_ON_LOG", {"SIT_ON", "LEAVE_LOG"}, true},
      {"ORDER_PANDA_SIT_ON_LOG", {"PANDA_SIT_ON", "PANDA_LEAVE_LOG"}, true},
      {"ORDER_PANDA_LIE_ON_LOG", {"PANDA_LIE_ON", "LEAVE_LOG"}, true},
      {"ORDER_PANDA_CLIMB_ROCK", {"PANDA_CLIMB_UP", "PANDA_LEAVE_ROCK"}, true},
      {"ORDER_ELEPHANT_BATHING", {"ELEPHANT_BATHING1", "ELEPHANT_BATHING2"}, false},
      {"ORDER_ELEPHANT_FILL_WITH_SAND", {"ELEPHANT_FILL_WITH_SAND1", "ELEPHANT_FILL_WITH_SAND2"}, false},
      {"ORDER_ELEPHANT_SHOT_WATER", {"ELEPHANT_SHOT_WATER1", "ELEPHANT_SHOT_WATER2"}, false},
      {"ORDER_LEOPARD_SIT_ON_LOG", {"LEOPARD_SIT_ON", "LEOPARD_LEAVE_LOG"}, true},
      {"ORDER_BEAR_LIE_ON_LOG", {"BEAR_LIE_ON", "BEAR_LEAVE_LOG"}, true},
      {"ORDER_BEAR_FISHING", {"BEAR_FISHING_DOWN"}, false},
      {"ORDER_BEAR_PICK_UP_FOOD", {"BEAR_EAT_HEAD_DOWN"}, true},
      {"ORDER_BEAR_EAT", {"BEAR_EAT_PUT_DOWN", "BEAR_EAT_END"}, false},
      {"ORDER_ELEPHANT_PICK_LAMP", {"ELEPHANT_PICK_UP_VITEM1", "ELEPHANT_PICK_UP_VITEM2"}, true},
      {"ORDER_ELEPHANT_PICK_BENCH", {"ELEPHANT_PICK_UP_VITEM1", "ELEPHANT_PICK_UP_VITEM2"}, true},
  };
  for (const Named& n : named) {
    const int number = order_res.find(n.order);
    ASSERT_NE(number, 0) << n.order;
    const OrderDefinition& d = order_res.record(number);
    EXPECT_NE(d.flags & OrderDefinition::ADVANCE_STATE, 0) << n.order;
    EXPECT_EQ((d.flags & OrderDefinition::MOVING) != 0, n.at_item) << n.order;
    for (const char* name : n.sub_orders) {
      int found = 0;
      for (const SubOrder& sub : d.sub_orders)
        if (std::strcmp(sub.name, name) == 0 && sub.end_kind == SubOrder::PROGRAM) ++found;
      EXPECT_EQ(found, 1) << n.order << " " << name;
    }
    if (n.sub_orders.empty()) {
      EXPECT_EQ(d.sub_order(1).end_kind, SubOrder::PROGRAM) << n.order;
    }
  }
  // What riders do in their seats.
  for (const char* name : {"ORDER_SIT_TAKE_PHOTO_R", "ORDER_SIT_SEE_AROUND1", "ORDER_SIT_SEE_AROUND2",
                           "ORDER_SIT_TALK_LISTEN", "ORDER_SIT_LISTEN_TALK"})
    EXPECT_NE(order_res.find(name), 0) << name;
  // The elephant's trunk effects.
  expect_particle_scripts({"BATHING", "SAND", "SHOT-WARTER"});
  EXPECT_STREQ(order_res.record(order_res.find("ORDER_OR_C")).sub_order(1).name, "OR_C1");
  EXPECT_EQ(order_res.record(order_res.find("ORDER_THROW_RUBBISH_EVERYWHERE3")).sub_order(1).action,
            action_code("VISITOR_THROW_RUBBISH_C"));

  // What the named sub-events hand out: droppings, litter, a caught fish,
  // an umbrella, and a carried version of every lamp and bench model.
  EXPECT_EQ(item_res[item_res.find("AnimalDroppings03")].kind, 62);
  for (const int kind : {62, 63, 174, 187}) EXPECT_NE(item_res.random_of_kind(kind), nullptr) << kind;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (t.kind != 110 && t.kind != 65) continue;
    ASSERT_TRUE(t.model >= 1 && t.model <= model_res.count()) << t.name;
    const std::string carried = std::string(model_res[t.model].name) + "_Box06";
    const int box = item_res.find(carried.c_str());
    ASSERT_NE(box, 0) << carried;
    EXPECT_EQ(item_res[box].kind, 186) << carried;  // never drawn as a lamp or a bench
  }

  // Action texts: one row per action, each with a text.
  ASSERT_EQ(sub_order_desc_res.count(), ACTION_COUNT);
  for (int a = 0; a < ACTION_COUNT; ++a) EXPECT_NE(sub_order_desc_res.action_text(a), nullptr) << action_name(a);
  EXPECT_STREQ(sub_order_desc_res.action_text(action_code("WALK")), "Walking");

  // Bubbles: the types the game names, three pictures each, each a texture of the kit.
  for (const char* name : {"TB-A-HUNGRY-MEAT", "TB-A-HUNGRY-ANT", "TB-A-HUNGRY-VEGE", "TB-V-HUNGRY"})
    EXPECT_NE(thought_bubble_res.find(name), 0) << name;
  EXPECT_EQ(thought_bubble_res.find("TB-A-HUNGRY-MEAT"), 1);
  for (int t = 1; t <= thought_bubble_res.type_count; ++t) {
    BubbleType& type = thought_bubble_res.record(t);
    ASSERT_EQ(type.picture_count, 3) << type.name;
    for (int j = 1; j <= 3; ++j) {
      const std::string file = std::string("TEXTURE\\") + type.picture(j).name + ".TGA";
      EXPECT_TRUE(Util::file_exists(file.c_str())) << file;
    }
  }
  EXPECT_GT(thought_bubble_settings.size, 0.0f);
  EXPECT_GT(thought_bubble_settings.life(), 0u);

  release_game_resources();
  EXPECT_EQ(order_res.count(), 0);
  EXPECT_EQ(thought_bubble_res.type_count, 0);
  resource_sets.release();
}

}  // namespace
