// The career's ending on a fake system clock with the data kit's whole tree
// and a recording sound device: the normal and the good ending run their
// phases and start their two tunes once each at the phase changes (none, and
// the phases still run, without the sound bank); Escape returns to the main
// menu once; starting pauses a running game; the pictures' names follow the
// player's standing and the screen mode; the climbing texts end where they
// leave the screen or at the phase's limit; a clock set back stalls nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/screen_layout.h"
#include "engine/sound/sound_device.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_source.h"
#include "game/flow/game.h"
#include "game/screens/main_menu.h"
#include "game/screens/setup/ending_screen.h"
#include "game/screens/setup/loading_screen.h"
#include "platform/audio/fake_audio_backend.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/game_tree_suite.h"

namespace {

constexpr std::uint32_t FRAME_MS = 100;
// The tunes tell apart by their length (the kit's END01 is the shorter).
constexpr std::uint32_t END01_BYTES = 22050 * 18 / 10 * 2;

class EndingRun : public GameTreeSuite {
 protected:
  void SetUp() override {
    scripted::reset();
    saved_layout = screen_layout;
    set_display_mode(1);
    app.media_runtime_available = 1;
    platform::set_audio_backend(&al);
    sound_device.open();
    sound_man.release();
    sound_man.init();
    game.open_main_menu(false);
    main_menu.hide();
    ending_screen.deinit();
    ASSERT_EQ(ending_screen.init(), 1);  // the whole screen of this size
  }
  void TearDown() override {
    ending_screen.hide();
    ending_screen.load_pictures(EndingScreen::NO_PICTURES);
    main_menu.hide();
    game.end_game();
    loading_screen.set_phase(0);
    app.game_speed = 0.0f;
    sound_man.release();
    sound_device.close();
    platform::set_audio_backend(nullptr);
    app.media_runtime_available = 0;
    screen_layout = saved_layout;
    scripted::reset();
  }
  int tune_plays() {
    const SoundSource* s = sound_man.file_source;
    return s ? al.sources.at(s->id).plays : 0;
  }
  // The length in bytes of the tune queued on the file source; 0 for none.
  std::uint32_t tune_bytes() {
    const SoundSource* s = sound_man.file_source;
    if (!s || al.sources.at(s->id).queue.empty()) return 0;
    return al.buffers.at(al.sources.at(s->id).queue.front()).size;
  }
  struct Step {
    std::uint8_t phase;
    std::uint32_t at_ms;  // since the start
    int tune_plays;
    std::uint32_t tune_bytes;
  };
  // Frames every FRAME_MS until the screen closes or the time is up; each phase met, in order.
  std::vector<Step> run(std::uint32_t limit_ms) {
    std::vector<Step> steps;
    const std::uint32_t start = FakeClock::now;
    while (ending_screen.is_open() && FakeClock::now - start < limit_ms) {
      if (steps.empty() || steps.back().phase != ending_screen.phase)
        steps.push_back({ending_screen.phase, FakeClock::now - start, tune_plays(), tune_bytes()});
      ending_screen.draw();
      FakeClock::now += FRAME_MS;
    }
    steps.push_back({ending_screen.phase, FakeClock::now - start, tune_plays(), tune_bytes()});
    return steps;
  }
  static std::vector<std::uint8_t> phases(const std::vector<Step>& steps) {
    std::vector<std::uint8_t> out;
    for (const Step& s : steps) out.push_back(s.phase);
    return out;
  }
  static const Step& step_of(const std::vector<Step>& steps, std::uint8_t phase) {
    for (const Step& s : steps)
      if (s.phase == phase) return s;
    return steps.back();
  }

