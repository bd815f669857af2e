// The whole-program drivers' end at the test's ceiling: a program the
// ceiling's quit does not end is ended with the player's step named, and a
// player stopped by the program's end pushes nothing more into SDL.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/programs/ceiling_watch.h"
#include "tests/programs/player_hand.h"

namespace {

using program_frames::CeilingWatch;
using program_frames::PlayerHand;
using program_frames::PlayerStopped;

TEST(CeilingWatch, EndsOnlyAProgramStillRunningAGraceAfterTheQuit) {
  constexpr std::uint32_t GRACE = CeilingWatch::GRACE_MS;
  struct Look {
    bool quit, ended;
    std::uint32_t ms;
    CeilingWatch::Verdict verdict;
  };
  const struct {
    const char* name;
    std::vector<Look> looks;
  } cases[] = {
      {"no quit, however long", {{false, false, 0, CeilingWatch::GOING_ON}, {false, false, 10 * GRACE, CeilingWatch::GOING_ON}}},
      {"hung after the quit",
       {{false, false, 0, CeilingWatch::GOING_ON},
        {true, false, 1000, CeilingWatch::QUIT_CAME},
        {true, false, 1000 + GRACE - 1, CeilingWatch::GOING_ON},
        {true, false, 1000 + GRACE, CeilingWatch::HUNG},
        {true, false, 1000 + 2 * GRACE, CeilingWatch::GOING_ON}}},
      {"ended within the grace",
       {{true, false, 500, CeilingWatch::QUIT_CAME}, {true, true, 500 + 2 * GRACE, CeilingWatch::GOING_ON}}},
  };
  for (const auto& c : cases) {
    CeilingWatch watch;
    for (const Look& look : c.looks)
      EXPECT_EQ(watch.check(look.quit, look.ended, look.ms), look.verdict) << c.name << " at " << look.ms << " ms";
  }
}

TEST(CeilingWatch, TheProgramsEndNamesTheWaitAndStopsTheHandsEvents) {
  PlayerHand hand;
  bool stopped = false;
  std::thread player([&] {
    try {
      hand.wait("the ridge closes the field", [] { return false; });
    } catch (const PlayerStopped&) {
      stopped = true;
    }
  });
  // The wait is handed over once its name shows.
  while (std::string(hand.waiting_on()) != "the ridge closes the field") std::this_thread::yield();
  const int failures_before = program_frames::failures;
  testing::internal::CaptureStderr();
  hand.end();
  const std::string said = testing::internal::GetCapturedStderr();
  player.join();
  EXPECT_EQ(program_frames::failures, failures_before + 1);
  program_frames::failures = failures_before;
  EXPECT_TRUE(stopped);
  EXPECT_NE(said.find("waited on: the ridge closes the field"), std::string::npos) << said;
  // SDL may be shutting down now: a press is refused, not pushed.
  EXPECT_THROW(hand.press(), PlayerStopped);
}

// A quit the player answered ends the program in the wait that follows: the
// outcome looked for, so the end fails nothing.
TEST(CeilingWatch, AnEndThePlayerAskedForFailsNothing) {
  PlayerHand hand;
  hand.expect_end();
  std::thread player([&] {
    try {
      hand.wait("the answer ends the program", [] { return false; });
    } catch (const PlayerStopped&) {
    }
  });
  while (std::string(hand.waiting_on()) != "the answer ends the program") std::this_thread::yield();
  const int failures_before = program_frames::failures;
  hand.end();
  player.join();
  EXPECT_EQ(program_frames::failures, failures_before);
}

}  // namespace
