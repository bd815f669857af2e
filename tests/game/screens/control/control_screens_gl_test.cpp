// The bottom bar, the options screen's detail page and the tips window on
// the OpenGL device in an off-screen window, drawn from the data kit's
// pictures: the bar of a free game with its open button, its career greyed,
// two speed lights lit and the ticker's words only inside its window; the
// detail page with its tab pressed and the stored shadow level's circle; the
// tips window with its bulb, its step buttons and a long counter wrapped.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/data/tips_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/kit_generated.h"

namespace gfx = platform::gfx;

namespace {

// Draws control panels over a small zoo and compares chosen back buffer pixels with the colours of
// the generated pictures. The fixture builds the device, the 3D view, the layouts, two fonts and
// the zoo; each test then sets the state its panel shows, draws it through frame() and samples
// with seen() or count(). The panels, the configuration and the tips are globals shared between
// tests, so TearDown closes the three panels whichever test ran and restores the saved
// configuration. Sampling has to follow frame(), because each frame begins by clearing the
// picture.
constexpr std::uint32_t CLEAR = 0xFF102030u;
constexpr int W = 1024, H = 768;

// Reads the whole file in binary mode, so its line endings arrive unchanged. A file that cannot be
// opened gives an empty string and no error here.
std::string kit_file(const char* relative) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Checks the three colour channels apart and leaves out the top byte. EXPECT lets the test go on,
// so one wrong pixel can report up to three failures. With tolerance 12, a wanted channel of 0x2F
// (47) accepts 35 to 59.
void expect_near(std::uint32_t got, std::uint32_t want, const char* what, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), tolerance)
        << what << std::hex << ": got 0x" << got << ", want 0x" << want;
}

class ControlScreensGlTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    // The whole configuration is kept because tests change fields of their own, such as the shadow
    // level and the follow distance. It is saved before the first ASSERT, as TearDown also runs
    // after a failed SetUp.
    saved_config = config;
    ASSERT_TRUE(gl.open("control", W, H)) << SDL_GetError();
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    set_display_mode(1);
    view.init();
    // The last two numbers are inclusive corners, so 1023 and 767 cover the full 1024 x 768
    // picture.
    view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    view.set_clear(true, true, CLEAR);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    view_2d.init();
    scripted::reset();
    // The pointer is parked in the corner, away from the buttons whose colours are sampled.
    scripted::move(0, 0);
    const struct {
      const char* texture;
      const char* generator;
      const char* table;
      InterfaceLayout* layout;
    } screens[] = {{"botbar", "bot_bar_atlas", "sets/interfac/botbar.csv", &layout_botbar},
                   {"GameOpti", "game_options_atlas", "sets/interfac/gameopti.csv", &layout_gameopti},
                   {"CPANELIN", "control_panel_atlas", "sets/interfac/cpanelin.csv", &layout_cpanelin},
                   {"COMMONIN", "common_interface_atlas", "sets/interfac/commonin.csv", &layout_common}};
    for (const auto& s : screens) {
      const auto& picture = kit_generated(s.generator, {});
      // Written before the load below, which looks for the picture by the same name.
      root.write(std::string("TEXTURE/") + s.texture + ".TGA", std::string(picture.begin(), picture.end()));
      TableImage table(kit_file(s.table));
      ASSERT_TRUE(s.layout->read_table(table.table)) << s.table;
      s.layout->loaded = 1;
      held.push_back(texture_manager.load(s.texture, TextureManager::LOAD_2D));
      ASSERT_NE(held.back(), nullptr) << s.texture;
    }
    // The ticker's words and the tips counter.
    for (const FontSpec& f : FONT_TABLE) {
      // Only these two fonts are set up; the other entries of the table are passed over.
      if (f.font != &font_verdana_10 && f.font != &font_verdana10_bold_outline) continue;
      const auto& picture = kit_generated("font_picture", {f.name});
      root.write(std::string("TEXTURE/") + f.name + ".TGA", std::string(picture.begin(), picture.end()));
      ASSERT_EQ(f.font->init(f.name, f.cell_width, f.cell_height, f.cells_per_row, f.first, f.last, 1, f.spacing, 0),
                1);
    }
    texture_manager.finish_loads();
    make_zoo(8, {});
    // Points the view at the zoo just made, so this must come after make_zoo().
    zoo_view.zoo_id = zoo->id;
    game.scenario_number = 0;
  }
  void TearDown() override {
    for (Panel* p : std::initializer_list<Panel*>{&bot_menu_bar, &game_option_menu, &tips_panel}) {
      // The qualified call runs the base class's hide() and bypasses any override in the panel's
      // own class.
      p->Panel::hide();
      p->slide_state = 0;
      p->deinit();
    }
    app.set_speed(1, false);
    ZooEditFixture::TearDown();
    pending_tips.release();
    tips_res.release();
    font_verdana_10.release();
    font_verdana10_bold_outline.release();
    // Textures and surfaces are released before gl.close() takes the device away.
    for (Texture* t : held) texture_manager.release(t);
    for (InterfaceLayout* l : {&layout_botbar, &layout_gameopti, &layout_cpanelin, &layout_common}) l->free();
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
  template <class Draw>
  void frame(Draw draw) {
    // The view renders first and clears to CLEAR, so nothing of an earlier frame remains. The
    // panel's draw calls run between begin_scene() and end_scene(), and the 2D view is rendered
    // last, on top. A failed ASSERT leaves only this helper.
    view.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    draw();
    renderer.device->end_scene();
    view_2d.render();
  }
  // The alpha byte is forced to FF so that printed values look like the wanted colours.
  std::uint32_t seen(int x, int y) { return surface_pixel(*renderer.back_buffer, x, y) | 0xFF000000u; }
  // Pixels of the rectangle that pass the test.
  template <class Test>
  int count(int x1, int y1, int x2, int y2, Test test) {
    int n = 0;
    // Both corners are counted, so ranges such as 385 to 409 and 410 to 600 meet without sharing a
    // column.
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += test(seen(x, y)) ? 1 : 0;
    return n;
  }
  static bool white(std::uint32_t p) { return (p >> 16 & 255) > 200 && (p >> 8 & 255) > 200 && (p & 255) > 200; }
  // The upper limit on blue keeps white out. The window frame's E0B040 and the bulb's FFE060 both
  // pass, so a counted rectangle must avoid them.
  static bool yellow(std::uint32_t p) { return (p >> 16 & 255) > 180 && (p >> 8 & 255) > 160 && (p & 255) < 140; }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  View3D view;
  std::vector<Texture*> held;
  Config saved_config;
  ScreenLayout saved_layout;
};

