// The adoption screen and the animal panel's pages as the player sees them,
// on the OpenGL device in an off-screen window, from the data kit's whole
// tree: the catalogue shows its tiles with name plates and the price beside
// the chosen animal walking in the preview; the animal panel's attribute page
// fills its bars, and its preference page marks a missing liked toy in red;
// its water line (red on the panel, white on the note, never red outside a
// cage) and the liked kind's line, a press on which while the page is drawn
// opens the exhibit building panel placing that kind, except in scenario 1
// and during a tutorial.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/view/zoo_view_unit_panels.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/preview/model_tiles.h"

namespace {

constexpr int PAGES_W = 1024, PAGES_H = 768;
constexpr std::uint32_t PAGES_CLEAR = 0x102030u;

void read_layout_file(InterfaceLayout& layout, const char* name) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/sets/interfac/" + name + ".csv", std::ios::binary);
  std::stringstream csv;
  csv << in.rdbuf();
  TableImage table(csv.str());
  ASSERT_TRUE(layout.read_table(table.table)) << name;
  layout.loaded = 1;
}

bool reddish(std::uint32_t p) { return (p >> 16 & 255) > 200 && (p >> 8 & 255) < 60 && (p & 255) < 60; }
bool greenish(std::uint32_t p) { return (p >> 8 & 255) > 150 && (p >> 16 & 255) < 120; }

class AdoptPagesGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    saved_layout = screen_layout;
    saved_config = config;
    ASSERT_TRUE(gl.open("adoption", PAGES_W, PAGES_H)) << SDL_GetError();
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    set_display_mode(1);
    install_model_scene_hooks();
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    main.init();
    main.set_viewport(&back_buffer_surface, &depth_surface, 0, 0, PAGES_W - 1, PAGES_H - 1);
    main.set_clear(true, true, 0xFF000000u | PAGES_CLEAR);
    main.set_scene(&empty);
    saved_view = zoo_view.view;
    zoo_view.view = &main;
    resource_sets.load();
    load_game_resources();
    group = group_array.get(group_array.create_group(0.0f));
    zoo = zoo_array.add_zoo(nullptr, group->id(), 24, 24, false);
    ASSERT_NE(zoo, nullptr);
    zoo_view.zoo_id = zoo->id;
    read_layout_file(layout_animalin, "animalin");
    read_layout_file(layout_adoptin, "adoptin");
    view_2d.init();
    init_fonts();
    load_text_tables();
    for (const char* picture : {"ANIMALIN", "ADOPTIN"}) {
      held.push_back(texture_manager.load(picture, TextureManager::LOAD_2D));
      ASSERT_NE(held.back(), nullptr) << picture;
    }
    texture_manager.finish_loads();
  }
  void TearDown() override {
    adopt_animal_panel.hide();
    animal_panel.hide();
    for (Texture* t : held) texture_manager.release(t);
    free_text_tables();
    release_fonts();
    view_2d.release();
    layout_animalin.free();
    layout_adoptin.free();
    release_game_resources();
    zoo_view.zoo_id = 0;
    zoo_view.view = saved_view;
    zoo_array.release_all();
    firm_array.release();
    group_array.release();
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
  // The panel's 2-D layer over the cleared picture.
  void draw_panel(Panel& panel) {
    texture_manager.finish_loads();
    main.render();
    ASSERT_EQ(renderer.device->begin_scene(), platform::gfx::Result::Ok);
    panel.draw();
    renderer.device->end_scene();
    view_2d.render();
  }
  int count_in(int x1, int y1, int x2, int y2, bool (*test)(std::uint32_t)) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += test(back_buffer_rgb(x, y)) ? 1 : 0;
    return n;
  }
  UnitAnimal* lion(int x, int y) {
    const std::int16_t sub = species_res.find_subspecies("AFRLION");
    const std::int16_t model = model_species_res.find(sub, 'M', 'A');
    if (model == 0) return nullptr;
    AnimalRecord record;
    record.init(model, 0, 0, nullptr, nullptr);
    Unit* unit = zoo->add_animal(x, y, record, false);
    return unit ? unit->as_animal() : nullptr;
  }

  TempRoot root;
  GlTestRenderer gl;
  View3D main;
  Scene empty;
  View3D* saved_view = nullptr;
  Group* group = nullptr;
  Zoo* zoo = nullptr;
  Config saved_config;
  ScreenLayout saved_layout;
  std::vector<Texture*> held;
};

