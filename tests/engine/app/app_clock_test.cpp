#include "tests/engine/app/app_test_support.h"

using ClockTest = AppTest;

TEST_F(ClockTest, FrameAdvancesBothClocksByElapsedTimesSpeed) {
  start_running();
  struct Case {
    float speed;
    std::uint32_t frame_ms;
    std::uint32_t real;
    std::int32_t game;
  };
  const Case cases[] = {
      {1.0f, 33, 33, 33}, {2.0f, 33, 33, 66},
      {1.0f, 17, 17, 17}, {3.0f, 3000, 1000, 3000},  // a long frame counts as 1000 ms only
      {0.0f, 33, 33, 0},                             // paused: real time runs, game time stands
  };
  std::uint32_t now = T0;
  for (const Case& c : cases) {
    app.game_speed = c.speed;
    std::uint32_t real0 = app.real_time_ms, game0 = app.game_time_ms;
    now += c.frame_ms;
    app.frame(now);
    EXPECT_EQ(app.frame_elapsed_ms, c.real) << c.frame_ms;
    EXPECT_EQ(app.game_elapsed_ms, c.game) << c.frame_ms;
    EXPECT_EQ(app.real_time_ms - real0, c.real);
    EXPECT_EQ(app.game_time_ms - game0, static_cast<std::uint32_t>(c.game));
  }
}

TEST_F(ClockTest, RecordingFixesEveryFrameTo33Ms) {
  start_running();
  recording_active = 1;
  app.frame(T0 + 500);
  EXPECT_EQ(app.frame_elapsed_ms, 33u);
  app.frame(T0 + 510);
  EXPECT_EQ(app.frame_elapsed_ms, 33u);
  EXPECT_EQ(app.real_time_ms, T0 + 66);
  // Frame n of the video is stamped n x 100 / 3 ms.
  EXPECT_EQ(log.count("video 0"), 1);
  EXPECT_EQ(log.count("video 33"), 1);
  EXPECT_EQ(video_frame_count, 2u);
}

TEST_F(ClockTest, InactiveWindowStopsTheClocksAndDrawsNothing) {
  start_running();
  app.window_proc({platform::WindowEventKind::focus_lost});
  app.frame(T0 + 33);
  app.frame(T0 + 66);
  EXPECT_EQ(app.real_time_ms, T0);
  EXPECT_EQ(app.frame_count, 0);
  app.window_proc({platform::WindowEventKind::focus_gained});
  app.frame(T0 + 99);  // the time while inactive is never added
  EXPECT_EQ(app.real_time_ms, T0 + 33);
  EXPECT_EQ(app.frame_count, 1);
}

TEST_F(ClockTest, LoopPacesThirtyFramesASecondAndEndsOnQuit) {
  ASSERT_TRUE(app.start());
  struct StopAfter : ScreenHooks {
    FakeWindowSystem* window = nullptr;
    int ticks = 0;
    void process_panels() override {
      if (++ticks == 30) window->post_quit();
    }
  } stopper;
  stopper.window = &window;
  set_screen_hooks(&stopper);
  app.run(0);
  EXPECT_EQ(stopper.ticks, 30);
  EXPECT_EQ(app.frame_count, 30);
  // 30 frames, each due 33 ms after the previous one began.
  EXPECT_EQ(FakeClock::now - T0, 30u * 33u);
  EXPECT_EQ(app.mode, 1);  // the game's run enters zoo mode
  EXPECT_EQ(app.quit_requested, 1);
  EXPECT_EQ(window.width, 1024);  // the client area of screen layout 1
  EXPECT_EQ(window.height, 768);
}
