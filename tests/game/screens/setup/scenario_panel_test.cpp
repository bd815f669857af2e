// The career's container on the data kit's whole tree and a fake clock: the
// page sequence after a scenario (won or lost, early or late scenarios, with
// or without animals, photos and unlocks, the career complete or not); the
// splash's fade that a second click does not restart; the pass-through page
// moving on at the first tick past 2000 ms; the main menu's new button, the
// creation page's tick and Escape back to the menu untouched; the map page's
// button states; the system menu's next and career entries; the finale
// handing over to the ending; and the creation screen keeping the player's
// shadow level when it is closed twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/popup_box.h"
#include "game/flow/animal_profile.h"
#include "game/flow/calendar.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/flow/group_array.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/screens/main_menu.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/setup/character_creation_panel.h"
#include "game/screens/setup/ending_screen.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/loading_screen.h"
#include "game/screens/setup/option_menu.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/game_tree_suite.h"
#include "tests/support/panel_click.h"
#include "tests/support/test_animal.h"

namespace {

using Page = ScenarioPanel::Page;

// Drives the one global scenario_panel through the career's pages, either by setting its page and
// asking next_page, or by showing a page and then feeding it clock values, key presses and clicks.
// Time stands still until a test moves FakeClock::now, so a limit can be checked to the
// millisecond. The panels, the profile, the arrays and the config are globals that outlive a test.
// SetUp therefore empties what the page choice depends on, and TearDown closes the screens before
// it empties the world behind them.
class ScenarioPanelRun : public GameTreeSuite {
 protected:
  void SetUp() override {
    scripted::reset();
    // Kept because opening the creation page overwrites config.shadow_level, and one test also
    // sets it by hand.
    saved_config = config;
    game.scenario_number = 0;
    game.result = 0;
    player_profile.release();
    current_photo_collection.clear();
  }
  void TearDown() override {
    scenario_panel.hide();
    // The panel is shared by all tests here, and a test may end in the middle of a fade. State and
    // start are cleared so that the next test begins with no fade.
    scenario_panel.fade_state = ScenarioPanel::NO_FADE;
    scenario_panel.fade_start = 0;
    ending_screen.hide();
    main_menu.hide();
    popup_box.close();
    // The unit array was given the address of this fixture's own member, so the animal has to
    // leave it before the fixture is destroyed. An id of 0 means it was never added or is already
    // out.
    if (animal.id != 0) unit_array.remove(animal.id);
    animal.id = 0;
    game.end_game();
    zoo_array.release_all();
    firm_array.release();
    group_array.release();
    current_photo_collection.clear();
    player_profile.release();
    animal_profile.clear();
    game.scenario_number = 0;
    game.result = 0;
    loading_screen.set_phase(0);
    app.game_speed = 0.0f;
    // Comes after scenario_panel.hide(), because closing the creation page writes the shadow level
    // back into config. Restored earlier, the config could be changed again by that.
    config = saved_config;
    scripted::reset();
  }

  // The player's company (group 1) with one zoo, holding an animal or not.
  Group& player_company(bool with_animal) {
    // Emptied first so that the group created next gets id 1, the player's. This also drops the
    // unlock counts that an earlier round left on its company.
    group_array.release();
    Group* group = group_array.get(group_array.create_group(0.0f));
    EXPECT_EQ(group->id(), 1);
    Zoo* zoo = zoo_array.add_zoo(nullptr, group->id(), 21, 30, false);
    EXPECT_NE(zoo, nullptr);
    if (with_animal) {
      const std::int16_t id = unit_array.add(&animal);
      zoo->list(ZOO_LIST_ANIMALS).add(&id);
    }
    return *group;
  }

