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
    renderer.device_lights_in_use = 0;
  }
  ~GlobalFakeDevice() {
    renderer.device.reset();
    renderer.device_lights_in_use = 0;
  }
  std::vector<std::string> calls(const std::string& prefix) const { return device->calls(prefix); }

  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  platform::gfx::FakeDevice* device = nullptr;
};
