// The free-game setup on the data kit's tree, driven by scripted clicks: the
// first page's steps and limits, the special maps' names and unlocking, what
// Play hands the game, what survives closing the screen, and where the 3-D
// preview puts the entrance, its walls and the ground.
#include "game/screens/setup/free_game_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/vertex_records.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/player_data.h"
#include "game/objects/game_object.h"
#include "game/objects/item_res.h"
#include "game/screens/main_menu.h"
#include "game/screens/setup/loading_screen.h"
#include "game/view/zoo_view.h"
#include "game/zoo/ground_tiles.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_name_res.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/game_tree_suite.h"
#include "tests/support/temp_root.h"

namespace {

// The one global panel, shared by all tests here; what one test leaves in it is undone by the next
// SetUp.
FreeGamePanel& panel = free_game_panel;

// A press and release of the mouse button in the middle of the button, the
// screen drawn before each as the frames do.
void click(Button& b, int mouse_button = 1) {
  // The press and the release go through separate process_input() calls, because a button acts on
  // the release and must have seen the press first.
  const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
  panel.draw();
  b.drawn = 1;  // without a device the pictures do not show
  scripted::press(x, y, mouse_button);
  panel.process_input(false);
  panel.draw();
  b.drawn = 1;
  scripted::release(x, y, mouse_button);
  panel.process_input(false);
  // Takes the release away, so that the next process_input() does not meet it again.
  scripted::idle();
}

// The entrance's pieces and the walls stand in a row along y, so this one coordinate tells their
// places. The object must have an actor.
float actor_y(const GameObject* o) { return o->actor->get_position().y; }

class FreeGameSetupScreen : public GameTreeSuite {
 protected:
  // Released player data means no special map is unlocked when a test begins.
  void SetUp() override {
    scripted::reset();
    player_data.release();
    // Each test starts from the choices of start-up.
    panel.hide();
    // Closing the panel keeps the choices made in it, so only a full deinit() and init() brings
    // back those of start-up.
    panel.deinit();
    ASSERT_EQ(panel.init(), 1);
    // Opening the menu and hiding it leaves the menu's zoo behind the panel, which is what runs
    // again when the panel closes.
    game.open_main_menu(false);
    main_menu.hide();
    panel.show();
  }
  // end_game() also ends a game that a test started with Play, so none is carried over into the
  // next test.
  void TearDown() override {
    panel.hide();
    main_menu.hide();
    game.end_game();
    player_data.release();
    loading_screen.set_phase(0);
    scripted::reset();
  }
  // Next does more than turn the page: it also drops a special map chosen earlier.
  void to_page_two() {
    click(panel.next_button);
    ASSERT_EQ(panel.current_page, 2);
  }
  // The tab belongs to the second page, so to_page_two() comes first.
  void special_tab() {
    click(panel.special_tab_button);
    ASSERT_EQ(panel.special_tab, 1);
  }
  BoxRecorder boxes;
};

// Names are numbered from 1 to count(), so stepping back from the first gives count() itself. Map
// sizes are numbered from 0 to 3.
TEST_F(FreeGameSetupScreen, TheNameAndTheSizeWrapAtBothEnds) {
  const int names = zoo_name_res.count();
  // With a single name both steps would end on 1 and a wrap could not be told from standing still.
  ASSERT_GE(names, 2);
  click(panel.previous_name_button);
  EXPECT_EQ(panel.suggested_name_index, names);
  EXPECT_STREQ(panel.name_field.get_text(), zoo_name_res.name(names)->name);
  click(panel.next_name_button);
  EXPECT_EQ(panel.suggested_name_index, 1);
  EXPECT_STREQ(panel.name_field.get_text(), zoo_name_res.name(1)->name);

  EXPECT_EQ(panel.settings.map_size, 0);
  click(panel.previous_size_button);
  EXPECT_EQ(panel.settings.map_size, 3);
  click(panel.next_size_button);
  EXPECT_EQ(panel.settings.map_size, 0);
}

// Mouse button 1 moves by 10000 and stops at the limits: 995000 + 10000 would be 1005000 and
// becomes 1000000, while 0 stays 0. Mouse button 2 goes straight to the limit, 1000000 upwards or
// 0 downwards.
TEST_F(FreeGameSetupScreen, CashStepsByTenThousandWithinItsLimits) {
  const struct {
    std::int32_t before;
    bool increase;
    int mouse_button;
    std::int32_t after;
  } cases[] = {{0, false, 1, 0},          {50000, false, 1, 40000},     {995000, true, 1, 1000000},
               {1000000, true, 1, 1000000}, {50000, true, 2, 1000000}, {50000, false, 2, 0}};
  for (const auto& c : cases) {
    // Set directly, so each case stands alone and does not depend on the one before.
    panel.settings.funds = c.before;
    click(c.increase ? panel.increase_cash_button : panel.decrease_cash_button, c.mouse_button);
    EXPECT_EQ(panel.settings.funds, c.after) << c.before << (c.increase ? " +" : " -") << c.mouse_button;
  }
}

TEST_F(FreeGameSetupScreen, HoldingAButtonRepeatsItsStep) {
  Button& b = panel.increase_cash_button;
  panel.settings.funds = 50000;
  const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
  panel.draw();
  b.drawn = 1;
  scripted::press(x, y);
  panel.process_input(false);
  EXPECT_EQ(panel.settings.funds, 50000) << "a step comes with the release or the repeat";
  for (int repeat = 1; repeat <= 3; ++repeat) {
    // Moves the press into the past instead of waiting. One millisecond beyond the delay makes
    // exactly one repeat due.
    b.press_time = Util::time_ms() - Button::REPEAT_DELAY_MS - 1;  // held past the delay
    scripted::idle();
    panel.process_input(false);
    // The three repeats give 60000, 70000 and 80000.
    EXPECT_EQ(panel.settings.funds, 50000 + repeat * 10000) << repeat;
  }
  // This time the press is not moved back. The last repeat must have restarted the delay, or this
  // pass would add another step.
  scripted::idle();
  panel.process_input(false);
  EXPECT_EQ(panel.settings.funds, 80000) << "no step before the next repeat is due";
}

// The bar's ends stand for 10 and 100, so its middle is 10 + 90 / 2 = 55. The tolerance of 2
// leaves room for the rounding from pixels to percent.
TEST_F(FreeGameSetupScreen, TheSliderGivesTenToAHundred) {
  HScrollBar& bar = panel.start_species_slider;
  EXPECT_EQ(panel.settings.species_percent, 50);
  const struct {
    int x, percent;
  } presses[] = {{bar.x1, 10}, {bar.x2, 100}, {(bar.x1 + bar.x2) / 2, 55}};
  for (const auto& p : presses) {
    panel.draw();
    bar.drawn = 1;
    scripted::press(p.x, (bar.y1 + bar.y2) / 2);
    panel.process_input(false);
    scripted::release(p.x, (bar.y1 + bar.y2) / 2);
    panel.process_input(false);
    EXPECT_NEAR(panel.settings.species_percent, p.percent, 2) << p.x;
    // The setting has to be the slider's own value exactly, even where the press itself is only
    // near the expected percentage.
    EXPECT_EQ(panel.settings.species_percent, bar.value);
  }
}

// The number is written with two digits, so 5 gives "05", and the small picture's name adds
// "_800".
TEST_F(FreeGameSetupScreen, SpecialMapsAreNamedByTheirNumber) {
  const struct {
    std::int16_t number;
    const char* file;
    const char* picture;
    const char* small_picture;
  } cases[] = {{5, "LEVEL05", "S05", "S05_800"}, {10, "LEVEL10", "S10", "S10_800"}, {19, "LEVEL19", "S19", "S19_800"}};
  for (const auto& c : cases) {
    panel.set_special_map(c.number);
    EXPECT_STREQ(panel.map_name, c.file);
    // The longest name here, "S05_800", needs 8 bytes with its closing zero.
    char picture[12];
    FreeGamePanel::special_picture_name(c.number, false, picture);
    EXPECT_STREQ(picture, c.picture);
    FreeGamePanel::special_picture_name(c.number, true, picture);
    EXPECT_STREQ(picture, c.small_picture);
  }
}

TEST_F(FreeGameSetupScreen, UnlockedNamesOpenTheirMapsAndShortNamesAreSkipped) {
  // Unlocked out of order, which must not matter. "LV" is too short and "LEVELX" has no number
  // where the others have one, so neither may open a map.
  for (const char* name : {"LEVEL19", "LEVEL05", "LV", "LEVELX"}) player_data.unlock_name(name);
  // No click is made in this test, so the flags are brought up to date by a direct call.
  panel.refresh_unlocked_maps();
  // LEVEL05 is map 0 and LEVEL19 is map 3. The other maps are checked as well, so a name that
  // opened a wrong place would show.
  for (int m = 0; m < FreeGamePanel::SPECIAL_MAPS; ++m)
    EXPECT_EQ(panel.special_unlocked[m], m == 0 || m == 3 ? 1 : 0) << m;
}

// Follows the choices from the panel into the running game: the typed name must reach both the
// settings and the new zoo's firm.
TEST_F(FreeGameSetupScreen, PlayStartsTheChosenGameWithTheTypedName) {
  panel.name_field.set_text("Blue Lagoon Zoo");
  panel.settings.funds = 120000;
  to_page_two();
  // One step on from the start-up entrance gives ENTRWOOD.
  click(panel.next_entrance_button);
  const std::int16_t entrance = panel.settings.entrance_type;
  EXPECT_EQ(entrance, item_res.find("ENTRWOOD"));
  click(panel.play_button);
  EXPECT_FALSE(panel.is_open());
  EXPECT_EQ(game.kind, GAME_KIND_FREE);
  const Zoo* zoo = zoo_view.current_zoo();
  ASSERT_NE(zoo, nullptr);
  // The map size was left at 0, which makes a zoo 100 wide.
  EXPECT_EQ(zoo->width, 100);
  ASSERT_NE(zoo->firm(), nullptr);
  EXPECT_STREQ(zoo->firm()->name(), "Blue Lagoon Zoo");
  EXPECT_EQ(panel.settings.zoo_name, "Blue Lagoon Zoo");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FreeGameSetupScreen, AnEmptyNameIsPassedAndALongOneIsCutWholeCharacters) {
  panel.name_field.set_text("");
  to_page_two();
  click(panel.play_button);
  EXPECT_EQ(panel.settings.zoo_name, "");
  // Ends the first game, so that the second Play starts from the same state as the first did.
  game.end_game();

  // Play closed the panel, so it has to be opened again.
  panel.show();
  // The field holds 65 bytes, the firm 64: 63 letters and a two-byte one are
  // cut before the character that does not fit whole.
  ASSERT_GE(panel.name_field.max_length, 65);
  const std::string long_name = std::string(63, 'a') + "\xC3\xA9";
  // Written straight into the field's buffer: 65 bytes of text and the closing zero, 66 in all. A
  // plain cut at 64 bytes would keep the first half of the last character; the expected result is
  // the 63 letters alone.
  std::memcpy(panel.name_field.text, long_name.c_str(), long_name.size() + 1);
  to_page_two();
  click(panel.play_button);
  EXPECT_EQ(panel.settings.zoo_name, std::string(63, 'a'));
}

// Selecting a map and choosing it are separate. A click on a locked map moves the selection but
// leaves zoo_file alone, and Play stays off until an unlocked map is selected.
TEST_F(FreeGameSetupScreen, AWonSpecialMapStartsAndALockedOneWaits) {
  player_data.unlock_name("LEVEL05");
  to_page_two();
  special_tab();
  EXPECT_EQ(panel.settings.zoo_file, "LEVEL05") << "the first map is pressed from start-up";
  click(panel.special_map_choices[1]);
  EXPECT_EQ(panel.selected_special, 1);
  EXPECT_EQ(panel.settings.zoo_file, "LEVEL05") << "a locked map keeps the map chosen";
  // Play's enabled state is worked out in process_derived(), so it is called before each look at
  // the button.
  panel.process_derived();
  EXPECT_EQ(panel.play_button.enabled, 0);
  click(panel.special_map_choices[0]);
  panel.process_derived();
  EXPECT_EQ(panel.play_button.enabled, 1);
  click(panel.play_button);
  const Zoo* zoo = zoo_view.current_zoo();
  ASSERT_NE(zoo, nullptr);
  EXPECT_EQ(zoo->width, 100);
  // The width proves nothing here, since a generated map of the smallest size is also 100 wide;
  // the stalls tell the two apart.
  EXPECT_GT(zoo->standard_server_count(), 0) << "the special map with its stalls, not a generated one";
}

// An empty zoo_file stands for a generated map, so a file name left behind would start the special
// map from the normal tab.
TEST_F(FreeGameSetupScreen, TheNormalTabAndNextForgetTheSpecialMap) {
  player_data.unlock_name("LEVEL05");
  to_page_two();
  special_tab();
  click(panel.normal_tab_button);
  EXPECT_EQ(panel.special_tab, 0);
  EXPECT_EQ(panel.settings.zoo_file, "");
  special_tab();
  // Leaves the page with the special tab still open. Once Next has brought page two back, the tab,
  // both buttons, the file and the map's name must all be reset.
  click(panel.back_button);
  EXPECT_EQ(panel.current_page, 1);
  to_page_two();
  EXPECT_EQ(panel.special_tab, 0);
  EXPECT_EQ(panel.normal_tab_button.pressed, 1);
  EXPECT_EQ(panel.special_tab_button.pressed, 0);
  EXPECT_EQ(panel.settings.zoo_file, "");
  EXPECT_STREQ(panel.map_name, "");
  panel.process_derived();
  // The selected map no longer counts on the normal tab, so Play is on again.
  EXPECT_EQ(panel.play_button.enabled, 1);
}

TEST_F(FreeGameSetupScreen, ReopeningShowsPageOneWithTheChoicesKept) {
  // Closed first, because opening replaces the shadow level; the player's own value has to be in
  // place before show() for hide() to give it back.
  panel.hide();
  config.shadow_level = 1;
  panel.show();
  EXPECT_EQ(config.shadow_level, FreeGamePanel::PREVIEW_SHADOW_LEVEL);
  // The panel stops the game's time while it is open.
  EXPECT_EQ(app.game_speed, 0.0f);
  // Moves the size, the wall and the terrain away from their start-up values, so that choices kept
  // can be told from choices reset.
  click(panel.next_size_button);
  to_page_two();
  click(panel.wall_choices[2]);
  click(panel.terrain_choices[1]);
  // Leaves the special tab open on purpose: the page and the tab go back to their first state on
  // reopening, while the choices stay.
  special_tab();
  panel.hide();
  EXPECT_EQ(config.shadow_level, 1) << "options byte 90 given back";
  EXPECT_GT(app.game_speed, 0.0f) << "the menu's zoo runs again";
  panel.show();
  EXPECT_EQ(panel.current_page, 1);
  EXPECT_EQ(panel.special_tab, 0);
  EXPECT_EQ(panel.normal_tab_button.pressed, 1);
  EXPECT_EQ(panel.settings.map_size, 1);
  EXPECT_EQ(panel.settings.wall_type, item_res.find("qv_wall3-8"));
  EXPECT_EQ(panel.wall_choices[2].pressed, 1);
  EXPECT_EQ(panel.settings.terrain, terrain_res.find_terrain_by_code("SAND"));
  EXPECT_EQ(panel.terrain_choices[1].pressed, 1);
  // The start-up terrain must be released, so that only one of the two buttons is down.
  EXPECT_EQ(panel.terrain_choices[0].pressed, 0);
}

TEST_F(FreeGameSetupScreen, MainAndEscapeReturnToTheMenu) {
  click(panel.main_button);
  EXPECT_FALSE(panel.is_open());
  EXPECT_TRUE(main_menu.is_open());
  main_menu.hide();
  panel.show();
  to_page_two();
  // The key is pressed once and stays down for both passes: the first goes back to page one, the
  // second closes the panel.
  scripted::key_press(27);
  panel.process_input(false);
  EXPECT_EQ(panel.current_page, 1) << "Escape on the second page goes back a page";
  panel.process_input(false);
  EXPECT_FALSE(panel.is_open());
  EXPECT_TRUE(main_menu.is_open());
}

// The second round shows that opening again rebuilds the scene without adding to it: two lights
// once more, not four.
TEST_F(FreeGameSetupScreen, EveryOpeningLightsTheSceneAndEveryClosingEmptiesIt) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(panel.preview_scene.light_count(), 2) << round;
    EXPECT_EQ(panel.preview_scene.sector_count(), 1) << round;
    ASSERT_NE(panel.entrance_object, nullptr);
    EXPECT_EQ(panel.wall_object_count, 10);
    panel.hide();
    // The pointers and the wall count must be cleared along with the scene, or they would refer to
    // objects already gone.
    EXPECT_EQ(panel.preview_scene.sector_count(), 0) << round;
    EXPECT_EQ(panel.preview_sector, nullptr);
    EXPECT_EQ(panel.entrance_object, nullptr);
    EXPECT_EQ(panel.wall_object_count, 0);
    panel.show();
  }
}

