// The data kit's orders, order texts and thought bubbles: every order other
// subsystems issue by name is there and reads cleanly, every action has its
// text, and every bubble type the game names has its three pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
#include "game/objects/Itemres.h"
#include "tests/support/game_data_tree.h"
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
    if (d.standard_server_order[0]) EXPECT_NE(order_res.find(d.standard_server_order), 0) << d.name;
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
