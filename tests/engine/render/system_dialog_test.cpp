// The hand-over around a system box: the pointer is shown and let go, the
// game's cursor hidden, the primary surface unlocked; afterwards all of it
// comes back, two queued events are dropped and the pointer returns to where
// the last box left it when the next box opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "platform/input/key_codes.h"
#include "tests/engine/render/fake_render_device.h"

namespace {

class PointerDevices : public platform::InputDevices {
 public:
  bool acquire_mouse() override {
    calls.push_back("acquire");
    return true;
  }
  bool acquire_keyboard() override { return true; }
  void unacquire_mouse() override { calls.push_back("release"); }
  void unacquire_keyboard() override {}
  int read_mouse(platform::DeviceItem*, int) override { return 0; }
  int read_keyboard(platform::DeviceItem*, int) override { return 0; }
  platform::LockKeys lock_keys() override { return {}; }
  void pointer_position(std::int32_t& px, std::int32_t& py) override { px = x, py = y; }
  std::uint32_t wheel_step() override { return 0; }
  int controller_count() override { return 0; }
  platform::ControllerDevice* open_controller(int) override { return nullptr; }

  std::vector<std::string> calls;
  std::int32_t x = 0, y = 0;
};

class PointerLog : public platform::CursorDevice {
 public:
  void set_picture(const std::uint32_t*, std::int32_t, std::int32_t) override {}
  void set_position(std::int32_t x, std::int32_t y) override {
    calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void show(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
  void release() override {}
  std::vector<std::string> calls;
};

class SystemDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input.create(&devices);
    cursor.set_device(&pointer);
    std::shared_ptr<platform::gfx::DeviceSurface> bb;
    ASSERT_EQ(fake.device->back_buffer(0, &bb), platform::gfx::Result::Ok);
    back_buffer_surface.attach(bb);
    renderer.state = 3;
  }
  void TearDown() override {
    renderer.state = 0;
    back_buffer_surface.release();
    cursor.set_device(nullptr);
    input.release();
    input.devices = nullptr;
  }

  FakeRenderDevice fake;
  PointerDevices devices;
  PointerLog pointer;
};

TEST_F(SystemDialogTest, BoxGetsThePointerAndTheGameTakesItBack) {
  back_buffer_surface.lock();
  for (std::int32_t key : {platform::KEY_Q, platform::KEY_A, platform::KEY_C})
    ASSERT_TRUE(input.poll_keyboard(key, platform::ITEM_DOWN, 10));
  devices.calls.clear();

  begin_system_dialog();
  EXPECT_EQ(cursor.hidden, 1);
  EXPECT_FALSE(back_buffer_surface.is_locked());
  EXPECT_EQ(devices.calls, std::vector<std::string>{"release"});  // the pointer may leave the window
  EXPECT_EQ(pointer.calls, std::vector<std::string>{"show"});     // nothing saved yet: not moved

  devices.x = 300, devices.y = 200;  // where the player left the pointer
  end_system_dialog();
  EXPECT_EQ(cursor.hidden, 0);
  EXPECT_TRUE(back_buffer_surface.is_locked());
  EXPECT_EQ(pointer.calls.back(), "hide");
  // Two of the three keys went with the box.
  EXPECT_TRUE(input.next_event());
  EXPECT_EQ(input.current.key, platform::KEY_C);
  EXPECT_FALSE(input.next_event());

  pointer.calls.clear();
  begin_system_dialog();
  EXPECT_EQ(pointer.calls.front(), "move 300,200");
  end_system_dialog();
  back_buffer_surface.unlock();
}

}  // namespace
