// The screens a newcomer meets: the main menu's free and exit buttons and the
// display options it forces while open, the bottom bar's undo and add-item
// buttons, and a free game started from the menu through the free-game
// screen's Play on the data kit's tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/render/view3d.h"
#include "engine/ui/input_box.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/data/terrain_res.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/group.h"
#include "game/flow/firm_array.h"
#include "game/flow/group_array.h"
#include "game/objects/item_res.h"
#include "game/screens/panel_registry.h"
#include "game/screens/screens.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/loading_screen.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/game_tree_suite.h"
#include "tests/support/panel_click.h"
#include "tests/support/temp_root.h"

namespace {

// The free-game screen's Next, then Play on its second page.
void next_then_play() {
  free_game_panel.draw();
  click_on(free_game_panel, free_game_panel.next_button);
  free_game_panel.draw();
  click_on(free_game_panel, free_game_panel.play_button);
}

// The menu drawn once, as the frame does before it takes input.
void draw_menu() {
  main_menu.draw();
  for (Button& b : main_menu.buttons) b.drawn = 1;
}

class MainMenuScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_config = config;
    saved_layout = screen_layout;
    set_display_mode(1);
    scripted::reset();
    load_kit_layout(layout_mainmenu, "mainmenu");
    ASSERT_EQ(main_menu.init(), 1);
    ASSERT_EQ(free_game_panel.init(), 1);
  }
  void TearDown() override {
    free_game_panel.hide();
    free_game_panel.deinit();
    main_menu.hide();
    main_menu.deinit();
    app.quit_requested = 0;
    layout_mainmenu.free();
    scripted::reset();
    config = saved_config;
    screen_layout = saved_layout;
  }
  Config saved_config;
  ScreenLayout saved_layout;
  BoxRecorder boxes;  // texts the test does not load are reported missing
};

TEST_F(MainMenuScreen, ItsButtonsStandUnderEachOtherFromTheMenusOrigin) {
  // 1024 x 768: the menu at (366, 466), its buttons 20 pixels apart from (36, 136).
  for (int b = 0; b < MainMenu::BUTTON_COUNT; ++b) {
    EXPECT_EQ(main_menu.buttons[b].x1, 366 + 36) << b;
    EXPECT_EQ(main_menu.buttons[b].y1, 466 + 136 + 20 * b) << b;
  }
  EXPECT_EQ(main_menu.notice_y, 751);
}

TEST_F(MainMenuScreen, WhileOpenItForcesTheDisplayOptionsAndGivesThePlayersBack) {
  config.grass_on = 0;
  config.show_particles = 0;
  config.reflection_quality = 2;
  config.shadow_level = 1;
  config.animal_bubble_level = 2;
  main_menu.show();
  for (int i = 0; i < MainMenu::OPTION_COUNT; ++i)
    EXPECT_EQ(option_byte(MainMenu::OPTION_OFFSETS[i]), MainMenu::FORCED_VALUES[i])
        << MainMenu::OPTION_OFFSETS[i];
  EXPECT_EQ(config.animal_bubble_level, 2) << "bytes 84 and 85 are left alone";
  main_menu.hide();
  EXPECT_EQ(config.grass_on, 0);
  EXPECT_EQ(config.show_particles, 0);
  EXPECT_EQ(config.reflection_quality, 2);
  EXPECT_EQ(config.shadow_level, 1);
  EXPECT_EQ(main_menu.options_saved, 0);
  config.shadow_level = 4;
  main_menu.hide();  // closed, the options already given back: nothing changes
  EXPECT_EQ(config.shadow_level, 4);
}

TEST_F(MainMenuScreen, FreeHidesTheMenuAndOpensTheFreeGameScreenExitAsksToQuit) {
  main_menu.show();
  draw_menu();
  click_on(main_menu, main_menu.buttons[MainMenu::FREE_GAME]);
  EXPECT_FALSE(main_menu.is_open());
  EXPECT_TRUE(free_game_panel.is_open());
  EXPECT_EQ(app.game_speed, 0.0f) << "the background zoo stands still behind the setup";
  free_game_panel.hide();

  main_menu.show();
  draw_menu();
  click_on(main_menu, main_menu.buttons[MainMenu::EXIT]);
  EXPECT_EQ(app.quit_requested, 1);
  EXPECT_EQ(loading_screen.phase, 6) << "the shut-down runs behind the leaving screen";
  EXPECT_TRUE(main_menu.is_open());
  loading_screen.set_phase(0);
}

