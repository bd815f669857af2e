// The order table: ORDER.RES scripts, the optional archive, and the two
// display tables ORDDESC and SORDDESC.
#include "game/data/order_res.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/text_reader.h"
#include "engine/model/bone_name_res.h"
#include "game/data/animation_names.h"
#include "game/data/order_desc_res.h"
#include "game/objects/item_res.h"
#include "game/units/built_in_order_table.h"
#include "game/data/sub_order_desc_res.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

// Runs short scripts and tables held in strings through the order parsers and checks the records
// that come out. The fixture turns a script into an OrderDefinition by way of TextReader and
// OrderRes::parse_order, while the parser's complaints pile up beside it. Global tables are shared
// state here: bone_name_res lives as long as a script test, and item_res and order_res are filled
// by hand where a lookup needs them and released in the same test. The later tests do without the
// fixture and load the order and display tables directly.
class OrderScriptTest : public ::testing::Test {
 protected:
  // Effects look up their bones while a script is parsed, and an unknown bone name is added to
  // this global table, so it is set up before parsing and cleared afterwards.
  OrderScriptTest() { bone_name_res.init(); }
  ~OrderScriptTest() override { bone_name_res.clear(); }

  // Reads one script; lines end with CR LF as the archive's texts do.
  OrderDefinition parse(std::string script) {
    // The insert pushes the LF to at + 1, so the search resumes at at + 2. In "a\nb" the LF at 1
    // moves to 2 and the search goes on at 3; resuming at 2 would find the same LF for ever.
    for (std::size_t at = 0; (at = script.find('\n', at)) != std::string::npos; at += 2) script.insert(at, "\r");
    TextReader reader;
    // The reader gets a pointer into script, so the inserts, which can reallocate the string, have
    // to be finished by now.
    reader.open_memory(script.data(), script.size());
    OrderDefinition d;
    OrderRes::parse_order(reader, d, &warnings);
    return d;
  }
  // parse adds to this list and does not clear it, so a test that counts warnings must parse once.
  std::vector<std::string> warnings;
};

TEST_F(OrderScriptTest, TheExampleOrderHasThreeSubOrdersWithTheirFlags) {
  const OrderDefinition lines = parse(
      "[OrderInfo]\n{\n IsMoving true\n CanInterrup false\n [SubOrderInfo]\n {\n  ActionName EAT_HEAD_DOWN\n"
      "  Process AnimEnd\n  Looping false\n }\n [SubOrderInfo]\n {\n  ActionName EAT_EAT\n  Process PlayTimeEnd\n"
      "  PlayTo 4000\n }\n [SubOrderInfo]\n {\n  ActionName EAT_HEAD_UP\n  Looping false\n }\n}\n");
  // "CanInterrup false" takes away the default INTERRUPTIBLE, while ADVANCE_STATE stays because
  // the script has no key for it.
  EXPECT_EQ(lines.flags, OrderDefinition::MOVING | OrderDefinition::ADVANCE_STATE);
  ASSERT_EQ(lines.sub_order_count, 3);
  // Sub-orders are numbered from 1, unlike carry_items and effects, which are indexed from 0.
  const SubOrder& down = lines.sub_order(1);
  const SubOrder& eat = lines.sub_order(2);
  const SubOrder& up = lines.sub_order(3);
  EXPECT_EQ(down.action, action_code("EAT_HEAD_DOWN"));
  EXPECT_EQ(down.end_kind, SubOrder::ANIM_END);
  EXPECT_FALSE(down.looping());
  EXPECT_EQ(eat.action, action_code("EAT_EAT"));
  EXPECT_EQ(eat.end_kind, SubOrder::PLAY_TIME_END);
  EXPECT_EQ(eat.play_to, 4000);
  EXPECT_TRUE(eat.looping());
  EXPECT_EQ(up.end_kind, SubOrder::ANIM_END);  // the default
  EXPECT_FALSE(up.looping());
  EXPECT_TRUE(warnings.empty());
}

