// The goods list: its rows and list bar, the ticks and where they are
// applied, goods not yet researched, the research states' pictures, the
// toy button of gift shops and the modal description box.
#include "game/screens/facility/goods_panel.h"

#include <gtest/gtest.h>

#include "tests/game/screens/facility/goods_fixture.h"

namespace {

using GoodsPanelTest = GoodsFixture;

// Three rows show at a time, so the bar's last position is the row count less two. The fixture
// stocks the food shop with 3 goods, the drink shop with 1 and the snack shop with 7.
TEST_F(GoodsPanelTest, ShortListsKeepTheBarAtOneAndLongOnesScrollToTheirLastThree) {
  ItemShop* food = shop(FOOD, 4, 4);
  ItemShop* drink = shop(DRINK, 8, 4);
  ItemShop* snacks = shop(SNACK, 12, 4);
  ASSERT_TRUE(food && drink && snacks);
  // The drink shop starts with one entry. The added soda makes two, which is still below the three
  // that fit.
  drink->add_sale(*sale_array.add(drink->item_id, SODA, 0));
  ASSERT_EQ(drink->sale_count(), 2);
  open(*drink);
  ASSERT_EQ(panel().rows.size(), 2u);
  // Position 2 is out of range for two rows, so the bar is expected to pull it back to 1 instead
  // of storing it.
  panel().list_bar.set_value(2);
  EXPECT_EQ(panel().list_bar.value, 1) << "both rows fit";
  open(*snacks);
  ASSERT_EQ(panel().rows.size(), 7u);
  EXPECT_EQ(panel().list_bar.value, 1);
  // Seven rows with three showing give 7 - 3 + 1 = 5 as the last first row.
  EXPECT_EQ(panel().list_bar.max_value(), 5);
  panel().list_bar.set_value(9);
  EXPECT_EQ(panel().first_visible_row(), 5) << "rows 5 to 7 show";
  // The rows vector counts from 0 but a row's entry counts from 1, as the shop's sales do, so
  // index 6 holds entry 7.
  EXPECT_EQ(panel().rows[6]->entry, 7);
}

TEST_F(GoodsPanelTest, TheResearchedGoodsAreTickedAndTheTicksGoToThisShop) {
  ItemShop* food = shop(FOOD, 4, 4);
  ASSERT_NE(food, nullptr);
  ASSERT_EQ(food->sale_count(), 3);
  // A progress of 101 marks goods that need no research, as distinct from 100 for finished
  // research. Both count as researched when ticking.
  EXPECT_FLOAT_EQ(food->sale(1)->research_progress(), 101.0f) << "needs no research";
  EXPECT_FLOAT_EQ(food->sale(2)->research_progress(), 100.0f);
  EXPECT_FLOAT_EQ(food->sale(3)->research_progress(), 40.0f);
  // The third good is put on sale directly although it stands at 40. This shows that opening
  // copies the shop's state without judging it, and gives TICK_RESEARCHED something to leave out.
  food->sale(3)->offered = 1;
  open(*food);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1})) << "the ticks start from the shop";
  click(GoodsPanel::UNTICK_ALL);
  EXPECT_EQ(ticks(), (std::vector<int>{0, 0, 0}));
  // The ticks are the panel's own working copy. The shop's sales change at APPLY_TO_SHOP, not at a
  // click on a tick.
  EXPECT_EQ(on_sale(*food), (std::vector<int>{1, 1, 1})) << "nothing changes before the ticks are applied";
  click(GoodsPanel::TICK_RESEARCHED);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 0}));
  click(GoodsPanel::APPLY_TO_SHOP);
  EXPECT_EQ(on_sale(*food), (std::vector<int>{1, 1, 0})) << "the ice cream goes off sale";

  // Row index 2 is sale 3, left unticked by TICK_RESEARCHED. A click that worked would turn its
  // tick to 1.
  click(panel().rows[2]->tick);
  EXPECT_EQ(panel().rows[2]->tick.pressed, 0) << "goods at 40 % cannot be ticked";
  click(panel().rows[1]->tick);
  EXPECT_EQ(panel().rows[1]->tick.pressed, 0) << "researched goods can be unticked";
  click(panel().rows[1]->tick);
  EXPECT_EQ(panel().rows[1]->tick.pressed, 1);
}

TEST_F(GoodsPanelTest, ApplyingToTheTypeReachesEveryShopOfItAndNoOther) {
  ItemShop* shops[] = {shop(FOOD, 4, 4), shop(FOOD, 8, 4), shop(FOOD, 12, 4)};
  ItemShop* drink = shop(DRINK, 16, 4);
  for (ItemShop* s : shops) ASSERT_NE(s, nullptr);
  ASSERT_NE(drink, nullptr);
  // The middle of the three shops is opened, so the apply has to reach shops on both sides of the
  // shown one.
  open(*shops[1]);
  // The fixture's food shop starts as 1, 1, 0, so unticking the first row gives the pattern 0, 1,
  // 0. That differs from the untouched shops, and so shows that they were written.
  click(panel().rows[0]->tick);
  ASSERT_EQ(ticks(), (std::vector<int>{0, 1, 0}));
  click(GoodsPanel::APPLY_TO_TYPE);
  for (ItemShop* s : shops) EXPECT_EQ(on_sale(*s), (std::vector<int>{0, 1, 0})) << s->item_id;
  EXPECT_EQ(on_sale(*drink), (std::vector<int>{1})) << "another type keeps its goods";
}

