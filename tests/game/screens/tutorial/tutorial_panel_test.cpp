// The tutorial window over a page file of its own and the first lesson:
// minimising and restoring keep the rectangle, a drag past the screen's edge
// snaps back and never starts on the buttons, Escape toggles the system menu,
// complete and skip end the tutorial at once, a page's narration starts once
// on its second frame; lesson 1's camera steps compare strictly and wait for
// the buttons, its scrolling step wants the edges or the keys, and leaving
// its tooltip page gives the player's help mode back.
#include "game/screens/tutorial/tutorial_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/render/screen_layout.h"
#include "engine/render/view3d.h"
#include "engine/sound/sound_device.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_source.h"
#include "engine/ui/interface_layouts.h"
#include "game/flow/game.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/option_menu.h"
#include "game/view/zoo_view.h"
#include "platform/audio/fake_audio_backend.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/one_entry_archive.h"
#include "tests/support/temp_root.h"
#include "tests/support/wave_image.h"

namespace {

constexpr int TUTORIAL_PAGES = 18;

std::string tutorial_pages(int count) {
  std::string text;
  for (int p = 1; p <= count; ++p)
    text += "[MESSAGE]Page " + std::to_string(p) + "\r\n[POSITION]20,60\r\n[DIMENSION]300,200\r\n";
  return text;
}

class TutorialWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);  // 1024 x 768
    scripted::reset();
    saved_config = config;
    saved_running = app.running;
    saved_speed = app.game_speed;
    saved_time = app.real_time_ms;
    app.running = 1;
    app.real_time_ms = 100000;
    // No bottom bar unless a test opens it: the window then stops at the screen's edge.
    saved_bar_flags = bot_menu_bar.flags;
    saved_bar_top = bot_menu_bar.y1;
    bot_menu_bar.flags &= static_cast<std::uint8_t>(~Panel::OPEN);
    load_kit_layout(layout_tutorin, "tutorin");
    load_kit_layout(layout_opmenu, "opmenu");
    ASSERT_EQ(tutorial_panel.init(), 1);
    ASSERT_EQ(option_menu.init(), 1);
    root.write("TUTORIAL/tut01.res", tutorial_pages(TUTORIAL_PAGES));
    game.scenario_number = 1;
    tutorial_state.start(1);
    tutorial_panel.show();
    frame();
  }
  void TearDown() override {
    hide_at_once(option_menu);
    option_menu.deinit();
    tutorial_panel.hide();
    tutorial_panel.minimised = 0;
    tutorial_panel.action_flags = 0;
    tutorial_panel.deinit();
    tutorial_state.stop();
    tutorial_state.clear();
    layout_opmenu.free();
    layout_tutorin.free();
    game.scenario_number = 0;
    zoo_view.view = nullptr;
    config = saved_config;
    app.running = saved_running;
    app.game_speed = saved_speed;
    app.real_time_ms = saved_time;
    bot_menu_bar.flags = saved_bar_flags;
    bot_menu_bar.y1 = saved_bar_top;
    scripted::reset();
    screen_layout = saved_layout;
  }

  // One drawn frame: without a device no picture shows, so the buttons
  // the frame showed are marked drawn by hand.
  static void frame() {
    scripted::idle();
    tutorial_panel.draw();
    for (Button* b : {&tutorial_panel.minimise_button, &tutorial_panel.restore_button, &tutorial_panel.next_button,
                      &tutorial_panel.complete_button, &tutorial_panel.skip_button})
      b->drawn = b->is_visible() ? 1 : 0;
  }
  // A left click on a window button, offered to the window's input.
  static int click(Button& b) {
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y);
    tutorial_panel.process_input(false);
    b.drawn = 1;
    scripted::release(x, y);
    return tutorial_panel.process_input(false);
  }
  // The Next button clicked during the tick that tests it.
  static void click_next() {
    Button& b = tutorial_panel.next_button;
    b.drawn = 1;
    scripted::press((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    tutorial_panel.process();
    b.drawn = 1;
    scripted::release((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    tutorial_panel.process();
    scripted::idle();
  }
  static void go_to_step(int step) {
    while (tutorial_state.step() < step) tutorial_state.next_page();
    frame();
  }
  struct Rect {
    std::int16_t x1, y1, x2, y2;
    bool operator==(const Rect&) const = default;
  };
  static Rect window() { return {tutorial_panel.x1, tutorial_panel.y1, tutorial_panel.x2, tutorial_panel.y2}; }

  TempRoot root;
  ScreenLayout saved_layout;
  Config saved_config;
  std::uint8_t saved_running = 0;
  float saved_speed = 0.0f;
  std::uint32_t saved_time = 0;
  std::uint8_t saved_bar_flags = 0;
  std::int16_t saved_bar_top = 0;
};

TEST_F(TutorialWindow, MinimiseThenRestoreGivesBackTheSameRectangleAndTheButtonsOfThePage) {
  tutorial_panel.set_window(100, 120, 300, 220);
  const Rect before = window();
  tutorial_panel.restore();
  EXPECT_EQ(window(), before) << "restoring an expanded window changes nothing";

  EXPECT_EQ(click(tutorial_panel.minimise_button), 1);
  ASSERT_TRUE(tutorial_panel.is_minimised());
  EXPECT_EQ(tutorial_panel.x1, 1024 - (TutorialPanel::title_width() + 80));
  EXPECT_EQ(tutorial_panel.y1, 32);
  EXPECT_TRUE(tutorial_panel.restore_button.is_visible());
  for (const Button* b : {&tutorial_panel.minimise_button, &tutorial_panel.next_button,
                          &tutorial_panel.complete_button, &tutorial_panel.skip_button})
    EXPECT_FALSE(b->is_visible());
  tutorial_panel.process();  // the tick keeps the bar on screen
  const Rect bar = window();
  tutorial_panel.minimise();
  EXPECT_EQ(window(), bar) << "minimising a minimised window changes nothing";

  frame();
  EXPECT_EQ(click(tutorial_panel.restore_button), 1);
  EXPECT_TRUE(tutorial_panel.is_expanded());
  EXPECT_EQ(window(), before);
  tutorial_panel.process();  // the tick puts the buttons in their places
  EXPECT_EQ(window(), before);
  EXPECT_TRUE(tutorial_panel.next_button.is_visible());
  EXPECT_FALSE(tutorial_panel.complete_button.is_visible());
  EXPECT_FALSE(tutorial_panel.restore_button.is_visible());
  EXPECT_EQ(tutorial_panel.next_button.x1, before.x2 - 57);
  EXPECT_EQ(tutorial_panel.skip_button.y1, before.y2 - 45);
}

TEST_F(TutorialWindow, ADragPastTheRightOrBottomEdgeSnapsBackAndAWindowTooLargeSitsAtTheCorner) {
  tutorial_panel.set_window(100, 120, 300, 220);
  const int x = 250, y = 150;  // the page text, away from the buttons
  scripted::press(x, y);
  EXPECT_EQ(tutorial_panel.process_input(false), 1);
  scripted::idle();
  scripted::move(x + 40, y + 10);
  tutorial_panel.process_input(false);
  EXPECT_EQ(tutorial_panel.x1, 140);
  EXPECT_EQ(tutorial_panel.y1, 130);
  scripted::move(x + 2000, y + 2000);
  tutorial_panel.process_input(false);
  EXPECT_EQ(tutorial_panel.x2, 1023);
  EXPECT_EQ(tutorial_panel.y2, 767);
  EXPECT_EQ(tutorial_panel.x2 - tutorial_panel.x1 + 1, 300);
  scripted::release(x + 2000, y + 2000);
  tutorial_panel.process_input(false);
  scripted::idle();
  scripted::move(10, 10);
  tutorial_panel.process_input(false);
  EXPECT_EQ(tutorial_panel.x2, 1023) << "the release ended the drag";

  tutorial_panel.set_window(-50, -20, 2000, 900);
  EXPECT_EQ(tutorial_panel.x1, 0);
  EXPECT_EQ(tutorial_panel.y1, 0);
}

// The pages send the player to the bottom bar's buttons: a window pushed
// back stops at the open bar's top instead of covering them.
TEST_F(TutorialWindow, AWindowPushedBackStopsAboveTheOpenBottomBar) {
  tutorial_panel.set_window(480, 630, 280, 160);
  EXPECT_EQ(tutorial_panel.y2, 767) << "no bar: the screen's edge";
  bot_menu_bar.y1 = 729;
  bot_menu_bar.flags |= Panel::OPEN;
  tutorial_panel.set_window(480, 630, 280, 160);
  EXPECT_EQ(tutorial_panel.y2, 728);
  EXPECT_EQ(tutorial_panel.next_button.y1, 728 - 45);
}

// A slow frame reads the press with the moves after it, and the last moves
// with the release: the window still follows the whole way.
TEST_F(TutorialWindow, ADragReadInSlowFramesFollowsThePointerFromThePressToTheRelease) {
  tutorial_panel.set_window(100, 120, 300, 220);
  const int x = 250, y = 150;
  scripted::press(x, y);
  scripted::move(x + 30, y + 5);  // moved on before the frame read the press
  tutorial_panel.process_input(false);
  EXPECT_EQ(tutorial_panel.x1, 130);
  EXPECT_EQ(tutorial_panel.y1, 125);
  scripted::release(x + 60, y + 10);
  tutorial_panel.process_input(false);
  EXPECT_EQ(tutorial_panel.x1, 160) << "the moves read with the release count";
  EXPECT_EQ(tutorial_panel.y1, 130);
}

TEST_F(TutorialWindow, NoDragStartsOnTheMinimiseNextOrSkipButtonNorOnAMinimisedWindow) {
  tutorial_panel.set_window(100, 120, 300, 220);
  const Rect before = window();
  for (Button* b : {&tutorial_panel.minimise_button, &tutorial_panel.next_button, &tutorial_panel.skip_button}) {
    const int x = (b->x1 + b->x2) / 2, y = (b->y1 + b->y2) / 2;
    scripted::press(x, y);
    tutorial_panel.process_input(false);
    scripted::idle();
    scripted::move(x + 30, y + 30);
    tutorial_panel.process_input(false);
    EXPECT_EQ(window(), before) << b->id;
    scripted::release(x + 30, y + 30);  // away from the button: no click
    tutorial_panel.process_input(false);
  }
  tutorial_panel.minimise();
  frame();
  const Rect bar = window();
  scripted::press(tutorial_panel.x1 + 100, tutorial_panel.y1 + 5);  // the bar beside its restore button
  tutorial_panel.process_input(false);
  scripted::idle();
  scripted::move(tutorial_panel.x1 - 100, tutorial_panel.y1 + 100);
  tutorial_panel.process_input(false);
  EXPECT_EQ(window(), bar);
}

TEST_F(TutorialWindow, EscapeOpensTheSystemMenuAndClosesItAgainTakingTheInput) {
  scripted::key_press(27);
  EXPECT_EQ(tutorial_panel.process_input(false), 1);
  EXPECT_TRUE(option_menu.is_open());
  EXPECT_TRUE(tutorial_panel.is_minimised()) << "the menu folds the window away";
  EXPECT_EQ(tutorial_panel.minimised_by_menu, 1);
  frame();
  scripted::key_press(27);
  EXPECT_EQ(tutorial_panel.process_input(false), 1);
  EXPECT_FALSE(option_menu.is_open());
  EXPECT_TRUE(tutorial_panel.is_expanded());
  EXPECT_EQ(tutorial_panel.minimised_by_menu, 0);
}

// On the last page lesson 1 lets everything through; ending still answers
// "handled" and ends the tutorial before any lesson is asked.
TEST_F(TutorialWindow, CompleteOrSkipEndTheTutorialAtOnce) {
  for (const bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "complete" : "skip");
    if (!complete) {
      tutorial_state.start(1);
      tutorial_panel.show();
    }
    app.pause();
    if (complete) {
      go_to_step(TUTORIAL_PAGES - 1);
      option_menu.show();
      tutorial_panel.restore();
      frame();
      ASSERT_TRUE(tutorial_panel.complete_button.is_visible());
      scripted::key_press(13);  // Enter, taken on its release
      tutorial_panel.process_input(false);
      scripted::key_release();
      EXPECT_EQ(tutorial_panel.process_input(false), 1);
    } else {
      frame();
      EXPECT_EQ(click(tutorial_panel.skip_button), 1);
    }
    EXPECT_FALSE(tutorial_panel.is_open());
    EXPECT_EQ(tutorial_state.tutorial_number(), 0);
    EXPECT_EQ(tutorial_state.is_finished(), 1);
    EXPECT_EQ(tutorial_state.page_count(), 0);
    EXPECT_EQ(app.running, 1) << "the game runs on";
    EXPECT_FALSE(option_menu.is_open());
  }
}

TEST_F(TutorialWindow, APagesNarrationStartsOnceOnItsSecondFrame) {
  platform::FakeAudioBackend al;
  platform::set_audio_backend(&al);
  sound_device.open();
  sound_man.release();
  sound_man.init();
  const std::string tone = tone_wave(100);
  const auto archive = one_entry_archive(LONG_NAME_ARCHIVE, "TUT01_01",
                                         reinterpret_cast<const std::uint8_t*>(tone.data()), tone.size());
  root.write("SOUND/Wav_tut1.res", std::string(archive.begin(), archive.end()));  // page 2's entry is missing: silence
  const auto plays = [&al] {
    const SoundSource* s = sound_man.file_source;
    return s ? al.sources.at(s->id).plays : -1;
  };
  tutorial_state.start(1);
  ASSERT_NE(sound_man.file_source, nullptr);
  const int first = plays();
  frame();
  EXPECT_EQ(plays(), first) << "not on the first frame";
  frame();
  EXPECT_EQ(plays(), first + 1);
  frame();
  frame();
  EXPECT_EQ(plays(), first + 1) << "once";
  tutorial_state.next_page();
  frame();
  EXPECT_EQ(plays(), first + 1);
  frame();
  EXPECT_EQ(plays(), first + 2) << "the next page's own";
  sound_man.release();
  sound_device.close();
  platform::set_audio_backend(nullptr);
}

class LessonOne : public TutorialWindow {
 protected:
  void SetUp() override {
    TutorialWindow::SetUp();
    zoo_view.view = &view;
    CameraState c;
    c.focus = {1000.0f, 1000.0f, 0.0f};
    c.pitch = 0.8f;
    c.distance = 1000.0f;
    view.set_camera_state(c);
  }
  CameraState camera() const {
    CameraState c;
    view.get_camera_state(c);
    return c;
  }
  void set_camera(const CameraState& c) { view.set_camera_state(c); }
  View3D view;
};

TEST_F(LessonOne, ATurnOfExactlyThirtyDegreesDoesNotAdvanceMoreDoesOnceTheButtonsAreUp) {
  go_to_step(2);
  tutorial_panel.action_flags |= TutorialPanel::SPEED_CLICKED;
  tutorial_panel.process();
  ASSERT_EQ(tutorial_state.step(), 3) << "Play or Stop advanced the clock step";
  EXPECT_EQ(app.running, 0) << "and paused the game again";
  click_next();
  ASSERT_EQ(tutorial_state.step(), 4);
  CameraState c = camera();
  const float kept = c.heading;
  c.heading = kept + 0.5235988f;
  set_camera(c);
  tutorial_panel.process();
  EXPECT_EQ(tutorial_state.step(), 4) << "thirty degrees exactly";
  c.heading = kept + 0.6f;
  set_camera(c);
  scripted::press(500, 400, 2);
  tutorial_panel.process();
  EXPECT_EQ(tutorial_state.step(), 4) << "the right button is still held";
  c.heading = kept;  // turned back: the maximum holds
  set_camera(c);
  scripted::release(500, 400, 2);
  tutorial_panel.process();
  EXPECT_EQ(tutorial_state.step(), 5);
  tutorial_panel.process();
  EXPECT_EQ(tutorial_state.step(), 5) << "the tilt step starts from nothing";
}

// The view tilts between 15 and 85 degrees; from the usual 45 a tilt down to
// the flattest view must pass as well as one up.
TEST_F(LessonOne, ATiltToEitherEndOfTheRangeFromTheMiddlePassesTheTiltStep) {
  const float low = 0.2617994f, middle = 0.7853982f, high = 1.4835299f;
  for (const float to : {low, high}) {
    SCOPED_TRACE(to);
    tutorial_state.start(1);
    go_to_step(4);
    CameraState c = camera();
    c.pitch = middle;
    c.heading += 0.6f;
    set_camera(c);
    tutorial_panel.process();
    ASSERT_EQ(tutorial_state.step(), 5);
    c.pitch = middle + (to - middle) / 3.0f;  // a small tilt is not enough
    set_camera(c);
    tutorial_panel.process();
    EXPECT_EQ(tutorial_state.step(), 5);
    c.pitch = to;
    set_camera(c);
    tutorial_panel.process();
    EXPECT_EQ(tutorial_state.step(), 6);
  }
}

TEST_F(LessonOne, ScrollingWithoutTheEdgesOrKeysDoesNotPassTheScrollStep) {
  go_to_step(2);
  tutorial_panel.action_flags |= TutorialPanel::SPEED_CLICKED;
  tutorial_panel.process();
  ASSERT_EQ(tutorial_state.step(), 3);
  CameraState c = camera();
  c.focus.x += 1000.0f;  // a drag moved the view far
  set_camera(c);
  tutorial_panel.process();
  EXPECT_EQ(tutorial_state.step(), 3);
  tutorial_panel.action_flags |= TutorialPanel::SCROLLED;  // then an edge scroll
  scripted::press(500, 400, 1);
  tutorial_panel.process();
  EXPECT_EQ(tutorial_state.step(), 3) << "the left button is held";
  scripted::release(500, 400, 1);
  tutorial_panel.process();
  EXPECT_EQ(tutorial_state.step(), 4);
}

TEST_F(LessonOne, LeavingTheTooltipPageGivesThePlayersHelpModeBack) {
  for (const std::uint8_t mode : {std::uint8_t{0}, std::uint8_t{2}}) {
    SCOPED_TRACE(int(mode));
    tutorial_state.start(1);
    tutorial_panel.show();
    config.help_mode = mode;
    go_to_step(6);
    tutorial_panel.kept_camera = camera();  // as the tilt step left it
    tutorial_panel.zoom_max = 0.0f;
    CameraState c = camera();
    c.distance += 400.0f;
    set_camera(c);
    tutorial_panel.process();
    EXPECT_EQ(tutorial_state.step(), 6) << "400 units exactly";
    c.distance += 1.0f;
    set_camera(c);
    tutorial_panel.process();
    ASSERT_EQ(tutorial_state.step(), 7);
    EXPECT_EQ(config.help_mode, 2) << "every tooltip shows on the page about them";
    frame();
    click_next();
    EXPECT_EQ(tutorial_state.step(), 8);
    EXPECT_EQ(config.help_mode, mode);
    EXPECT_TRUE(root.exists("CONFIG.DAT"));
  }
}

// The steps that want nothing but reading swallow a click on the zoo; the
// system menu's button always goes through.
TEST_F(LessonOne, ReadingStepsSwallowTheZooAndTheLastPageLetsEverythingThrough) {
  scripted::press(600, 500);
  EXPECT_EQ(tutorial_panel.lesson1_input(), 1);
  go_to_step(TUTORIAL_PAGES - 1);
  EXPECT_EQ(tutorial_panel.lesson1_input(), 0);
}

}  // namespace
