#pragma once
// An adapter with a configurable list of modes and formats that creates
// FakeDevice objects, all writing into one shared call log.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/adapter.h"
#include "platform/gfx/fake/fake_device.h"

namespace platform::gfx {

class FakeAdapter : public Adapter {
 public:
  FakeAdapter();

  // Configuration.
  std::vector<std::string> descriptions{"Fake adapter"};
  std::map<Format, std::vector<DisplayMode>> modes;  // per display format, adapter 0 and up alike
  DisplayMode desktop{1024, 768, 60, Format::X8R8G8B8};
  std::set<Format> render_target_formats{Format::X8R8G8B8, Format::A8R8G8B8, Format::R5G6B5};
  std::set<Format> depth_formats{Format::D24S8, Format::D24X4S4, Format::D16};
  Result create_result = Result::Ok;
  std::shared_ptr<FakeBehaviour> behaviour = std::make_shared<FakeBehaviour>();
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

  // The last device created (owned by whoever took it).
  FakeDevice* last_device = nullptr;

  std::uint32_t adapter_count() override;
  std::string adapter_description(std::uint32_t adapter) override;
  std::uint32_t mode_count(std::uint32_t adapter, Format format) override;
  Result mode(std::uint32_t adapter, Format format, std::uint32_t index, DisplayMode* out) override;
  Result desktop_mode(std::uint32_t adapter, DisplayMode* out) override;
  Result device_caps(std::uint32_t adapter, Caps* out) override;
  Result check_format(std::uint32_t adapter, Format display_format, std::uint32_t usage, ResourceType type,
                      Format format) override;
  Result check_back_buffer(std::uint32_t adapter, Format display_format, Format back_buffer_format,
                           bool windowed) override;
  Result check_depth_match(std::uint32_t adapter, Format display_format, Format back_buffer_format,
                           Format depth_format) override;
  Result create_device(std::uint32_t adapter, VertexProcessing processing, PresentParams* params,
                       std::unique_ptr<Device>* out) override;
};

// Capabilities of a plain modern card: hardware transform, 8 stages,
// 6 clip planes, cube maps, vertex shaders 2.0.
Caps fake_default_caps();

}  // namespace platform::gfx
