// The opinion conditions' variables: what a visitor's zoo offers (goods on
// sale, shops, food points, facilities near and far), its firm's figures
// and the rows that need a ride or an animal.
#include "game/data/math_expression_opinion.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/math_expression_task.h"
#include "game/flow/firm.h"
#include "game/objects/item_shop.h"
#include "game/people/unit_visitor.h"
#include "tests/support/bare_unit.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// The numbers follow the order of the item rows passed to make_zoo in SetUp, counted from 1. A row
// moved there without its name here makes add() place a different item.
enum : std::int16_t { T_STALL = 1, T_RESTAURANT, T_ATM, T_BENCH, T_PHONE };
// These follow the rows of the goods table in SetUp in the same way: COLA is 3 because it is the
// third row.
enum : std::int16_t { CANDY = 1, CHIPS, COLA, CAP };

class OpinionVariables : public ZooEditFixture {
 protected:
  void SetUp() override {
    // Two foods, one drink and one gift; the TOTAL_ rows are checked against these numbers, so an
    // extra row here changes their expected values.
    TableImage goods(
        "ITEM:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VAL:N:3,RS:N:10.2,"
        "RMIN:N:10.2,RMAX:N:10.2\n"
        ",food,CANDY,Candy,,1,50,4,10,0,0,0\n,food,CHIPS,Chips,,1,40,2,5,0,0,0\n"
        ",drink,COLA,Cola,,1,40,2,5,0,0,0\n,gift,CAP,Cap,,1,40,2,5,0,0,0\n");
    goods_res.load(goods.table);
    make_zoo(30, {{"STALL", 31, 100, 1, 0, 2, 2, 0.0f},
                  {"RESTAURANT", 14, 103, 1, 0, 2, 2, 0.0f},
                  {"ATM", 9, 59, 1, 0, 1, 1, 0.0f},
                  {"BENCH", 12, 65, 1, 0, 1, 1, 0.0f},
                  {"PHONE", 9, 109, 1, 0, 1, 1, 0.0f}});
    // Ranges in the facilities test are measured from this cell, 10, 10.
    visitor = add_unit<UnitVisitor>(10, 10, ZOO_LIST_VISITORS);
    visitor->size = 1;
  }
  void TearDown() override {
    // Torn down in the reverse of the set-up: the sales first, as they belong to shops of the zoo,
    // then the zoo, and last the goods table loaded before it.
    sale_array.release();
    ZooEditFixture::TearDown();
    goods_res.release();
  }
  // Places a stall and puts the given goods on sale in it. It returns null after noting the
  // failure when the item is not placed or is no shop, so a caller that uses the result must check
  // it first.
  ItemShop* stall(int x, int y, std::initializer_list<std::int16_t> goods) {
    Item* item = add(T_STALL, x, y);
    ItemShop* shop = item ? item->as_shop() : nullptr;
    EXPECT_NE(shop, nullptr);
    if (!shop) return nullptr;
    for (const std::int16_t g : goods) {
      GoodsSale* sale = sale_array.add(shop->item_id, g, 0);
      // Only a sale with this flag set counts as available; the goods test clears it on one sale
      // and the count drops from 2 to 1.
      sale->offered = 1;
      shop->add_sale(*sale);
    }
    return shop;
  }
  // Compiles the text anew and reads it for the fixture's visitor. The empty message matters: an
  // unknown name still compiles and reads as 0, so without this check a misspelled row would pass
  // wherever 0 is expected.
  float value(const std::string& text, GameObject* subject = nullptr) {
    MathExpressionOpinion e;
    EXPECT_TRUE(e.compile(text.c_str())) << text;
    EXPECT_EQ(e.compile_message(), "") << text;
    return e.evaluate_for(visitor, subject);
  }

  UnitVisitor* visitor = nullptr;
};