// The picture numbers do not follow the progress: 0 stands for not researched, 2 for under way and
// 1 for done. The two negative values are separate states that share one picture and one tip.
TEST_F(GoodsPanelTest, ResearchStatesShowTheirPictureAndTip) {
  const struct {
    float progress;
    const char* picture;
  } cases[] = {{-2.0f, "progres0"}, {-1.0f, "progres0"}, {40.0f, "progres2"}, {100.0f, "progres1"}};
  for (const auto& c : cases) EXPECT_STREQ(GoodsPanel::research_picture(c.progress), c.picture) << c.progress;
  // Research under way shows its progress with two decimals and no sign after it.
  EXPECT_EQ(GoodsPanel::research_tip(40.0f), "40.00");
  EXPECT_EQ(GoodsPanel::research_tip(-2.0f), GoodsPanel::research_tip(-1.0f)) << "both say not researched";
}

TEST_F(GoodsPanelTest, OnlyGiftShopsOfferTheToys) {
  ItemShop* food = shop(FOOD, 4, 4);
  ItemShop* drink = shop(DRINK, 8, 4);
  ItemShop* gift = shop(GIFT, 12, 4);
  ASSERT_TRUE(food && drink && gift);
  for (ItemShop* s : {food, drink}) {
    open(*s);
    EXPECT_FALSE(panel().buttons[GoodsPanel::TOYS].visible) << s->item_type().kind;
  }
  // The gift shop comes last, so the button must turn visible again after two shops have hidden
  // it.
  open(*gift);
  EXPECT_TRUE(panel().buttons[GoodsPanel::TOYS].visible);
  click(GoodsPanel::TOYS);
  EXPECT_TRUE(toys().is_open());
  panel().hide();
  EXPECT_FALSE(toys().is_open()) << "the toy window closes with the list";
}

TEST_F(GoodsPanelTest, TheDescriptionBoxTakesAllInputUntilEnterOrItsShopGoes) {
  ItemShop* food = shop(FOOD, 4, 4);
  ASSERT_NE(food, nullptr);
  open(*food);
  click(panel().rows[2]->row_button);
  ASSERT_EQ(panel().description_open, 1);
  // The box remembers the entry counted from 1, so row index 2 gives 3.
  EXPECT_EQ(panel().description_entry, 3);
  EXPECT_EQ(panel().description_bar.value, 1);

  // The close button under the box gets nothing from the zoo view's input.
  const Button& close = panel().buttons[GoodsPanel::CLOSE];
  const int cx = (close.x1 + close.x2) / 2, cy = (close.y1 + close.y2) / 2;
  // A whole click needs a press and a release, each followed by an input pass and a draw. Either
  // half getting through to the close button would show up in the two checks below.
  scripted::press(cx, cy);
  zoo_view.detect();
  draw();
  scripted::release(cx, cy);
  zoo_view.detect();
  draw();
  EXPECT_TRUE(panel().is_open());
  EXPECT_EQ(panel().description_open, 1);

  scripted::key_press(GoodsPanel::ENTER_KEY);
  // The result is 1 while the box holds the input, including the pass in which Enter closes it. It
  // is 0 once the shop has gone, as checked further down.
  EXPECT_EQ(panel().process_description_input(false), 1);
  scripted::key_release();
  EXPECT_EQ(panel().description_open, 0) << "Enter closes it";

  click(panel().rows[0]->row_button);
  ASSERT_EQ(panel().description_open, 1);
  panel().shown_item = 0;  // the shop is gone
  EXPECT_EQ(panel().process_description_input(false), 0);
  EXPECT_EQ(panel().description_open, 0) << "closed without a word";
}

TEST_F(GoodsPanelTest, RemovingTheShopClosesTheListAndItsBox) {
  ItemShop* food = shop(FOOD, 4, 4);
  ASSERT_NE(food, nullptr);
  open(*food);
  click(panel().rows[0]->row_button);
  ASSERT_EQ(panel().description_open, 1);
  // The removal itself has to reach the panel: nothing is drawn and no input is processed between
  // this call and the checks.
  zoo->remove_item(*food, true, false, true);
  EXPECT_FALSE(panel().is_open());
  EXPECT_EQ(panel().description_open, 0);
  EXPECT_EQ(panel().shown_item, 0) << "an item later in the slot is not taken for the shop";
}

}  // namespace