TEST_F(MainMenuScreen, OpeningAndClosingWithNoChangeLeaveTheOptionsRecordAsItWas) {
  config.grass_on = 0;
  config.flocks_on = 0;
  config.reflection_quality = 2;
  config.shadow_level = 1;
  std::uint8_t before[CONFIG_SIZE], after[CONFIG_SIZE];
  config.to_bytes(before);
  main_menu.show();
  main_menu.hide();
  config.to_bytes(after);
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
  main_menu.hide();  // twice: nothing more changes
  config.to_bytes(after);
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
}

TEST_F(MainMenuScreen, ShutDownWhileOpenGivesThePlayersValuesBackWithoutARefresh) {
  config.grass_on = 0;
  dynamic_grass.set_enabled(0);
  main_menu.show();
  EXPECT_EQ(dynamic_grass.enabled, 1) << "opening refreshes the grass it forces on";
  main_menu.deinit();
  EXPECT_EQ(config.grass_on, 0) << "the options record written at shut-down holds the player's value";
  EXPECT_EQ(main_menu.options_saved, 0);
  EXPECT_EQ(dynamic_grass.enabled, 1) << "nothing is refreshed at shut-down";
  dynamic_grass.set_enabled(0);
}

TEST_F(MainMenuScreen, TheCameraCirclesTheZoosCentreAndItsHeadingWrapsAt3_14259) {
  Group* group = group_array.get(group_array.create_group(0.0f));
  Zoo* zoo = zoo_array.add_zoo(nullptr, group->id(), 21, 30, false);
  ASSERT_NE(zoo, nullptr);
  View3D view;
  zoo_view.view = &view;
  zoo_view.zoo_id = zoo->id;
  main_menu.Panel::show();  // open, without the forced options' refresh of the zoo's water
  app.frame_elapsed_ms = 100;  // 0.005 radians
  const struct {
    float before, after;
  } turns[] = {{0.0f, -0.005f}, {-3.14f, MainMenu::HEADING_WRAP}, {-3.137f, -3.142f}};
  for (const auto& t : turns) {
    CameraState c;
    view.get_camera_state(c);
    c.heading = t.before;
    view.set_camera_state(c);
    main_menu.process_derived();
    view.get_camera_state(c);
    EXPECT_FLOAT_EQ(c.heading, t.after) << t.before;
    EXPECT_FLOAT_EQ(c.focus.x, 10 * 32.0f);
    EXPECT_FLOAT_EQ(c.focus.y, 15 * 32.0f);
    EXPECT_FLOAT_EQ(c.pitch, MainMenu::PITCH);
  }
  app.frame_elapsed_ms = 0;  // later tests turn their previews by their own frames
  zoo_view.view = nullptr;
  zoo_view.zoo_id = 0;
  zoo_array.release_all();
  firm_array.release();
  group_array.release();
}

// The options button opens the options screen over the menu; Escape closes it.
TEST_F(MainMenuScreen, TheOptionsButtonOpensTheOptionsOverTheMenu) {
  ASSERT_EQ(game_option_menu.init(), 1);
  main_menu.show();
  draw_menu();
  click_on(main_menu, main_menu.buttons[MainMenu::OPTIONS]);
  EXPECT_TRUE(game_option_menu.is_open());
  EXPECT_TRUE(main_menu.is_open());
  scripted::key_press(27);
  EXPECT_EQ(main_menu.process_input(false), 1);
  scripted::key_release();
  EXPECT_FALSE(game_option_menu.is_open());
  game_option_menu.slide_state = 0;
  game_option_menu.deinit();
}

// The load and options screens lie over the open menu: Escape closes the one
// that is open and reaches nothing else.
TEST_F(MainMenuScreen, EscapeClosesTheScreenOverTheMenuAndNothingElse) {
  ASSERT_EQ(save_load_panel.init(), 1);
  main_menu.show();
  draw_menu();
  save_load_panel.open(SaveLoadPanel::LOAD, LEAVE_NONE);
  scripted::key_press(27);
  EXPECT_EQ(main_menu.process_input(false), 1);
  EXPECT_FALSE(save_load_panel.is_open());
  EXPECT_TRUE(main_menu.is_open());
  EXPECT_EQ(app.quit_requested, 0);
  scripted::key_release();
  // With a screen over it the menu's buttons take no click.
  save_load_panel.open(SaveLoadPanel::LOAD, LEAVE_NONE);
  click_on(main_menu, main_menu.buttons[MainMenu::FREE_GAME]);
  EXPECT_FALSE(free_game_panel.is_open());
  EXPECT_TRUE(save_load_panel.is_open());
  save_load_panel.hide();
  save_load_panel.deinit();
}