  platform::FakeAudioBackend al;
  FakeClock clock{500000};
  ScreenLayout saved_layout;
  BoxRecorder boxes;
};

TEST_F(EndingRun, TheNormalEndingRunsItsPhasesWithTheTunesAndReturnsToTheMainMenu) {
  ending_screen.start(EndingScreen::NORMAL_ENDING);
  ASSERT_TRUE(ending_screen.is_open());
  const std::vector<Step> steps = run(400000);
  EXPECT_EQ(phases(steps), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 8, 9, 10}));
  EXPECT_FALSE(ending_screen.is_open());
  EXPECT_TRUE(main_menu.is_open());
  // "ending_1" leaves the screen (y below -420) after about 51 s, before its 60 s.
  const std::uint32_t first_text_ms = step_of(steps, 4).at_ms - step_of(steps, 3).at_ms;
  EXPECT_GT(first_text_ms, 50000u);
  EXPECT_LT(first_text_ms, 53000u);
  EXPECT_EQ(step_of(steps, 3).tune_plays, 1);
  EXPECT_EQ(step_of(steps, 3).tune_bytes, END01_BYTES) << "END01 as the first text climbs";
  EXPECT_EQ(step_of(steps, 4).tune_plays, 2);
  EXPECT_GT(step_of(steps, 4).tune_bytes, END01_BYTES) << "END02 with the second";
  EXPECT_EQ(steps.back().tune_plays, 2) << "each once";
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(EndingRun, TheGoodEndingFadesToThePortraitAndPlaysTheSecondTuneThere) {
  ending_screen.start(EndingScreen::GOOD_ENDING);
  const std::vector<Step> steps = run(400000);
  EXPECT_EQ(phases(steps), (std::vector<std::uint8_t>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(step_of(steps, 5).tune_plays, 1) << "no new tune at the fade";
  EXPECT_EQ(step_of(steps, 7).tune_plays, 2);
  EXPECT_GT(step_of(steps, 7).tune_bytes, END01_BYTES);
  EXPECT_EQ(steps.back().tune_plays, 2);
  EXPECT_TRUE(main_menu.is_open());
}

TEST_F(EndingRun, WithoutTheSoundBankThePhasesRunInSilence) {
  const std::filesystem::path bank = root->path() / "SOUND" / "ENDING.RES";
  const std::filesystem::path aside = root->path() / "SOUND" / "ENDING.OFF";
  std::filesystem::rename(bank, aside);
  ending_screen.start(EndingScreen::NORMAL_ENDING);
  const std::vector<Step> steps = run(400000);
  std::filesystem::rename(aside, bank);
  EXPECT_EQ(phases(steps), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 8, 9, 10}));
  EXPECT_EQ(steps.back().tune_plays, 0);
}

TEST_F(EndingRun, EscapeInAnyPhaseReturnsToTheMainMenuOnce) {
  for (std::uint32_t after_ms : {0u, 1200u, 2500u, 20000u, 120000u}) {
    ending_screen.start(EndingScreen::NORMAL_ENDING);
    run(after_ms);
    const std::uint8_t phase = ending_screen.phase;
    scripted::key_press(EndingScreen::ESCAPE);
    EXPECT_EQ(ending_screen.process_input_derived(false), 0) << "never handled";
    const std::int16_t steps = loading_screen.step_count;
    ending_screen.process_input_derived(false);  // a second pass of the same key: closed, nothing more
    scripted::key_release();
    EXPECT_FALSE(ending_screen.is_open()) << "phase " << int(phase);
    EXPECT_TRUE(main_menu.is_open());
    EXPECT_EQ(loading_screen.phase, 7);
    EXPECT_GE(steps, 2);
    EXPECT_EQ(loading_screen.step_count, steps) << "one return to the menu, phase " << int(phase);
    main_menu.hide();
  }
}

TEST_F(EndingRun, HandledInputAndOtherKeysLeaveItRunning) {
  ending_screen.start(EndingScreen::NORMAL_ENDING);
  scripted::key_press(EndingScreen::ESCAPE);
  ending_screen.process_input_derived(true);
  scripted::key_release();
  scripted::key_press('a');
  ending_screen.process_input_derived(false);
  scripted::key_release();
  EXPECT_TRUE(ending_screen.is_open());
}

