/*
 * Checks the lookups of display modes by index and by resolution, which give null or -1 when
 * nothing matches, and the switching of the shared screen layout.
 */
#include "engine/render/screen_layout.h"

#include <gtest/gtest.h>

#include "engine/render/device_chooser.h"

TEST(ScreenLayout, TwoModesAndNothingElse) {
  ASSERT_NE(display_mode_info(0), nullptr);
  EXPECT_EQ(display_mode_info(0)->width(), 800);
  EXPECT_EQ(display_mode_info(1)->height(), 768);
  EXPECT_EQ(display_mode_info(2), nullptr);
  EXPECT_EQ(display_mode_info(-1), nullptr);
  EXPECT_EQ(find_resolution(800, 600), 0);
  EXPECT_EQ(find_resolution(1280, 1024), -1);

  // The layout is a global, so it is saved here and put back at the end for later tests.
  const ScreenLayout saved = screen_layout;
  set_display_mode(0);
  EXPECT_EQ(screen_layout.mode(), 0);
  set_display_mode(5);  // changes nothing
  EXPECT_EQ(screen_layout.mode(), 0);
  EXPECT_EQ(screen_layout.values, display_mode_info(0)->values);
  screen_layout = saved;
}