  // The pages shown from `from` on until the map or the finale.
  std::vector<int> sequence_from(int from) {
    // Nothing is shown or hidden here. The page is set directly and next_page is asked again and
    // again, each answer becoming the page for the next question. The starting page itself is not
    // in the list.
    std::vector<int> pages;
    scenario_panel.page = static_cast<std::int16_t>(from);
    // The guard ends the walk if the pages ever run in a circle. The longest sequence expected has
    // six pages, so 20 steps cut off no valid one.
    for (int guard = 0; guard < 20; ++guard) {
      scenario_panel.page = scenario_panel.next_page();
      pages.push_back(scenario_panel.page);
      if (scenario_panel.page == Page::PATH || scenario_panel.page == Page::FINALE) break;
    }
    return pages;
  }

  // The panel as the frame has drawn it, ready for input.
  static void drawn(Panel& panel) { panel.flags |= Panel::DRAWN; }

  Config saved_config;
  // Lent to the unit array by address, and used again for every case of the page table, which is
  // why it is taken out and its id set to 0 between cases.
  TestAnimal animal;
  Photo photo;
  BoxRecorder boxes;
  // Gives each test the same starting time. The tests read and move it through the static
  // FakeClock::now.
  FakeClock clock{500000};
};

TEST_F(ScenarioPanelRun, AfterAScenarioThePagesFollowTheResultTheZooAndTheCareer) {
  const struct {
    const char* what;
    bool won;
    std::int16_t scenario;
    bool animals, photos, unlocks, complete;
    // Page 1 is the map and 15 the finale, where the walk stops. Page 8 needs a win, animals and a
    // career that goes on; page 9 needs only photos, so it is also shown after a loss; 10 to 12
    // need a win and unlocks. The third row has an animal but is scenario 3, too early for page 8,
    // so {1} is all that is left. A complete career ends in 14, 15 instead of 1.
    std::vector<int> pages;  // from the stay question on
  } cases[] = {
      {"won late, everything", true, 7, true, true, true, false, {8, 9, 10, 11, 12, 1}},
      {"lost late, everything", false, 7, true, true, true, false, {9, 1}},
      {"won early, animals only", true, 3, true, false, false, false, {1}},
      {"won late, nothing", true, 7, false, false, false, false, {1}},
      {"won late, unlocks only", true, 7, false, false, true, false, {10, 11, 12, 1}},
      {"won the last, everything", true, 7, true, true, true, true, {9, 10, 11, 12, 14, 15}},
      {"lost the last, nothing", false, 7, false, false, false, true, {14, 15}},
  };
  for (const auto& c : cases) {
    Group& company = player_company(c.animals);
    // The result is 1 for won and -1 for lost; 0, as set up, means there is none yet.
    game.result = c.won ? 1 : -1;
    game.scenario_number = c.scenario;
    if (c.photos) current_photo_collection.photos.add(&photo);
    // All three kinds of unlock are set together, one for each of the pages 10, 11 and 12, so
    // those pages come or stay away as a block.
    if (c.unlocks) {
      company.new_exhibit_count = 1;
      company.unlocked_map_count = 2;
      company.add_rare_born(1);
    }
    // A career counts as complete once as many scenarios are finished as the resource lists. Only
    // the count is set, with no results behind it.
    player_profile.finished_count = c.complete ? scenario_res.scenario_count() : 0;
    EXPECT_EQ(sequence_from(Page::STAY), c.pages) << c.what;
    // The second walk runs on the same world as the first, so it also shows that asking for the
    // next page uses nothing up: photos and unlock counts still stand.
    EXPECT_EQ(sequence_from(Page::PASS_THROUGH), c.pages) << c.what << ", from the system menu's next";
    // The next case may add the same animal again, so it leaves the array here and does not wait
    // for TearDown. The group stays until player_company releases it.
    if (animal.id != 0) unit_array.remove(animal.id);
    animal.id = 0;
    zoo_array.release_all();
    firm_array.release();
    current_photo_collection.clear();
  }
}

TEST_F(ScenarioPanelRun, TheFormsSkipTheAwardsOfAScenarioWithoutAny) {
  player_company(false);
  game.result = 1;
  // Looks for the first scenario that has awards and checks only that one, so the test does not
  // depend on which number it is. Numbers start at 1, and a number without a scenario is passed
  // over.
  for (std::int16_t n = 1; n <= scenario_res.scenario_count(); ++n) {
    const Scenario* s = scenario_res.find_number(n);
    if (!s || s->awards.empty()) continue;
    game.scenario_number = n;
    scenario_panel.page = Page::GOALS;
    EXPECT_EQ(scenario_panel.next_page(), Page::AWARDS) << "scenario " << n << " has awards";
    break;
  }
  // An unknown number must be treated like a scenario with an empty award list. The goals page
  // then skips both the awards and the career level and goes straight to the stay question.
  game.scenario_number = 999;  // no such scenario: no awards
  scenario_panel.page = Page::GOALS;
  EXPECT_EQ(scenario_panel.next_page(), Page::STAY) << "no player character: the career level stands";
  scenario_panel.page = Page::CAREER_LEVEL;
  EXPECT_EQ(scenario_panel.next_page(), Page::STAY);
  scenario_panel.page = Page::COMPLETED;
  EXPECT_EQ(scenario_panel.next_page(), Page::FINALE);
}

TEST_F(ScenarioPanelRun, AClickDuringTheSplashsFadeDoesNotRestartItTheFormsFadeInAfter2000Ms) {
  game.result = 1;
  scenario_panel.show(Page::SPLASH);
  drawn(scenario_panel);
  const std::uint32_t start = FakeClock::now;
  // The first click does not change the page. It starts the fade-out and notes the time, and
  // process() turns the page later.
  scripted::press(500, 400);
  EXPECT_EQ(scenario_panel.process_input(false), 1);
  EXPECT_EQ(scenario_panel.fade_state, ScenarioPanel::FADING_OUT);
  EXPECT_EQ(scenario_panel.fade_start, start);
  // The second click comes 1500 ms into the fade. If it set fade_start again, the page would turn
  // only after 3500 ms, and a player who kept clicking would never get on.
  FakeClock::now += 1500;
  scripted::press(500, 400);
  scenario_panel.process_input(false);
  EXPECT_EQ(scenario_panel.fade_start, start) << "the fade goes on from its first click";
  // The limit is strict: at exactly 2000 ms the splash still stands, and at 2001 ms the goals page
  // opens its form and the fade turns into a fade-in.
  FakeClock::now = start + 2000;
  scenario_panel.process();
  EXPECT_EQ(scenario_panel.page, Page::SPLASH) << "2000 ms are not past yet";
  FakeClock::now = start + 2001;
  scenario_panel.process();
  EXPECT_EQ(scenario_panel.page, Page::GOALS);
  EXPECT_TRUE(scenario_panel.result_forms[0].is_open());
  EXPECT_EQ(scenario_panel.fade_state, ScenarioPanel::FADING_IN);
  // Integer division rounds down: 255 * 500 / 2000 is 63, so the alpha is 192. Fading out runs the
  // other way, with 255 * 1000 / 2000 giving 127. Times beyond 2000 ms stay at the end value, 0 or
  // 255, and do not run out of the byte's range.
  EXPECT_EQ(ScenarioPanel::fade_alpha(ScenarioPanel::FADING_IN, 500), 255 - 255 * 500 / 2000);
  FakeClock::now += 2001;
  scenario_panel.process();
  EXPECT_EQ(scenario_panel.fade_state, ScenarioPanel::NO_FADE);
  EXPECT_EQ(ScenarioPanel::fade_alpha(ScenarioPanel::FADING_OUT, 1000), 127);
  EXPECT_EQ(ScenarioPanel::fade_alpha(ScenarioPanel::FADING_OUT, 5000), 255);
  EXPECT_EQ(ScenarioPanel::fade_alpha(ScenarioPanel::FADING_IN, 5000), 0);
}

TEST_F(ScenarioPanelRun, ThePassThroughPageMovesOnAtTheFirstTickPast2000Ms) {
  game.result = -1;
  game.scenario_number = 3;
  // The earlier fade's start and the page's opening fall on the same clock value, so the 2000 ms
  // count the same from either. Showing the page must still leave no fade running.
  scenario_panel.fade_start = FakeClock::now;  // a fade began just now
  const std::uint32_t start = FakeClock::now;
  scenario_panel.show(Page::PASS_THROUGH);
  EXPECT_EQ(scenario_panel.fade_state, ScenarioPanel::NO_FADE);
  FakeClock::now = start + 2000;
  scenario_panel.process();
  EXPECT_EQ(scenario_panel.page, Page::PASS_THROUGH);
  FakeClock::now = start + 2001;
  // One tick both picks the next page and opens its panel, which is why the path panel is already
  // open right after it.
  scenario_panel.process();
  EXPECT_EQ(scenario_panel.page, Page::PATH) << "lost, no photos: straight to the map";
  EXPECT_TRUE(scenario_path_panel.is_open());
}

TEST_F(ScenarioPanelRun, NewOpensTheCreationPageAndEscapeReopensTheMenuWithoutRebuildingIt) {
  game.open_main_menu(false);
  Zoo* menu_zoo = zoo_view.current_zoo();
  // The odd date serves as a marker: building the menu's world again would put the year back to
  // 2004, so 2010 proves that the old world is still there.
  calendar.set_date(2010, 7, 1);  // a rebuilt menu world starts its calendar again
  player_profile.set_name("Someone");
  ASSERT_TRUE(main_menu.is_open());
  main_menu.draw();
  click_on(main_menu, main_menu.buttons[MainMenu::NEW_GAME]);
  EXPECT_FALSE(main_menu.is_open());
  ASSERT_TRUE(scenario_panel.is_open());
  EXPECT_EQ(scenario_panel.page, Page::CREATION);
  EXPECT_TRUE(character_creation_panel.is_open());
  EXPECT_NE(player_profile.name, "Someone") << "a fresh profile with the default name";
  EXPECT_EQ(character_creation_panel.skill_points, CharacterCreationPanel::SPARE_POINTS);
  scenario_panel.draw();
  EXPECT_EQ(app.game_speed, 0.0f) << "the menu's zoo waits behind the career screens";
  drawn(scenario_panel);
  // The scripted key stays down until it is released, so it is let go right after the input step
  // and cannot act on a later one.
  scripted::key_press(ScenarioPanel::KEY_ESCAPE);
  scenario_panel.process_input(false);
  scripted::key_release();
  EXPECT_FALSE(scenario_panel.is_open());
  EXPECT_FALSE(character_creation_panel.is_open());
  EXPECT_TRUE(main_menu.is_open());
  EXPECT_EQ(zoo_view.current_zoo(), menu_zoo);
  EXPECT_EQ(calendar.year, 2010) << "the menu's world was not built again";

  // With finished scenarios in the profile the menu is built again.
  main_menu.hide();
  scenario_panel.show(Page::CREATION);
  drawn(scenario_panel);
  // Added once the page is open, so that the profile holds a finished scenario at the moment of
  // Escape. That alone makes the menu rebuild its world, and the marker year 2010 gives way to
  // 2004.
  player_profile.add_scenario(2);
  scripted::key_press(ScenarioPanel::KEY_ESCAPE);
  scenario_panel.process_input(false);
  scripted::key_release();
  EXPECT_TRUE(main_menu.is_open());
  EXPECT_EQ(calendar.year, 2004);
}

TEST_F(ScenarioPanelRun, TheTickWaitsForAWholeProfileThenOpensTheMapOnAFreshCareer) {
  scenario_panel.show(Page::CREATION);
  character_creation_panel.reset_profile();
  drawn(scenario_panel);
  drawn(character_creation_panel);
  character_creation_panel.process();
  scenario_panel.process();
  EXPECT_EQ(scenario_panel.tick_button.enabled, 0) << "five points to spend";
  EXPECT_STREQ(scenario_panel.tick_button.disabled_tooltip_topic, "ScenGoD1");
  // These two skills use up all five spare points. From here on only the open description can keep
  // the tick button off.
  character_creation_panel.set_skill(0, 5);
  character_creation_panel.set_skill(1, 2);
  character_creation_panel.open_skill_info = 2;
  // Only the creation panel is run here and after the description closes, and the tick button
  // changes all the same: on this page its state is set by the creation panel, not by the
  // container.
  character_creation_panel.process();
  EXPECT_EQ(scenario_panel.tick_button.enabled, 0) << "a skill description lies over the screen";
  character_creation_panel.open_skill_info = 0;
  character_creation_panel.process();
  ASSERT_EQ(scenario_panel.tick_button.enabled, 1);
  // A leftover result is planted so that the click has something to clear; without it the empty
  // list at the end would prove nothing.
  player_profile.add_scenario(4);
  click_on(scenario_panel, scenario_panel.tick_button);
  EXPECT_EQ(scenario_panel.page, Page::PATH);
  EXPECT_FALSE(character_creation_panel.is_open());
  EXPECT_TRUE(scenario_path_panel.is_open());
  EXPECT_TRUE(player_profile.results.empty()) << "the career starts without results";
}

TEST_F(ScenarioPanelRun, TheMapPagesButtonsFollowItsWindowsAndBackReturnsToTheCreation) {
  // With scenario number 0 the map opens its legend by itself. The tick button's tooltip topic
  // names the reason it is off: ScenGoD2 while the legend is open, ScenGoD3 when no scenario is
  // chosen.
  scenario_panel.show(Page::PATH);
  ScenarioPathPanel& path = scenario_path_panel;
  ASSERT_TRUE(path.legend.is_open()) << "with no scenario running the map opens with its full legend";
  scenario_panel.process();
  EXPECT_EQ(scenario_panel.tick_button.enabled, 0);
  EXPECT_STREQ(scenario_panel.tick_button.disabled_tooltip_topic, "ScenGoD2");
  EXPECT_EQ(scenario_panel.back_button.enabled, 0);
  path.legend.hide();
  scenario_panel.process();
  EXPECT_EQ(scenario_panel.tick_button.enabled, 0) << "nothing chosen";
  EXPECT_STREQ(scenario_panel.tick_button.disabled_tooltip_topic, "ScenGoD3");
  EXPECT_EQ(scenario_panel.back_button.enabled, 1);
  EXPECT_EQ(scenario_panel.legend_button.enabled, 1);
  // The qualified call runs only the base class's show, so the preview counts as open without a
  // scenario having been picked. That is enough to turn the tick button on and the other two off.
  path.preview.Panel::show();
  scenario_panel.process();
  EXPECT_EQ(scenario_panel.tick_button.enabled, 1);
  EXPECT_EQ(scenario_panel.back_button.enabled, 0);
  EXPECT_EQ(scenario_panel.legend_button.enabled, 0);
  drawn(scenario_panel);
  scripted::key_press(ScenarioPanel::KEY_ESCAPE);
  scenario_panel.process_input(false);
  EXPECT_EQ(scenario_panel.page, Page::PATH) << "no way back while the preview is open";
  // The preview has to close before the legend opens, so that the states checked next come from
  // the legend alone.
  path.preview.Panel::hide();
  path.legend.Panel::show();
  scenario_panel.process();
  for (const Button* b : {&scenario_panel.tick_button, &scenario_panel.back_button, &scenario_panel.legend_button})
    EXPECT_EQ(b->enabled, 0);
  EXPECT_STREQ(scenario_panel.legend_button.disabled_tooltip_topic, "ScenLegD");
  EXPECT_STREQ(scenario_panel.tick_button.disabled_tooltip_topic, "ScenGoD2");
  path.legend.Panel::hide();
  scripted::key_press(ScenarioPanel::KEY_ESCAPE);
  scenario_panel.process_input(false);
  scripted::key_release();
  EXPECT_EQ(scenario_panel.page, Page::CREATION);
  EXPECT_FALSE(path.is_open());
  EXPECT_TRUE(character_creation_panel.is_open());
}

TEST_F(ScenarioPanelRun, InARunningCareerBackAsksFirstAndYesLeavesForTheMenu) {
  // A number other than 0 means a career is running. Escape then asks first, where with 0 it would
  // go straight back to the creation page.
  game.scenario_number = 4;
  scenario_panel.show(Page::PATH);
  drawn(scenario_panel);
  scripted::key_press(ScenarioPanel::KEY_ESCAPE);
  scenario_panel.process_input(false);
  scripted::key_release();
  ASSERT_TRUE(popup_box.is_open());
  EXPECT_EQ(popup_box.answer_callback, &ScenarioPanel::on_quit_answer);
  EXPECT_TRUE(scenario_panel.is_open());
  // The callback is called directly with each answer, without a click in the box. Cancel must
  // leave everything as it is, so the same open screen can then take the yes.
  ScenarioPanel::on_quit_answer(PopupBox::CANCEL);
  EXPECT_TRUE(scenario_panel.is_open()) << "only yes leaves";
  ScenarioPanel::on_quit_answer(PopupBox::OK);
  EXPECT_FALSE(scenario_panel.is_open());
  EXPECT_TRUE(main_menu.is_open());
  EXPECT_EQ(game.scenario_number, 0);
}

TEST_F(ScenarioPanelRun, TheSystemMenusNextAndCareerEntriesOpenTheirPages) {
  game.scenario_number = 7;
  game.result = 1;
  option_menu.show();
  // The menu's slide runs on app.real_time_ms and not on the fake clock, so that is the time moved
  // on here. The draw that follows brings the buttons to their final place.
  app.real_time_ms += 10000;  // the slide has ended by the next frame
  option_menu.draw();
  ASSERT_TRUE(option_menu.next_button.is_visible());
  EXPECT_EQ(option_menu.next_button.enabled, 1);
  click_on(option_menu, option_menu.next_button);
  ASSERT_TRUE(scenario_panel.is_open());
  EXPECT_EQ(scenario_panel.page, Page::PASS_THROUGH);
  EXPECT_FALSE(option_menu.is_open()) << "the scenario screen closed the menu";
  // Closed again so that the second half can only find the screen open if the career entry opened
  // it.
  scenario_panel.hide();

  game.result = 0;
  run_leave_action(LEAVE_CAREER);
  EXPECT_TRUE(scenario_panel.is_open());
  EXPECT_EQ(scenario_panel.page, Page::PATH);
}

TEST_F(ScenarioPanelRun, TheFinaleFadesOutThenHandsOverToTheEnding) {
  scenario_panel.show(Page::FINALE);
  // The finale needs no click: showing it starts the fade-out at once, and the first tick past
  // 2000 ms closes the screen and opens the ending.
  EXPECT_EQ(scenario_panel.fade_state, ScenarioPanel::FADING_OUT);
  EXPECT_EQ(scenario_panel.fade_start, FakeClock::now);
  FakeClock::now += 2001;
  scenario_panel.process();
  EXPECT_FALSE(scenario_panel.is_open());
  EXPECT_TRUE(ending_screen.is_open());
  EXPECT_EQ(ending_screen.kind, EndingScreen::NORMAL_ENDING) << "a new career has neither grade S nor level 5";
  ending_screen.load_pictures(EndingScreen::NO_PICTURES);
}

TEST_F(ScenarioPanelRun, ClosingTheCreationTwiceKeepsThePlayersShadowLevel) {
  config.shadow_level = 1;
  scenario_panel.show(Page::CREATION);
  EXPECT_EQ(config.shadow_level, 3);
  // Opening the page kept the player's 1 and set 3. A second show must not keep the 3 as if it
  // were the player's, or closing would leave the level at 3.
  character_creation_panel.show();  // shown again while open
  scenario_panel.hide();
  EXPECT_EQ(config.shadow_level, 1);
  // The player picks a new level after the page is closed. If a further hide gave the kept value
  // back again, the 2 would turn into 1.
  config.shadow_level = 2;
  scenario_panel.hide();
  character_creation_panel.hide();
  EXPECT_EQ(config.shadow_level, 2) << "a closed creation screen gives nothing back";
}

}  // namespace
