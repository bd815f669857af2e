// What a newcomer sees first, on the OpenGL device in an off-screen window:
// the main menu's panel with its free and exit buttons from the data kit's
// pictures, the facility catalogue's path tiles (the chosen one red, the
// one under the mouse green, the others blue) beside its pressed tab, the
// loading screen's bar over its picture and the zoo opening notice.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <utility>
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
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/loading_screen.h"
#include "platform/image/jpeg_writer.h"
#include "game/zoo/road_res.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/kit_generated.h"

namespace gfx = platform::gfx;

namespace {

// Draws real panels with pictures generated for the test and compares single pixels of the back
// buffer with the colours expected there. The fixture opens the device, writes the pictures to a
// temporary tree and reads the layouts; a test then opens its panel, ends the slide by hand, draws
// through frame() and samples with seen() and expect_near(). The loading screen draws its own
// frames, so its test reads them through a watcher instead. Panels, layouts and the configuration
// are globals, so whatever a test changes has to be undone before the next one.
constexpr std::uint32_t CLEAR = 0xFF102030u;
constexpr int W = 1024, H = 768;  // the screen layout of display mode 1

// Reads a data kit file whole, in binary so that line ends stay as they are. A file that can't be
// opened gives an empty string.
std::string kit_source(const char* relative) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Saves the global layout and configuration, brings the device up and loads the pictures and
// layouts the panels share. Tests that need further pictures (loading screen, zoo notice) write
// them to root themselves before the panel first draws.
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
    // The corners are inclusive, hence W - 1 and H - 1.
    view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    // A pixel that still has this colour after a frame was covered by no panel; the tests use that
    // to check where a menu's edges lie.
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
                   {"COMMONIN", "common_interface_atlas", "sets/interfac/commonin.csv", &layout_common},
                   {"OPMENU", "system_menu_atlas", "sets/interfac/opmenu.csv", &layout_opmenu},
                   {"SAVELOAD", "save_load_atlas", "sets/interfac/saveload.csv", &layout_saveload}};
    // The picture has to be in the temporary tree before the texture manager is asked for it by
    // name. The layout is read straight from the table's text, so its loaded mark is set by hand.
    for (const auto& s : screens) {
      const auto& picture = kit_generated(s.generator, {});
      root.write(std::string("TEXTURE/") + s.texture + ".TGA", std::string(picture.begin(), picture.end()));
      TableImage table(kit_source(s.table));
      ASSERT_TRUE(s.layout->read_table(table.table)) << s.table;
      s.layout->loaded = 1;
      // The reference is kept in held, and TearDown gives each one back.
      held.push_back(texture_manager.load(s.texture, TextureManager::LOAD_2D));
      ASSERT_NE(held.back(), nullptr) << s.texture;
    }
    texture_manager.finish_loads();
  }
  // GoogleTest runs this even after a fatal failure in SetUp or in the test. Textures, panels and
  // layouts go first, then the 2-D view and the surfaces attached to the renderer, and the device
  // is closed after everything that uses it. The main menu and the add-item panel are closed here;
  // the other tests close their own panels.
  void TearDown() override {
    for (Texture* t : held) texture_manager.release(t);
    main_menu.hide();
    main_menu.deinit();
    add_item_visitor_panel.hide();
    add_item_visitor_panel.deinit();
    road_res.release();
    for (InterfaceLayout* l :
         {&layout_mainmenu, &layout_additemv, &layout_animalin, &layout_common, &layout_opmenu, &layout_saveload})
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
    // Rendering the view first clears the buffer to CLEAR, so nothing of an earlier frame is left
    // in the samples. The panel only queues its 2-D pieces in draw(), so seen() is meaningful
    // after view_2d.render(). A failed assertion here leaves this helper but not the calling test.
    view.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    EXPECT_EQ(panel.draw(), 1);
    renderer.device->end_scene();
    view_2d.render();
  }
  // The alpha is forced to opaque, so whatever the buffer stores there can't affect a comparison.
  std::uint32_t seen(int x, int y) { return surface_pixel(*renderer.back_buffer, x, y) | 0xFF000000u; }
  // Light pixels (the words drawn in) within the rectangle.
  int light_pixels(int x1, int y1, int x2, int y2) {
    // All three channels must exceed 200. The gold rim 0xE0B040 doesn't count, its blue being 64.
    // Both corners of the rectangle are included.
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

// Compares blue, green and red separately and ignores alpha. With tolerance 16 a wanted red of
// 0x27 (39) accepts 23 to 55; the panel's ground is checked with that wider margin.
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
  // The tops come to 622 and 682 on the screen. The rim is sampled at the button's very corner,
  // the face 4 right and 9 down, which is inside the rim.
  for (const int top : {Y + 156, Y + 216}) {  // free, then exit
    expect_near(seen(X + 36, top), 0xFFE0B040u, "the button's gold rim");
    expect_near(seen(X + 36 + 4, top + 9), 0xFF2F6B3Au, "the button's face");
    // The words are checked by a count of light pixels, so the test doesn't depend on the exact
    // shape or place of the letters.
    EXPECT_GT(light_pixels(X + 36 + 40, top + 2, X + 36 + 144, top + 15), 20) << "its words, at " << top;
  }
}

