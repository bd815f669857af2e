/*
 * Brings up the graphics device in steps tracked by state, rebuilds what hangs on it after a loss,
 * presents frames and computes the gamma ramp. init runs create_adapter, then create_device, and
 * then applies the configured brightness. create_device picks formats by probing the adapter,
 * fetches the frame buffers and sets up buffers, default states and the shader builder.
 * restore_device and release both let go of device resources before they reset or destroy the
 * device. Presents are counted modulo the number of buffers, and the two flip functions work from
 * that count.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/core/error_reporter.h"
#include "engine/core/util.h"
#include "engine/render/device_chooser.h"
#include "engine/render/display_mode_file.h"
#include "engine/render/renderer_view_hooks.h"
#include "engine/render/screen_layout.h"
#include "platform/gfx/gl/gl_adapter.h"

namespace gfx = platform::gfx;

Renderer renderer;

namespace {

std::unique_ptr<gfx::Adapter> make_gl_adapter() { return std::make_unique<gfx::GlAdapter>(); }

// Back-buffer candidates by the display format's pixel size.
std::vector<gfx::Format> back_buffer_candidates(gfx::Format display) {
  using F = gfx::Format;
  // The caller takes the first candidate that passes its checks, so the order is the preference:
  // formats of the display's own pixel size lead, and a 2-byte display with 5 green bits puts
  // those formats ahead of R5G6B5.
  switch (gfx::format_bytes_per_pixel(display)) {
    case 2:
      if (display == F::X1R5G5B5 || display == F::A1R5G5B5)
        return {F::X1R5G5B5, F::A1R5G5B5, F::R5G6B5, F::A4R4G4B4, F::A8R8G8B8, F::X8R8G8B8, F::R8G8B8};
      return {F::R5G6B5, F::X1R5G5B5, F::A1R5G5B5, F::A4R4G4B4, F::A8R8G8B8, F::X8R8G8B8, F::R8G8B8};
    case 3:
      return {F::R8G8B8, F::R5G6B5, F::X1R5G5B5, F::A1R5G5B5, F::A4R4G4B4, F::A8R8G8B8, F::X8R8G8B8};
    case 4:
      return {F::X8R8G8B8, F::A8R8G8B8, F::R8G8B8, F::R5G6B5, F::X1R5G5B5, F::A1R5G5B5, F::A4R4G4B4};
    default:
      return {display};
  }
}

}  // namespace

bool Renderer::init() {
  if (!create_adapter() || !create_device()) return false;
  initialised = 1;
  // Brightness level 1-10 of the options maps onto -1.0 .. 1.0.
  set_brightness(static_cast<float>(config.brightness - 1) * 2.0f / 9.0f - 1.0f);
  // create_device leaves brightness at 0, so the configured level can only be applied after it.
  // Level 4, for example, gives 3 * 2 / 9 - 1, about -0.33.
  apply_gamma();
  return true;
}

// May be called repeatedly: the adapter is made only from state 0, and once a device exists
// nothing changes. A factory that returns null leaves state at 0, so a later call tries again.
int Renderer::create_adapter() {
  if (state >= 3) return 1;
  if (state <= 0) {
    adapter = adapter_factory ? adapter_factory() : make_gl_adapter();
    if (!adapter) return 0;
    matrix_stack = std::make_unique<platform::MatrixStack>();
    state = 1;
  }
  state = 2;
  return 1;
}

// Both candidates carry stencil bits, and the 8-bit stencil is preferred. A candidate must be
// usable with the display format and also match the back buffer; Unknown means neither did, and
// create_device then asks for no automatic depth buffer.
gfx::Format Renderer::choose_depth_format(std::uint32_t adapter_no, Format display, Format back) {
  for (Format candidate : {Format::D24S8, Format::D24X4S4})
    if (gfx::succeeded(adapter->check_format(adapter_no, display, gfx::USAGE_DEPTH_STENCIL,
                                             gfx::ResourceType::Surface, candidate)) &&
        gfx::succeeded(adapter->check_depth_match(adapter_no, display, back, candidate)))
      return candidate;
  return Format::Unknown;
}

// A back-buffer format counts only if some depth-stencil format goes with it, so a candidate that
// could be displayed but not depth-tested is passed over.
gfx::Format Renderer::choose_back_buffer_format(std::uint32_t adapter_no, Format display, bool windowed) {
  for (Format candidate : back_buffer_candidates(display))
    if (gfx::succeeded(adapter->check_format(adapter_no, display, gfx::USAGE_RENDER_TARGET,
                                             gfx::ResourceType::Surface, candidate)) &&
        gfx::succeeded(adapter->check_back_buffer(adapter_no, display, candidate, windowed)) &&
        choose_depth_format(adapter_no, display, candidate) != Format::Unknown)
      return candidate;
  return Format::Unknown;
}

bool Renderer::create_device() {
  if (state <= 1) return false;
  present_counter = 0;
  // Flag files beside the program: SOFTVP.SYS wins over MIXEDVP.SYS.
  vertex_processing = 2;
  if (Util::file_exists("MIXEDVP.SYS")) vertex_processing = 1;
  if (Util::file_exists("SOFTVP.SYS")) vertex_processing = 0;

  std::uint32_t mode_index = 0;
  Format display_format = Format::X8R8G8B8;
  // Fills in the adapter, mode index and display format that the queries below depend on; a false
  // result ends the creation before a device is made.
  if (!select_device_dialog(*this, &adapter_number, &mode_index, &display_format)) return false;
  if (!gfx::succeeded(adapter->device_caps(adapter_number, &caps))) return false;
  // Without hardware transform and lighting, both mixed and hardware processing fall back to
  // software.
  if (vertex_processing != 0 && !(caps.dev_caps & gfx::DEVCAP_HW_TRANSFORM_AND_LIGHT)) vertex_processing = 0;
  gfx::DisplayMode mode, desktop;
  if (!gfx::succeeded(adapter->mode(adapter_number, display_format, mode_index, &mode)) ||
      !gfx::succeeded(adapter->desktop_mode(adapter_number, &desktop)))
    return false;

  present_params = {};
  present_params.back_buffer_width = mode.width;
  present_params.back_buffer_height = mode.height;
  present_params.back_buffer_format = choose_back_buffer_format(adapter_number, display_format, false);
  present_params.back_buffer_count = 1;
  present_params.swap_effect = gfx::SwapEffect::Discard;
  present_params.window = window;
  present_params.windowed = false;
  present_params.depth_stencil_format =
      choose_depth_format(adapter_number, display_format, present_params.back_buffer_format);
  present_params.auto_depth_stencil = present_params.depth_stencil_format != Format::Unknown;
  present_params.refresh_rate = mode.refresh_rate;
  present_params.wait_for_vsync = false;

  // Indexed by vertex_processing, so the order must stay software, mixed, hardware.
  static const gfx::VertexProcessing processing[3] = {
      gfx::VertexProcessing::Software, gfx::VertexProcessing::Mixed, gfx::VertexProcessing::Hardware};
  gfx::Result result =
      adapter->create_device(adapter_number, processing[vertex_processing], &present_params, &device);
  if (!gfx::succeeded(result)) {
    error_reporter.warning("Create Device fails (%s)", error_name(result));
    return false;
  }

  // Mode 1 stands unless a listed layout has the chosen width and height; the list ends at the
  // first null layout.
  set_display_mode(1);
  for (int n = 0; const ScreenLayout* layout = display_mode_info(n); ++n)
    if (static_cast<std::uint32_t>(layout->width()) == mode.width &&
        static_cast<std::uint32_t>(layout->height()) == mode.height &&
        display_format_depth(display_format) != 0) {
      set_display_mode(n);
      break;
    }

  // Links registered before this point are dropped without a notification, so device objects must
  // register after the device is made.
  device_objects.first = device_objects.last = nullptr;
  state = 3;
  caps = device->caps();
  vertex_shaders_usable = caps.vertex_shader_major >= 1 && vertex_processing != 0;
  shader_path_enabled = vertex_shaders_usable;
  DisplayModeRecord file;
  // The file can only turn the shader path off; it cannot turn it on where vertex shaders are
  // unusable.
  if (load_display_mode(file) && file.shader_enable == 0) shader_path_enabled = 0;
  environment_bump_support = has_environment_bump();
  cube_map_support = has_cube_maps();

  bool ok = true;
  // With one back buffer the index is 0, the same one restore_device fetches.
  get_frame_buffers(present_params.back_buffer_count - 1, &ok);
  if (!ok) return false;
  depth_format = present_params.auto_depth_stencil
                     ? present_params.depth_stencil_format
                     : (depth_surface ? depth_surface->desc().format : Format::Unknown);
  stencil_bits = gfx::format_stencil_bits(depth_format);
  dot_product_bump_usable = 0;
  second_bump_flag = 0;

  probe_clip_planes();
  clear_swap_chain();
  buffer_usage = gfx::USAGE_DYNAMIC | gfx::USAGE_WRITE_ONLY;
  if (vertex_processing != 2) buffer_usage |= gfx::USAGE_SOFTWARE_PROCESSING;
  set_default_states();
  prime_state_cache();
  reset_statistics();
  create_dynamic_buffers();
  shader = std::make_unique<Shader>(this);
  set_shader_variant_source(shader.get());
  // Only the global renderer installs the view hooks, so another instance does not disturb them;
  // release makes the same test before removing them.
  if (this == &renderer) set_view3d_hooks(&renderer_view_hooks);
  brightness = 0.0f;
  contrast = 1.0f;
  gamma = 1.0f;
  return true;
}

// The flag is only ever set to false, so the caller must start it at true. A depth-buffer failure
// still leaves back_buffer held.
void Renderer::get_frame_buffers(std::uint32_t back_buffer_index, bool* ok) {
  if (!gfx::succeeded(device->back_buffer(back_buffer_index, &back_buffer))) {
    error_reporter.warning("Cannot create surface");
    *ok = false;
    return;
  }
  if (!gfx::succeeded(device->depth_stencil_surface(&depth_surface))) {
    error_reporter.warning("Cannot create z buffer");
    *ok = false;
  }
}

void Renderer::probe_clip_planes() {
  user_clip_planes = static_cast<std::int32_t>(caps.max_user_clip_planes);
  // When the capabilities report no clip planes, count them by trial: enable bits 1, 2, 4 and so
  // on up to 32, and stop at the first refusal. If the bit for index 2 fails, the count is 2.
  if (user_clip_planes != 0) return;
  const float plane[4] = {0, 0, 1, 0};
  int n = 0;
  for (; n < 6; ++n)
    if (!gfx::succeeded(device->set_clip_plane(0, plane)) ||
        !gfx::succeeded(device->set_render_state(gfx::RenderState::ClipPlaneEnable, 1u << n)))
      break;
  user_clip_planes = n;
  // The trial leaves a plane enabled, which would clip later drawing.
  device->set_render_state(gfx::RenderState::ClipPlaneEnable, 0);
}

// Clears to opaque black and presents once per buffer, so that each has been cleared; one back
// buffer with Discard takes two rounds. It calls the device directly, so present_counter stays at
// 0.
void Renderer::clear_swap_chain() {
  for (std::uint32_t i = 0; i < present_buffer_count(); ++i) {
    device->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device->present();
  }
}

void Renderer::release() {
  for (DynArray& log : call_logs) log.release();
  // Everything the device made goes before the device, also after a
  // creation that stopped half-way (the OpenGL objects need their context).
  release_dynamic_buffers();
  // The variant source is a raw pointer to the shader, so it must be cleared before the shader is
  // destroyed.
  if (shader) {
    set_shader_variant_source(nullptr);
    if (this == &renderer) set_view3d_hooks(nullptr);
  }
  shader.reset();
  depth_surface.reset();
  back_buffer.reset();
  initialised = 0;
  device.reset();
  matrix_stack.reset();
  adapter.reset();
  for (auto& s : shadow_scratch) {
    std::free(s.data);
    s = {};
  }
  state = 0;
}

std::int32_t Renderer::check_device() {
  if (!device) return -1;
  switch (device->status()) {
    case gfx::DeviceStatus::Ok:
      return 0;
    case gfx::DeviceStatus::NotReset:
      return 1;
    default:
      return -1;
  }
}

// Acts only when the device is lost but ready for a reset. A failed reset returns with the
// resources already dropped, and a later call starts over, so registered objects may be told of
// the loss more than once before they are told of the restore.
void Renderer::restore_device() {
  if (!device || check_device() != 1) return;
  release_dynamic_buffers();
  if (shader) shader->release_variants();
  back_buffer.reset();
  depth_surface.reset();
  device_objects.notify_lost();
  if (!gfx::succeeded(device->reset(present_params))) return;
  device_objects.notify_restored();
  bool ok = true;
  get_frame_buffers(0, &ok);
  create_dynamic_buffers();
  present_counter = 0;
  // Makes allocate_light hand out indices from 0 again.
  device_lights_in_use = 0;
  set_default_states();
  prime_state_cache_after_reset();
}

// Discard and Flip count the front buffer too, so one back buffer gives 2; Copy counts only the
// back buffers.
std::uint32_t Renderer::present_buffer_count() const {
  switch (present_params.swap_effect) {
    case gfx::SwapEffect::Discard:
    case gfx::SwapEffect::Flip:
      return present_params.back_buffer_count + 1;
    case gfx::SwapEffect::Copy:
      return present_params.back_buffer_count;
  }
  return 1;
}

void Renderer::present() {
  if (state < 3) return;
  device->present();
  // The counter runs from 0 to one below the buffer count; with two buffers it goes 0, 1, 0.
  if (++present_counter >= present_buffer_count()) present_counter = 0;
}

// Presents as often as it takes to complete the current round: with three buffers and a counter of
// 1, twice. The counter itself is not changed.
void Renderer::flip_to_first_buffer() {
  if (state < 3 || present_counter == 0) return;
  for (std::uint32_t i = present_counter; i < present_buffer_count(); ++i) device->present();
}

// Presents as many times as the counter says, rather than the remainder of the round, and also
// leaves the counter alone.
void Renderer::present_counted() {
  if (state < 3 || present_counter == 0) return;
  for (std::uint32_t i = 0; i < present_counter; ++i) device->present();
}

const char* Renderer::error_name(gfx::Result code) {
  // Null and empty texts both get the fallback, so the result can go straight to a %s.
  const char* text = gfx::result_text(code);
  return text && *text ? text : "Unknown Error";
}

// These setters only clamp and store; the device sees the values at the next apply_gamma. The
// lower bound on gamma keeps its reciprocal, the exponent in gamma_ramp, at 4 or less.
void Renderer::set_brightness(float value) { brightness = std::clamp(value, -1.0f, 1.0f); }
void Renderer::set_contrast(float value) { contrast = std::clamp(value, 0.5f, 3.0f); }
void Renderer::set_gamma(float value) { gamma = std::clamp(value, 0.25f, 6.0f); }

gfx::GammaRamp Renderer::gamma_ramp() const {
  gfx::GammaRamp ramp;
  for (int i = 0; i < 256; ++i) {
    // Contrast scales the entry and brightness shifts it by up to half the range. At contrast 1,
    // brightness 0 and gamma 1, entry 128 gives 0.5 and is stored as 32768.
    float v = (static_cast<float>(i) * contrast + 128.0f * brightness) / 256.0f;
    double r = std::pow(static_cast<double>(v), 1.0 / gamma) * 65536.0;
    std::uint16_t entry = 0;
    // A negative v gives NaN under a fractional exponent and a negative number under an exponent
    // of 1, and both become 0. At brightness -1 and contrast and gamma 1, entry 0 gives -32768 and
    // so 0.
    if (std::isnan(r) || r < 0)
      entry = 0;
    else if (r > 65535)
      entry = 65535;
    else
      entry = static_cast<std::uint16_t>(r);
    ramp.red[i] = ramp.green[i] = ramp.blue[i] = entry;
  }
  return ramp;
}

void Renderer::apply_gamma() {
  if (device) device->set_gamma_ramp(gamma_ramp());
}

// Reuses the lowest index whose light is off or cannot be queried, and otherwise extends the
// range: with lights 0 to 2 on, it returns 3 and the count becomes 4. The caller must enable the
// light before asking again, or a later call can return the same index.
std::int32_t Renderer::allocate_light() {
  for (std::int32_t i = 0; i < device_lights_in_use; ++i) {
    bool on = false;
    if (!gfx::succeeded(device->light_enabled(static_cast<std::uint32_t>(i), &on)) || !on) return i;
  }
  return device_lights_in_use++;
}

bool Renderer::has_cube_maps() const { return (caps.texture_caps & gfx::TEXCAP_CUBE_MAP) != 0; }

bool Renderer::has_environment_bump() {
  // Without a device (headless, or after it went) there is nothing to probe.
  if (!device) return false;
  // An adapter known to mishandle it is excluded by name.
  std::string name = adapter ? adapter->adapter_description(adapter_number) : std::string();
  // The name is lowered because the search below is case-sensitive.
  for (char& c : name) c = Util::to_lower_char(c);
  if (name.find("geforce3") != std::string::npos) return false;
  if (!(caps.texture_op_caps & gfx::TEXOPCAP_BUMP_ENV_MAP)) return false;
  // The capability bit alone is not enough: a V8U8 texture must really be created, and it is
  // dropped again at once.
  std::shared_ptr<gfx::DeviceTexture> probe;
  if (!gfx::succeeded(device->create_texture(256, 256, 1, 0, Format::V8U8, gfx::Pool::Managed, &probe)))
    return false;
  probe.reset();
  return caps.max_texture_blend_stages >= 2 && has_cube_maps();
}

void Renderer::set_default_states() {
  device->set_render_state(gfx::RenderState::CullMode, gfx::CULL_CLOCKWISE);
  for (std::uint32_t s = 0; s < caps.max_simultaneous_textures; ++s) {
    device->set_sampler_state(s, gfx::SamplerState::MagFilter, gfx::FILTER_LINEAR);
    device->set_sampler_state(s, gfx::SamplerState::MinFilter, gfx::FILTER_LINEAR);
    device->set_sampler_state(s, gfx::SamplerState::MipFilter, gfx::FILTER_LINEAR);
  }
  // With alpha testing on, pixels with alpha 8 and above pass and those from 0 to 7 are dropped;
  // the test itself is not switched on here.
  device->set_render_state(gfx::RenderState::AlphaRef, 8);
  device->set_render_state(gfx::RenderState::AlphaFunc, gfx::CMP_GREATER_EQUAL);
}
