#include "engine/ui/text_field.h"
#include "tests/engine/app/app_test_support.h"

class SpeedTest : public AppTest {
 protected:
  void SetUp() override { start_running(); }
  std::uint32_t now = T0;
  void next_frame(std::uint32_t ms = 33) { app.frame(now += ms); }
};

TEST_F(SpeedTest, FastRunDrawsOnlyEveryTwoSeconds) {
  app.set_speed(2, false);
  app.set_speed(4, true);
  EXPECT_TRUE(app.in_fast_run());
  EXPECT_FALSE(input.cursor_visible());
  int drawn = app.frame_count;
  for (int i = 0; i < 60; ++i) next_frame();  // 1980 ms
  EXPECT_EQ(app.frame_count, drawn);
  next_frame();  // 2013 ms: more than 2000
  next_frame();
  EXPECT_EQ(app.frame_count, drawn + 1);
  EXPECT_EQ(app.game_speed, 4.0f);
}

TEST_F(SpeedTest, ClickOrCharacterEndsFastRunButShiftAloneDoesNot) {
  app.set_speed(2, false);
  app.set_speed(4, true);
  key_only(0x400000E1, platform::MOD_LSHIFT);  // left Shift
  next_frame();
  EXPECT_TRUE(app.in_fast_run());

  click();
  next_frame();
  EXPECT_FALSE(app.in_fast_run());
  EXPECT_EQ(app.game_speed, 2.0f);  // back to the speed before the run
  EXPECT_TRUE(input.cursor_visible());

  app.set_speed(4, true);
  key_text('x');
  next_frame();
  EXPECT_FALSE(app.in_fast_run());
  EXPECT_EQ(log.count("detect"), 0);  // the ending event goes nowhere else
}

// A fast run begun on a paused game: the click that ends it pauses the game
// again, and the resume runs at speed 1 where it ran fast again before, so
// that every later click only paused the game and reached no panel.
TEST_F(SpeedTest, AFastRunBegunOnAPauseEndsForGood) {
  app.pause();
  app.set_speed(4, true);
  click();
  next_frame();
  EXPECT_EQ(app.running, 0);
  EXPECT_FALSE(app.in_fast_run());
  EXPECT_TRUE(input.cursor_visible());
  app.resume();
  EXPECT_FALSE(app.in_fast_run());
  EXPECT_EQ(app.game_speed, 1.0f);
  click();
  next_frame();
  EXPECT_EQ(app.running, 1) << "the next click does not pause the game";
  EXPECT_EQ(app.game_speed, 1.0f);
}

TEST_F(SpeedTest, SpeedKeys) {
  struct Step {
    char key;
    float speed;
    bool running;
  };
  const Step steps[] = {
      {'3', 3.0f, true}, {'0', 0.0f, false}, {'0', 3.0f, true},   // "0" toggles pause
      {'1', 1.0f, true}, {'-', 0.0f, false}, {'-', 0.0f, false},  // "-" pauses, never resumes
      {'+', 1.0f, true},                                          // "+" from a pause: speed 1
      {'2', 2.0f, true}, {'+', 3.0f, true},  {'+', 4.0f, true},   // to the fast run
  };
  for (const Step& s : steps) {
    key_text(s.key);
    next_frame();
    EXPECT_EQ(app.game_speed, s.speed) << s.key;
    EXPECT_EQ(app.running, s.running) << s.key;
  }
  EXPECT_TRUE(app.in_fast_run());
}

TEST_F(SpeedTest, SpeedKeysOffWhileTextHasFocus) {
  TextField field;
  field.focus();
  key_text('3');
  next_frame();
  EXPECT_EQ(app.game_speed, 1.0f);
  field.unfocus();
  key_text('3');
  next_frame();
  EXPECT_EQ(app.game_speed, 3.0f);
}

TEST_F(SpeedTest, PauseDuringFastRunResumesIt) {
  app.set_speed(4, true);
  app.pause();
  EXPECT_TRUE(input.cursor_visible());  // shown while paused
  app.resume();
  EXPECT_TRUE(app.in_fast_run());
  EXPECT_FALSE(input.cursor_visible());
  app.set_speed(1, false);
  EXPECT_TRUE(input.cursor_visible());
  EXPECT_EQ(input.mouse_x(), 512);  // centred on the screen
  EXPECT_EQ(input.mouse_y(), 384);
}

TEST_F(SpeedTest, FastRunLeavesHiddenCursorHidden) {
  input.hide_cursor();
  app.set_speed(4, true);
  app.set_speed(1, false);
  EXPECT_FALSE(input.cursor_visible());
}
