/*
 * Checks the wait left in a frame period, with clock values passed in by hand: 30 frames a second
 * give 1000 / 30 = 33 ms.
 */
#include "engine/app/frame_timer.h"

#include <gtest/gtest.h>

TEST(FrameTimer, WaitsForTheRestOfThePeriod) {
  FrameTimer t;
  const std::uint32_t T = 1000;
  t.init(30, T);
  EXPECT_EQ(t.period, 33);
  EXPECT_EQ(t.wait_time(T + 10), 23u);
  EXPECT_EQ(t.wait_time(T + 33), 0u);
  EXPECT_EQ(t.wait_time(T + 50), 0u);
}

TEST(FrameTimer, ClockWrapGivesNormalWait) {
  FrameTimer t;
  t.init(30, 0xFFFFFFF0u);
  EXPECT_EQ(t.wait_time(0x00000004u), 13u);  // 20 ms elapsed across the wrap
}

TEST(FrameTimer, LateFrameDoesNotCatchUp) {
  FrameTimer t;
  t.init(30, 0);
  EXPECT_EQ(t.wait_time(200), 0u);
  t.tick(200);
  // Counted from the late tick at 200: 33 - 1 = 32.
  EXPECT_EQ(t.wait_time(201), 32u);
}
