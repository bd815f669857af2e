// The free-game setup on the OpenGL device in an off-screen window, from the
// data kit's whole tree, at both screen sizes: the first page's background,
// step buttons, slider and Next; the second page's pressed entrance, the
// terrain thumbnails and the entrance and walls standing in the 3-D
// preview; the special tab's lock over a locked map, with Play disabled.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game_resources.h"
#include "game/flow/player_data.h"
#include "game/screens/setup/free_game_panel.h"
#include "game/screens/setup/free_game_places.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

// The colour the main view is cleared to; a pixel that still has it was covered by nothing.
constexpr std::uint32_t CLEAR = 0x102030u;
// Preview pixels within 6 of this in each channel count as empty sky.
constexpr std::uint32_t SKY = 0x8CB8E0u;

// The mode goes to set_display_mode(), the width and height to the window and the viewport, so the
// three values must describe the same screen.
struct ScreenSize {
  int mode, width, height;
};

// Compares the three low bytes one by one and ignores the top one. The tolerance is inclusive:
// against 0x102030 a red of 0x1E, 14 more, still passes and 0x1F does not.
bool near(std::uint32_t got, std::uint32_t want, int tolerance = 14) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int(got >> shift & 255) - int(want >> shift & 255)) > tolerance) return false;
  return true;
}

class FreeGameSetupGlTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  // The layout and the config are globals, so both are saved before anything here changes them.
  // The display mode has to be set before the panel's init(), which lays the panel out for it.
  void SetUp() override {
    const ScreenSize& size = GetParam();
    copy_game_data_tree(root.path());
    saved_layout = screen_layout;
    saved_config = config;
    ASSERT_TRUE(gl.open("free game", size.width, size.height)) << SDL_GetError();
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    set_display_mode(size.mode);
    install_model_scene_hooks();
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    main.init();
    // The viewport's corners are inclusive: 1024 x 768 gives 0, 0 to 1023, 767.
    main.set_viewport(&back_buffer_surface, &depth_surface, 0, 0, size.width - 1, size.height - 1);
    main.set_clear(true, true, 0xFF000000u | CLEAR);
    // With an empty scene the main view leaves just its clear colour behind the panel.
    main.set_scene(&empty);
    view_2d.init();
    resource_sets.load();
    load_game_resources();
    player_data.release();
    common = texture_manager.load("COMMONIN", TextureManager::LOAD_2D);
    // The panel is a global that outlives each test, so a layout made for the other screen size
    // has to go before init() can make one for this size.
    free_game_panel.deinit();
    ASSERT_EQ(free_game_panel.init(), 1);  // laid out for this screen size
    free_game_panel.show();
  }
  // Goes down in dependency order: the panel closes before the resources it draws with, the view
  // lets go of the scene before the scene is released, and the surfaces are released while the
  // device still exists.
  void TearDown() override {
    free_game_panel.hide();
    texture_manager.release(common);
    release_game_resources();
    main.set_scene(nullptr);
    main.release();
    empty.release();
    view_2d.release();
    set_scene_model_hooks(nullptr);
    depth_surface.release();
    back_buffer_surface.release();
    gl.close();
    config = saved_config;
    screen_layout = saved_layout;
  }
  // One frame as the zoo view draws it: the screen, then its preview and the
  // special map's picture over it. The first frame loads the pictures.
  void frame() {
    for (int pass = 0; pass < 2; ++pass) {
      texture_manager.finish_loads();
      main.render();
      ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
      free_game_panel.draw();
      renderer.device->end_scene();
      // The 2-D view is rendered twice in a pass: here so that the panel's pieces lie under the
      // preview, and at the end so that the special map's picture lies over it.
      view_2d.render();
      free_game_panel.render_preview();
      free_game_panel.draw_special_map_picture();
      view_2d.render();
    }
  }
  // Samples every second pixel, row by row, from two pixels inside the border. The rectangle is
  // fixed, so two calls give lists of equal length whose entries can be compared index by index.
  std::vector<std::uint32_t> preview_pixels() {
    const FreeGameRect& r = free_game_places().preview;
    std::vector<std::uint32_t> out;
    for (int y = r.y1 + 2; y <= r.y2 - 2; y += 2)
      for (int x = r.x1 + 2; x <= r.x2 - 2; x += 2) out.push_back(back_buffer_rgb(x, y));
    return out;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  View3D main;
  Scene empty;
  Texture* common = nullptr;
  Config saved_config;
  ScreenLayout saved_layout;
};

