// The facility screens on the OpenGL device in an off-screen window, from
// the data kit's whole tree: a boat ride's detail panel is 503 pixels high
// (a shop's 473), a shop's preview has turned a second later, the show
// window draws its list's striped rows and its animal's preview over its frame, and a food stall's goods
// list shows its rows with their pictures and ticks under the description box.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/model_species_res.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/screens/facility/goods_panel.h"
#include "game/screens/animal/animal_show_panel.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/units/unit_array.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/test_animal.h"

namespace {

constexpr std::uint32_t CLEAR = DATA_TREE_CLEAR;

class FacilityPanelsGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    if (HasFatalFailure()) return;
    view_2d.init();
    load_text_tables();
  }
  void TearDown() override {
    item_detail_panel.hide();
    animal_show_panel.hide();
    goods_panel.hide();
    scripted::reset();
    for (auto& a : animals) unit_array.remove(a->id);
    animals.clear();
    free_text_tables();
    view_2d.release();
    DataTreeGlFixture::TearDown();
  }
  // The first type of the kind (or, with kind 0, of the class) that has a model.
  static int type_of(std::int16_t kind, std::int16_t item_class = 0) {
    for (int i = 1; i <= item_res.count(); ++i) {
      ItemType& t = item_res[i];
      if ((kind ? t.kind == kind : t.item_class == item_class) && t.preview_model()) return i;
    }
    return 0;
  }
  Item* place(int type, int x, int y) {
    return type ? zoo->add_item(static_cast<std::int16_t>(type), 0, x, y, false, false) : nullptr;
  }
  void open_detail(Item& item) {
    item_detail_panel.open(item.item_id);
    item_detail_panel.slide_state = 0;
  }
  // The screen cleared, the panel drawn, then the detail panel's preview.
  void frame(Panel& panel) {
    texture_manager.finish_loads();
    main.render();
    panel.draw();
    texture_manager.finish_loads();
    main.render();
    panel.draw();
    view_2d.render();
    view_2d.clear_batch();
    item_detail_panel.render_preview();
  }
  std::vector<std::uint32_t> pixels(int x1, int y1, int x2, int y2) {
    std::vector<std::uint32_t> out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) out.push_back(back_buffer_rgb(x, y));
    return out;
  }
  static int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  }

  std::vector<std::unique_ptr<TestAnimal>> animals;
};

TEST_F(FacilityPanelsGlTest, ABoatRidesPanelIsTallerAndAShopsPreviewTurns) {
  constexpr int X = ItemDetailPanel::X, Y = ItemDetailPanel::Y;
  Item* ride = place(type_of(91), 4, 4);
  ASSERT_NE(ride, nullptr);
  open_detail(*ride);
  frame(item_detail_panel);
  EXPECT_NE(back_buffer_rgb(X + 120, Y + 500), CLEAR) << "the boat ride's panel reaches 503 pixels";
  EXPECT_EQ(back_buffer_rgb(X + 120, Y + 506), CLEAR);

  Item* shop = place(type_of(0, 31), 16, 16);
  ASSERT_NE(shop, nullptr);
  open_detail(*shop);
  frame(item_detail_panel);
  EXPECT_NE(back_buffer_rgb(X + 120, Y + 470), CLEAR);
  EXPECT_EQ(back_buffer_rgb(X + 120, Y + 480), CLEAR) << "a shop's panel is 473 pixels high";
  ASSERT_NE(item_detail_panel.preview_object(), nullptr) << "the shop's model";
  const int px1 = X + 43, py1 = Y + 93, px2 = X + 216, py2 = Y + 192;
  const std::vector<std::uint32_t> before = pixels(px1, py1, px2, py2);
  app.frame_elapsed_ms = 1000;
  item_detail_panel.process_derived();
  app.frame_elapsed_ms = 0;
  frame(item_detail_panel);
  EXPECT_GT(differing(before, pixels(px1, py1, px2, py2)), int(before.size()) / 20)
      << "turned by 0.3 radians";
}