// Escape on the free-game screen goes back to the menu and the background zoo runs again.
TEST_F(MainMenuScreen, EscapeOnTheFreeGameScreenReturnsToTheMenuWithItsZooRunning) {
  main_menu.show();
  draw_menu();
  click_on(main_menu, main_menu.buttons[MainMenu::FREE_GAME]);
  ASSERT_TRUE(free_game_panel.is_open());
  EXPECT_EQ(app.game_speed, 0.0f);
  free_game_panel.draw();
  scripted::key_press(27);
  free_game_panel.process_input(false);
  scripted::key_release();
  EXPECT_FALSE(free_game_panel.is_open());
  EXPECT_TRUE(main_menu.is_open());
  EXPECT_GT(app.game_speed, 0.0f) << "the menu's zoo runs again";
}

// The bottom bar over the catalogue's zoo.
class BottomBar : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    constexpr char TEXTS[] =
        "T_BOTBAR\r\n3\r\n#\r\n0|UNDO|8|Undo path building\r\n0|UNDO|2|Undo placement\r\n"
        "13||0|Undo\r\n";
    ASSERT_TRUE(t_botbar.load_memory("T_BOTBAR", TEXTS, sizeof TEXTS - 1));
    load_kit_layout(layout_botbar, "botbar");
    ASSERT_EQ(bot_menu_bar.init(), 1);
    bot_menu_bar.draw();
  }
  void TearDown() override {
    bot_menu_bar.deinit();
    layout_botbar.free();
    CatalogueFixture::TearDown();
  }
};

// A held command that notes its undo and the mode the view was in then.
struct NotedCommand : ZooCommand {
  explicit NotedCommand(std::int8_t* mode_seen) : ZooCommand(ZOO_COMMAND_ROAD_BUILD), seen(mode_seen) {}
  void undo() override { *seen = zoo_view.mode; }
  std::int8_t* seen;
};

TEST_F(BottomBar, UndoIsOnlyOfferedWhileACommandIsHeldAndNamesItsAction) {
  bot_menu_bar.process_derived();
  EXPECT_EQ(bot_menu_bar.undo_button.enabled, 0);
  std::int8_t seen = -1;
  zoo_view.set_undo_command(new NotedCommand(&seen), 8);
  bot_menu_bar.process_derived();
  EXPECT_EQ(bot_menu_bar.undo_button.enabled, 1);
  bot_menu_bar.draw();
  EXPECT_STREQ(bot_menu_bar.undo_button.tooltip_title, "Undo");
  EXPECT_STREQ(bot_menu_bar.undo_button.tooltip_text, "Undo path building");

  zoo_view.set_mode(ZOOVIEW_MODE_ADD_BOAT_TRACK, true);
  click_on(bot_menu_bar, bot_menu_bar.undo_button);
  EXPECT_EQ(seen, ZOOVIEW_MODE_SELECT) << "the boat-track mode is left before the undo";
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
  bot_menu_bar.process_derived();
  EXPECT_EQ(bot_menu_bar.undo_button.enabled, 0);
}

TEST_F(BottomBar, AddItemOpensAndClosesTheCatalogueAndShowsItPressed) {
  click_on(bot_menu_bar, bot_menu_bar.add_item_button);
  EXPECT_TRUE(add_item_visitor_panel.is_open());
  bot_menu_bar.process_derived();
  EXPECT_EQ(bot_menu_bar.add_item_button.pressed, 1);
  add_item_visitor_panel.slide_state = 0;
  click_on(bot_menu_bar, bot_menu_bar.add_item_button);
  EXPECT_FALSE(add_item_visitor_panel.is_open());
  bot_menu_bar.process_derived();
  EXPECT_EQ(bot_menu_bar.add_item_button.pressed, 0);
}

// One start-up of the data kit's tree for the suite.
class NewcomerRun : public GameTreeSuite {
 protected:
  void SetUp() override { scripted::reset(); }
  void TearDown() override {
    main_menu.hide();
    free_game_panel.hide();
    game.end_game();
    scripted::reset();
  }
  BoxRecorder boxes;
};

TEST_F(NewcomerRun, TheFreeGameScreenHoldsTheSettingsAfterStartUp) {
  const FreeGameSetup& s = free_game_panel.settings;
  EXPECT_EQ(s.funds, 50000);
  EXPECT_EQ(s.species_percent, 50);
  EXPECT_EQ(s.map_size, 0);
  EXPECT_TRUE(s.zoo_file.empty());
  EXPECT_EQ(s.entrance_type, item_res.find("ENTRANCE"));
  EXPECT_EQ(s.entrance_type, item_res.find(game_play_res.text("FREEGAME", "ENTRANC1")));
  EXPECT_EQ(s.wall_type,
            item_res.find((std::string(game_play_res.text("FREEGAME", "WALL1")) + "-8").c_str()));
  EXPECT_NE(s.terrain, 0);
  EXPECT_FALSE(s.zoo_name.empty());
}

