/*
 * Checks the path from raw device items to game events: poll() takes mouse and keyboard items from
 * the devices, updates the live state and fills a ring, and next_event() then moves one event at a
 * time into current. Queries such as pressed() and clicked() speak about that current event, so
 * tests step through the events in order. Scripted devices and a fake clock replace the real ones,
 * which makes time stamps and hold times exact. The last tests cover the shell's link to the
 * global input and a triangle hit test.
 */
#include "engine/app/input.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/app/input_app_link.h"
#include "engine/app/key_names.h"
#include "platform/clock/clock.h"
#include "platform/input/key_codes.h"

namespace {

// Stamps the movement items and drives the clock that held keys are measured by; buttons and keys
// carry the time given by the test.
std::uint32_t fake_now = 0;
std::uint32_t fake_clock() { return fake_now; }

// Devices whose items the test writes; sequence numbers follow the writes.
class ScriptedDevices : public platform::InputDevices {
 public:
  bool acquire_mouse() override { return true; }
  bool acquire_keyboard() override { return true; }
  void unacquire_mouse() override {}
  void unacquire_keyboard() override {}
  int read_mouse(platform::DeviceItem* items, int max) override { return take(mouse, items, max); }
  int read_keyboard(platform::DeviceItem* items, int max) override { return take(keys, items, max); }
  platform::LockKeys lock_keys() override { return locks; }
  void pointer_position(std::int32_t& x, std::int32_t& y) override { x = 100, y = 100; }
  std::uint32_t wheel_step() override { return 0; }
  int controller_count() override { return 0; }
  platform::ControllerDevice* open_controller(int) override { return nullptr; }
  // Decides whether movement is taken one to one or scaled by the mouse speed.
  bool follows_system_pointer() override { return shared_pointer; }

  void move(std::int32_t dx, std::int32_t dy) {
    // An axis that did not move writes no item. A negative step is stored as its unsigned bit
    // pattern, so -8 becomes 0xFFFFFFF8 and is read back as signed.
    if (dx) mouse.push_back({platform::MOUSE_X, static_cast<std::uint32_t>(dx), fake_now, ++sequence});
    if (dy) mouse.push_back({platform::MOUSE_Y, static_cast<std::uint32_t>(dy), fake_now, ++sequence});
  }
  void button(int b, bool down, std::uint32_t time) {
    // The counter is shared with the keyboard queue, which gives the items of both devices one
    // common order.
    mouse.push_back({platform::MOUSE_BUTTON_0 + b, down ? platform::ITEM_DOWN : 0u, time, ++sequence});
  }
  void key(std::uint8_t code, bool down, std::uint32_t time) {
    keys.push_back({code, down ? platform::ITEM_DOWN : 0u, time, ++sequence});
  }

  std::deque<platform::DeviceItem> mouse, keys;
  platform::LockKeys locks;
  std::uint32_t sequence = 0;
  bool shared_pointer = false;

 private:
  // Removes what it hands out, at most max items from the front; the rest stays queued for the
  // next read.
  static int take(std::deque<platform::DeviceItem>& q, platform::DeviceItem* items, int max) {
    int n = 0;
    while (n < max && !q.empty()) items[n++] = q.front(), q.pop_front();
    return n;
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_now = 1000;
    // Installed before create(), so the input runs on the fake clock from its first call.
    platform::set_clock_source(fake_clock);
    in.create(&devices);
  }
  void TearDown() override {
    in.release();
    platform::set_clock_source(nullptr);
  }

  // A press and release of button b at (x, y), `hold` ms long.
  void click_at(int b, std::int32_t x, std::int32_t y, std::uint32_t time, std::uint32_t hold = 50) {
    // Sets the position directly instead of through movement items, so speed scaling cannot shift
    // the point. One poll() reads press and release together, which leaves their stamps as the
    // only measure of time.
    in.set_mouse_position(x, y, 0);
    devices.button(b, true, time);
    devices.button(b, false, time + hold);
    in.poll();
  }

