#pragma once
// The display side of the graphics layer: which adapters and display modes
// exist, which formats a device accepts, and device creation.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/device.h"

namespace platform::gfx {

class Adapter {
 public:
  virtual ~Adapter() = default;

  virtual std::uint32_t adapter_count() = 0;
  virtual std::string adapter_description(std::uint32_t adapter) = 0;
  virtual std::uint32_t mode_count(std::uint32_t adapter, Format format) = 0;
  virtual Result mode(std::uint32_t adapter, Format format, std::uint32_t index, DisplayMode* out) = 0;
  virtual Result desktop_mode(std::uint32_t adapter, DisplayMode* out) = 0;
  virtual Result device_caps(std::uint32_t adapter, Caps* out) = 0;

  // Can a resource of `type` with `usage` be made in `format` on a display
  // of `display_format`?
  virtual Result check_format(std::uint32_t adapter, Format display_format, std::uint32_t usage,
                              ResourceType type, Format format) = 0;
  virtual Result check_back_buffer(std::uint32_t adapter, Format display_format, Format back_buffer_format,
                                   bool windowed) = 0;
  virtual Result check_depth_match(std::uint32_t adapter, Format display_format, Format back_buffer_format,
                                   Format depth_format) = 0;

  // `params` may be adjusted (for example a zero back-buffer count becomes 1).
  virtual Result create_device(std::uint32_t adapter, VertexProcessing processing, PresentParams* params,
                               std::unique_ptr<Device>* out) = 0;
};

}  // namespace platform::gfx
