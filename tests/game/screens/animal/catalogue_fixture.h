#pragma once
// A zoo with its firm on show in the zoo view, three road types and a small
// item table whose kinds sit on the catalogue's tabs: a wooden fence with one
// extra texture, two benches and a bin (small objects), a hidden type and a
// shop (large structures). The catalogue is initialised for 1024 x 768.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "game/screens/animal/add_item_visitor_panel.h"
#include "game/zoo/road_res.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

// The data kit's layout table (data/sets/interfac/NAME.csv) read into the
// layout: the buttons take their sizes from its pictures.
inline void load_kit_layout(InterfaceLayout& layout, const char* name) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/sets/interfac/" + name + ".csv", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  TableImage table(s.str());
  ASSERT_TRUE(layout.read_table(table.table)) << name;
  layout.loaded = 1;
}

// A left press and release in the middle of the button, each offered to the
// panel and followed by a frame drawn by `draw`.
template <class Draw>
void click_panel_button(Panel& panel, const Button& b, Draw draw) {
  const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
  scripted::press(x, y);
  panel.process_input(false);
  draw();
  scripted::release(x, y);
  panel.process_input(false);
  draw();
}

class CatalogueFixture : public ZooEditFixture {
 public:
  // Type numbers of the table, in order.
  enum { FENCE = 1, BENCH = 2, CHEAP_BENCH = 3, BIN = 4, HIDDEN = 5, SHOP = 6 };

  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    make_zoo(20, {{"FNC_1", 5, 42, 1, 0, 1, 1, 20.0f},
                  {"BENCH", 9, 65, 1, 0, 1, 1, 30.0f},
                  {"OLDBENCH", 9, 65, 1, 0, 1, 1, 5.0f},
                  {"BIN", 9, 60, 1, 0, 1, 1, 10.0f},
                  {"SECRET", 9, 61, 1, 0, 1, 1, 10.0f},
                  {"GIFTSHOP", 31, 64, 1, 0, 2, 2, 900.0f}});
    const struct {
      int kind;
      const char* category;
    } kinds[] = {{42, "FENCE"}, {65, "SMOBJ"}, {60, "smobj"}, {61, "SMOBJ"}, {64, "LSTRUC"}};
    for (const auto& k : kinds)
      std::strcpy(item_res.kinds[static_cast<std::size_t>(k.kind)].interface_category, k.category);
    for (int i = 1; i <= item_res.count(); ++i)
      if (i != HIDDEN) item_res[i].flags |= ITEM_TYPE_INTERFACE_SHOW;
    std::strcpy(item_res[FENCE].interface_name, "HFEN");
    item_res[FENCE].add_face("FNC_1_P1");
    item_res.loaded = 1;
    TableImage roads(
        "CODE:C:8,KEY:C:32,NAME:C:32\nPLAIN,ROAD_PLAIN,Plain Path\nBRICK,ROAD_BRICK,Brick Path\n"
        "DIRT,ROAD_DIRT,Dirt Track\n");
    road_res.load_table(roads.table);
    zoo_view.zoo_id = zoo->id;
    scripted::reset();
    load_kit_layout(layout_additemv, "additemv");
    load_kit_layout(layout_common, "commonin");
    ASSERT_EQ(add_item_visitor_panel.init(), 1);
  }
  void TearDown() override {
    add_item_visitor_panel.hide();
    add_item_visitor_panel.process_derived();
    add_item_visitor_panel.deinit();
    road_res.release();
    layout_additemv.free();
    layout_common.free();
    scripted::reset();
    ZooEditFixture::TearDown();
    screen_layout = saved_layout;
  }

  AddItemVisitorPanel& panel() { return add_item_visitor_panel; }
  // Opened and drawn once, its slide already over, as a frame would leave it.
  void open() {
    panel().show();
    panel().slide_state = 0;
    draw();
  }
  void draw() {
    panel().draw();
    // Without a device the pictures do not show; the buttons count as drawn all the same.
    for (Button* b : {&panel().close_button, &panel().remove_button, &panel().move_button}) b->drawn = 1;
    for (Button& tab : panel().tabs) tab.drawn = 1;
  }
  void click(const Button& b) {
    click_panel_button(panel(), b, [this] { draw(); });
  }
  void click_tab(AddItemVisitorPanel::Tab tab) { click(panel().tabs[tab]); }

  ScreenLayout saved_layout;
  BoxRecorder boxes;  // texts the test does not load are reported missing
};