TEST_F(MenuScreensGlTest, TheCatalogueShowsItsPathTilesByState) {
  // Two paths plus the remover make three tiles, exactly one row of the grid.
  TableImage roads("CODE:C:8,KEY:C:32,NAME:C:32\nPLAIN,ROAD_PLAIN,Plain Path\nBRICK,ROAD_BRICK,Brick Path\n");
  road_res.load_table(roads.table);
  ASSERT_EQ(add_item_visitor_panel.init(), 1);
  add_item_visitor_panel.show();
  add_item_visitor_panel.slide_state = 0;
  // The grid starts at (31, 367) of the panel at (4, 25); tiles 70 wide, 1 apart.
  constexpr int GX = 4 + 31, GY = 25 + 367;
  // Tiles step by 71, so the third starts at 142. The mouse is placed before the frame because the
  // tile's look is chosen while drawing.
  scripted::move(GX + 142 + 35, GY + 50);  // over the third tile
  frame(add_item_visitor_panel);
  expect_near(seen(GX + 5, GY + 5), 0xFFFF0000u, "the path remover, chosen: red");
  expect_near(seen(GX + 71 + 5, GY + 5), 0xFF0000FFu, "a path: blue");
  expect_near(seen(GX + 142 + 5, GY + 5), 0xFF00FF00u, "the path under the mouse: green");
  // One pixel in lies on the frame, five pixels in on the tile's background, so the two samples of
  // the chosen tile differ.
  expect_near(seen(GX + 1, GY + 1), 0xFFE04040u, "the chosen tile's red frame");
  // A fourth tile would open the second row, at x 0 and y 71 of the grid.
  expect_near(seen(GX + 5, GY + 71 + 5), 0xFF274839u, "no fourth tile: the panel's ground", 16);
  // The path tab is pressed, the flora tab up; the panel's ground behind.
  expect_near(seen(4 + 225 + 3, 25 + 92 + 3), 0xFF375B2Bu, "the pressed path tab");
  expect_near(seen(4 + 225 + 3, 25 + 126 + 3), 0xFF4A7A3Au, "the flora tab, up");
  expect_near(seen(4 + 260, 25 + 330), 0xFF274839u, "the panel's ground", 16);
}

// The system menu of a free game: seven entries from the top row at 50 to
// the quit entry at 248, its top edge at the screen's height - 353.
TEST_F(MenuScreensGlTest, TheSystemMenuOfAFreeGameShowsSevenEntries) {
  ASSERT_EQ(option_menu.init(), 1);
  // Set before show(), so that the menu opens for a free game.
  game.scenario_number = 0;
  option_menu.show();
  option_menu.slide_state = 0;  // the slide has ended
  // With the slide cut short the panel is put at its resting place by hand; x2 is inclusive, hence
  // the - 1.
  option_menu.x1 = option_menu.home_x;
  option_menu.x2 = static_cast<std::int16_t>(option_menu.x1 + option_menu.width - 1);
  frame(option_menu);
  constexpr int X = 1024 - 222, Y = 768 - 353;
  expect_near(seen(X + 10, Y - 3), CLEAR, "above the menu");
  expect_near(seen(X + 100, Y + 30), 0xFF274839u, "the menu's panel", 16);
  // Rows are 33 apart: 50 + 6 x 33 = 248 is the seventh, and an eighth would start at 281, where
  // the ground is checked below.
  for (const int row : {50, 83, 116, 149, 182, 215, 248}) {
    const int left = X + 32, top = Y + row;
    expect_near(seen(left + 37 + 40, top + 1 + 4), 0xFF2F6B3Au, "the entry's bar");
  }
  expect_near(seen(X + 32 + 2, Y + 50 + 2), 0xFF3A6A8Au, "the options entry's icon, up");
  expect_near(seen(X + 32 + 2, Y + 83 + 2), 0xFF2F8A3Au, "the save entry's icon, up");
  expect_near(seen(X + 32 + 77, Y + 281 + 5), 0xFF274839u, "no eighth entry", 16);
  // TearDown doesn't know this panel, so it is hidden and released here.
  hide_at_once(option_menu);
  option_menu.deinit();
}

