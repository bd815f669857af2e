// Real SDL events through the SDL devices into the input queue (offscreen video).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/input.h"
#include "platform/input/key_codes.h"
#include "platform/input/sdl_controller_device.h"
#include "platform/input/sdl_input_devices.h"

namespace {

class InputSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(devices.start(nullptr));
    in.create(&devices);
  }
  void TearDown() override {
    in.release();
    devices.stop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  static void push_key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
  static void push_button(std::uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  // The pointer moved to (x, y) of the window; the relative movement the
  // system reports beside it is not what a window follows.
  static void push_motion(std::int32_t x, std::int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = 1;
    e.motion.yrel = 1;
    SDL_PushEvent(&e);
  }

  platform::SdlInputDevices devices;
  Input in;
};

TEST_F(InputSdlTest, KeyAndClickComeOutAsEvents) {
  push_key(SDL_SCANCODE_A, true);
  push_key(SDL_SCANCODE_A, true, true);  // the system's auto-repeat is no new press
  push_key(SDL_SCANCODE_A, false);
  push_motion(103, 98);
  push_button(SDL_BUTTON_LEFT, true);
  push_button(SDL_BUTTON_X1, true);  // only buttons 0-2 exist
  push_button(SDL_BUTTON_LEFT, false);
  EXPECT_TRUE(in.poll());

  ASSERT_TRUE(in.next_event());
  EXPECT_EQ(in.current.kind, EVENT_KEY_PRESS);
  EXPECT_EQ(in.current.key, platform::KEY_A);
  EXPECT_EQ(in.current.character, 'a');
  EXPECT_EQ(in.current.key_press_count, 1);

  ASSERT_TRUE(in.next_event());  // the key release is passed over
  EXPECT_EQ(in.current.kind, EVENT_LEFT_PRESS);
  EXPECT_EQ(in.pressed(1), 1);
  EXPECT_EQ(in.press_x(1), 103);
  EXPECT_EQ(in.press_y(1), 98);
  EXPECT_EQ(in.button_held(1), 1);

  ASSERT_TRUE(in.next_event());
  EXPECT_EQ(in.released(1), 1);
  EXPECT_FALSE(in.next_event());
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// A click is timed by the events' own stamps: a press and its release that
// one slow frame reads together still click when they came at most 200 ms
// apart, and not beyond.
TEST_F(InputSdlTest, ClickTimedByTheEventsOwnStamps) {
  struct Case {
    std::uint32_t held_ms;
    int clicked;
  };
  const Case cases[] = {{0, 1}, {60, 1}, {150, 1}, {199, 1}, {200, 1}, {201, 0}, {400, 0}};
  std::uint32_t at = SDL_GetTicks() + 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held_ms);
    at += 1000;  // no double click with the case before
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.common.timestamp = at;
    devices.accept_event(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    e.common.timestamp = at + c.held_ms;
    devices.accept_event(e);
    in.poll();  // both in one read, as in a frame slower than the click
    ASSERT_TRUE(in.next_event());
    EXPECT_EQ(in.pressed(1), 1);
    ASSERT_TRUE(in.next_event());
    EXPECT_EQ(in.clicked(1), c.clicked);
    EXPECT_FALSE(in.next_event());
  }
}

TEST_F(InputSdlTest, SuspendedDevicesCollectNothing) {
  in.suspend();
  push_key(SDL_SCANCODE_B, true);
  in.resume();
  in.poll();
  EXPECT_FALSE(in.next_event());
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(SdlKeyMap, PhysicalKeysMapToKeyNumbers) {
  EXPECT_EQ(platform::key_code_from_sdl(SDL_SCANCODE_ESCAPE), 0x01);
  EXPECT_EQ(platform::key_code_from_sdl(SDL_SCANCODE_Q), 0x10);
  EXPECT_EQ(platform::key_code_from_sdl(SDL_SCANCODE_KP_5), 0x4C);
  EXPECT_EQ(platform::key_code_from_sdl(SDL_SCANCODE_KP_ENTER), 0x9C);
  EXPECT_EQ(platform::key_code_from_sdl(SDL_SCANCODE_UP), 0xC8);
  EXPECT_EQ(platform::key_code_from_sdl(SDL_SCANCODE_RALT), 0xB8);
  EXPECT_EQ(platform::key_code_from_sdl(SDL_SCANCODE_UNKNOWN), 0);
  EXPECT_EQ(platform::key_code_from_sdl(-5), 0);
  EXPECT_EQ(platform::key_code_from_sdl(100000), 0);
}

TEST(SdlControllerHat, DirectionsInHundredthsOfADegree) {
  EXPECT_EQ(platform::SdlControllerDevice::hat_angle(SDL_HAT_CENTERED), platform::HAT_CENTRED);
  EXPECT_EQ(platform::SdlControllerDevice::hat_angle(SDL_HAT_UP), 0u);
  EXPECT_EQ(platform::SdlControllerDevice::hat_angle(SDL_HAT_LEFTUP), 31500u);
}

}  // namespace
