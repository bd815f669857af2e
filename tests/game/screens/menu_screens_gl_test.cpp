// What a newcomer sees first, on the OpenGL device in an off-screen window:
// the main menu's panel with its free and exit buttons from the data kit's
// pictures, and the facility catalogue's path tiles (the chosen one red, the
// one under the mouse green, the others blue) beside its pressed tab.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/screens/screens.h"
#include "game/zoo/road_res.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/generators.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t CLEAR = 0xFF102030u;
constexpr int W = 1024, H = 768;  // the screen layout of display mode 1

std::string kit_source(const char* relative) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class MenuScreensGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    saved_config = config;
    ASSERT_TRUE(gl.open("menu", W, H)) << SDL_GetError();
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    set_display_mode(1);
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    view.set_clear(true, true, CLEAR);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    view_2d.init();
    scripted::reset();
    // The kit's pictures and the layouts that cut them.
    const struct {
      const char* texture;
      const char* generator;
      const char* table;
      InterfaceLayout* layout;
    } screens[] = {{"MAINMENU", "main_menu_atlas", "sets/interfac/mainmenu.csv", &layout_mainmenu},
                   {"ADDITEMV", "add_item_atlas", "sets/interfac/additemv.csv", &layout_additemv},
                   {"ANIMALIN", "animal_info_atlas", "sets/interfac/animalin.csv", &layout_animalin},
                   {"COMMONIN", "common_interface_atlas", "sets/interfac/commonin.csv", &layout_common}};
    for (const auto& s : screens) {
      const auto picture = datakit::run_generator(s.generator, {});
      root.write(std::string("TEXTURE/") + s.texture + ".TGA", std::string(picture.begin(), picture.end()));
      TableImage table(kit_source(s.table));
      ASSERT_TRUE(s.layout->read_table(table.table)) << s.table;
      s.layout->loaded = 1;
      held.push_back(texture_manager.load(s.texture, TextureManager::LOAD_2D));
      ASSERT_NE(held.back(), nullptr) << s.texture;
    }
    texture_manager.finish_loads();
  }
  void TearDown() override {
    for (Texture* t : held) texture_manager.release(t);
    main_menu.hide();
    main_menu.deinit();
    add_item_visitor_panel.hide();
    add_item_visitor_panel.deinit();
    road_res.release();
    for (InterfaceLayout* l : {&layout_mainmenu, &layout_additemv, &layout_animalin, &layout_common})
      l->free();
    scripted::reset();
    view_2d.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    view.release();
    gl.close();
    config = saved_config;
    screen_layout = saved_layout;
  }
  // Draws the panel over the cleared view and flushes the overlay.
  void frame(Panel& panel) {
    view.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    EXPECT_EQ(panel.draw(), 1);
    renderer.device->end_scene();
    view_2d.render();
  }
  std::uint32_t seen(int x, int y) {
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t p = 0;
    std::memcpy(&p, static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
    renderer.back_buffer->unlock();
    return p | 0xFF000000u;
  }
  // Light pixels (the words drawn in) within the rectangle.
  int light_pixels(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const std::uint32_t p = seen(x, y);
        n += (p >> 16 & 255) > 200 && (p >> 8 & 255) > 200 && (p & 255) > 200;
      }
    return n;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  View3D view;
  std::vector<Texture*> held;
  Config saved_config;
  ScreenLayout saved_layout;
};

void expect_near(std::uint32_t got, std::uint32_t want, const char* what, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), tolerance)
        << what << std::hex << ": got 0x" << got << ", want 0x" << want;
}

TEST_F(MenuScreensGlTest, TheMainMenuShowsItsFreeAndExitButtonsOnItsPanel) {
  ASSERT_EQ(main_menu.init(), 1);
  main_menu.show();
  frame(main_menu);
  constexpr int X = 366, Y = 466;  // the menu's origin in 1024 x 768
  expect_near(seen(10, 10), CLEAR, "beside the menu");
  expect_near(seen(X + 10, Y + 60), 0xFF274839u, "the menu's panel", 16);
  for (const int top : {Y + 156, Y + 216}) {  // free, then exit
    expect_near(seen(X + 36, top), 0xFFE0B040u, "the button's gold rim");
    expect_near(seen(X + 36 + 4, top + 9), 0xFF2F6B3Au, "the button's face");
    EXPECT_GT(light_pixels(X + 36 + 40, top + 2, X + 36 + 144, top + 15), 20) << "its words, at " << top;
  }
}

TEST_F(MenuScreensGlTest, TheCatalogueShowsItsPathTilesByState) {
  TableImage roads("CODE:C:8,KEY:C:32,NAME:C:32\nPLAIN,ROAD_PLAIN,Plain Path\nBRICK,ROAD_BRICK,Brick Path\n");
  road_res.load_table(roads.table);
  ASSERT_EQ(add_item_visitor_panel.init(), 1);
  add_item_visitor_panel.show();
  add_item_visitor_panel.slide_state = 0;
  // The grid starts at (31, 367) of the panel at (4, 25); tiles 70 wide, 1 apart.
  constexpr int GX = 4 + 31, GY = 25 + 367;
  scripted::move(GX + 142 + 35, GY + 50);  // over the third tile
  frame(add_item_visitor_panel);
  expect_near(seen(GX + 5, GY + 5), 0xFFFF0000u, "the path remover, chosen: red");
  expect_near(seen(GX + 71 + 5, GY + 5), 0xFF0000FFu, "a path: blue");
  expect_near(seen(GX + 142 + 5, GY + 5), 0xFF00FF00u, "the path under the mouse: green");
  expect_near(seen(GX + 1, GY + 1), 0xFFE04040u, "the chosen tile's red frame");
  expect_near(seen(GX + 5, GY + 71 + 5), 0xFF274839u, "no fourth tile: the panel's ground", 16);
  // The path tab is pressed, the flora tab up; the panel's ground behind.
  expect_near(seen(4 + 225 + 3, 25 + 92 + 3), 0xFF375B2Bu, "the pressed path tab");
  expect_near(seen(4 + 225 + 3, 25 + 126 + 3), 0xFF4A7A3Au, "the flora tab, up");
  expect_near(seen(4 + 260, 25 + 330), 0xFF274839u, "the panel's ground", 16);
}

}  // namespace