// The save screen: the new-save row first, then the chosen save (pressed),
// and the save's own thumbnail at (x + 51, y + 82).
TEST_F(MenuScreensGlTest, TheSaveScreenShowsTheNewRowFirstAndTheChosenSavesThumbnail) {
  game_file_array.init();
  GameFile* save = game_file_array.add_entry("SAVE\\QV0000.SAV", false);
  ASSERT_NE(save, nullptr);
  // 128 x 96 pixels of three bytes each; the row stride passed to the writer is 128 x 3 = 384.
  std::vector<std::uint8_t> red(128 * 96 * 3);
  // 200, 40, 40 is 0xC82828, the colour looked for on the screen later. JPEG is lossy, so that
  // check has the wider tolerance.
  for (std::size_t i = 0; i < red.size(); i += 3) red[i] = 200, red[i + 1] = 40, red[i + 2] = 40;
  // The picture shares the save's stem, QV0000, and must exist before fill_list() chooses the
  // save, since the thumbnail is expected right after it.
  ASSERT_TRUE(platform::image::write_jpeg((root.path() / "SAVE" / "QV0000.JPG").string(), 128, 96, red.data(), 128 * 3));
  ASSERT_EQ(save_load_panel.init(), 1);
  save_load_panel.open(SaveLoadPanel::SAVE, LEAVE_NONE);
  save_load_panel.clear_selection();
  save_load_panel.fill_list(save->id);
  ASSERT_NE(save_load_panel.thumbnail, nullptr) << "read from the save's own picture";
  save_load_panel.slide_state = 0;
  save_load_panel.x1 = SaveListPanel::X;
  save_load_panel.x2 = static_cast<std::int16_t>(SaveListPanel::X + SaveListPanel::WIDTH - 1);
  // The mouse is kept off the rows so that hovering can't change their colours.
  scripted::move(0, 0);
  frame(save_load_panel);
  constexpr int X = 15, Y = 33;
  // 64 and 48 are half of 128 and 96: the thumbnail's middle, away from its edges.
  expect_near(seen(X + 51 + 64, Y + 82 + 48), 0xFFC82828u, "the thumbnail", 16);
  // Rows are 21 high, so the three samples fall 10 pixels into the rows at 98, 119 and 140.
  expect_near(seen(X + 207 + 150, Y + 98 + 10), 0xFF2F5A40u, "the new-save row's stripe");
  expect_near(seen(X + 207 + 150, Y + 98 + 21 + 10), 0xFF234330u, "the chosen save's row, pressed");
  expect_near(seen(X + 207 + 150, Y + 98 + 42 + 10), 0xFF274839u, "no third row", 16);
  hide_at_once(save_load_panel);
  save_load_panel.deinit();
  game_file_array.clear();
}

// The loading screen's frames are read back between drawing and presenting.
std::function<void()> on_loading_frame;
// Forwards to the closure the test has stored, which captures local variables; with none stored
// the frame passes unread.
void loading_frame(const LoadingScreen&) {
  if (on_loading_frame) on_loading_frame();
}