TEST_F(FreeGameSetupScreen, WallsStandFromTheEntrancesFootprint) {
  // A two-cell footprint (the restroom's) stands in for a narrow entrance.
  panel.settings.entrance_type = static_cast<std::int16_t>(item_res.find("RESTROOM"));
  ASSERT_EQ(item_res[panel.settings.entrance_type].width, 2);
  // The entrance type was set without a click, so the walls are rebuilt by a direct call.
  panel.update_wall_preview();
  ASSERT_EQ(panel.wall_object_count, 10);
  std::vector<float> posts, segments;
  // The first six objects are posts, in pairs at plus and minus the same distance and 288 apart on
  // each side; the last four are the segments. Each segment stands midway between its posts: (48 +
  // 336) / 2 = 192 and (336 + 624) / 2 = 480.
  for (int i = 0; i < 6; ++i) posts.push_back(actor_y(panel.wall_objects[i]));
  for (int i = 6; i < 10; ++i) segments.push_back(actor_y(panel.wall_objects[i]));
  EXPECT_EQ(posts, (std::vector<float>{48, -48, 336, -336, 624, -624}));
  EXPECT_EQ(segments, (std::vector<float>{-192, 192, -480, 480}));
  EXPECT_EQ(panel.wall_objects[6]->actor->kind, Actor::KIND_SETUP_PREVIEW);
}

