// The animal panel as the player sees it, on the OpenGL device in an
// off-screen window, from the data kit's whole tree: the chosen lion walks
// inside the preview's rectangle (the picture changes from one moment to
// the next, and nothing spills outside it); the list view shows its rows in
// alternating stripes with a happiness bar in each.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/view/zoo_view_unit_panels.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

// Checks the global animal panel by reading pixels back from a real OpenGL picture. SetUp opens
// the device, loads the kit's resources and points zoo_view at the fixture's own view and a 24 x
// 24 zoo; the tests then add lions, open the panel and compare colours with the clear colour. One
// test renders the 3-D preview at two clock times, the other paints the list through the 2-D
// layer. Renderer, configuration, layout and zoo view are shared globals, so TearDown hides the
// panel first and restores the saved values last.
constexpr int W = 1024, H = 768;
// Holds no alpha, so it compares directly with what back_buffer_rgb() gives; the alpha is added
// only where the view's clear colour is set. A pixel of another colour counts as drawn.
constexpr std::uint32_t CLEAR = 0x102030u;
// The preview's rectangle on the screen: (41, 121)-(197, 220) of the panel at (4, 25).
constexpr int PX1 = 45, PY1 = 146, PX2 = 201, PY2 = 245;

class AnimalPanelGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    // Saved before the display mode and texture level are changed below, since both structures are
    // global and TearDown copies them back.
    saved_layout = screen_layout;
    saved_config = config;
    // A failed ASSERT in SetUp skips the test body, but gtest still runs TearDown.
    ASSERT_TRUE(gl.open("animals", W, H)) << SDL_GetError();
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    set_display_mode(1);
    install_model_scene_hooks();
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    main.init();
    // The corners are inclusive, hence 1023 and 767 for a picture of 1024 x 768.
    main.set_viewport(&back_buffer_surface, &depth_surface, 0, 0, W - 1, H - 1);
    main.set_clear(true, true, 0xFF000000u | CLEAR);
    // With an empty scene, rendering this view leaves just the clear colour, so whatever else is
    // found in the picture comes from the panel.
    main.set_scene(&empty);
    saved_view = zoo_view.view;
    zoo_view.view = &main;
    resource_sets.load();
    load_game_resources();
    group = group_array.get(group_array.create_group(0.0f));
    zoo = zoo_array.add_zoo(nullptr, group->id(), 24, 24, false);
    ASSERT_NE(zoo, nullptr);
    zoo_view.zoo_id = zoo->id;
    // The pointer away from the panel: a row under it is drawn lit.
    scripted::reset();
    scripted::move(W - 1, H - 1);
  }
  void TearDown() override {
    animal_panel.hide();
    scripted::reset();
    release_game_resources();
    zoo_view.zoo_id = 0;
    zoo_view.view = saved_view;
    zoo_array.release_all();
    firm_array.release();
    group_array.release();
    // The view lets go of the scene before either of them is released; the surfaces and the device
    // follow after both.
    main.set_scene(nullptr);
    main.release();
    empty.release();
    clear_ambient_lights();
    set_scene_model_hooks(nullptr);
    depth_surface.release();
    back_buffer_surface.release();
    gl.close();
    config = saved_config;
    screen_layout = saved_layout;
  }
  UnitAnimal* lion(int x, int y, char sex) {
    const std::int16_t sub = species_res.find_subspecies("AFRLION");
    const std::int16_t model = model_species_res.find(sub, sex, 'A');
    // Model number 0 means that no model was found. The helper then gives null, as it does when
    // the zoo adds no unit, and the tests assert on the result.
    if (model == 0) return nullptr;
    AnimalRecord record;
    record.init(model, 0, 0, nullptr, nullptr);
    Unit* unit = zoo->add_animal(x, y, record, false);
    return unit ? unit->as_animal() : nullptr;
  }
  void render_preview() {
    // Pending texture loads are finished first, so the picture does not depend on how far loading
    // has come. The view's render then wipes the previous pose before the preview is drawn.
    texture_manager.finish_loads();
    main.render();
    animal_panel.render_preview();
  }
  std::vector<std::uint32_t> preview_pixels() {
    // Pixels go in row by row, 157 x 100 of them, so an index means the same spot in two snapshots
    // and they can be compared one by one.
    std::vector<std::uint32_t> out;
    for (int y = PY1; y <= PY2; ++y)
      for (int x = PX1; x <= PX2; ++x) out.push_back(back_buffer_rgb(x, y));
    return out;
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
};

