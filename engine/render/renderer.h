#pragma once
// The single owner of the graphics device: creation, capabilities, the
// frame buffers, lost-device restoration with its registered device objects,
// presents, the gamma ramp, and the dynamic vertex and index buffers with
// their draw calls. Drawing code elsewhere reads `device` and the capability
// fields directly.
#include <cstdint>
#include <memory>

#include "engine/render/device_object_list.h"
#include "engine/render/shader.h"
#include "engine/render/vertex_formats.h"
#include "platform/gfx/adapter.h"

class Renderer {
 public:
  using Adapter = platform::gfx::Adapter;
  using Device = platform::gfx::Device;
  using Format = platform::gfx::Format;

  // Vertices per dynamic vertex buffer and indices in the dynamic index buffer.
  static constexpr std::uint32_t DYNAMIC_VERTICES = 16384;
  static constexpr std::uint32_t DYNAMIC_INDICES = 32768;
  static constexpr std::int32_t NO_LOCKED_TYPE = 127;

  // Where adapters come from: the OpenGL adapter unless a test installs its own.
  using AdapterFactory = std::unique_ptr<Adapter> (*)();
  void set_adapter_factory(AdapterFactory factory) { adapter_factory = factory; }

  // --- device ---
  bool init();
  int create_adapter();
  bool create_device();
  void release();
  // 0 usable, 1 lost and can be reset, -1 no device or still lost.
  std::int32_t check_device();
  void restore_device();
  void add_device_object(DeviceObjectLink& link) { device_objects.add(link); }
  void remove_device_object(DeviceObjectLink& link) { device_objects.remove(link); }
  void present();
  void flip_to_first_buffer();
  void present_counted();
  std::uint32_t present_buffer_count() const;
  static const char* error_name(platform::gfx::Result code);
  void set_brightness(float value);
  void set_contrast(float value);
  void set_gamma(float value);
  void apply_gamma();
  // The ramp that apply_gamma sets, from brightness, contrast and gamma.
  platform::gfx::GammaRamp gamma_ramp() const;
  std::int32_t allocate_light();
  void release_light(std::int32_t) {}
  bool has_environment_bump();
  bool has_cube_maps() const;
  Format choose_back_buffer_format(std::uint32_t adapter_number, Format display_format, bool windowed);
  Format choose_depth_format(std::uint32_t adapter_number, Format display_format, Format back_buffer_format);
  void set_default_states();

  // --- dynamic buffers and draws ---
  void create_dynamic_buffers();
  void release_dynamic_buffers();
  // Room for `count` vertices of `type` (at most DYNAMIC_VERTICES).
  void* lock_dynamic_vertices(std::int32_t type, std::uint32_t count);
  std::uint32_t unlock_dynamic_vertices();
  void* lock_dynamic_indices(std::uint32_t count);
  std::uint32_t unlock_dynamic_indices();
  std::uint32_t submit_dynamic_vertices(std::int32_t type, const void* vertices, std::uint32_t count);
  std::uint32_t submit_dynamic_indices(const std::uint16_t* indices, std::uint32_t count, std::uint16_t base);
  void draw_primitive(int primitive, std::uint32_t start, std::uint32_t primitive_count);
  void draw_indexed_primitive(int primitive, std::uint32_t start, std::uint32_t primitive_count);
  static bool same_value(std::int32_t a, std::int32_t b) { return a == b; }

  // --- requested vertex type (the render-state cache builds on these) ---
  void set_vertex_type(std::uint8_t type);
  void prime_state_cache();

  // --- fields ---
  std::int32_t state = 0;  // 0 nothing, 1 adapter being made, 2 adapter ready, 3 device made
  void* window = nullptr;  // the application's window, given to the device
  std::unique_ptr<Adapter> adapter;
  std::unique_ptr<Device> device;
  std::uint32_t adapter_number = 0;
  std::shared_ptr<platform::gfx::DeviceSurface> back_buffer;
  std::shared_ptr<platform::gfx::DeviceSurface> depth_surface;
  std::int32_t vertex_processing = 2;  // 0 software, 1 mixed, 2 hardware
  platform::gfx::PresentParams present_params;
  platform::gfx::Caps caps;
  std::uint32_t present_counter = 0;
  std::int32_t device_lights_in_use = 0;
  std::int32_t vertex_shaders_usable = 0;
  std::int32_t dot_product_bump_usable = 0;
  std::int32_t shader_path_enabled = 0;
  std::int32_t second_bump_flag = 0;
  std::int32_t environment_bump_support = 0;
  std::int32_t cube_map_support = 0;
  std::int32_t initialised = 0;
  // Work storage the models' shadow-volume builder grows; freed here.
  struct ScratchArray {
    void* data = nullptr;  // std::malloc'ed
    std::int32_t capacity = 0;
  };
  ScratchArray shadow_scratch[2];
  float brightness = 0;
  float contrast = 1;
  float gamma = 1;
  Format depth_format = Format::Unknown;
  std::int32_t stencil_bits = 0;
  std::int32_t front_face_flip = 0;
  std::int32_t user_clip_planes = 0;
  DeviceObjectList device_objects;
  // The vertex-shader builder: made with the device, its variants dropped
  // around a reset, released with the device.
  std::unique_ptr<Shader> shader;

  // Dynamic buffers.
  std::shared_ptr<platform::gfx::VertexBuffer> vertex_buffers[VERTEX_TYPE_COUNT];
  std::shared_ptr<platform::gfx::IndexBuffer> index_buffer;
  std::uint32_t vertex_cursors[VERTEX_TYPE_COUNT] = {};
  std::uint32_t index_cursor = 0;
  platform::gfx::VertexBuffer* locked_vertex_buffer = nullptr;
  std::int32_t locked_type = NO_LOCKED_TYPE;
  std::uint32_t first_vertex = 0, vertex_stride = 0, vertex_count = 0;
  std::uint32_t first_index = 0, index_count = 0;
  std::uint32_t buffer_usage = 0;

  // Requested-state cache (first fields; the cache adds the rest).
  std::uint8_t requested_vertex_type = 0;
  std::int32_t pending_state = 0;

 private:
  void clear_swap_chain();
  void probe_clip_planes();
  void get_frame_buffers(std::uint32_t back_buffer_index, bool* ok);
  AdapterFactory adapter_factory = nullptr;
};

extern Renderer renderer;

// Around every system box shown while the game runs: give the screen to
// the system and take it back.
void begin_system_dialog();
void end_system_dialog();
