/*
 * Answers adapter queries from tables that a caller may edit, and creates FakeDevice objects that
 * need no hardware. The queries that return a Result refuse an adapter index out of range with
 * InvalidCall. The behaviour record and the call log go to each new device as shared pointers, so
 * a setting changed later still reaches devices already made, and their lines land in one list in
 * call order.
 */
#include "platform/gfx/fake/fake_adapter.h"

namespace platform::gfx {

Caps fake_default_caps() {
  Caps c;
  c.dev_caps = DEVCAP_HW_TRANSFORM_AND_LIGHT;
  c.primitive_misc_caps = PMISCCAP_COLOR_WRITE_ENABLE | PMISCCAP_CULL_NONE;
  c.texture_caps = TEXCAP_CUBE_MAP | TEXCAP_ALPHA;
  c.texture_op_caps = TEXOPCAP_BUMP_ENV_MAP | TEXOPCAP_DOT_PRODUCT3;
  c.fvf_caps = 8;
  c.max_texture_blend_stages = 8;
  c.max_simultaneous_textures = 8;
  c.max_user_clip_planes = 6;
  c.max_vertex_blend_matrices = 4;
  c.max_active_lights = 8;
  c.max_texture_width = c.max_texture_height = 4096;
  c.vertex_shader_major = 2;
  c.max_vertex_shader_const = 256;
  return c;
}

FakeAdapter::FakeAdapter() {
  behaviour->caps = fake_default_caps();
  modes[Format::X8R8G8B8] = {{640, 480, 60, Format::X8R8G8B8},
                             {800, 600, 60, Format::X8R8G8B8},
                             {800, 600, 75, Format::X8R8G8B8},
                             {1024, 768, 60, Format::X8R8G8B8},
                             {1280, 1024, 60, Format::X8R8G8B8}};
}

std::uint32_t FakeAdapter::adapter_count() { return static_cast<std::uint32_t>(descriptions.size()); }

std::string FakeAdapter::adapter_description(std::uint32_t adapter) {
  return adapter < descriptions.size() ? descriptions[adapter] : std::string();
}

// A format without a list counts as zero modes, and so does an adapter out of range.
std::uint32_t FakeAdapter::mode_count(std::uint32_t adapter, Format format) {
  auto it = modes.find(format);
  return adapter < adapter_count() && it != modes.end() ? static_cast<std::uint32_t>(it->second.size()) : 0;
}

Result FakeAdapter::mode(std::uint32_t adapter, Format format, std::uint32_t index, DisplayMode* out) {
  // This one test covers a bad adapter, an unlisted format and an index past the end, so the
  // lookup below never inserts an empty list.
  if (index >= mode_count(adapter, format)) return Result::InvalidCall;
  *out = modes[format][index];
  // The key wins over whatever format the list entry carries.
  out->format = format;
  return Result::Ok;
}

Result FakeAdapter::desktop_mode(std::uint32_t adapter, DisplayMode* out) {
  if (adapter >= adapter_count()) return Result::InvalidCall;
  *out = desktop;
  return Result::Ok;
}

Result FakeAdapter::device_caps(std::uint32_t adapter, Caps* out) {
  if (adapter >= adapter_count()) return Result::InvalidCall;
  *out = behaviour->caps;
  return Result::Ok;
}

Result FakeAdapter::check_format(std::uint32_t adapter, Format, std::uint32_t usage, ResourceType,
                                 Format format) {
  if (adapter >= adapter_count()) return Result::InvalidCall;
  // Depth is tested first, so a usage with both bits is judged by depth_formats alone. With
  // neither bit set, any format is accepted.
  if (usage & USAGE_DEPTH_STENCIL) return depth_formats.count(format) ? Result::Ok : Result::NotAvailable;
  if (usage & USAGE_RENDER_TARGET)
    return render_target_formats.count(format) ? Result::Ok : Result::NotAvailable;
  return Result::Ok;
}

Result FakeAdapter::check_back_buffer(std::uint32_t adapter, Format, Format back_buffer_format, bool) {
  if (adapter >= adapter_count()) return Result::InvalidCall;
  return render_target_formats.count(back_buffer_format) ? Result::Ok : Result::NotAvailable;
}

Result FakeAdapter::check_depth_match(std::uint32_t adapter, Format, Format, Format depth_format) {
  if (adapter >= adapter_count()) return Result::InvalidCall;
  return depth_formats.count(depth_format) ? Result::Ok : Result::NotAvailable;
}

Result FakeAdapter::create_device(std::uint32_t adapter, VertexProcessing processing, PresentParams* params,
                                  std::unique_ptr<Device>* out) {
  if (adapter >= adapter_count()) return Result::InvalidCall;
  // A configured failure leaves the parameters, the log and last_device untouched.
  if (create_result != Result::Ok) return create_result;
  // Written back to the caller before the device copies the parameters; with a count of 0 the
  // device would refuse even back buffer 0.
  if (params->back_buffer_count == 0) params->back_buffer_count = 1;
  if (behaviour->record_calls)
    log->push_back("create_device " + std::to_string(params->back_buffer_width) + "x" +
                   std::to_string(params->back_buffer_height) + " " + format_name(params->back_buffer_format) +
                   " " + format_name(params->depth_stencil_format));
  auto device = std::make_unique<FakeDevice>(adapter, processing, *params, behaviour, log);
  // Taken before the move empties `device`; the pointer is valid only while the new owner keeps
  // the device.
  last_device = device.get();
  *out = std::move(device);
  return Result::Ok;
}

}  // namespace platform::gfx
