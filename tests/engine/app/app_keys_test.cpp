/*
 * These tests press Alt and Alt+Shift letter chords and read the outcome from the call log, the
 * fake game or a global flag. Each press queues a key-down event and then runs a whole frame, so
 * the chord takes its normal path through App::frame. The zoo view's "detect" entry shows whether
 * the rest of the step still ran after the chord.
 */
#include "engine/app/screen_hooks.h"
#include "engine/ui/text_box.h"
#include "engine/ui/text_field.h"
#include "tests/engine/app/app_test_support.h"

class KeysTest : public AppTest {
 protected:
  void SetUp() override { start_running(); }
  std::uint32_t now = T0;
  // `now` carries over from press to press, so each press gets its own frame 33 ms after the last
  // one.
  void press(char letter, std::uint16_t modifiers) {
    key_only(letter, modifiers);
    app.frame(now += 33);
  }
  static constexpr std::uint16_t ALT_SHIFT = platform::MOD_LALT | platform::MOD_LSHIFT;
};

TEST_F(KeysTest, AltShiftCPaysOnlyAnExistingCompany) {
  press('c', ALT_SHIFT);
  EXPECT_TRUE(log.calls.empty() || log.count("balance 1 0 100000") == 0);
  game.company = true;
  press('c', ALT_SHIFT);
  EXPECT_EQ(log.count("balance 1 0 100000"), 1);
}

TEST_F(KeysTest, AltCCapturesAndStopsTheStep) {
  app.set_mode(1);
  log.calls.clear();
  press('c', platform::MOD_LALT);
  EXPECT_EQ(log.count("screenshot"), 1);
  EXPECT_EQ(log.count("detect"), 0);
  EXPECT_EQ(log.count("balance 1 0 100000"), 0);
  // A key that is no chord lets the step reach the zoo view, which shows that the zero above came
  // from Alt+C and not from a view that never gets input.
  press('q', 0);
  EXPECT_EQ(log.count("detect"), 1);
}

TEST_F(KeysTest, AltShiftWDecidesAnOpenScenarioOnce) {
  press('w', ALT_SHIFT);  // no scenario running
  EXPECT_EQ(game.game_result, 0);
  // Scenario 7 with result 0 is still open, so W sets the result to 1 and records the win. L then
  // finds a result other than 0 and changes nothing.
  game.scenario = 7;
  press('w', ALT_SHIFT);
  EXPECT_EQ(game.game_result, 1);
  press('l', ALT_SHIFT);  // already decided
  EXPECT_EQ(game.game_result, 1);
  EXPECT_EQ(log.count("won 7"), 1);
}

TEST_F(KeysTest, AltShiftTUnlocksTheFreeGame) {
  free_game_all_unlocked = 0;
  press('t', platform::MOD_LALT);  // Shift missing
  EXPECT_EQ(free_game_all_unlocked, 0);
  press('t', ALT_SHIFT);
  EXPECT_EQ(free_game_all_unlocked, 1);
  free_game_all_unlocked = 0;
}

// While a text field or a text box holds the keyboard focus, App::handle_keys
// runs no chord; the zoo view still gets the frame's input.
TEST_F(KeysTest, NoChordRunsWhileTextHasFocus) {
  app.set_mode(1);
  for (const bool box : {false, true}) {
    // Declared inside the loop so that both are destroyed at the end of each pass; the null checks
    // after the loop rely on that.
    TextField field;
    TextBox text_box;
    if (box)
      text_box.focus();
    else
      field.focus();
    log.calls.clear();
    free_game_all_unlocked = 0;
    game.company = true;
    press('t', ALT_SHIFT);
    press('c', ALT_SHIFT);
    press('c', platform::MOD_LALT);
    EXPECT_EQ(free_game_all_unlocked, 0) << box;
    EXPECT_EQ(log.count("balance 1 0 100000"), 0) << box;
    EXPECT_EQ(log.count("screenshot"), 0) << box;
    // Three presses make three frames, and "detect" runs in each of them, even for the Alt+C that
    // would otherwise stop the step.
    EXPECT_EQ(log.count("detect"), 3) << box;
  }
  EXPECT_EQ(focused_text_field, nullptr);  // a field gone takes its focus with it
  EXPECT_EQ(focused_text_box, nullptr);
  press('t', ALT_SHIFT);
  EXPECT_EQ(free_game_all_unlocked, 1);
  free_game_all_unlocked = 0;
}

TEST_F(KeysTest, AltShiftAOpensEveryScenarioOfTheCampaignMap) {
  struct Map : ScreenHooks {
    int rebuilds = 0;
    void rebuild_scenario_path() override { ++rebuilds; }
  } map;
  ScreenHooks& before = screen_hooks();
  set_screen_hooks(&map);
  press('a', platform::MOD_LALT);  // Shift missing
  EXPECT_EQ(map.rebuilds, 0);
  press('a', ALT_SHIFT);
  EXPECT_EQ(map.rebuilds, 1) << "whether the map is open or not: it opens them when shown";
  // `map` is a local, so the earlier hooks go back before it is destroyed.
  set_screen_hooks(&before);
}
