// The SDL mouse in a window: the desktop's pointer stays free and the
// movement items follow it one to one, in the pixels of the picture shown.
#include "platform/input/sdl_input_devices.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/input/pointer_warp.h"
#include "platform/window/shown_picture.h"

namespace {

class SdlMouseInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    window = SDL_CreateWindow("mouse", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN);
    if (!window) GTEST_SKIP() << SDL_GetError();
    ASSERT_TRUE(devices.start(window));
  }
  void TearDown() override {
    devices.stop();
    platform::set_shown_picture_size(0, 0);
    if (window) SDL_DestroyWindow(window);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The pointer reported at window point (x, y), with a relative movement
  // that is not the pointer's (as a system with pointer acceleration gives).
  void pointer_at(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = 99;
    e.motion.yrel = 99;
    devices.accept_event(e);
  }

  // The movement the items tell, as (x, y).
  std::pair<int, int> movement() {
    platform::DeviceItem items[platform::MOUSE_BUFFER_ITEMS];
    const int n = devices.read_mouse(items, platform::MOUSE_BUFFER_ITEMS);
    std::pair<int, int> moved{0, 0};
    for (int i = 0; i < n; ++i) {
      if (items[i].object == platform::MOUSE_X) moved.first += static_cast<std::int32_t>(items[i].data);
      if (items[i].object == platform::MOUSE_Y) moved.second += static_cast<std::int32_t>(items[i].data);
    }
    return moved;
  }

  SDL_Window* window = nullptr;
  platform::SdlInputDevices devices;
};

TEST_F(SdlMouseInAWindow, PointerStaysFreeAndItemsFollowItOneToOne) {
  int x0 = 0, y0 = 0;
  SDL_GetMouseState(&x0, &y0);
  ASSERT_TRUE(devices.acquire_mouse());
  EXPECT_TRUE(devices.follows_system_pointer());
  EXPECT_FALSE(SDL_GetWindowMouseGrab(window));

  pointer_at(300, 200);
  EXPECT_EQ(movement(), std::make_pair(300 - x0, 200 - y0));
  pointer_at(310, 195);
  EXPECT_EQ(movement(), std::make_pair(10, -5));
  // Outside the window the position is held at the picture's edge.
  pointer_at(-50, 900);
  EXPECT_EQ(movement(), std::make_pair(-310, 767 - 195));
  // Unacquired (the window lost the focus) nothing is told, and the game's
  // position stays: the first move after counts from where it was.
  devices.unacquire_mouse();
  pointer_at(600, 600);
  devices.acquire_mouse();
  pointer_at(100, 100);
  EXPECT_EQ(movement(), std::make_pair(100, 100 - 767));
}

TEST_F(SdlMouseInAWindow, SmallerPictureScaledIntoTheWindowCountsItsOwnPixels) {
  platform::set_shown_picture_size(800, 600);
  ASSERT_TRUE(devices.acquire_mouse());
  pointer_at(0, 0);
  movement();
  pointer_at(640, 384);
  EXPECT_EQ(movement(), std::make_pair(500, 300));
  std::int32_t x = 0, y = 0;
  devices.pointer_position(x, y);
  EXPECT_LT(x, 800);
  EXPECT_LT(y, 600);

  // The game moving the pointer is no movement of the player's; the next
  // movement counts from the pixel the game chose.
  platform::note_pointer_warp(128, 64, 100, 50);
  pointer_at(128, 64);
  EXPECT_EQ(movement(), std::make_pair(0, 0));
  pointer_at(256, 64);
  EXPECT_EQ(movement(), std::make_pair(100, 0));
}

}  // namespace
