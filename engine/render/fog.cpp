#include "engine/render/fog.h"

#include "engine/render/renderer.h"

namespace gfx = platform::gfx;

namespace {
void set_fog_enable(std::uint32_t on) {
  if (renderer.device) renderer.device->set_render_state(gfx::RenderState::FogEnable, on);
}
}  // namespace

void Fog::init() {
  linear_rows = 1;
  linear_columns = 128;
  height_rows = 256;
  height_columns = 256;
  linear_valid = height_valid = 0;
  set_fog_enable(0);
  device_fog_on = 0;
  changed = 1;
}

void Fog::release() {
  linear_texture.reset();
  height_texture.reset();
}

void Fog::set_linear_fog(std::uint32_t colour, float new_start, float new_end) {
  if (colour != linear_colour || new_start != start || new_end != end) changed = 1;
  if (colour != linear_colour) {
    linear_valid = 0;
    linear_colour = colour;
  }
  start = new_start;
  end = new_end;
}

void Fog::set_height_fog(std::uint32_t colour, float new_density, float new_bottom, float new_top, float,
                         float, float, float, float, float) {
  if (colour == height_colour && new_density == density && new_bottom == bottom && new_top == top) return;
  height_valid = 0;
  height_colour = colour;
  density = new_density;
  bottom = new_bottom;
  top = new_top;
}

void Fog::apply(std::uint32_t, std::int32_t, float, float, float) {}

void Fog::disable() {
  set_fog_enable(0);
  device_fog_on = 0;
}

void Fog::invalidate() {
  changed = 1;
  if (device_fog_on) disable();
}
