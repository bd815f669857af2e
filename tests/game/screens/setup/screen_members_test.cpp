// The setup screens' make-up: the scenario screen holds its buttons, three
// result forms, six questions and the fourth form in that order; the path
// screen its portrait, preview, introduction and legend. Set up, released
// (twice, as shut-down and then the destructor do) and destroyed, each
// screen lets go of what it holds exactly once, which the sanitizers check.
// The game options screen reads its music volume steps on first use only.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/data/game_play_res.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/setup/free_game_panel.h"
#include "game/screens/setup/game_option_menu.h"
#include "game/screens/win_lose_screen.h"
#include "tests/support/game_tree_suite.h"

namespace {

// Takes the setup screens through init, deinit and destruction on the loaded data tree, mostly
// with fresh objects on the heap, so that each one's whole life falls inside a single test. Tests
// that need only addresses or fixed values use the plain ScreenMakeUp suite and the global
// screens, without setting anything up.
class ScreenMembers : public GameTreeSuite {};

// Works for any screen that has init, deinit and initialised. Two objects are used, because a
// destructor meets two different states: a screen already released and one still set up.
template <class Screen>
void set_up_release_twice_and_destroy() {
  auto screen = std::make_unique<Screen>();
  ASSERT_EQ(screen->init(), 1);
  EXPECT_EQ(screen->deinit(), 1);
  EXPECT_EQ(screen->initialised, 0);
  // The second call must succeed and do nothing, since initialised is already 0. Releasing a
  // member again here would be a double free.
  EXPECT_EQ(screen->deinit(), 1) << "a released screen has nothing left to release";
  screen.reset();
  // Destroyed while still set up: the destructor releases it.
  auto kept = std::make_unique<Screen>();
  // Left set up on purpose; the pointer goes out of scope at the end of the function and the
  // destructor has to do the releasing.
  ASSERT_EQ(kept->init(), 1);
}

TEST_F(ScreenMembers, EachScreenReleasesWhatItHoldsOnce) {
  set_up_release_twice_and_destroy<ScenarioPanel>();
  set_up_release_twice_and_destroy<ScenarioPathPanel>();
  set_up_release_twice_and_destroy<FreeGamePanel>();
  set_up_release_twice_and_destroy<WinLoseScreen>();
  set_up_release_twice_and_destroy<GameOptionMenu>();
}

TEST_F(ScreenMembers, TheScenarioScreensSetUpTheirMembersAndReleaseThemWithThemselves) {
  auto scenario = std::make_unique<ScenarioPanel>();
  ASSERT_EQ(scenario->init(), 1);
  // The container's init has to reach down through each form and its portrait to the preview's
  // view. A form that was merely constructed would not have that view yet.
  for (const ScenarioResultForm& form : scenario->result_forms) {
    EXPECT_EQ(form.initialised, 1);
    EXPECT_NE(form.portrait.preview.view, nullptr) << "each form's portrait has its view";
  }
  for (const CarryOverPanel& question : scenario->questions) EXPECT_EQ(question.initialised, 1);
  EXPECT_EQ(scenario->completed_form.portrait.initialised, 1);
  // Only the container is released by hand; the checks after it show that its members go with it.
  // The view pointer must also be null again, so that a later release finds nothing to free.
  scenario->deinit();
  EXPECT_EQ(scenario->completed_form.initialised, 0);
  EXPECT_EQ(scenario->result_forms[0].portrait.preview.view, nullptr);

  auto path = std::make_unique<ScenarioPathPanel>();
  ASSERT_EQ(path->init(), 1);
  // The members have different types, and a braced list in a range-for needs a single one, so each
  // address is cast to the common base Panel.
  for (const Panel* member : {static_cast<const Panel*>(&path->portrait), static_cast<const Panel*>(&path->preview),
                              static_cast<const Panel*>(&path->introduction),
                              static_cast<const Panel*>(&path->legend)})
    EXPECT_EQ(member->initialised, 1);
  path->deinit();
  EXPECT_EQ(path->legend.initialised, 0);
  EXPECT_EQ(path->portrait.initialised, 0);
}

// Members are built in the order they lie and destroyed in reverse.
TEST(ScreenMakeUp, MembersLieInTheirOrder) {
  const ScenarioPanel& s = scenario_panel;
  // Addresses are compared as integers, because the order of pointers to unrelated objects is not
  // defined by the language.
  const auto at = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
  EXPECT_LT(at(&s), at(&s.tick_button)) << "after the panel base";
  EXPECT_LT(at(&s.tick_button), at(&s.back_button));
  EXPECT_LT(at(&s.legend_button), at(&s.result_forms[0]));
  // Between two arrays the last element of the first is compared with the first element of the
  // next, which shows that the whole array lies in front.
  EXPECT_LT(at(&s.result_forms[2]), at(&s.questions[0]));
  EXPECT_LT(at(&s.questions[5]), at(&s.completed_form));
  const ScenarioPathPanel& p = scenario_path_panel;
  EXPECT_LT(at(&p.portrait), at(&p.preview));
  EXPECT_LT(at(&p.preview), at(&p.introduction));
  EXPECT_LT(at(&p.introduction), at(&p.legend));
  const GameOptionMenu& g = game_option_menu;
  EXPECT_LT(at(&g.detail_tab), at(&g.brightness_slider));
  EXPECT_LT(at(&g.brightness_slider), at(&g.filter_circles[0]));
  EXPECT_LT(at(&g.filter_circles[1]), at(&g.speed_sliders[0]));
  EXPECT_LT(at(&g.speed_sliders[1]), at(&g.help_circles[0]));
  EXPECT_LT(at(&g.help_circles[2]), at(&g.level_sliders[0]));
  EXPECT_LT(at(&g.level_sliders[4]), at(&g.detail_circles[0]));
  EXPECT_LT(at(&g.detail_circles[28]), at(&g.volume_table_read));
  const WinLoseScreen& w = win_lose_screen;
  EXPECT_LT(at(&w.buttons[7]), at(&w.bars[0]));
  EXPECT_LT(at(&w.bars[1]), at(&w.ok_button));
}

TEST(ScreenMakeUp, TheOptionsScreensControlsAreCountedInTheOrderOfItsRows) {
  GameOptionMenu& g = game_option_menu;
  // One running index covers several members. Slider 0 is the brightness, 1 and 2 are the speeds,
  // and the levels start at 3, so slider(7) is level 7 - 3 = 4. Circles start with two filters and
  // three help circles, so circle(30) is detail circle 30 - 5 = 25.
  EXPECT_EQ(&g.slider(0), &g.brightness_slider);
  EXPECT_EQ(&g.slider(2), &g.speed_sliders[1]);
  EXPECT_EQ(&g.slider(3), &g.level_sliders[0]);
  EXPECT_EQ(&g.slider(7), &g.level_sliders[4]);
  EXPECT_EQ(&g.circle(1), &g.filter_circles[1]);
  EXPECT_EQ(&g.circle(2), &g.help_circles[0]);
  EXPECT_EQ(&g.circle(5), &g.detail_circles[0]);
  EXPECT_EQ(&g.circle(30), &g.detail_circles[25]);
  const Color label = game_option_label_colour;
  EXPECT_EQ(label.r, 232);
  EXPECT_EQ(label.g, 216);
  EXPECT_EQ(label.b, 78);
  EXPECT_EQ(label.a, 255);
}

TEST_F(ScreenMembers, TheMusicVolumeStepsAreReadOnFirstUseOnly) {
  // A new menu is used because the global one may have read its steps already, and the flag would
  // then be 1 from the start.
  auto menu = std::make_unique<GameOptionMenu>();
  EXPECT_EQ(menu->volume_table_read, 0) << "nothing read by the constructor";
  EXPECT_EQ(menu->music_volume_step(5), game_play_res.get_int("SOUND", "musVol05"));
  EXPECT_EQ(menu->volume_table_read, 1);
  EXPECT_EQ(menu->music_volume_step(10), game_play_res.get_int("SOUND", "musVol10"));
  // The stored step is overwritten with a value of the test's own. Another read from the resource
  // would replace it, so getting 77 back shows that the stored table is used.
  menu->music_volume_steps[5] = 77;
  EXPECT_EQ(menu->music_volume_step(5), 77) << "not read again";
  // Step 10 is still valid, while 11 and -1 lie outside the table and give 0 instead of reading
  // past its ends.
  EXPECT_EQ(menu->music_volume_step(11), 0);
  EXPECT_EQ(menu->music_volume_step(-1), 0);
}

}  // namespace