TEST_F(OpinionVariables, ShopsGoodsAndFoodPointsCount) {
  ItemShop* first = stall(2, 2, {CANDY, CHIPS});
  ASSERT_NE(first, nullptr);
  struct Row {
    const char* text;
    float expected;
  };
  // An item row counts places and a type row counts different goods: one stall with candy and
  // chips is 1 food item but 2 food types. The TOTAL_ rows count the goods table, whether a shop
  // sells the goods or not.
  const Row one_stall[] = {{"FOOD_ITEM_COUNT", 1}, {"AVAIL_FOOD_TYPE_COUNT", 2}, {"DRINK_ITEM_COUNT", 0},
                           {"TOTAL_FOOD_TYPE_COUNT", 2}, {"TOTAL_DRINK_TYPE_COUNT", 1},
                           {"TOTAL_GIFT_TYPE_COUNT", 1}};
  for (const Row& r : one_stall) EXPECT_EQ(value(r.text), r.expected) << r.text;

  stall(6, 2, {COLA});
  stall(12, 2, {COLA});
  add(T_RESTAURANT, 20, 20);
  // Two stalls sell the same cola, so it stays 1 type but gives 2 drink items. The restaurant adds
  // 1 to both the drink and the food items.
  const Row more[] = {{"AVAIL_DRINK_TYPE_COUNT", 1}, {"DRINK_ITEM_COUNT", 2 + 1}, {"FOOD_ITEM_COUNT", 1 + 1},
                      {"AVAIL_GIFT_TYPE_COUNT", 0}};
  for (const Row& r : more) EXPECT_EQ(value(r.text), r.expected) << r.text;

  first->sale(2)->offered = 0;  // off sale
  EXPECT_EQ(value("AVAIL_FOOD_TYPE_COUNT"), 1);
}

TEST_F(OpinionVariables, FacilitiesNearAndFarAndTheZoo) {
  // The gap counts cells: 0 on the visitor's cell, 1 next to it.
  ASSERT_NE(add(T_ATM, 10, 10), nullptr);  // the cell the visitor stands on
  ASSERT_NE(add(T_ATM, 11, 10), nullptr);
  ASSERT_NE(add(T_ATM, 10, 12), nullptr);
  ASSERT_NE(add(T_ATM, 25, 25), nullptr);
  add(T_BENCH, 4, 4);
  add(T_PHONE, 9, 9);  // corner to corner: 1
  visitor->inside_item = 0;
  BareUnit not_an_animal;
  struct Row {
    const char* text;
    float expected;
  };
  // The cash machines lie at gaps 0, 1, 2 and 15, and the argument is the widest gap that still
  // counts: 1.9 takes in two of them, 2 takes in three. A negative range finds none. Rows that
  // take no range, such as ZOO_AREA, give 0 when called with one. The area of 900 is the zoo's
  // side of 30 squared.
  const Row rows[] = {
      {"ATM_COUNT", 4},        {"ATM_COUNT(0)", 1},       {"ATM_COUNT(1.9)", 2},   {"ATM_COUNT(2)", 3},
      {"ATM_COUNT(0 - 1)", 0},    {"ATM_COUNT(99999)", 4},   {"TELEPHONE_COUNT(0)", 0}, {"TELEPHONE_COUNT(1)", 1},
      {"SEAT_ITEM_COUNT", 1},  {"ZOO_AREA", 900},
      {"UNIT_VISITOR_COUNT", 1}, {"RUBBISH_BIN_COUNT", 0}, {"ZOO_AREA(3)", 0},     {"SEAT_ITEM_COUNT(40)", 0},
      {"RIDING_TRAIN_TRACK_LENGTH", 0}, {"RIDING_BOAT_TRACK_LENGTH", 0}, {"CAGE_COUNT", 0},
  };
  for (const Row& r : rows) EXPECT_EQ(value(r.text), r.expected) << r.text;
  EXPECT_EQ(value("ANIMAL_HAPPINESS", &not_an_animal), 0.0f);

  Firm& firm = *zoo->firm();
  firm.set_admission_fee(12.5f);
  EXPECT_EQ(value("ADMISSION_FEE * 2"), 25.0f);
  // Compared with the firm's own figure, so a change to how the rating is worked out does not
  // break this row.
  EXPECT_EQ(value("ZOO_RATING"), firm.zoo_rating());
}

// The needs rows read what the visitor's task rules read under the same names.
TEST_F(OpinionVariables, NeedsAreTheVisitorsTaskVariables) {
  visitor->tired_level = 42.0f;
  for (const char* name : {"hungry_level", "thirsty_level", "natural_call_level", "tired_level", "exp_point"}) {
    MathExpressionTask task;
    ASSERT_TRUE(task.compile(name));
    EXPECT_EQ(value(name), task.evaluate_for(visitor)) << name;
  }
}

TEST_F(OpinionVariables, WithoutAVisitorTheZooRowsAreZero) {
  // With a cash machine standing, a count of 0 can only come from the missing visitor and not from
  // an empty zoo.
  add(T_ATM, 11, 10);
  MathExpressionOpinion e;
  ASSERT_TRUE(e.compile("ATM_COUNT + ATM_COUNT(5) + ZOO_AREA + TOTAL_FOOD_TYPE_COUNT"));
  // The 2 is candy plus chips from the goods table; the other three terms add nothing.
  EXPECT_EQ(e.evaluate_for(nullptr, nullptr), 2.0f) << "the goods table needs no visitor";
}

}  // namespace