TEST_F(NewcomerRun, FreeThenPlayShowsTheSmallFreeZooWithOnlyTheMenuBarsOpen) {
  game.open_main_menu(false);
  ASSERT_TRUE(main_menu.is_open());
  draw_menu();
  click_on(main_menu, main_menu.buttons[MainMenu::FREE_GAME]);
  ASSERT_TRUE(free_game_panel.is_open());
  next_then_play();

  EXPECT_FALSE(free_game_panel.is_open());
  EXPECT_FALSE(main_menu.is_open());
  const Zoo* zoo = zoo_view.current_zoo();
  ASSERT_NE(zoo, nullptr);
  EXPECT_EQ(zoo->width, 100) << "the small map, ZOO\\free-s";
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(game.kind, GAME_KIND_FREE);
  ASSERT_NE(group_array.get(1), nullptr);
  EXPECT_FLOAT_EQ(group_array.get(1)->cash(), 50000.0f);
  EXPECT_GT(app.game_speed, 0.0f) << "the game runs";
  std::vector<const Panel*> open;
  for (const Panel* p : global_panels())
    if (p->is_open()) open.push_back(p);
  EXPECT_EQ(open, (std::vector<const Panel*>{&top_menu_bar, &bot_menu_bar}));
  EXPECT_TRUE(boxes.boxes.empty());
}

// A panel drawn once its slide has ended, as the frames after opening do.
void settle(Panel& panel) {
  app.real_time_ms += 10000;
  panel.draw();
}

// The newcomer's way through saving and loading: Escape in the running game
// opens the system menu, its save entry the save screen, where the new row
// and a description write the first save; back in the main menu the load
// button lists that save and starts its game behind the loading screen.
TEST_F(NewcomerRun, EscapeSaveGameThenTheMainMenusLoadButtonLoadsTheSave) {
  game.open_main_menu(false);
  draw_menu();
  click_on(main_menu, main_menu.buttons[MainMenu::FREE_GAME]);
  next_then_play();
  ASSERT_NE(zoo_view.current_zoo(), nullptr);

  scripted::key_press(27);
  zoo_view.process_hot_keys();
  scripted::key_release();
  ASSERT_TRUE(option_menu.is_open()) << "Escape with no panel open";
  settle(option_menu);
  click_on(option_menu, option_menu.save_button);
  ASSERT_TRUE(save_load_panel.is_open());
  EXPECT_FALSE(option_menu.is_open());
  settle(save_load_panel);
  ASSERT_EQ(save_load_panel.row(1)->id, 0);
  click_on(save_load_panel, *save_load_panel.row(1));
  EXPECT_EQ(save_load_panel.selected_row, 1);
  click_on(save_load_panel, save_load_panel.ok_button);
  ASSERT_TRUE(input_box.is_open()) << "the new save asks for its description";
  ASSERT_EQ(input_box.answer_callback, &SaveLoadPanel::on_new_save_name);
  input_box.set_text("My first zoo");
  input_box.answer_callback(PopupBox::OK);
  input_box.close();
  EXPECT_TRUE(root->exists("SAVE/QV0000.SAV"));
  EXPECT_FALSE(save_load_panel.is_open());

  // Leaving for the main menu without saving again.
  OptionMenu::on_main_menu_answer(PopupBox::ALT);
  ASSERT_TRUE(main_menu.is_open());
  draw_menu();
  click_on(main_menu, main_menu.buttons[MainMenu::LOAD_GAME]);
  ASSERT_TRUE(save_load_panel.is_open());
  EXPECT_EQ(save_load_panel.mode, SaveLoadPanel::LOAD);
  settle(save_load_panel);
  ASSERT_EQ(save_load_panel.row_count(), 1);
  EXPECT_STREQ(game_file_array.entry(save_load_panel.row(1)->id)->header.description, "My first zoo");
  click_on(save_load_panel, *save_load_panel.row(1));
  click_on(save_load_panel, save_load_panel.ok_button);
  EXPECT_FALSE(save_load_panel.is_open());
  EXPECT_FALSE(main_menu.is_open());
  EXPECT_EQ(loading_screen.phase, 2) << "a free game loads behind its loading screen";
  EXPECT_EQ(game.kind, GAME_KIND_FREE);
  ASSERT_NE(zoo_view.current_zoo(), nullptr);
  EXPECT_EQ(zoo_view.current_zoo()->width, 100);
  EXPECT_TRUE(boxes.boxes.empty());
  loading_screen.set_phase(0);
  hide_at_once(option_menu);
  hide_at_once(save_load_panel);
}

}  // namespace