TEST_F(MenuScreensGlTest, TheLoadingScreenFillsItsBarOverItsPictureAndLeavingShowsNoBar) {
  for (const char* stem : {"load", "exit"}) {
    const auto& picture = kit_generated("loading_background", {stem, "512", "384"});
    root.write(std::string("TEXTURE/") + stem + "1x7.TGA", std::string(picture.begin(), picture.end()));
  }
  const auto& atlas = kit_generated("progress_atlas", {});
  root.write("TEXTURE/Progress.TGA", std::string(atlas.begin(), atlas.end()));
  TableImage table(kit_source("sets/interfac/progress.csv"));
  ASSERT_TRUE(layout_progress.read_table(table.table));
  layout_progress.loaded = 1;

  std::vector<std::uint32_t> shown;  // the pixels asked for, in order
  std::vector<std::pair<int, int>> asked;
  // The overlay has to be flushed here, since the watcher runs before the frame is presented.
  // Everything is captured by reference, so a later change of asked applies to the next frame.
  on_loading_frame = [&] {
    view.render();
    view_2d.render();
    for (const auto& [x, y] : asked) shown.push_back(seen(x, y));
  };
  LoadingScreen::frame_watcher = loading_frame;
  loading_screen.init();
  loading_screen.set_phase(2);
  loading_screen.step_count = 40;  // the 41st step: 40 of 79 done
  // The sky and the dark foot of "load1x7"; the title's plate from 343 =
  // (1024 - 338) / 2; the fill to 807 + 200 x 40 / 79 = 908, the frame after it.
  asked = {{20, 20}, {20, 760}, {342, 740}, {344, 740}, {906, 740}, {911, 740}};
  loading_screen.step("");
  // Equal sizes also show that the step drew exactly one frame; two would have stored twelve
  // pixels.
  ASSERT_EQ(shown.size(), asked.size());
  expect_near(shown[0] | 0xFF000000u, 0xFF1E6E7Au, "the loading picture's sky");
  expect_near(shown[1] | 0xFF000000u, 0xFF1C2A20u, "the picture's dark foot");
  expect_near(shown[2] | 0xFF000000u, 0xFF1C2A20u, "left of the title");
  expect_near(shown[3] | 0xFF000000u, 0xFF7FA860u, "the title plate's rim");
  expect_near(shown[4] | 0xFF000000u, 0xFF48C048u, "the bar's fill");
  // The fill's green is 0xC0, so a green below 0x90 can't be the fill.
  EXPECT_LT(int(shown[5] >> 8 & 255), 0x90) << std::hex << shown[5] << ": past the fill's right edge";

  shown.clear();
  // x 850 lay inside the fill (807 to 908) a moment ago, so the picture's dark foot there shows
  // that the bar is gone.
  asked = {{850, 740}, {808, 733}};
  loading_screen.set_phase(6);
  loading_screen.step("");
  ASSERT_EQ(shown.size(), asked.size());
  expect_near(shown[0] | 0xFF000000u, 0xFF1C2A20u, "no bar while leaving");
  expect_near(shown[1] | 0xFF000000u, 0xFF1C2A20u, "no bar frame either");

  // The closure refers to this test's locals, so the watcher and the closure are dropped before
  // those go out of scope.
  LoadingScreen::frame_watcher = nullptr;
  on_loading_frame = nullptr;
  loading_screen.release();
  loading_screen.set_phase(0);
  layout_progress.free();
}

TEST_F(MenuScreensGlTest, TheZooNoticeShowsItsOpenPictureAndYesAloneAtTheRight) {
  const auto& atlas = kit_generated("zoo_open_atlas", {});
  root.write("TEXTURE/ZOOPENIN.TGA", std::string(atlas.begin(), atlas.end()));
  TableImage table(kit_source("sets/interfac/zoopenin.csv"));
  ASSERT_TRUE(layout_zoopenin.read_table(table.table));
  layout_zoopenin.loaded = 1;
  ASSERT_EQ(zoo_open_panel.init(), 1);
  zoo_open_panel.ask(1, 0, "The zoo is open.", nullptr);
  zoo_open_panel.slide_state = 0;
  // Two frames are needed: the panel's texture is loaded during the first, and the second is the
  // one sampled.
  frame(zoo_open_panel);  // loads its texture
  frame(zoo_open_panel);
  // The 386 x 414 notice is centred: X is 319 and Y is 177.
  constexpr int X = (W - 386) / 2, Y = (H - 414) / 2;
  expect_near(seen(X + 329 + 3, Y + 366 + 3), 0xFF2F8A3Au, "Yes alone, at x + 329");
  expect_near(seen(X + 329, Y + 366), 0xFFE0B040u, "its gold rim");
  // With a No button Yes would stand at x + 294. The alpha is masked off because seen() sets it.
  EXPECT_NE(seen(X + 294 + 3, Y + 366 + 3) & 0xFFFFFFu, 0x2F8A3Au) << "nothing at Yes's place beside No";
  expect_near(seen(X + 30 + 4, Y + 43 + 4), 0xFF3A7AC0u, "the open picture's sky");
  expect_near(seen(X + 1, Y + 200), 0xFFE0B040u, "the frame's rim");
  zoo_open_panel.hide();
  // hide() may start a slide, so its state is reset before the panel is released.
  zoo_open_panel.slide_state = 0;
  zoo_open_panel.deinit();
  layout_zoopenin.free();
}

}  // namespace