TEST_F(AdoptPagesGlTest, TheCatalogueShowsTilesWithNamePlatesThePriceAndTheWalkingAnimal) {
  // The tiles' boxes as a tree without the kit's drawn tile pictures shows them.
  std::filesystem::remove_all(root.path() / datakit::MODEL_TILE_FOLDER);
  adopt_animal_panel.show();
  adopt_animal_panel.slide_state = adopt_animal_panel.confirm.slide_state = 0;
  AdoptConfirmPanel& c = adopt_animal_panel.confirm;
  ASSERT_GE(c.count(), 2) << "animals that need no research are adoptable";
  ASSERT_NE(adopt_animal_panel.preview_object, nullptr) << "the first entry's model";
  draw_panel(adopt_animal_panel);
  // The first tile is pressed: without a picture it is a red box, and the
  // second, not pressed, a blue one; each has its name plate below.
  const AdoptionEntry& first = *c.entry(1);
  const AdoptionEntry& second = *c.entry(2);
  EXPECT_GT(count_in(first.x1 + 10, first.y1 + 10, first.x2 - 10, first.y2 - 10, reddish), 100);
  const auto bluish = [](std::uint32_t p) { return (p & 255) > 200 && (p >> 16 & 255) < 60; };
  EXPECT_GT(count_in(second.x1 + 10, second.y1 + 10, second.x2 - 10, second.y2 - 10, +bluish), 100);
  const auto plate = [](std::uint32_t p) { return p != PAGES_CLEAR && (p >> 16 & 255) > 180 && (p >> 8 & 255) > 140; };
  EXPECT_GT(count_in(first.x1, first.y1 + 87, first.x1 + 103, first.y1 + 113, +plate), 20)
      << "the plate's gold rim and the white name";
  // The price, right-aligned at 289 of the catalogue.
  const auto white = [](std::uint32_t p) { return (p >> 16 & 255) > 220 && (p >> 8 & 255) > 220 && (p & 255) > 220; };
  EXPECT_GT(count_in(c.x1 + 230, c.y1 + 62, c.x1 + 289, c.y1 + 78, +white), 10) << "the price";
  // The preview: the model walks inside its rectangle.
  app.real_time_ms = 10000;
  texture_manager.finish_loads();
  main.render();
  adopt_animal_panel.render_preview();
  const int px1 = 4 + 41, py1 = 25 + 121, px2 = 4 + 197, py2 = 25 + 220;
  std::vector<std::uint32_t> before;
  for (int y = py1; y <= py2; ++y)
    for (int x = px1; x <= px2; ++x) before.push_back(back_buffer_rgb(x, y));
  int drawn = 0;
  for (std::uint32_t p : before) drawn += p != PAGES_CLEAR ? 1 : 0;
  EXPECT_GT(drawn, 200);
  app.real_time_ms = 10100;
  adopt_animal_panel.process_derived();
  main.render();
  adopt_animal_panel.render_preview();
  int changed = 0, k = 0;
  for (int y = py1; y <= py2; ++y)
    for (int x = px1; x <= px2; ++x) changed += back_buffer_rgb(x, y) != before[static_cast<std::size_t>(k++)] ? 1 : 0;
  EXPECT_GT(changed, 100) << "it walks";
}

TEST_F(AdoptPagesGlTest, TheAttributeBarsFillAndAMissingLikedToyIsRed) {
  UnitAnimal* a = lion(6, 6);
  ASSERT_NE(a, nullptr);
  a->stamina = a->hungry_level = a->thirsty_level = a->sleepy_level = 90.0f;
  open_animal_panel(*a, false);
  animal_panel.slide_state = 0;
  ASSERT_EQ(animal_panel.view, ANIMAL_VIEW);
  animal_panel.page = 1;
  draw_panel(animal_panel);
  // Stamina is the fifth attribute: display row 4 (the health row takes one
  // row; the healthy text is a single line).
  const int x1 = animal_panel.x1, y1 = animal_panel.y1;
  const int stamina_y = y1 + 268 + 4 * 31;
  EXPECT_GT(count_in(x1 + 116, stamina_y + 2, x1 + 183, stamina_y + 11, greenish), 200) << "a 90 fills most of the bar";
  // The lion likes logs (a toy); its exhibit has none.
  const std::int16_t log_kind = static_cast<std::int16_t>(item_res.find_kind_by_code_or_name("Log"));
  ASSERT_GT(log_kind, 0);
  a->comfort_factor_a();
  a->comfort_stale = 0;  // the list below stands until the exhibit changes
  std::free(a->missing_items);
  a->missing_items = static_cast<std::int16_t*>(std::malloc(sizeof(std::int16_t)));
  a->missing_items[0] = log_kind;
  a->missing_item_count = 1;
  animal_panel.page = 2;
  draw_panel(animal_panel);
  EXPECT_GT(count_in(x1 + 42, y1 + 268, x1 + 190, y1 + 268 + 22 * 15, reddish), 20) << "the log's line";
}