TEST_F(OrderScriptTest, OrderLevelFlagsAndWhatComesBeforeOrderInfo) {
  // Keys before "[OrderInfo]" are ignored; the defaults are interruptible and advancing.
  OrderDefinition d = parse("IsMoving true [OrderInfo] { ShouldAdvanceState no CanInterrup maybe\n"
                            "StandardServerOrderName ORDER_STDSVR_STEAL \n}\n");
  // "no" clears ADVANCE_STATE, "maybe" leaves INTERRUPTIBLE set, and the IsMoving before the block
  // adds no MOVING.
  EXPECT_EQ(d.flags, OrderDefinition::INTERRUPTIBLE);
  EXPECT_STREQ(d.standard_server_order, "ORDER_STDSVR_STEAL");
  EXPECT_EQ(d.sub_order_count, 0);
  d = parse("IsMoving true\n");  // no "[OrderInfo]": nothing read
  EXPECT_EQ(d.flags, OrderDefinition::INTERRUPTIBLE | OrderDefinition::ADVANCE_STATE);
  // The order ends at its "}": a sub-order after it is not read.
  EXPECT_EQ(parse("[OrderInfo] { } [SubOrderInfo] { }\n").sub_order_count, 0);
}

TEST_F(OrderScriptTest, SubOrderValues) {
  const OrderDefinition d = parse(
      "[OrderInfo] {\n[SubOrderInfo] {\nSubOrderName Lower the head\nActionName NOT_AN_ACTION\n"
      "PlayFrom 3000\nPlayTo 1000\nTurnTo DIR_W\nHeadLook Disable\nItemOrderName ORDER_OPEN\n}\n"
      "[SubOrderInfo] {\nSubOrderName default\nPlayFrom default\nPlayTo 2500\nProcess Unknown\nTurnTo NORTH\n"
      "HeadLook Enable\n}\n}\n");
  ASSERT_EQ(d.sub_order_count, 2);
  const SubOrder& a = d.sub_order(1);
  EXPECT_STREQ(a.name, "Lower the head");
  EXPECT_EQ(a.action, 0);  // unknown names play IDLE
  EXPECT_EQ(a.play_from, 3000);
  EXPECT_EQ(a.play_to, 3000);  // never below play from
  EXPECT_EQ(a.turn, 6);
  EXPECT_EQ(a.head_look(), SubOrder::HEAD_LOOK_DISABLE);
  EXPECT_STREQ(a.item_order, "ORDER_OPEN");
  const SubOrder& b = d.sub_order(2);
  EXPECT_STREQ(b.name, "");
  EXPECT_EQ(b.play_from, 0);
  EXPECT_EQ(b.play_to, 2500);
  EXPECT_EQ(b.end_kind, SubOrder::ANIM_END);  // an unknown kind leaves it
  // NORTH is not taken as a direction, and the value stays 0, which adds no turn.
  EXPECT_EQ(b.turn, 0);
  EXPECT_EQ(b.head_look(), SubOrder::HEAD_LOOK_ENABLE);
}

// The "Looping false" behind the snap words shows how many words SnapType took. After NONE no
// target is read, so the key works and looping is off. After a bare ITEM the word "Looping" is
// used up as an unknown target, the lone "false" does nothing, and looping keeps its default of
// true.
TEST_F(OrderScriptTest, SnapTypeReadsATargetOnlyForItemsAndUnits) {
  const struct {
    const char* snap;
    int kind, target;
    bool looping;  // "Looping false" follows: read as a key unless taken as the target
  } cases[] = {
      {"SnapType NONE Looping false", SubOrder::SNAP_NONE, 0, false},
      {"SnapType UNIT PARA2 Looping false", SubOrder::SNAP_UNIT, SubOrder::TARGET_PARA2, false},
      {"SnapType ITEM ITEM_RECNO Looping false", SubOrder::SNAP_ITEM, SubOrder::TARGET_ITEM, false},
      {"SnapType ITEM Looping false", SubOrder::SNAP_ITEM, 0, true},  // "Looping" was the target word
      {"SnapType unit para3 Looping false", SubOrder::SNAP_UNIT, SubOrder::TARGET_PARA3, false},
  };
  for (const auto& c : cases) {
    const OrderDefinition d = parse(std::string("[OrderInfo] { [SubOrderInfo] { ") + c.snap + " } }\n");
    ASSERT_EQ(d.sub_order_count, 1) << c.snap;
    const SubOrder& s = d.sub_order(1);
    // The flag is set for an explicit NONE too: it records that the key was given, not that there
    // is something to snap to.
    EXPECT_TRUE(s.flags & SubOrder::SNAP_GIVEN) << c.snap;
    EXPECT_EQ(s.snap_kind(), c.kind) << c.snap;
    EXPECT_EQ(s.snap_target(), c.target) << c.snap;
    EXPECT_EQ(s.looping(), c.looping) << c.snap;
  }
}