TEST_F(AnimalPanelGlTest, TheChosenAnimalWalksInsideThePreview) {
  UnitAnimal* a = lion(6, 6, 'M');
  ASSERT_NE(a, nullptr);
  open_animal_panel(*a, false);
  animal_panel.slide_state = 0;
  ASSERT_EQ(animal_panel.view, ANIMAL_VIEW);
  ASSERT_NE(animal_panel.preview_object, nullptr) << "the lion's model";
  // The clock is set by hand to make the pose repeatable. The second picture is 100 ms later, a
  // third of the 300 ms walk; a step of a whole 300 ms would show the same pose again.
  app.real_time_ms = 10000;
  render_preview();
  const std::vector<std::uint32_t> before = preview_pixels();
  int drawn = 0;
  for (std::uint32_t p : before) drawn += p != CLEAR ? 1 : 0;
  EXPECT_GT(drawn, 200) << "the lion fills part of the preview";
  // Three single points are sampled, each 3 pixels beyond an edge: left, right and, further down,
  // below.
  EXPECT_EQ(back_buffer_rgb(PX1 - 3, PY1 + 50), CLEAR) << "nothing outside the preview's rectangle";
  EXPECT_EQ(back_buffer_rgb(PX2 + 3, PY1 + 50), CLEAR);
  EXPECT_EQ(back_buffer_rgb(PX1 + 70, PY2 + 3), CLEAR);
  // A moment later in the walk (the kit's walk repeats every 300 ms).
  app.real_time_ms = 10100;
  // Gives the panel its turn after the clock has moved and before the second picture is taken.
  animal_panel.process_derived();
  render_preview();
  const std::vector<std::uint32_t> after = preview_pixels();
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
  EXPECT_GT(changed, 200) << "it walked on";
}

TEST_F(AnimalPanelGlTest, TheListShowsStripedRowsWithHappinessBars) {
  // Fills the layout straight from the kit's table and marks it loaded by hand, before the panel
  // is shown and drawn from it.
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/sets/interfac/animalin.csv", std::ios::binary);
  std::stringstream csv;
  csv << in.rdbuf();
  TableImage table(csv.str());
  ASSERT_TRUE(layout_animalin.read_table(table.table));
  layout_animalin.loaded = 1;
  view_2d.init();
  // The test holds its own reference to the panel's picture and finishes the load before drawing;
  // the reference is given back at the end, once the panel is hidden.
  Texture* held = texture_manager.load("ANIMALIN", TextureManager::LOAD_2D);
  ASSERT_NE(held, nullptr);
  texture_manager.finish_loads();
  for (int n = 0; n < 3; ++n) ASSERT_NE(lion(4 + 3 * n, 6, n % 2 ? 'F' : 'M'), nullptr);
  // Animals are numbered from 1, so the loop includes the count itself.
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
    UnitAnimal* a = zoo->animal(n);
    // With the stale mark cleared, the cached 80 stands instead of a newly worked out value, so
    // all three bars have a known, well filled length.
    a->comfort_stale = 0;
    a->comfort_cache = 80.0f;
  }
  animal_panel.show();
  animal_panel.slide_state = 0;
  ASSERT_EQ(animal_panel.list_rows.size(), 3u);
  // Order matters here: the clear comes first, the panel draws between begin and end of the scene,
  // and the 2-D layer is painted last. The pixels are read only after that.
  main.render();
  ASSERT_EQ(renderer.device->begin_scene(), platform::gfx::Result::Ok);
  EXPECT_EQ(animal_panel.draw(), 1);
  renderer.device->end_scene();
  view_2d.render();
  // Rows 37 pixels apart from (30, 117) of the panel at (4, 25), sampled
  // below their words and marks: the stripes alternate, and each row
  // carries the bar's green.
  const int x = 4 + 116, y0 = 25 + 117 + 33;
  // y0 is 175, so the three rows are sampled at 175, 212 and 249, each 33 pixels down a row of 37.
  const std::uint32_t dark = back_buffer_rgb(x, y0), light = back_buffer_rgb(x, y0 + 37);
  EXPECT_NE(dark, light) << "the second row is the other stripe";
  EXPECT_EQ(back_buffer_rgb(x, y0 + 74), dark) << "the third is the first's";
  EXPECT_NE(dark, CLEAR);
  for (int row = 0; row < 3; ++row) {
    // Gives 167, 204 and 241 for the three rows, a line that runs through each row's bar.
    const int bar_y = 25 + 117 + 37 * row + 22 + 3;
    int green = 0;
    for (int bx = 4 + 151; bx < 4 + 151 + 35; ++bx) {
      const std::uint32_t p = back_buffer_rgb(bx, bar_y);
      // Strong green with little red counts, which leaves out white and yellow pixels. More than 5
      // of the 35 columns must pass.
      green += (p >> 8 & 255) > 150 && (p >> 16 & 255) < 120 ? 1 : 0;
    }
    EXPECT_GT(green, 5) << "row " << row << " shows its happiness";
  }
  // The panel is hidden before the picture, the 2-D view and the layout it drew with are given up.
  animal_panel.hide();
  texture_manager.release(held);
  view_2d.release();
  layout_animalin.free();
}

}  // namespace
