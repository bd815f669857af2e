// The staff panel as the player sees it, on the OpenGL device in an
// off-screen window, from the data kit's whole tree: the list of three
// keepers and two vets shows two headers and five striped rows.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/model/model_hooks.h"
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
#include "game/data/human_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/game_start.h"
#include "game/flow/group_array.h"
#include "game/people/unit_staff.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 1024, H = 768;
constexpr std::uint32_t CLEAR = 0x102030u;  // the zoo's view behind the panel
// The list's pictures as the kit paints them: header, dark and light stripes.
constexpr std::uint32_t HEADER = 0x806020u, DARK = 0x1E3A2Cu, LIGHT = 0x3C6A50u;

bool close_to(std::uint32_t got, std::uint32_t want, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class StaffPanelGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    saved_layout = screen_layout;
    saved_config = config;
    ASSERT_TRUE(gl.open("staff", W, H)) << SDL_GetError();
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    set_display_mode(1);
    install_model_scene_hooks();
    saved_model_hooks = model_hooks();
    saved_real_time = app.real_time_ms;
    register_model_hooks();  // people take their skeletons from their groups' sets, as in the game
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    main.init();
    main.set_viewport(&back_buffer_surface, &depth_surface, 0, 0, W - 1, H - 1);
    main.set_clear(true, true, 0xFF000000u | CLEAR);
    main.set_scene(&empty);
    saved_view = zoo_view.view;
    zoo_view.view = &main;
    scripted::reset();
    scripted::move(1000, 700);
    resource_sets.load();
    view_2d.init();
    init_fonts();
    load_text_tables();
    load_game_resources();
    group = group_array.get(group_array.create_group(0.0f));
    zoo = zoo_array.add_zoo(nullptr, group->id(), 16, 16, false);
    ASSERT_NE(zoo, nullptr);
    zoo_view.zoo_id = zoo->id;
  }
  void TearDown() override {
    staff_panel.hide();
    release_game_resources();
    free_text_tables();
    release_fonts();
    view_2d.release();
    zoo_view.zoo_id = 0;
    zoo_view.view = saved_view;
    zoo_array.release_all();
    unit_array.release_all();
    firm_array.release();
    group_array.release();
    main.set_scene(nullptr);
    main.release();
    empty.release();
    set_scene_model_hooks(nullptr);
    set_model_hooks(saved_model_hooks);
    app.real_time_ms = saved_real_time;
    depth_surface.release();
    back_buffer_surface.release();
    gl.close();
    scripted::reset();
    config = saved_config;
    screen_layout = saved_layout;
  }
  UnitStaff* hire(std::int16_t kind) {
    Unit* u = zoo->add_staff(2 + static_cast<int>(zoo->staff_count()), 3, 'M', kind, nullptr);
    return u ? u->as_staff() : nullptr;
  }
  // The screen cleared, then the panel drawn over it.
  void frame() {
    texture_manager.finish_loads();
    main.render();
    ASSERT_EQ(staff_panel.draw(), 1);
    view_2d.render();
    view_2d.clear_batch();
  }
  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  View3D main;
  Scene empty;
  View3D* saved_view = nullptr;
  Group* group = nullptr;
  Zoo* zoo = nullptr;
  Config saved_config;
  ScreenLayout saved_layout;
  ModelHooks saved_model_hooks;
  std::uint32_t saved_real_time = 0;
};

TEST_F(StaffPanelGlTest, ThreeKeepersAndTwoVetsShowTwoHeadersAndFiveStripedRows) {
  for (int i = 0; i < 3; ++i) hire(PERSON_ZOO_KEEPER);
  for (int i = 0; i < 2; ++i) hire(PERSON_VETERINARIAN);
  staff_panel.show();
  staff_panel.slide_state = 0;
  frame();
  frame();  // the textures are in from the second frame
  const int x = staff_panel.x1 + 34;
  const auto line = [&](int l) { return back_buffer_rgb(x, staff_panel.y1 + 84 + 20 * l + 1); };
  const std::uint32_t expected[] = {HEADER, DARK, LIGHT, DARK, HEADER, DARK, LIGHT};
  for (int l = 0; l < 7; ++l) EXPECT_TRUE(close_to(line(l), expected[l])) << "line " << l << ": " << std::hex << line(l);
  for (std::uint32_t c : {HEADER, DARK, LIGHT}) EXPECT_FALSE(close_to(line(7), c)) << "nothing past the last row";
}

TEST_F(StaffPanelGlTest, TheKeepersPortraitShowsHeadAboveShoulders) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  ASSERT_NE(keeper, nullptr);
  app.real_time_ms = 10000;  // the portrait's idle is posed by the real clock
  staff_panel.show_person(*keeper);
  staff_panel.slide_state = 0;
  ASSERT_NE(staff_panel.portrait.model, nullptr);
  frame();
  frame();  // the panel alone: what the portrait's rectangle shows without it
  const auto at = [&](int x, int y) {
    return back_buffer_rgb(staff_panel.x1 + StaffPanel::PORTRAIT_X1 + x, staff_panel.y1 + StaffPanel::PORTRAIT_Y1 + y);
  };
  constexpr int PW = StaffPanel::PORTRAIT_X2 - StaffPanel::PORTRAIT_X1 + 1;
  constexpr int PH = StaffPanel::PORTRAIT_Y2 - StaffPanel::PORTRAIT_Y1 + 1;
  std::vector<std::uint32_t> without(PW * PH);
  for (int y = 0; y < PH; ++y)
    for (int x = 0; x < PW; ++x) without[y * PW + x] = at(x, y);
  staff_panel.render_preview();
  // Rows [from, to]: pixels of the colour, and pixels the portrait changed.
  constexpr std::uint32_t SKIN = 0xE8B890u;  // the kit's people's skin
  const auto skin = [&](int from, int to) {
    int n = 0;
    for (int y = from; y <= to; ++y)
      for (int x = 0; x < PW; ++x) n += close_to(at(x, y), SKIN) ? 1 : 0;
    return n;
  };
  const auto drawn = [&](int from, int to) {
    int n = 0;
    for (int y = from; y <= to; ++y)
      for (int x = 0; x < PW; ++x) n += at(x, y) != without[y * PW + x] ? 1 : 0;
    return n;
  };
  EXPECT_GT(skin(0, PH * 6 / 10), 80) << "a face in the upper part";
  EXPECT_LT(skin(PH * 2 / 3, PH - 1), skin(0, PH * 6 / 10) / 2) << "no face low in the portrait";
  EXPECT_GT(drawn(PH * 2 / 3, PH - 1), PW * PH / 3 / 3) << "the shoulders fill much of the lower third";
  EXPECT_EQ(drawn(0, PH / 10), 0) << "room above the head";
  // The idle turns the head: 300 ms later the portrait has moved.
  std::vector<std::uint32_t> first(PW * PH);
  for (int y = 0; y < PH; ++y)
    for (int x = 0; x < PW; ++x) first[y * PW + x] = at(x, y);
  app.real_time_ms += 300;
  frame();
  staff_panel.render_preview();
  int moved = 0;
  for (int y = 0; y < PH; ++y)
    for (int x = 0; x < PW; ++x) moved += at(x, y) != first[y * PW + x] ? 1 : 0;
  EXPECT_GT(moved, 40) << "the idle moves the head";
}

}  // namespace
