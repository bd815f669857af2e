#pragma once
// A zoo with food, drink, snack and gift shop types and a goods table made
// in the test: a burger that needs no research, fries a curator has
// researched, ice cream at 40 % of its research, a soda, the stuffed toy, a
// t-shirt and seven snacks. The goods list and its toy window stand on the
// data kit's layouts; frames and clicks come as a player's.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/flow/research.h"
#include "game/people/unit_manager.h"
#include "game/objects/item_shop.h"
#include "game/people/research_project.h"
#include "game/screens/facility/goods_panel.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/test_animal.h"

class GoodsFixture : public ZooEditFixture {
 public:
  // Item types and goods numbers.
  enum { FOOD = 1, DRINK = 2, GIFT = 3, SNACK = 4 };
  enum { BURGER = 1, FRIES = 2, ICE_CREAM = 3, SODA = 4, TOY = 5, SHIRT = 6 };

  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    make_zoo(40, {{"FOODST", 31, 93, 1, 0, 2, 2, 500.0f},
                  {"DRINKST", 31, 94, 1, 0, 2, 2, 500.0f},
                  {"GIFTSHOP", 31, 64, 1, 0, 2, 2, 900.0f},
                  {"SNACKS", 31, 95, 1, 0, 2, 2, 300.0f}});
    // The goods name the kinds that sell them by code.
    for (const auto& [kind, code] :
         {std::pair{93, "FOODST"}, {94, "DRINKST"}, {64, "GIFTSHOP"}, {95, "SNACKS"}})
      std::snprintf(item_res.kinds[std::size_t(kind)].code, sizeof item_res.kinds[0].code, "%s", code);
    item_res.loaded = 1;
    zoo_view.zoo_id = zoo->id;
    std::string goods =
        "ITEMKIND:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VALUE:N:3,"
        "RSPEED:N:10.2,RMIN:N:10.2,RMAX:N:10.2\n"
        "FOODST,FOOD,BURGER,Burger,A beef burger with salad.,1,70,4.5,50,0,0,0\n"
        "FOODST,FOOD,FRIES,French Fries,A tray of hot fries.,1,55,2,30,1,600,1200\n"
        "FOODST,FOOD,ICECREAM,Ice Cream,A cone of vanilla ice cream.,1,75,2.5,40,1,800,1600\n"
        "DRINKST,DRINK,SODA,Soda,A cold fizzy drink.,1,60,1.5,30,0,0,0\n"
        "GIFTSHOP,GIFT,STUFATOY,Stuffed Toy,A soft toy of an animal of the zoo.,1,80,12,60,0,0,0\n"
        "GIFTSHOP,GIFT,TSHIRT,T-Shirt,A shirt with the zoo's name.,1,60,15,50,0,0,0\n";
    for (int i = 1; i <= 7; ++i)
      goods += "SNACKS,FOOD,SNACK" + std::to_string(i) + ",Snack " + std::to_string(i) +
               ",A snack.,1,40,1,20,0,0,0\n";
    TableImage table(goods);
    goods_res.load(table.table);
    // The goods' research: one curator's projects.
    curator = add_unit<UnitCurator>(1, 1, ZOO_LIST_STAFF);
    curator->projects = {{RESEARCH_GOODS, FRIES, 100.0f, 1}, {RESEARCH_GOODS, ICE_CREAM, 40.0f, 1}};
    scripted::reset();
    for (const auto& [layout, name] : LAYOUTS) load_kit_layout(*layout, name);
    ASSERT_EQ(goods_panel.init(), 1);
  }
  void TearDown() override {
    goods_panel.hide();
    goods_panel.deinit();
    for (const auto& [layout, name] : LAYOUTS) layout->free();
    sale_array.release();
    goods_res.release();
    scripted::reset();
    ZooEditFixture::TearDown();
    screen_layout = saved_layout;
  }

  GoodsPanel& panel() { return goods_panel; }
  AnimalToyPanel& toys() { return goods_panel.toy_panel; }
  ItemShop* shop(int type, int x, int y) {
    Item* item = add(static_cast<std::int16_t>(type), x, y);
    return item ? item->as_shop() : nullptr;
  }
  void open(ItemShop& s) {
    panel().open(s.item_id);
    panel().slide_state = 0;
    draw();
  }
  // A frame: without a device no picture shows, so the buttons drawn count as drawn.
  void draw() {
    panel().draw();
    for (Button& b : panel().buttons) b.drawn = b.visible;
    const int first = panel().first_visible_row();
    for (int j = first; j < first + GoodsPanel::VISIBLE_ROWS && j <= int(panel().rows.size()); ++j)
      panel().rows[std::size_t(j - 1)]->row_button.drawn = 1;
    panel().ok_button.drawn = panel().description_open;
    if (toys().is_open()) {
      toys().slide_state = 0;
      toys().draw();
      for (Button& b : toys().buttons) b.drawn = 1;
      for (Button& b : toys().rows) b.drawn = b.visible;
      for (Button& b : toys().ticks) b.drawn = b.visible;
      for (Button& b : toys().crosses) b.drawn = b.visible;
    }
  }
  void click(const Button& b) {
    click_panel_button(panel(), b, [this] { draw(); });
  }
  void click(GoodsPanel::ButtonId id) { click(panel().buttons[id]); }
  std::vector<int> ticks() {
    std::vector<int> out;
    for (auto& row : panel().rows) out.push_back(row->tick.pressed);
    return out;
  }
  std::vector<int> on_sale(ItemShop& s) {
    std::vector<int> out;
    for (int n = 1; n <= s.sale_count(); ++n) out.push_back(s.sale(n)->offered);
    return out;
  }

  static inline const std::vector<std::pair<InterfaceLayout*, const char*>> LAYOUTS = {
      {&layout_goodlist, "goodlist"},
      {&layout_common, "commonin"},
      {&layout_animshow, "animshow"},
      {&layout_reseprev, "reseprev"},
      {&layout_goodanim, "goodanim"}};
  UnitCurator* curator = nullptr;
  ScreenLayout saved_layout;
};