TEST_F(OrderScriptTest, CarryItemsNestedBracesAndPlaces) {
  // The item table names type 12 "Camera".
  item_res.types.resize(13);
  std::strcpy(item_res.types[12].name, "Camera");
  const OrderDefinition d = parse(
      "[OrderInfo] { [SubOrderInfo] {\n[CarryItemInfo] { [AttachInfo] { CarryType PANDAMOUTH } Time 300\n"
      "ItemName Camera\nFadeIn 0 FadeOut 3 }\nLooping false\n"
      "[CarryItemInfo] { CarryType BOX01 Time default ItemName default\n} } }\n");
  // Released before the first ASSERT, which would leave the test early and let the fake item type
  // reach later tests.
  item_res.release();
  ASSERT_EQ(d.sub_order_count, 1);
  const SubOrder& s = d.sub_order(1);
  ASSERT_EQ(s.carry_item_count, 2);
  const CarryItem& first = s.carry_items[0];
  EXPECT_EQ(first.place, CarryItem::LEFT_FINGER);  // PANDAMOUTH shares LEFTFINGER's code
  EXPECT_EQ(first.time, 300);
  EXPECT_EQ(first.item_type, 12);
  // The AttachInfo block gives ATTACH, "FadeIn 0" removes the FADE_IN that the second item keeps
  // by default, and the nonzero FadeOut sets FADE_OUT.
  EXPECT_EQ(first.flags, CarryItem::ATTACH | CarryItem::FADE_OUT);
  // The nested pair did not end the item: "Looping false" after it belongs to the sub-order.
  EXPECT_FALSE(s.looping());
  const CarryItem& second = s.carry_items[1];
  EXPECT_EQ(second.place, CarryItem::BOX01);
  EXPECT_EQ(second.time, CarryItem::DEFAULT_TIME);
  EXPECT_EQ(second.item_type, 0);
  EXPECT_EQ(second.flags, CarryItem::FADE_IN);
}

// A "//" followed by a space drops the rest of its line, so the first "Looping false" and "PlayTo
// 99" are not read. "//glued" is just an unknown word, and the "Looping false" behind it counts.
TEST_F(OrderScriptTest, CommentsStandAlone) {
  const OrderDefinition d = parse(
      "[OrderInfo] { [SubOrderInfo] {\n// Looping false\n//glued Looping false\nPlayTo 10 // PlayTo 99\n} }\n");
  ASSERT_EQ(d.sub_order_count, 1);
  EXPECT_FALSE(d.sub_order(1).looping());  // read after the glued word
  EXPECT_EQ(d.sub_order(1).play_to, 10);
}

// Names keep their first 32 characters, and parsing goes on after a cut. ItemOrderName stands
// behind the dropped third effect, so its value also shows that the effect's own words were
// skipped cleanly.
TEST_F(OrderScriptTest, EffectsBeyondTwoAndLongNamesAreCutWithAWarning) {
  const std::string long_name(40, 'X');
  const OrderDefinition d = parse("[OrderInfo] { StandardServerOrderName " + long_name +
                                  "\n[SubOrderInfo] { PE SMOKE 7 Box01 PE " + long_name +
                                  " 300 NEWBONE PE THIRD 1 Box01 ItemOrderName " + long_name + " } }\n");
  EXPECT_EQ(std::string(d.standard_server_order), long_name.substr(0, 32));
  ASSERT_EQ(d.sub_order_count, 1);
  const SubOrder& s = d.sub_order(1);
  ASSERT_EQ(s.effect_count, 2);
  EXPECT_STREQ(s.effects[0].name, "SMOKE");
  EXPECT_EQ(s.effects[0].number, 7);
  EXPECT_EQ(s.effects[0].bone, BoneNameRes::BOX01);
  EXPECT_EQ(std::string(s.effects[1].name), long_name.substr(0, 32));
  // The number is kept in eight bits: 300 becomes 44, without a warning.
  EXPECT_EQ(s.effects[1].number, 300 & 0xFF);
  EXPECT_EQ(s.effects[1].bone, bone_name_res.find("NEWBONE"));  // interned as an attachment bone
  EXPECT_GT(s.effects[1].bone, 11);
  EXPECT_EQ(std::string(s.item_order), long_name.substr(0, 32));
  EXPECT_EQ(warnings.size(), 4u);  // three names cut, one effect dropped
}

