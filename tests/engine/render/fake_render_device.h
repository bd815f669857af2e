#pragma once
// The global renderer given a recording fake device for the duration of a
// test (textures and surfaces create on `renderer.device`), with the
// texture manager emptied before the device goes.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "platform/gfx/fake/fake_device.h"

class FakeRenderDevice {
 public:
  FakeRenderDevice() {
    platform::gfx::PresentParams params;
    params.back_buffer_width = 1024;
    params.back_buffer_height = 768;
    params.back_buffer_format = platform::gfx::Format::X8R8G8B8;
    renderer.present_params = params;
    auto d = std::make_unique<platform::gfx::FakeDevice>(0, platform::gfx::VertexProcessing::Hardware, params,
                                                         std::make_shared<platform::gfx::FakeBehaviour>(),
                                                         std::make_shared<std::vector<std::string>>());
    device = d.get();
    renderer.device = std::move(d);
    texture_manager.init();
  }
  ~FakeRenderDevice() {
    texture_manager.release_all();
    renderer.device_objects.first = renderer.device_objects.last = nullptr;
    renderer.device.reset();
  }
  FakeRenderDevice(const FakeRenderDevice&) = delete;
  FakeRenderDevice& operator=(const FakeRenderDevice&) = delete;

  platform::gfx::FakeDevice* device;
};