  ScriptedDevices devices;
  Input in;
};

TEST_F(InputTest, SecondPressIsADoubleClickOnlyWhenSoonAndNear) {
  struct Case {
    std::uint32_t gap;
    std::int32_t dx;
    // A second press counts as 2 when it comes less than 300 ms after the first and at most 4
    // pixels away: 299 ms and 4 pixels pass, 300 ms or 5 pixels do not.
    int expected;
  } cases[] = {{250, 3, 2}, {300, 3, 1}, {250, 5, 1}, {299, 4, 2}};
  for (const Case& c : cases) {
    // Each case starts again at time 5000, so the presses of the case before must be forgotten.
    in.clear_buttons();
    click_at(0, 200, 200, 5000);
    click_at(0, 200 + c.dx, 200, 5000 + c.gap, 10);
    ASSERT_TRUE(in.next_event());
    EXPECT_EQ(in.pressed(1), 1);
    in.next_event();  // release
    ASSERT_TRUE(in.next_event());
    EXPECT_EQ(in.pressed(1), c.expected) << "gap " << c.gap << " dx " << c.dx;
    EXPECT_EQ(in.double_clicked_in(0, 0, 1023, 767, 1), c.expected == 2 ? 1 : 0);
    in.next_event();
  }
}

TEST_F(InputTest, RightPressBetweenResetsTheLeftCount) {
  click_at(0, 300, 300, 2000);
  click_at(1, 300, 300, 2060);
  // Only 120 ms after the first left press and at the same point, so it would be a double click
  // without the right press between.
  click_at(0, 300, 300, 2120);
  int left_presses[2], n = 0;
  while (in.next_event())
    if (in.pressed(1)) left_presses[n++] = in.pressed(1);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(left_presses[1], 1);
}

TEST_F(InputTest, ClickedAcceptsTwoHundredMillisecondsNotMore) {
  for (std::uint32_t hold : {200u, 201u}) {
    in.clear_buttons();
    click_at(0, 50, 50, 10000 + hold * 10, hold);
    // Passes over the press; clicked() is asked on the release, where the hold time is known.
    in.next_event();
    ASSERT_TRUE(in.next_event());
    EXPECT_EQ(in.released(1), 1);
    EXPECT_EQ(in.clicked(1), hold == 200 ? 1 : 0) << hold;
    EXPECT_EQ(in.clicked_in(40, 40, 60, 60, ANY_BUTTON), hold == 200 ? 1 : 0);
  }
}

TEST_F(InputTest, RingHoldsNineteenEventsAndDropsTheRest) {
  for (int i = 0; i < 12; ++i) {
    // Twelve pairs make 24 events, more than the ring takes, and nothing is read in between.
    devices.key(platform::KEY_A, true, 100 + i);
    devices.key(platform::KEY_A, false, 100 + i);
    in.poll();
  }
  int taken = 0;
  // Walks the indexes by hand because next_event() passes over key releases and would not count
  // them. Equal indexes mean an empty ring, so a full one has to leave a slot unused.
  for (int i = 0; i < INPUT_RING_SIZE; ++i)
    if (in.read_index != in.write_index) {
      in.read_index = (in.read_index + 1) % INPUT_RING_SIZE;
      ++taken;
    }
  EXPECT_EQ(taken, 19);
}

TEST_F(InputTest, SpeedOneKeepsSevenAndDoublesEight) {
  // Steps below 8 stay as they are and from 8 on they double, with the sign kept.
  EXPECT_EQ(in.scale_mouse_delta(7), 7);
  EXPECT_EQ(in.scale_mouse_delta(8), 16);
  EXPECT_EQ(in.scale_mouse_delta(-8), -16);
  std::int32_t x = in.mouse_x;
  devices.move(8, 0);
  in.poll();
  EXPECT_EQ(in.mouse_x, x + 16);
  devices.move(-5000, 5000);
  in.poll();
  // Positions are clamped to the screen, so a huge step ends at 0 on the left and 767 at the
  // bottom.
  EXPECT_EQ(in.mouse_x, 0);
  EXPECT_EQ(in.mouse_y, 767);
}

// In a window the movement is the desktop pointer's own: whatever the speed
// option, the game's position moves with it pixel for pixel.
TEST_F(InputTest, PointerMovementInAWindowIsTakenOneToOne) {
  devices.shared_pointer = true;
  for (float factor : {0.5f, 1.0f, 1.5f}) {
    in.set_mouse_speed_factor(factor);
    in.set_mouse_position(500, 400, 0);
    devices.move(8, -30);
    devices.move(1, 0);
    in.poll();
    // 500 + 8 + 1 = 509 and 400 - 30 = 370, the same for each factor; with doubling the 8 would
    // have added 16.
    EXPECT_EQ(in.mouse_x, 509) << factor;
    EXPECT_EQ(in.mouse_y, 370) << factor;
    // The last horizontal step, not the sum of 9.
    EXPECT_EQ(in.movement_x, 1);
  }
}

TEST_F(InputTest, KeyRepeatCountFollowsHoldTime) {
  devices.key(platform::KEY_A, true, 1000);
  in.poll();
  ASSERT_TRUE(in.next_event());
  EXPECT_EQ(in.current.character, 'a');
  // The key counts once when pressed, a second time after 250 ms and a third 50 ms later. The
  // count comes from the clock, so no new device item is needed.
  struct {
    std::uint32_t held;
    int count;
  } cases[] = {{0, 1}, {249, 1}, {250, 2}, {299, 2}, {300, 3}};
  for (auto c : cases) {
    fake_now = 1000 + c.held;
    EXPECT_EQ(in.key_repeat_count(), c.count) << c.held;
  }
  devices.key(platform::KEY_A, false, 1400);
  in.poll();
  // The release gives no event of its own, but the count must drop to 0 once it has been read.
  in.next_event();
  EXPECT_EQ(in.key_repeat_count(), 0);
}

TEST_F(InputTest, KeyPressCountsRepeatsOfTheSameCharacter) {
  auto press_release = [&](std::uint8_t key, std::uint32_t time) {
    devices.key(key, true, time);
    devices.key(key, false, time + 30);
  };
  press_release(platform::KEY_1, 2000);
  press_release(platform::KEY_2, 2100);
  press_release(platform::KEY_1, 3000);
  press_release(platform::KEY_1, 3100);
  in.poll();
  std::int16_t counts[4];
  for (auto& c : counts) {
    ASSERT_TRUE(in.next_event());
    c = in.current.key_press_count;
  }
  // The count goes back to 1 when the character changes, even though the press came only 100 ms
  // later.
  EXPECT_EQ(counts[1], 1);  // 2 after 1
  EXPECT_EQ(counts[3], 2);  // 1 after 1, a release between
  EXPECT_TRUE(in.key_pressed_twice('1'));
}

TEST_F(InputTest, ModifiersLocksAndResumeLeaveNoStuckKeys) {
  devices.key(platform::KEY_LCONTROL, true, 10);
  devices.key(platform::KEY_C, true, 20);
  devices.key(platform::KEY_CAPITAL, true, 30);
  devices.key(platform::KEY_UP, true, 40);
  in.poll();
  ASSERT_TRUE(in.next_event());
  // The Ctrl press came first but gives no event; it only shows in the modifiers.
  EXPECT_EQ(in.current.key, platform::KEY_C);
  EXPECT_EQ(in.current.character, 0);  // Ctrl down: no character
  EXPECT_TRUE(in.current.modifiers & MOD_LEFT_CTRL);
  // This is the live state after the whole poll, so it already has the Caps Lock pressed after C,
  // while current.modifiers belongs to the C event.
  EXPECT_TRUE(in.modifiers & MOD_CAPS_LOCK);
  EXPECT_EQ(in.arrows, Input::ARROW_UP);
  EXPECT_EQ(in.key_table[platform::KEY_C], 0x80);

  in.suspend();
  EXPECT_FALSE(in.poll());
  in.resume();
  // Set after resume(), so it is the next poll() that must pick up the lock state. The exact
  // comparison below also shows that Ctrl and Caps Lock are gone.
  devices.locks.num = true;
  in.poll();
  EXPECT_EQ(in.key_table[platform::KEY_C], 0);
  EXPECT_EQ(in.arrows, 0);
  EXPECT_EQ(in.modifiers, MOD_NUM_LOCK | MOD_INSERT);
}

TEST_F(InputTest, MouseAndKeyItemsAreTakenInSequenceOrder) {
  // The items lie in two queues; taking the mouse queue first would put the left press before the
  // key press.
  devices.key(platform::KEY_A, true, 1);
  devices.button(0, true, 2);
  devices.key(platform::KEY_A, false, 3);
  devices.button(0, false, 4);
  in.poll();
  std::int32_t kinds[3];
  for (auto& k : kinds) {
    ASSERT_TRUE(in.next_event());
    k = in.current.kind;
  }
  EXPECT_EQ(kinds[0], EVENT_KEY_PRESS);
  EXPECT_EQ(kinds[1], EVENT_LEFT_PRESS);
  EXPECT_EQ(kinds[2], EVENT_LEFT_RELEASE);  // the key release is skipped
  EXPECT_FALSE(in.next_event());
}

TEST(InputAppLink, ServesTheShellFromTheGlobalInput) {
  ScriptedDevices devices;
  input.create(&devices);
  devices.key(platform::KEY_LALT, true, 10);
  devices.key(platform::KEY_C, true, 20);
  devices.move(3, 0);
  AppInput& link = input_app_link;
  link.poll();
  ASSERT_TRUE(link.next_event());
  EXPECT_TRUE(link.chord('c', CHORD_ALT_LETTER));
  // A chord must match exactly: Alt without Shift does not satisfy the one that asks for both.
  EXPECT_FALSE(link.chord('c', CHORD_ALT_SHIFT_LETTER));
  EXPECT_EQ(link.current_character(), 0u);  // Alt down
  // Moves this frame's movement into last_movement_x and starts the next frame at 0.
  link.end_frame_movement();
  EXPECT_EQ(input.last_movement_x, 3);
  EXPECT_EQ(input.movement_x, 0);
  link.hide_cursor();
  EXPECT_FALSE(link.cursor_visible());
  link.show_cursor();
  // The global input outlives this test's devices, so it has to let go of them here.
  input.release();
}

TEST(PointInTriangle, InsideOnEdgeAndOutside) {
  EXPECT_TRUE(point_in_triangle(0, 0, 10, 0, 0, 10, 2, 2));
  // A point on an edge counts as inside; (8, 8) lies beyond the slanted edge, where x + y is 10.
  EXPECT_TRUE(point_in_triangle(0, 0, 10, 0, 0, 10, 5, 0));
  EXPECT_FALSE(point_in_triangle(0, 0, 10, 0, 0, 10, 8, 8));
}

}  // namespace
