// The frame loop on the real SDL window (offscreen driver in the tests).
#include <gtest/gtest.h>

#include <new>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/screen_hooks.h"
#include "platform/clock/clock.h"
#include "platform/window/sdl_window_system.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/temp_root.h"
#include "tests/support/text_table_files.h"

TEST(AppOnSdl, LoopRunsAtThirtyFramesASecondUntilQuit) {
  FakeRenderDevice device;  // the fonts' pictures load on it
  TempRoot root;
  write_empty_text_tables(root);
  write_interface_resources(root);
  const std::uint8_t texture_level = config.texture_level;
  config.texture_level = 1;  // the font pictures lie in TEXTURE\, the normal level's folder
  platform::SdlWindowSystem window;
  app.~App();
  new (&app) App();
  app.window_system = &window;
  ASSERT_TRUE(app.start());
  pin_gl_driver_libraries();  // the window is an OpenGL window

  struct Ticks : ScreenHooks {
    platform::WindowSystem* window = nullptr;
    int ticks = 0;
    std::uint32_t first = 0, last = 0;
    void process_panels() override {
      last = platform::time_ms();
      if (ticks++ == 0) first = last;
      if (ticks == 46) window->post_quit();
    }
  } ticks;
  ticks.window = &window;
  set_screen_hooks(&ticks);
  app.run(0);
  set_screen_hooks(nullptr);

  EXPECT_EQ(ticks.ticks, 46);
  EXPECT_EQ(app.frame_count, 46);
  // 45 frame periods of 33 ms: never faster; slower only under heavy load.
  // Both ends are read in whole milliseconds, so the span may show 1 ms less.
  std::uint32_t span = ticks.last - ticks.first;
  EXPECT_GE(span, 45u * 33u - 1u);
  EXPECT_LT(span, 45u * 33u * 3u);
  app.shutdown();
  EXPECT_FALSE(window.has_window());
  app.window_system = nullptr;
  config.texture_level = texture_level;
  // The quit ended this loop only: a later test in the process (the save
  // screen's, which checks that a failed save quits nothing) found it asked.
  app.quit_requested = 0;
}
