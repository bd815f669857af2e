/*
 * A fake pad is attached to a Controller, which maps the pad's objects to virtual buttons and
 * axes; ControllerState then decodes raw state bytes through that mapping. The Controller takes
 * ownership of the pad, so each test keeps a raw pointer for writing the state, valid as long as
 * the Controller holds the device.
 */
#include "engine/app/controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

using platform::ControllerObject;
using platform::ControllerObjectType;

class FakePad : public platform::ControllerDevice {
 public:
  int object_count() const override { return static_cast<int>(objects.size()); }
  ControllerObject object(int i) const override { return objects[static_cast<std::size_t>(i)]; }
  // The limits are filled in even when the range is unknown; the return value alone tells the
  // caller whether they count.
  bool axis_range(std::uint32_t, std::int32_t& lo, std::int32_t& hi) const override {
    lo = -100, hi = 100;
    return range_known;
  }
  bool acquire() override { return true; }
  void unacquire() override {}
  bool poll() override { return true; }
  bool read_state(std::uint8_t (&out)[platform::CONTROLLER_STATE_SIZE]) override {
    std::memcpy(out, state, sizeof state);
    return true;
  }

  std::vector<ControllerObject> objects;
  bool range_known = true;
  std::uint8_t state[platform::CONTROLLER_STATE_SIZE] = {};
};

// Writes low byte first whatever the host's order: 9000 becomes 0x28, 0x23, 0, 0. Shifting the
// unsigned value avoids shifting a negative one.
void put_i32(std::uint8_t* p, std::int32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

TEST(Controller, TwelveButtonPadUsesTen) {
  auto pad = std::make_unique<FakePad>();
  for (std::uint32_t i = 0; i < 12; ++i) pad->objects.push_back({ControllerObjectType::button, {}, i});
  FakePad* raw = pad.get();
  Controller c;
  c.attach(std::move(pad));
  EXPECT_EQ(c.button_count, 10);
  // A negative entry -n names physical button n, counted from 1, and 0 means no source. Entry 8
  // holds -7, so the button at state offset 6 presses virtual button 8.
  const std::int8_t expected[VIRTUAL_BUTTONS] = {-1, -2, -3, -4, -5, -6, -10, -9, -7, -8, 0, 0, 0, 0};
  for (int v = 0; v < VIRTUAL_BUTTONS; ++v) EXPECT_EQ(c.virtual_buttons[v], expected[v]) << v;

  ControllerState s;
  s.controller = &c;
  raw->state[platform::BUTTON_OFFSET + 6] = 0x80;   // button 7 -> virtual 8
  raw->state[platform::BUTTON_OFFSET + 11] = 0x80;  // button 12 is never read
  s.read_from(raw->state);
  for (int v = 0; v < VIRTUAL_BUTTONS; ++v) EXPECT_EQ(s.virtual_button(v), v == 8 ? 1 : 0) << v;
}

TEST(Controller, AxesHatsAndTheirPressedHalves) {
  auto pad = std::make_unique<FakePad>();
  pad->objects = {{ControllerObjectType::axis, platform::AxisKind::x, 0},
                  {ControllerObjectType::hat, {}, 0},
                  {ControllerObjectType::axis, platform::AxisKind::rz, 5}};
  pad->range_known = false;
  FakePad* raw = pad.get();
  Controller c;
  c.attach(std::move(pad));
  ASSERT_EQ(c.axis_count, 3);
  EXPECT_EQ(c.axis_offsets[1], 32);
  EXPECT_EQ(c.axis_minimum[1], INT_MAX);
  // Virtual axes also count from 1, in the order of the object list: x is 1, the hat 2 and rz 3.
  EXPECT_EQ(c.virtual_axes[0], 1);
  EXPECT_EQ(c.virtual_axes[2], 3);
  EXPECT_EQ(c.virtual_axes[4], 2);

  // Axis sources are not set by attach; wire them to test the halves.
  c.virtual_buttons[10] = 1;  // X axis, unknown range -1..1: pressed above 0
  c.virtual_buttons[11] = 2;  // the hat: INT_MAX + 36000 needs 64 bits
  ControllerState s;
  s.controller = &c;
  // An axis source is pressed above the middle of its range. For X that is 0, so 1 presses and 0
  // does not; for the hat it is about 1073759823, so 9000 does not press and INT_MAX does.
  put_i32(raw->state + 0, 1);
  put_i32(raw->state + 32, 9000);
  s.read_from(raw->state);
  EXPECT_EQ(s.virtual_button(10), 1);
  EXPECT_EQ(s.virtual_button(11), 0);  // in 32 bits the sum wraps negative and this would be pressed
  put_i32(raw->state + 0, 0);
  put_i32(raw->state + 32, INT_MAX);
  s.read_from(raw->state);
  EXPECT_EQ(s.virtual_button(10), 0);
  EXPECT_EQ(s.virtual_button(11), 1);
  // Indexes on either side of the range 0 to 13 read as not pressed.
  EXPECT_EQ(s.virtual_button(-1), 0);
  EXPECT_EQ(s.virtual_button(14), 0);
}

}  // namespace
