/*
 * Mode changes and shut-down are checked through the order and number of the hook calls they
 * cause. Entering or leaving mode 1 reaches the zoo view, while shut-down may start from a window
 * event or a direct call and must do its work once.
 */
#include "tests/engine/app/app_test_support.h"

using ModeTest = AppTest;

TEST_F(ModeTest, SetModeOneInModeOneLeavesAndReenters) {
  app.set_mode(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enter"}));
  app.set_mode(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enter", "leave", "enter"}));
  // Going from mode 1 to mode 1 leaves 0 here, while the change from 1 to 0 below leaves 1.
  EXPECT_EQ(app.previous_mode, 0);
  app.set_mode(0);
  EXPECT_EQ(log.calls.back(), "leave");
  EXPECT_EQ(app.previous_mode, 1);
  EXPECT_EQ(app.requested_mode, 0);
}

TEST_F(ModeTest, RequestedModeIsAppliedBeforeTheFrame) {
  start_running();
  // The request only waits here. "enter" comes first in the log, so the frame's render and process
  // already belong to the new mode.
  app.request_mode(1);
  app.frame(T0 + 33);
  EXPECT_EQ(app.mode, 1);
  EXPECT_EQ(log.calls.front(), "enter");
  EXPECT_EQ(log.count("render"), 1);
  EXPECT_EQ(log.count("process"), 1);
}

TEST_F(ModeTest, ClosingTheWindowShutsDownOnce) {
  start_running();
  app.set_mode(1);
  app.window_proc({platform::WindowEventKind::close});
  EXPECT_EQ(window.destroyed, 1);
  EXPECT_EQ(app.started, 0);
  EXPECT_EQ(app.quit_requested, 1);
  EXPECT_EQ(app.mode, 0);
  app.shutdown();  // the entry's own call finds nothing left
  app.shutdown();
  EXPECT_EQ(log.count("end_game"), 1);
  EXPECT_EQ(log.count("close_music"), 1);
  EXPECT_EQ(log.count("engine_shutdown"), 1);
  EXPECT_EQ(window.destroyed, 1);
  // The destroyed window posts the quit message that ends the loop.
  ASSERT_FALSE(window.events.empty());
  EXPECT_EQ(window.events.back().kind, platform::WindowEventKind::quit);
}

TEST_F(ModeTest, ShutdownFromTheEntryRunsTheTeardownOnce) {
  start_running();
  app.shutdown();
  app.shutdown();
  EXPECT_EQ(log.count("end_game"), 1);
  EXPECT_EQ(log.count("engine_shutdown"), 1);
  EXPECT_EQ(window.destroyed, 1);
  // Shut-down also writes the configuration file, which is 91 bytes long.
  EXPECT_EQ(root.read("CONFIG.DAT").size(), 91u);
}

TEST_F(ModeTest, FailedWindowFailsTheStart) {
  window.create_ok = false;
  EXPECT_FALSE(app.start());
  EXPECT_EQ(app.started, 0);
}