// The entrance's four pieces stand 64 apart. With a footprint of 4 cells the first is at 0, with
// one of 2 cells it moves to 32.
TEST_F(FreeGameSetupScreen, TheTurnstilesFollowTheEntrance) {
  ASSERT_EQ(item_res[panel.settings.entrance_type].width, 4);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(panel.entrance_pieces[i], nullptr) << i;
    EXPECT_FLOAT_EQ(actor_y(panel.entrance_pieces[i]), 64.0f * i) << i;
  }
  panel.settings.entrance_type = static_cast<std::int16_t>(item_res.find("RESTROOM"));
  panel.update_entrance_preview();
  EXPECT_FLOAT_EQ(actor_y(panel.entrance_pieces[0]), 32.0f);
}

TEST_F(FreeGameSetupScreen, AGroundOfRepeatOneIsNineByNineWholeTiles) {
  const std::int16_t t = static_cast<std::int16_t>(panel.settings.terrain);
  Terrain& terrain = terrain_res[t];
  // The terrain table is shared by all tests, so both values are saved, and put back right after
  // the ground is built, before a failing assertion could leave the test.
  const std::int16_t saved_x = terrain.value2, saved_y = terrain.value3;
  terrain.value2 = terrain.value3 = 1;
  panel.update_terrain_preview();
  terrain.value2 = saved_x;
  terrain.value3 = saved_y;
  Plane* plane = panel.preview_sector->plane;
  ASSERT_NE(plane, nullptr);
  // 81 tiles with 4 vertices each make 324 vertices, and two triangles each make 162 elements;
  // neighbouring tiles share no vertices.
  EXPECT_EQ(plane->vertex_count, 9 * 9 * 4);
  EXPECT_EQ(plane->element_count, 9 * 9 * 2);
  std::uint32_t size = 0;
  const auto* v = reinterpret_cast<const Vertex1*>(plane->get_vertices(&size));
  const Tile tile = ground_tile(t);
  // A set keeps its values sorted, so its first and last are the ground's two edges: from -128 to
  // 160 is 288, nine tiles of 32.
  std::set<float> xs;
  for (int i = 0; i < plane->vertex_count; ++i) xs.insert(v[i].position.x);
  EXPECT_EQ(*xs.begin(), -128.0f);
  EXPECT_EQ(*xs.rbegin(), 160.0f);
  // Vertex 4q lies at the start of tile q's picture and 4q + 3 at its far corner, so each tile
  // shows the whole picture once.
  for (int q = 0; q < 81; ++q) {
    EXPECT_FLOAT_EQ(v[4 * q].tex.u, tile.place(0.0f, true)) << q;
    EXPECT_FLOAT_EQ(v[4 * q + 3].tex.u, tile.place(1.0f, true)) << q;
    EXPECT_FLOAT_EQ(v[4 * q + 3].tex.v, tile.place(1.0f, false)) << q;
    EXPECT_EQ(v[4 * q].colour, 0xFFF0F0F0u);
  }
}

}  // namespace