TEST_F(EndingRun, StartPausesARunningGameAndLeavesAPausedOne) {
  const std::uint8_t saved_running = app.running;
  app.running = 1;
  app.game_speed = 2.0f;
  ending_screen.start(EndingScreen::NORMAL_ENDING);
  EXPECT_EQ(app.running, 0);
  EXPECT_EQ(app.game_speed, 0.0f);
  EXPECT_EQ(app.saved_game_speed, 2.0f);
  ending_screen.hide();
  app.saved_game_speed = 3.0f;
  ending_screen.start(EndingScreen::NORMAL_ENDING);
  EXPECT_EQ(app.saved_game_speed, 3.0f) << "a paused game stays as it was";
  app.running = saved_running;
  EXPECT_EQ(ending_screen.phase, 0);
  EXPECT_EQ(ending_screen.picture_mode, EndingScreen::DRAW_NOTHING);
}

TEST_F(EndingRun, AClockSetBackCountsAsNoTimeAndTheSequenceGoesOn) {
  ending_screen.start(EndingScreen::NORMAL_ENDING);
  run(2000);
  ASSERT_EQ(ending_screen.phase, 2);
  FakeClock::now -= 60000;
  EXPECT_EQ(ending_screen.phase_elapsed(), 0u);
  ending_screen.draw();
  EXPECT_EQ(ending_screen.phase, 2) << "no step on a negative time";
  run(3000);
  EXPECT_EQ(ending_screen.phase, 3);
}

TEST_F(EndingRun, TheClimbEndsWhereThePictureLeavesTheScreenOrAtTheLimit) {
  ending_screen.picture_mode = EndingScreen::DRAW_NOTHING;
  // 1024 x 768: "ending_1" starts at y 682 and climbs 1075 pixels in 50 s.
  EXPECT_FALSE(ending_screen.scroll_picture(51000, 60000, EndingScreen::SCROLL_ENDING_1));
  EXPECT_TRUE(ending_screen.scroll_picture(51300, 60000, EndingScreen::SCROLL_ENDING_1)) << "above -420";
  EXPECT_FALSE(ending_screen.scroll_picture(43000, 46000, EndingScreen::SCROLL_ENDING_2));
  EXPECT_TRUE(ending_screen.scroll_picture(43400, 46000, EndingScreen::SCROLL_ENDING_2)) << "above -250";
  // The credits are still on the screen at 60 s, but a limit of 60 s ends them.
  EXPECT_FALSE(ending_screen.scroll_picture(60000, 90000, EndingScreen::SCROLL_CREDIT));
  EXPECT_TRUE(ending_screen.scroll_picture(60001, 60000, EndingScreen::SCROLL_CREDIT));
  EXPECT_TRUE(ending_screen.fade(1001, 1000, false));
  EXPECT_FALSE(ending_screen.fade(1000, 1000, true));
  EXPECT_TRUE(ending_screen.draw_bars(1001, 1000));
  EXPECT_FALSE(ending_screen.draw_bars(500, 1000));
}

struct NamesCase {
  int variant, mode;
  EndingScreen::Standing standing;
  EndingScreen::PictureNames names;
};

TEST(EndingPictureNames, FollowTheStandingAndTheScreenMode) {
  const NamesCase cases[] = {
      {1, 0, {3, 'A', 'M'}, {"normal_ending_3_800", "letter_A8", "end_top_800", "end_bot_3_8", "end_bot_A_8"}},
      {1, 1, {3, 'A', 'M'}, {"normal_ending_3", "letter_A1", "end_top", "end_bot_3_1", "end_bot_A_1"}},
      {2, 0, {5, 'S', 'F'}, {"good_end_female_800", "", "endF_top_800", "endF_bot_800", ""}},
      {2, 1, {5, 'S', 'M'}, {"good_end_male", "", "endM_top", "endM_bot", ""}},
      // Outside the table nothing is added.
      {1, 1, {9, 'Q', 'X'}, {"normal_ending", "letter1", "end_top", "end_bot_1", "end_bot_1"}},
      {2, 1, {0, 0, 'X'}, {"good_end", "", "end_top", "end_bot", ""}},
      {0, 1, {3, 'A', 'M'}, {"", "", "", "", ""}},
  };
  for (const NamesCase& c : cases)
    EXPECT_EQ(EndingScreen::picture_names(c.variant, c.mode, c.standing), c.names)
        << "variant " << c.variant << " mode " << c.mode;
}

}  // namespace
