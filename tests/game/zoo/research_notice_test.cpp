// The research result notice: the firm's queue, opening the popup box after
// the zoo's update, acknowledging it, and the goods a result puts on sale.
#include "game/zoo/research_notice.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/flow/research.h"
#include "game/objects/item_shop.h"
#include "game/people/unit_manager.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/units/unit_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

constexpr char TEXTS[] =
    "T_RESEAR\r\n4\r\n#\r\n10|RESTITLE|1|Research Complete\r\n25|RESDONE|1|Done: %1s.\r\n"
    "35|RESANIM|1|Bred: %1s.\r\n49|RESSHOP|1|%1s sells at %2s.\r\n";

int other_box() { return 1; }

class ResearchNoticeTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(32, {{"FOODSTAL", 31, 61, 1, 0, 2, 2, 500.0f}, {"FENCE", 5, 42, 1, 0, 1, 1, 10.0f}});
    zoo_view.zoo_id = zoo->id;
    ASSERT_TRUE(t_resear.load_memory("T_RESEAR", TEXTS, sizeof TEXTS - 1));
    TableImage goods(
        "ITEMKIND:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VALUE:N:3,"
        "RSPEED:N:10.2,RMIN:N:10.2,RMAX:N:10.2\n"
        "FOODSTAL,FOOD,BURGER,Burger,,1,5,3,5,1,1,2\nFOODSTAL,DRINK,COLA,Cola,,1,5,2,5,1,1,2\n"
        "FOODSTAL,GIFT,HAT,Hat,,1,5,2,5,1,1,2\n");
    goods_res.load(goods.table);
    curator = add_unit<UnitCurator>(3, 3, ZOO_LIST_STAFF);
    curator->projects = {{RESEARCH_GOODS, 1, 100.0f, 0}, {RESEARCH_SUBSPECIES, 0, 40.0f, 1}};
    manager = static_cast<std::int16_t>(curator->id);
    ASSERT_TRUE(layout_popupbox.read_table(popup_layout.table));
    layout_popupbox.loaded = 1;
    popup_box.init();
    scripted::reset();
  }
  void TearDown() override {
    popup_box.close();
    popup_box.deinit();
    layout_popupbox.free();
    scripted::reset();
    sale_array.release();
    goods_res.release();
    t_resear.free();
    ZooEditFixture::TearDown();
  }
  // A shop listing the goods, none on sale yet.
  ItemShop* shop_with(int x, std::initializer_list<std::int16_t> goods, const char* name) {
    ItemShop* shop = add(1, x, 2)->as_shop();
    EXPECT_NE(shop, nullptr);
    shop->set_name(name);
    for (std::int16_t g : goods) shop->add_sale(*sale_array.add(shop->item_id, g, 0));
    return shop;
  }
  std::uint8_t offered(ItemShop& shop, std::int16_t goods) {
    return shop.sale(shop.find_sale(0, goods))->offered;
  }

  TempRoot root;  // the notice's textures are looked for below it
  UnitCurator* curator = nullptr;
  std::int16_t manager = 0;  // the curator's unit id
  TableImage popup_layout{
      "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n"
      "TickU,popupbox,108,40,123,54,0,16,15\nTickD,popupbox,124,40,139,54,0,16,15\n"
      "WrongU,popupbox,108,56,123,70,0,16,15\n"};
};

TEST_F(ResearchNoticeTest, GoodsGoOnSaleInEveryShopThatListsThem) {
  ItemShop* first = shop_with(2, {2, 1}, "Snack Bar");
  ItemShop* second = shop_with(8, {1}, "Grill");
  ItemShop* other = shop_with(14, {2}, "Kiosk");
  EXPECT_EQ(mark_goods_researched(1), first->item_id);
  EXPECT_EQ(offered(*first, 1), 1);
  EXPECT_EQ(offered(*second, 1), 1);
  EXPECT_EQ(offered(*first, 2), 0);
  EXPECT_EQ(offered(*other, 2), 0);
  EXPECT_EQ(mark_goods_researched(3), 0);  // nobody lists hats

  // The text names the first shop; goods nobody lists get no shop sentence.
  EXPECT_EQ(ResearchNotice::result_text({RESEARCH_GOODS, 1, 100.0f, 0}), "Done: Burger. Burger sells at Snack Bar.");
  EXPECT_EQ(ResearchNotice::result_text({RESEARCH_GOODS, 3, 100.0f, 0}), "Done: Hat.");
}

