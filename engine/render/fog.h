#pragma once
// A view's fog: device fog through render states (technique 2), a linear
// ramp in a 128 x 1 texture (4) and height fog in a 256 x 256 texture that
// depends on the camera height (8). The view asks for one technique per
// plane drawn and names the texture stage the renderer chose.
#include <cstdint>
#include <memory>

#include "platform/gfx/device.h"

class Renderer;

class Fog {
 public:
  static constexpr std::int32_t DEVICE_FOG = 2, LINEAR_TEXTURE_FOG = 4, HEIGHT_TEXTURE_FOG = 8;

  Fog() = default;
  void init();
  void release();

  // Colours are 0xAARRGGBB.
  void set_linear_fog(std::uint32_t colour, float start, float end);
  void set_height_fog(std::uint32_t colour, float density, float bottom, float top, float low_x, float low_y,
                      float low_z, float high_x, float high_y, float high_z);
  void apply(std::int32_t technique, std::int32_t stage, float camera_x, float camera_y, float camera_z);
  void disable();
  void invalidate();
  std::int32_t supported_techniques() const;

  bool create_texture(std::shared_ptr<platform::gfx::DeviceTexture>& out, std::int32_t width,
                      std::int32_t height);
  bool ensure_linear_texture(std::int32_t width, std::int32_t height);
  bool ensure_height_texture(std::int32_t width, std::int32_t height);
  bool build_linear_texture();
  bool build_height_texture(float camera_height);

  std::shared_ptr<platform::gfx::DeviceTexture> height_texture;
  std::int32_t height_rows = 0, height_columns = 0, height_valid = 0;
  std::uint32_t height_colour = 0;
  float bottom = 0, density = 0, top = 0;
  float cached_low_z = 0, cached_high_z = 0, cached_size = 0;
  float built_height = 0;
  std::shared_ptr<platform::gfx::DeviceTexture> linear_texture;
  std::int32_t linear_rows = 0, linear_columns = 0, linear_valid = 0;
  std::uint32_t linear_colour = 0;
  std::uint8_t changed = 0;
  std::uint8_t device_fog_on = 0;
  float start = 0, end = 0;

 private:
  void apply_device_fog();
  Renderer& owner() const;
  platform::gfx::Device* device() const;
  Renderer* renderer_ = nullptr;

 public:
  // The renderer whose device the fog draws with: the global one unless a test names another.
  void use_renderer(Renderer* r) { renderer_ = r; }
};
