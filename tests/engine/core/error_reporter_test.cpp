/*
 * Checks that warnings show a box and return, that fatal reports end the process, and what happens
 * when a report arises while a box is still open. BoxRecorder stores each box's text, title, icon
 * and buttons, replays preset answers and can run a callback while a box is open. Fatal paths run
 * in death tests, where a child process exits and the parent checks its exit code and stderr.
 */
#include "engine/core/error_reporter.h"

#include <gtest/gtest.h>

#include "tests/support/box_recorder.h"

using platform::BoxAnswer;
using platform::BoxButtons;

namespace {

// Shared between tests, so a test that counts hooks sets it to 0 first.
int hook_calls = 0;
void count_hook() { ++hook_calls; }

}  // namespace

TEST(ErrorReporter, WarningShowsOneStopBoxAndReturns) {
  BoxRecorder boxes;
  hook_calls = 0;
  ErrorReporter reporter;
  reporter.set_before_report_hook(count_hook);
  reporter.set_box_hooks(count_hook, count_hook);
  reporter.warning("Missing %s (%d)", "TREE", 3);
  reporter.warning("second");
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "Missing TREE (3)");
  EXPECT_EQ(boxes.boxes[0].title, "Vantarra");
  EXPECT_EQ(boxes.boxes[0].icon, platform::BoxIcon::stop);
  EXPECT_EQ(boxes.boxes[0].buttons, BoxButtons::ok);
  EXPECT_EQ(hook_calls, 4);  // the two box hooks twice, never the before-report hook
  EXPECT_FALSE(report_in_progress());
}

TEST(ErrorReporter, WarningInsideABoxIsDropped) {
  BoxRecorder boxes;
  ErrorReporter reporter;
  boxes.inside_box = [&] { reporter.warning("inner"); };
  reporter.warning("outer");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "outer");
}

TEST(ErrorReporter, LongTextIsCutToTheBuffer) {
  BoxRecorder boxes;
  ErrorReporter reporter;
  std::string long_text(2000, 'x');
  reporter.warning("%s", long_text.c_str());
  // One byte of the buffer is kept for the terminating zero.
  EXPECT_EQ(boxes.boxes.at(0).text.size(), REPORT_TEXT_SIZE - 1);
}

using ErrorReporterDeathTest = ::testing::Test;

// The exit status keeps only the low 8 bits, so -2 is seen as 254 (256 - 2).
TEST_F(ErrorReporterDeathTest, FatalEndsWithMinusTwoAfterItsBox) {
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        ErrorReporter reporter;
        reporter.fatal("Error opening file %s.", "X.DAT");
      },
      ::testing::ExitedWithCode(254), "Error opening file X.DAT.");
}

TEST_F(ErrorReporterDeathTest, FatalAtNamesThePlace) {
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        ErrorReporter reporter;
        reporter.fatal_at(nullptr, "scene.cpp", 42);
      },
      ::testing::ExitedWithCode(254), "Error on File : scene.cpp\nLine : 42");
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        ErrorReporter reporter;
        reporter.fatal_at("bad", "scene.cpp", 7);
      },
      ::testing::ExitedWithCode(254), "Error : bad\nFile : scene.cpp\nLine : 7");
}

// The inner fatal returns to the callback, and the exit comes when the outer box closes, before
// warning() returns. The $ in the pattern rejects output after the inner line, and reaching
// exit(0) would give the wrong code.
TEST_F(ErrorReporterDeathTest, FatalInsideAWarningBoxEndsWhenTheBoxCloses) {
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        ErrorReporter reporter;
        boxes.inside_box = [&] {
          reporter.fatal("inner fatal");
          std::fputs("carried on inside the box\n", stderr);
        };
        reporter.warning("outer warning");
        std::fputs("carried on after the box\n", stderr);
        std::exit(0);
      },
      ::testing::ExitedWithCode(254), "carried on inside the box\n$");
}

// ask_yes_no takes no reporter, so this goes through the global error_reporter.
TEST_F(ErrorReporterDeathTest, FatalInsideAQuestionBoxEndsWhenTheBoxCloses) {
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        boxes.inside_box = [] { error_reporter.fatal("inner"); };
        ask_yes_no("Retry ?");
        std::exit(0);
      },
      ::testing::ExitedWithCode(254), "");
}

TEST_F(ErrorReporterDeathTest, OutOfMemoryHandlerEndsWithMinusTwo) {
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        out_of_memory_handler();
      },
      ::testing::ExitedWithCode(254), "Insufficient Memory, execution interrupt.");
}

// A box that fails gives 0 just like no, so the caller cannot tell the two apart.
TEST(MessageBoxes, AskYesNoCountsOnlyOkAndYes) {
  const struct {
    BoxAnswer answer;
    int result;
  } cases[] = {{BoxAnswer::ok, 1}, {BoxAnswer::yes, 1}, {BoxAnswer::no, 0}, {BoxAnswer::failed, 0}};
  for (const auto& c : cases) {
    BoxRecorder boxes;
    boxes.answers = {c.answer};
    EXPECT_EQ(ask_yes_no("Retry ?"), c.result);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].buttons, BoxButtons::yes_no);
    EXPECT_TRUE(boxes.boxes[0].task_modal);  // no game window yet
  }
}

TEST(MessageBoxes, ShowMessageUsesAnOkBoxAndTheDialogHooks) {
  BoxRecorder boxes;
  hook_calls = 0;
  // The first hook stays null; the other two run once each for the box, which gives 2.
  set_system_dialog_hooks({nullptr, count_hook, count_hook});
  show_message("Saved.");
  // The hooks are global and would stay in force for later tests.
  set_system_dialog_hooks({});
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].buttons, BoxButtons::ok);
  EXPECT_EQ(boxes.boxes[0].icon, platform::BoxIcon::question);
  EXPECT_EQ(hook_calls, 2);
}