// The lion on its preference page, its subspecies liking logs alone, no
// shelter or terrain in particular and no water; its 4 x 4 pen counted as `water` of 16 cells wet.
class PreferencePageGlTest : public AdoptPagesGlTest {
 protected:
  void SetUp() override {
    AdoptPagesGlTest::SetUp();
    if (HasFatalFailure()) return;
    animal = lion(6, 6);
    ASSERT_NE(animal, nullptr);
    ASSERT_NE(animal->subspecies_record(), nullptr);
    sub = &species_res.subspecies(animal->subspecies_record()->number);
    saved_sub = *sub;
    log_kind = static_cast<std::int16_t>(item_res.find_kind_by_code_or_name("Log"));
    ASSERT_GT(log_kind, 0);
    sub->like_item[0] = LikedItem{static_cast<std::uint16_t>(log_kind << 1), 100.0f, 1.0f};
    sub->like_item_count = 1;
    sub->like_terrain_count = 0;  // with no shelter, the water line within the note's twelve rows
    sub->shelter_count = 0;
    sub->best_water_perc = 0.0f;
    pen = zoo->cage_array.add_cage(zoo->id);
    pen->x1 = pen->y1 = 4, pen->x2 = pen->y2 = 7;
    set_pen_cells(pen->area_id);
    pen->cell_count = 16;
    saved_scenario = game.scenario_number;
    game.scenario_number = 0;
    scripted::reset();
    scripted::move(-100, -100);
  }
  void TearDown() override {
    scripted::reset();
    tutorial_state.clear();
    game.scenario_number = saved_scenario;
    animal_enrichment_panel.hide();
    note_preference_panel.hide();
    zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
    if (sub) *sub = saved_sub;
    AdoptPagesGlTest::TearDown();
  }
  void set_pen_cells(std::int16_t id) {
    for (int y = 4; y <= 7; ++y)
      for (int x = 4; x <= 7; ++x) zoo->cell(x, y)->set_area_id(static_cast<std::uint16_t>(id));
  }
  void open_page() {
    open_animal_panel(*animal, false);
    animal_panel.slide_state = 0;
    animal_panel.page = 2;
  }
  // Red pixels of the panel's page with `water` of the pen's cells wet.
  int red_on_panel(int water) {
    pen->water_cell_count = water;
    draw_panel(animal_panel);
    const int x1 = animal_panel.x1, y1 = animal_panel.y1;
    return count_in(x1 + 42, y1 + 268, x1 + 230, y1 + 268 + 22 * 15, reddish);
  }
  int red_on_note(int water) {
    pen->water_cell_count = water;
    draw_panel(note_preference_panel);
    const NotePanel& n = note_preference_panel;
    return count_in(n.x1 + 26, n.y1 + 73, n.x2, n.y1 + 73 + 12 * 15, reddish);
  }

  UnitAnimal* animal = nullptr;
  Subspecies* sub = nullptr;
  Subspecies saved_sub{};
  Cage* pen = nullptr;
  std::int16_t log_kind = 0;
  std::int16_t saved_scenario = 0;
};

TEST_F(PreferencePageGlTest, ADryPenMarksTheWaterLineOnThePanelButNotOnTheNoteAndNoPenNever) {
  open_page();
  pen->cell_count = 20;
  const int within = red_on_panel(1);  // a twentieth wet is within 5 of none wanted: white
  EXPECT_GT(red_on_panel(0), within + 20) << "the panel reds a dry pen's water line";
  EXPECT_GT(red_on_panel(10), within + 20) << "and one half wet, more than 5 off";

  note_preference_panel.show(NotePanel::PREFERENCE, animal->id);
  note_preference_panel.slide_state = 0;
  EXPECT_EQ(red_on_note(0), red_on_note(1)) << "the note leaves it white when no water is wanted";
  EXPECT_GT(red_on_note(10), red_on_note(1) + 20) << "but reds one more than 5 off";
  note_preference_panel.hide();

  set_pen_cells(0);  // the lion stands outside any pen
  EXPECT_EQ(red_on_panel(0), within) << "no pen, no red";
}

TEST_F(PreferencePageGlTest, APressOnTheLikedKindWhileThePageDrawsOpensTheExhibitPanelPlacingIt) {
  const auto press_log_line = [&] {
    open_page();
    scripted::move(-100, -100);
    draw_panel(animal_panel);
    // Row 0 is the toys' heading, row 1 the log.
    scripted::press(animal_panel.x1 + 52, animal_panel.y1 + 268 + 15 + 7);
    draw_panel(animal_panel);
    scripted::idle();
  };
  for (const int scenario : {1, 0}) {
    game.scenario_number = static_cast<std::int16_t>(scenario);
    tutorial_state.clear();
    if (scenario == 0) tutorial_state.start(3);
    press_log_line();
    EXPECT_FALSE(animal_enrichment_panel.is_open()) << "inert in scenario " << scenario << " or a tutorial";
    EXPECT_NE(zoo_view.mode, ZOOVIEW_MODE_PLACE_ITEM);
  }
  tutorial_state.clear();
  press_log_line();
  EXPECT_TRUE(animal_enrichment_panel.is_open());
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ITEM);
  ASSERT_GE(zoo_view.place_type, 1);
  EXPECT_EQ(item_res[zoo_view.place_type].kind, log_kind);
}

}  // namespace
