#pragma once
// The global renderer over a recording fake device, for code that draws
// through `renderer` directly (views, lights).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "platform/gfx/fake/fake_device.h"

class GlobalFakeDevice {
 public:
  GlobalFakeDevice() {
    auto created = std::make_unique<platform::gfx::FakeDevice>(
        0, platform::gfx::VertexProcessing::Hardware, platform::gfx::PresentParams{},
        std::make_shared<platform::gfx::FakeBehaviour>(), log);
    device = created.get();
    renderer.device = std::move(created);
    reset_device_state();
  }
  ~GlobalFakeDevice() {
    renderer.device.reset();
    reset_device_state();
  }
  std::vector<std::string> calls(const std::string& prefix) const { return device->calls(prefix); }

  // What the renderer keeps of the device it drew on: a new device has no
  // lights on and no vertex shader set, whatever the test before left.
  static void reset_device_state() {
    renderer.device_lights_in_use = 0;
    renderer.vertex_shader_active = 0;
  }

  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  platform::gfx::FakeDevice* device = nullptr;
};
