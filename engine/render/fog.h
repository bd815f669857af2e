#pragma once
// The fog controller of one view: device fog, a linear fog ramp texture and a
// height fog texture. This is the least form the view needs: settings are
// stored and device fog is switched off; the techniques themselves are
// applied by the full controller.
#include <cstdint>
#include <memory>

#include "platform/gfx/resources.h"

class Fog {
 public:
  void init();
  void release();
  void set_linear_fog(std::uint32_t colour, float new_start, float new_end);
  void set_height_fog(std::uint32_t colour, float new_density, float new_bottom, float new_top, float low_x,
                      float low_y, float low_z, float high_x, float high_y, float high_z);
  void apply(std::uint32_t technique, std::int32_t stage, float x, float y, float z);
  void disable();
  void invalidate();

  std::shared_ptr<platform::gfx::DeviceTexture> height_texture;
  std::int32_t height_rows = 0;
  std::int32_t height_columns = 0;
  std::int32_t height_valid = 0;
  std::uint32_t height_colour = 0;
  float bottom = 0;
  float density = 0;
  float top = 0;
  float cached_low_z = 0;
  float cached_high_z = 0;
  float cached_size = 0;
  float built_height = 0;
  std::shared_ptr<platform::gfx::DeviceTexture> linear_texture;
  std::int32_t linear_rows = 0;
  std::int32_t linear_columns = 0;
  std::int32_t linear_valid = 0;
  std::uint32_t linear_colour = 0;
  std::uint8_t changed = 0;
  std::uint8_t device_fog_on = 0;
  float start = 0;
  float end = 0;
};