TEST_F(ControlScreensGlTest, TheBarOfAFreeGameShowsOpenTwoLightsAndTheTickerInItsWindow) {
  ASSERT_EQ(bot_menu_bar.init(), 1);
  // A closed zoo makes the bar offer its open button, which is sampled below.
  zoo->close();
  bot_menu_bar.set_speed(2, 0);
  calendar.minutes = 10.0f;
  zoo->firm()->post_message(1, 0, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  bot_menu_bar.process_derived();
  frame([] { bot_menu_bar.draw(); });  // the ticker takes the message
  // The window begins at x 410, so words starting at 380 would show 30 pixels to its left if they
  // were not clipped. A second frame is needed to draw them at the new place.
  bot_menu_bar.ticker_position = 380.0f;  // its words start left of the window
  frame([] { bot_menu_bar.draw(); });
  constexpr int TOP = 730;
  expect_near(seen(14 + 3, TOP + 3), 0xFF2F8A3Au, "the open button, the zoo being closed");
  expect_near(seen(124 + 3, TOP + 3), 0xFF808080u, "the career button, greyed in a free game");
  expect_near(seen(534 + 4, 750 + 6), 0xFF40E040u, "speed light 1 lit");
  expect_near(seen(545 + 4, 750 + 6), 0xFF40E040u, "speed light 2 lit");
  // The lights stand 11 pixels apart, at 534, 545 and 556. Level 2 lights the first two, so the
  // third is the one that must stay dark.
  expect_near(seen(556 + 4, 750 + 6), 0xFF304830u, "speed light 3 dark");
  expect_near(seen(500 + 3, 749 + 3), 0xFF2F8A3Au, "the play button while the game runs");
  // This count gives the two zero counts below their meaning: they would also hold if no words
  // were drawn at all.
  EXPECT_GT(count(410, TOP + 1, 600, TOP + 15, white), 40) << "the ticker's words in its window";
  EXPECT_EQ(count(385, TOP + 1, 409, TOP + 15, white), 0) << "nothing left of the window";
  EXPECT_EQ(count(601, TOP + 1, 623, TOP + 15, white), 0) << "nothing right of the window";
}

TEST_F(ControlScreensGlTest, TheDetailPageShowsItsTabPressedAndTheStoredShadowLevel) {
  ASSERT_EQ(game_option_menu.init(), 1);
  // The stored settings and the page are set before show(), so that the page opens with them.
  config.shadow_level = 1;
  config.follow_distance = 479;
  game_option_menu.page = GameOptionMenu::DETAIL_PAGE;
  game_option_menu.show();
  game_option_menu.slide_state = 0;
  // The window is put at its resting place by hand, with x2 as the inclusive right edge;
  // relayout() then follows the new position.
  game_option_menu.x1 = GameOptionMenu::X;
  game_option_menu.x2 = GameOptionMenu::X + GameOptionMenu::WIDTH - 1;
  game_option_menu.relayout();
  frame([] { game_option_menu.draw(); });
  constexpr int X = 8, Y = 31;
  expect_near(seen(X + 20, Y + 200), 0xFF274839u, "the screen's ground", 16);
  expect_near(seen(X + 277 + 3, Y + 366 + 3), 0xFF2B4F67u, "the detail tab, pressed");
  expect_near(seen(X + 227 + 3, Y + 366 + 3), 0xFF3A6A8Au, "the settings tab, up");
  expect_near(seen(X + 150 + 5, Y + 323 + 5), 0xFFFFC020u, "shadow level 1's circle, marked");
  expect_near(seen(X + 49 + 5, Y + 323 + 5), 0xFFB0B0B0u, "the shadows-off circle, not marked");
  const HScrollBar& distance = game_option_menu.slider(5);
  // The stored follow distance of 479 should come out as slider position 3.
  EXPECT_EQ(distance.value, 3);
  // The sample is taken from the slider's own thumb position, at thumb_start() + 5, so it follows
  // the value checked above.
  expect_near(seen(distance.thumb_start() - 4 + 9, distance.y1 + 9), 0xFFE0B040u, "the distance slider's thumb");
}

TEST_F(ControlScreensGlTest, TheTipsWindowShowsItsBulbItsButtonsAndWrapsALongCounter) {
  TableImage types("CODE:C:8,NAME:C:64\nGENERAL,A very long title for the general tips of this zoo\n");
  TableImage tips("TYPE:C:8,FIRST:N:2,TEXT:C:200\nGENERAL,0,One\n");
  // Tips and pending tips are emptied first, so that rows left by an earlier test cannot add to
  // the single tip used here.
  tips_res.release();
  tips_res.load_types(types.table);
  tips_res.load_tips(tips.table);
  pending_tips.release();
  ASSERT_EQ(tips_panel.init(), 1);
  // The pending list is filled before the window is laid out and opened.
  tips_res.collect_due_tips(pending_tips, 0);
  tips_panel.layout_window();
  tips_panel.open();
  tips_panel.slide_state = 0;
  tips_panel.process_derived();
  frame([] {
    tips_panel.draw_button();
    tips_panel.draw();
  });
  // A second tick and frame follow the first; the pixels below come from this one, as the view
  // clears the picture in between.
  tips_panel.process_derived();
  frame([] {
    tips_panel.draw_button();
    tips_panel.draw();
  });
  // The window is centred with whole-number division: (1024 - 325) / 2 gives 349 and (768 - 220) /
  // 2 gives 274.
  const int X = (W - 325) / 2, Y = (H - 220) / 2;
  expect_near(seen(X + 1, Y + 100), 0xFFE0B040u, "the window's frame");
  expect_near(seen(X + 20 + 8, Y + 29 + 10), 0xFFFFE060u, "the bulb");
  expect_near(seen(X + 127 + 3, Y + 33 + 3), 0xFF3A6A8Au, "the previous type button, enabled");
  expect_near(seen(X + 236 + 3, Y + 173 + 3), 0xFF808080u, "the previous tip button, greyed: one tip");
  expect_near(seen(W - 43 + 3, H - 84 + 3), 0xFFC0A020u, "the tips button");
  // The rectangle covers x 371 to 582 and y 447 to 458, clear of the yellow frame and below the
  // bulb, so the yellow pixels counted here are the counter's.
  EXPECT_GT(count(X + 22, Y + 173, X + 233, Y + 184, yellow), 10) << "the long counter wraps from y 173";
}

}  // namespace