TEST_F(FacilityPanelsGlTest, TheShowWindowDrawsItsAnimalOverItsFrame) {
  Item* item = place(type_of(90), 4, 4);
  ASSERT_NE(item, nullptr);
  ItemAnimalTheater* theatre = item->as_animal_theater();
  ASSERT_NE(theatre, nullptr);
  std::int16_t model = 0;
  for (int m = 1; m <= model_species_res.count() && !model; ++m)
    if (model_species_res.record(m).model()) model = static_cast<std::int16_t>(m);
  ASSERT_NE(model, 0);
  TestAnimal* animal = animals.emplace_back(std::make_unique<TestAnimal>()).get();
  unit_array.add(animal);
  animal->model_id = model;
  animal->training_level = 100.0f;
  theatre->add_unit(animal->id);
  animal->inside_item = theatre->item_id;

  AnimalShowPanel& panel = animal_show_panel;
  panel.open(theatre->item_id);
  panel.slide_state = 0;
  ASSERT_EQ(panel.row_count, 1);
  const int vx1 = panel.x1 + 371, vy1 = panel.y1 + 76, vx2 = panel.x1 + 531, vy2 = panel.y1 + 169;
  frame(panel);
  const std::vector<std::uint32_t> frame_only = pixels(vx1, vy1, vx2, vy2);
  EXPECT_NE(back_buffer_rgb(vx1 + 5, vy1 + 5), CLEAR) << "the window's backdrop behind the preview";
  // The rows show the list's dark and light stripes, and only a drawn row takes clicks.
  constexpr std::uint32_t DARK_ROW = 0x1E3A2Cu, LIGHT_ROW = 0x2E5A44u;
  EXPECT_EQ(back_buffer_rgb(panel.x1 + 47 + 140, panel.y1 + 133 + 10), DARK_ROW);
  EXPECT_EQ(back_buffer_rgb(panel.x1 + 47 + 140, panel.y1 + 153 + 10), LIGHT_ROW);
  EXPECT_EQ(panel.rows[0].drawn, 1) << "the first row can be clicked";
  panel.selected_unit = animal->id;
  panel.update_preview();
  ASSERT_EQ(panel.preview.count, 1) << "the animal's model";
  ASSERT_TRUE(panel.preview.view && panel.preview.view->is_ready());
  frame(panel);
  EXPECT_GT(differing(frame_only, pixels(vx1, vy1, vx2, vy2)), int(frame_only.size()) / 20)
      << "the animal stands over the frame";
  theatre->remove_unit(animal->id);
}

// A food stall's list: its first three goods each on a plate with its
// picture (the tile's light disc in the middle), the ticks of the goods on
// sale green; a click on the first row's button opens the description box
// in the screen's centre, drawn over the list.
TEST_F(FacilityPanelsGlTest, AFoodStallsGoodsShowUnderTheirDescriptionBox) {
  const std::int16_t burger = goods_res.find("BURGER");
  ASSERT_NE(burger, 0);
  Item* item = place(type_of(goods_res.record(burger).selling_item_kind), 16, 16);
  ASSERT_NE(item, nullptr);
  ItemShop* shop = item->as_shop();
  ASSERT_NE(shop, nullptr);
  ASSERT_GE(shop->sale_count(), 3);
  GoodsPanel& panel = goods_panel;
  panel.open(shop->item_id);
  panel.slide_state = 0;
  const auto draw_list = [&](bool box) {
    texture_manager.finish_loads();
    main.render();
    panel.draw();
    if (box) panel.draw_description();
    view_2d.render();
    view_2d.clear_batch();
  };
  draw_list(false);
  draw_list(false);
  constexpr std::uint32_t DISC = 0xF0F0E0u, TICK_GREEN = 0x40D040u;
  for (int k = 0; k < 3; ++k) {
    const int top = panel.y1 + GoodsPanel::FIRST_ROW_Y + GoodsPanel::ROW_STEP * k;
    EXPECT_EQ(back_buffer_rgb(panel.x1 + 77, top + 50), DISC) << "row " << k << "'s picture";
    int green = 0;
    for (int y = top + 55; y < top + 79; ++y)
      for (int x = panel.x1 + 284; x < panel.x1 + 308; ++x) green += back_buffer_rgb(x, y) == TICK_GREEN;
    EXPECT_EQ(green > 0, shop->sale(k + 1)->offered != 0) << "row " << k << "'s tick";
  }
  const int bx = (W - GoodsPanel::BOX_WIDTH) / 2, by = (H - GoodsPanel::BOX_HEIGHT) / 2;
  const std::uint32_t under = back_buffer_rgb(bx + 15, by + 7), left = back_buffer_rgb(bx - 3, by + 7);
  const Button& row = panel.rows[0]->row_button;
  scripted::press((row.x1 + row.x2) / 2, (row.y1 + row.y2) / 2);
  panel.process_input(false);
  scripted::release((row.x1 + row.x2) / 2, (row.y1 + row.y2) / 2);
  panel.process_input(false);
  ASSERT_EQ(panel.description_open, 1);
  draw_list(true);
  EXPECT_EQ(back_buffer_rgb(bx + 15, by + 7), 0x284A3Cu) << "the box's frame over the list";
  EXPECT_NE(under, 0x284A3Cu);
  EXPECT_EQ(back_buffer_rgb(bx + 56, by + 76), DISC) << "the first goods' picture in the box";
  EXPECT_EQ(back_buffer_rgb(bx - 3, by + 7), left) << "the list left of the box as it was";
}

}  // namespace
