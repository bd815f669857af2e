/*
 * Answers questions about displays and modes from SDL, and questions about formats from fixed
 * rules, before any OpenGL context exists. An adapter number is an SDL display index, compared
 * with the current display count, and mode lists are built anew for each request, so a mode's
 * index holds only while the displays stay as they are. Creating a device hands the fixed
 * capabilities and the caller's parameters to GlDevice, and the reason for a failure is kept until
 * the next attempt.
 */
#include "platform/gfx/gl/gl_adapter.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_formats.h"

namespace platform::gfx {

// Needs no context, so device_caps can answer before a device exists. The figures are constants,
// not driver queries.
Caps gl_device_caps() {
  Caps c;
  c.dev_caps = DEVCAP_HW_TRANSFORM_AND_LIGHT;
  c.primitive_misc_caps = PMISCCAP_COLOR_WRITE_ENABLE | PMISCCAP_CULL_NONE;
  c.texture_caps = TEXCAP_PERSPECTIVE | TEXCAP_CUBE_MAP | TEXCAP_ALPHA;
  c.raster_caps = RASTERCAP_DITHER;  // device fog runs in the generated programs
  c.fvf_caps = 8;
  c.max_texture_blend_stages = 8;
  c.max_simultaneous_textures = 8;
  c.max_user_clip_planes = 6;
  c.max_vertex_blend_matrices = 4;
  c.max_active_lights = 8;
  // GlDevice::open replaces both sizes in the device's own copy with the driver's
  // GL_MAX_TEXTURE_SIZE.
  c.max_texture_width = c.max_texture_height = 4096;
  c.vertex_shader_major = 2;
  // The same count as profile_registers gives for vs_2_0.
  c.max_vertex_shader_const = 256;
  c.pixel_centres_at_half = 1;
  return c;
}

GlAdapter::GlAdapter() = default;

std::uint32_t GlAdapter::adapter_count() {
  int n = SDL_GetNumVideoDisplays();
  // SDL reports an error as a negative number, which the cast would turn into a huge count.
  return n > 0 ? static_cast<std::uint32_t>(n) : 0;
}

std::string GlAdapter::adapter_description(std::uint32_t adapter) {
  const char* name = SDL_GetDisplayName(static_cast<int>(adapter));
  return std::string("OpenGL on ") + (name ? name : "display " + std::to_string(adapter));
}

// An unknown adapter gives an empty list, so mode_count answers 0 and mode refuses every index.
std::vector<DisplayMode> GlAdapter::modes_of(std::uint32_t adapter) {
  std::vector<DisplayMode> modes;
  if (adapter >= adapter_count()) return modes;
  int display = static_cast<int>(adapter);
  int n = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
    // Drops 16-bit modes such as RGB565; a mode whose format SDL does not know is kept.
    if (m.format != SDL_PIXELFORMAT_UNKNOWN && SDL_BITSPERPIXEL(m.format) < 24) continue;
    DisplayMode d{static_cast<std::uint32_t>(m.w), static_cast<std::uint32_t>(m.h),
                  static_cast<std::uint32_t>(m.refresh_rate), Format::X8R8G8B8};
    // SDL lists a size once per pixel format. With the format written as X8R8G8B8 these entries
    // become equal, and one is kept.
    if (std::find(modes.begin(), modes.end(), d) == modes.end()) modes.push_back(d);
  }
  DisplayMode desktop;
  desktop_mode(adapter, &desktop);
  for (auto size : {std::pair{1024u, 768u}, std::pair{800u, 600u}}) {
    // Plain copies: clang before 16 cannot capture structured bindings.
    const std::uint32_t w = size.first, h = size.second;
    // The refresh rate is not compared: 800x600 at any rate counts as present, and only a missing
    // size is added, at the desktop's rate.
    bool present = std::any_of(modes.begin(), modes.end(),
                               [w = w, h = h](const DisplayMode& m) { return m.width == w && m.height == h; });
    if (!present) modes.push_back({w, h, desktop.refresh_rate, Format::X8R8G8B8});
  }
  return modes;
}

std::uint32_t GlAdapter::mode_count(std::uint32_t adapter, Format format) {
  return format == Format::X8R8G8B8 ? static_cast<std::uint32_t>(modes_of(adapter).size()) : 0;
}

Result GlAdapter::mode(std::uint32_t adapter, Format format, std::uint32_t index, DisplayMode* out) {
  if (format != Format::X8R8G8B8) return Result::InvalidCall;
  auto modes = modes_of(adapter);
  if (index >= modes.size()) return Result::InvalidCall;
  *out = modes[index];
  return Result::Ok;
}

Result GlAdapter::desktop_mode(std::uint32_t adapter, DisplayMode* out) {
  SDL_DisplayMode m;
  if (adapter >= adapter_count() || SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &m) != 0)
    return Result::InvalidCall;
  *out = {static_cast<std::uint32_t>(m.w), static_cast<std::uint32_t>(m.h),
          static_cast<std::uint32_t>(m.refresh_rate), Format::X8R8G8B8};
  return Result::Ok;
}

Result GlAdapter::device_caps(std::uint32_t adapter, Caps* out) {
  if (adapter >= adapter_count()) return Result::InvalidCall;
  *out = gl_device_caps();
  return Result::Ok;
}

// Depth usage is tested first and decides alone, even when the render-target bit is set too. The
// display format and resource type play no part.
Result GlAdapter::check_format(std::uint32_t adapter, Format, std::uint32_t usage, ResourceType,
                               Format format) {
  if (adapter >= adapter_count()) return Result::InvalidCall;
  if (usage & USAGE_DEPTH_STENCIL)
    return format == Format::D24S8 || format == Format::D24X8 || format == Format::D16 ? Result::Ok
                                                                                       : Result::NotAvailable;
  if (usage & USAGE_RENDER_TARGET)
    return format == Format::X8R8G8B8 || format == Format::A8R8G8B8 ? Result::Ok : Result::NotAvailable;
  return gl_format(format).supported ? Result::Ok : Result::NotAvailable;
}

Result GlAdapter::check_back_buffer(std::uint32_t adapter, Format, Format back_buffer_format, bool) {
  if (adapter >= adapter_count()) return Result::InvalidCall;
  return back_buffer_format == Format::X8R8G8B8 || back_buffer_format == Format::A8R8G8B8
             ? Result::Ok
             : Result::NotAvailable;
}

// The back-buffer format does not matter, because GlDevice allocates 24-bit depth with 8-bit
// stencil whichever depth format is asked for.
Result GlAdapter::check_depth_match(std::uint32_t adapter, Format display_format, Format,
                                    Format depth_format) {
  return check_format(adapter, display_format, USAGE_DEPTH_STENCIL, ResourceType::Surface, depth_format);
}

Result GlAdapter::create_device(std::uint32_t adapter, VertexProcessing processing, PresentParams* params,
                                std::unique_ptr<Device>* out) {
  if (adapter >= adapter_count()) return Result::InvalidCall;
  // Written into the caller's struct, so the caller sees the count in use. It must come before
  // create, which copies the parameters.
  if (params->back_buffer_count == 0) params->back_buffer_count = 1;
  last_error_.clear();
  return GlDevice::create(adapter, processing, *params, gl_device_caps(), out, &last_error_);
}

}  // namespace platform::gfx