// The stages build on each other: page two follows page one, and the special tab is opened on the
// page two left by the preview checks.
TEST_P(FreeGameSetupGlTest, ThePagesShowTheirPiecesAndThePreviewItsEntranceAndWalls) {
  FreeGamePanel& panel = free_game_panel;
  frame();
  const ScreenSize& size = GetParam();
  EXPECT_FALSE(near(back_buffer_rgb(size.width - 20, size.height / 3), CLEAR)) << "the background";
  // The shared step buttons on their blue plates, Next on its own green, the slider's bar and ball.
  for (const Button* b : {&panel.previous_name_button, &panel.next_size_button, &panel.increase_cash_button})
    EXPECT_TRUE(near(back_buffer_rgb(b->x1 + 2, b->y1 + 2), 0x3A6A8A)) << std::hex << back_buffer_rgb(b->x1 + 2, b->y1 + 2);
  EXPECT_TRUE(near(back_buffer_rgb(panel.next_button.x1 + 4, panel.next_button.y1 + 4), 0x2F6B3A));
  EXPECT_TRUE(near(back_buffer_rgb(panel.main_button.x1 + 4, panel.main_button.y1 + 4), 0x8A3A2A));
  const HScrollBar& bar = panel.start_species_slider;
  EXPECT_TRUE(near(back_buffer_rgb(bar.x1 + 10, bar.y1 + 4), 0xA2CC2D)) << "the bar filled up to the thumb";
  // The sample is taken from thumb_start(), so it follows the ball to wherever the slider's value
  // puts it.
  EXPECT_TRUE(near(back_buffer_rgb(bar.thumb_start() + 8, bar.y1 + 52 + 8), 0x3C9A3C)) << "the ball";

  // The page is set directly, as no input is processed in this test.
  panel.current_page = 2;
  frame();
  const Button& entrance = panel.entrance_choices[0];
  EXPECT_TRUE(near(back_buffer_rgb(entrance.x1, entrance.y1 + 20), 0xFFD040)) << "the pressed entrance's LY";
  const Button& other = panel.entrance_choices[1];
  EXPECT_TRUE(near(back_buffer_rgb(other.x1, other.y1 + 20), 0xE0B040)) << "an entrance not pressed";
  const Button& grass = panel.terrain_choices[0];
  // The thumbnail's middle is judged by its green being above both red and blue, not by an exact
  // colour.
  const std::uint32_t thumb = back_buffer_rgb((grass.x1 + grass.x2) / 2, (grass.y1 + grass.y2) / 2);
  EXPECT_GT(int(thumb >> 8 & 255), int(thumb >> 16 & 255)) << std::hex << thumb << " the grass thumbnail";
  EXPECT_GT(int(thumb >> 8 & 255), int(thumb & 255)) << std::hex << thumb;
  // The entrance and its walls against the same view of the bare ground.
  const std::vector<std::uint32_t> dressed = preview_pixels();
  int not_sky = 0;
  for (std::uint32_t p : dressed) not_sky += near(p, SKY, 6) ? 0 : 1;
  // More than a tenth of the samples must differ from the sky: of 5000, at least 501.
  EXPECT_GT(not_sky, int(dressed.size()) / 10) << "the ground and the gate";
  // Only the entrance and the walls are taken away between the two samplings, so the pixels that
  // change are theirs.
  panel.release_entrance_preview();
  panel.release_wall_preview();
  frame();
  const std::vector<std::uint32_t> bare = preview_pixels();
  int changed = 0;
  for (std::size_t i = 0; i < bare.size(); ++i) changed += bare[i] != dressed[i] ? 1 : 0;
  EXPECT_GT(changed, 100) << "the entrance and walls stand in the preview";
  // Puts both back, so that the special tab is tested over a complete preview.
  panel.update_entrance_preview();
  panel.update_wall_preview();

  // A click on the tab would set all of this; by hand, the flag and the pressed states of both tab
  // buttons have to be kept in step.
  panel.special_tab = 1;
  panel.special_tab_button.set_pressed();
  panel.normal_tab_button.clear_pressed();
  // SetUp released the player data and nothing has been unlocked since, so the first map is
  // locked.
  panel.selected_special = 0;
  // Has to run before the frame: it turns Play off for a locked map, and the frame then draws the
  // disabled picture.
  panel.process_derived();
  frame();
  const Button& locked = panel.special_map_choices[0];
  const std::uint32_t lock = back_buffer_rgb(locked.x1 + 4, locked.y1 + 4);
  EXPECT_LT(int(lock >> 16 & 255), 90) << std::hex << lock << " the lock over the map";
  EXPECT_LT(int(lock & 255), 90) << std::hex << lock;
  EXPECT_TRUE(near(back_buffer_rgb(panel.play_button.x1 + 4, panel.play_button.y1 + 4), 0x808080))
      << "Play in its disabled picture";
  const FreeGameRect& r = free_game_places().preview;
  EXPECT_FALSE(near(back_buffer_rgb((r.x1 + r.x2) / 2, r.y1 + 10), SKY, 6)) << "the map's picture over the preview";
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_P(FreeGameSetupGlTest, ThePlayLabelStartsBesideItsButton) {
  FreeGamePanel& panel = free_game_panel;
  // Only this test loads the fonts and the text tables. They can be freed straight after the
  // frame, because the checks read pixels already in the back buffer.
  init_fonts();
  load_text_tables();
  panel.current_page = 2;
  frame();
  free_text_tables();
  release_fonts();
  const Button& play = panel.play_button;
  // Counts label-coloured pixels to the right of the button, from 6 past its edge to 32 short of
  // the screen's, with both rows inclusive.
  const auto label_pixels = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = play.x2 + 6; x < GetParam().width - 32; ++x) n += near(back_buffer_rgb(x, y), 0xE8D84E, 24);
    return n;
  };
  // The strip is 17 rows high from the button's top edge, so a label that starts lower down gives
  // too few pixels.
  EXPECT_GT(label_pixels(play.y1, play.y1 + 16), 20) << "the label's first line at the button's top";
}

// Runs each test twice, pairing mode 1 with 1024 x 768 and mode 0 with 800 x 600.
INSTANTIATE_TEST_SUITE_P(BothScreens, FreeGameSetupGlTest,
                         ::testing::Values(ScreenSize{1, 1024, 768}, ScreenSize{0, 800, 600}));

}  // namespace