// The name starts after the backslash and ends at the first dot behind it. In "A.B\ORDER_X.Y.Z"
// the dot of the directory is therefore passed over and ".Y.Z" falls away together.
TEST(OrderRes, EntryNamesAndTheOptionalArchive) {
  EXPECT_EQ(OrderRes::name_of_entry("ORDER_EAT"), "ORDER_EAT");
  EXPECT_EQ(OrderRes::name_of_entry("ORDERS\\ORDER_EAT.TXT"), "ORDER_EAT");
  EXPECT_EQ(OrderRes::name_of_entry("A.B\\ORDER_X.Y.Z"), "ORDER_X");
  EXPECT_EQ(OrderRes::name_of_entry(std::string(33, 'N').c_str()), std::string(32, 'N'));

  TempRoot root;  // no RESOURCE\ORDER.RES
  OrderRes res;
  res.init();
  EXPECT_EQ(res.count(), 0);
  EXPECT_EQ(res.find("ORDER_EAT"), 0);
}

// Built-in and scripted orders have separate numbers, so find needs the flag as well as the code.
// Names match whatever their case, as order_sit finds record 2, and an empty BUILTIN field means a
// scripted order.
TEST(OrderDescRes, OrderTextsFindTheirOrders) {
  order_res.definitions.resize(2);
  order_res.definition_count = 2;
  std::strcpy(order_res.record(1).name, "ORDER_EAT");
  std::strcpy(order_res.record(2).name, "ORDER_SIT");
  TableImage table(
      "NAME:C:64,BUILTIN:C:1,TEXT:C:40\nUNIT_ORDER_MOVE,y,Walking\norder_sit,N,Sitting\nORDER_EAT,,\n"
      "ORDER_GONE,N,Gone\n");
  OrderDescRes res;
  res.load(table.table);
  // load has already turned the names into order codes, so the lookups below work without the
  // order table.
  order_res.release();

  ASSERT_EQ(res.count(), 4);
  ASSERT_NE(res.find(ORDER_MOVE, true), nullptr);
  EXPECT_STREQ(res.find(ORDER_MOVE, true)->shown(), "Walking");
  ASSERT_NE(res.find(2, false), nullptr);
  EXPECT_STREQ(res.find(2, false)->shown(), "Sitting");
  ASSERT_NE(res.find(1, false), nullptr);
  EXPECT_EQ(res.find(1, false)->shown(), nullptr);  // an empty text is none
  EXPECT_EQ(res.record(4).order_code, 0);           // unknown orders find nothing
  EXPECT_EQ(res.find(3, false), nullptr);
  res.release();
  EXPECT_FALSE(res.loaded());
}

// Actions count from 0 and rows from 1, so action 2 reads row 3, "Waiting". Trailing blanks are
// trimmed, and an empty text comes back as null, just like an action outside the table.
TEST(SubOrderDescRes, RowNIsTheTextOfActionNMinusOne) {
  TableImage table("NAME:C:32,TEXT:C:40\nIDLE,Standing  \nWALK,\nWAIT,Waiting\n");
  SubOrderDescRes res;
  res.load(table.table);
  ASSERT_EQ(res.count(), 3);
  EXPECT_STREQ(res.action_text(0), "Standing");
  EXPECT_EQ(res.action_text(1), nullptr);
  EXPECT_STREQ(res.action_text(2), "Waiting");
  EXPECT_EQ(res.action_text(3), nullptr);  // past the table
  EXPECT_EQ(res.action_text(-1), nullptr);
}

}  // namespace