TEST_F(ResearchNoticeTest, KindIconsFollowTheSubject) {
  struct Case {
    std::uint8_t kind;
    std::int16_t id;
    const char* icon;
  } cases[] = {{RESEARCH_SUBSPECIES, 1, "icnAnim"}, {RESEARCH_DISEASE, 1, "icnCure"},
               {RESEARCH_EDUCATION, 1, "icnEduca"}, {RESEARCH_GOODS, 1, "icnFood"},
               {RESEARCH_GOODS, 2, "icnDrink"},    {RESEARCH_GOODS, 3, "icnGoods"},
               {RESEARCH_GOODS, 9, nullptr},       {RESEARCH_ITEM, 2, "icnFence"},
               {RESEARCH_ITEM, 1, "icnItem"}};
  for (const Case& c : cases) {
    const char* icon = ResearchNotice::kind_icon({c.kind, c.id, 100.0f, 0});
    EXPECT_STREQ(icon ? icon : "", c.icon ? c.icon : "") << int(c.kind) << " " << c.id;
  }
}

TEST_F(ResearchNoticeTest, QueueTakesCompleteProjectsAndSkipsNoticesThatCanNoLongerBeShown) {
  Firm& firm = *zoo->firm();
  EXPECT_FALSE(firm.queue_research_done(9, 1, 0));  // not a manager
  EXPECT_FALSE(firm.queue_research_done(manager, 2, 0));  // project not complete
  EXPECT_FALSE(firm.queue_research_done(manager, 3, 0));  // no such project
  ASSERT_TRUE(firm.queue_research_done(manager, 1, 1));
  EXPECT_EQ(firm.research_done_count(), 1);
  const ResearchNoticeEntry* next = firm.next_research_done();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->project, 1);
  EXPECT_EQ(next->added_animal, 1);
  // The manager's list changed since: the head goes when it is next asked for.
  ASSERT_TRUE(firm.queue_research_done(manager, 1, 0));
  curator->projects[0].progress = 50.0f;
  EXPECT_EQ(firm.next_research_done(), nullptr);
  EXPECT_EQ(firm.research_done_count(), 0);

  curator->projects[0].progress = 100.0f;
  for (int n = 0; n < Firm::MAX_RESEARCH_NOTICES; ++n)
    EXPECT_TRUE(firm.queue_research_done(manager, 1, std::uint8_t(n)));
  EXPECT_FALSE(firm.queue_research_done(manager, 1, 0)) << "a 21st entry";
  firm.drop_research_done(50);  // no such entry
  EXPECT_EQ(firm.research_done_count(), Firm::MAX_RESEARCH_NOTICES);
  firm.drop_research_done(2);
  EXPECT_EQ(firm.research_done_count(), Firm::MAX_RESEARCH_NOTICES - 1);
  EXPECT_EQ(firm.next_research_done()->added_animal, 0);
  firm.drop_research_done(1);
  EXPECT_EQ(firm.next_research_done()->added_animal, 2) << "the later entries moved forward";
}

TEST_F(ResearchNoticeTest, OpensOnlyWhenNothingElseIsShownAndAClickAcknowledges) {
  Firm& firm = *zoo->firm();
  zoo->open_research_notice();
  EXPECT_FALSE(popup_box.is_open());  // nothing queued

  firm.queue_research_done(manager, 1, 0);
  firm.queue_research_done(manager, 1, 1);
  // Another box, or the month's report, keeps the notice waiting.
  popup_box.open_custom(&other_box, 1);
  popup_box.user_value1 = 99;
  zoo->open_research_notice();
  EXPECT_EQ(popup_box.user_value1, 99);
  popup_box.close();
  end_of_month_report.Panel::show();
  zoo->open_research_notice();
  EXPECT_FALSE(popup_box.is_open());
  end_of_month_report.Panel::hide();

  zoo->open_research_notice();
  ASSERT_TRUE(popup_box.is_open());
  EXPECT_EQ(popup_box.width, ResearchNotice::WIDTH);
  EXPECT_EQ(popup_box.height, ResearchNotice::HEIGHT);
  // The manager's unit and the project's number, no pointer.
  EXPECT_EQ(popup_box.user_value1, manager);
  EXPECT_EQ(popup_box.user_value2, 1);
  EXPECT_EQ(popup_box.draw(), 1);
  popup_box.ok_button.drawn = 1;  // its picture is not on this device; the tick counts as shown

  // Esc and the press of Enter leave box and notice; Enter's release drops the notice and closes.
  scripted::key_press(27);
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::ESCAPE);
  scripted::key_release();
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::NONE);
  scripted::key_press(13);
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::ENTER);
  EXPECT_TRUE(popup_box.is_open());
  EXPECT_EQ(firm.research_done_count(), 2);
  scripted::key_release();
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::OK);
  EXPECT_FALSE(popup_box.is_open());
  EXPECT_EQ(popup_box.user_value1, 0);
  EXPECT_EQ(firm.research_done_count(), 1);

  // The next update shows the next notice, with the animal text.
  zoo->open_research_notice();
  ASSERT_TRUE(popup_box.is_open());
  EXPECT_EQ(popup_box.draw(), 1);

  // A manager who is gone closes the box at the next drawing.
  unit_array.remove(manager);
  EXPECT_EQ(popup_box.draw(), 0);
  EXPECT_FALSE(popup_box.is_open());
}

}  // namespace
