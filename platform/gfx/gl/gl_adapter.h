#pragma once
// The display adapters as SDL sees them, with OpenGL devices. Each display
// counts as an adapter; its modes are offered in X8R8G8B8, and the two
// screen-layout sizes are always among them because the picture is scaled
// into whatever window the device draws in.
#include <string>

#include "platform/gfx/adapter.h"

namespace platform::gfx {

class GlAdapter : public Adapter {
 public:
  // SDL's video subsystem must be initialised.
  GlAdapter();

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

  // Why the last device creation failed.
  const std::string& last_error() const { return last_error_; }

 private:
  std::vector<DisplayMode> modes_of(std::uint32_t adapter);
  std::string last_error_;
};

// What an OpenGL 3.3 device offers the renderer.
Caps gl_device_caps();

}  // namespace platform::gfx
