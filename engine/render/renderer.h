#pragma once
// The single owner of the graphics device: creation, capabilities, the
// frame buffers, lost-device restoration with its registered device objects,
// presents, the gamma ramp, and the dynamic vertex and index buffers with
// their draw calls. Drawing code elsewhere reads `device` and the capability
// fields directly.
#include <cstdint>
#include <memory>

#include "engine/core/dyn_array.h"
#include "engine/render/device_object_list.h"
#include "engine/render/frame_statistics.h"
#include "engine/render/render_modes.h"
#include "engine/render/shader.h"
#include "engine/render/shader_variant_source.h"
#include "engine/render/vertex_formats.h"
#include "platform/gfx/adapter.h"
#include "platform/math/matrix_stack.h"

struct TextureEffect;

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
  // The shorthand for each vertex record (Vertex0 to Vertex9 but 8, the
  // hardware-skinned type, which has none).
  template <class Record>
  std::uint32_t submit_dynamic_vertices(const Record* vertices, std::uint32_t count) {
    static_assert(sizeof(Record) == VERTEX_FORMATS[Record::TYPE].size);
    return submit_dynamic_vertices(Record::TYPE, vertices, count);
  }
  // The vertex-format row of each type.
  template <int Type>
  static const VertexFormat& vertex_format() {
    static_assert(Type >= 0 && Type < VERTEX_TYPE_COUNT);
    return VERTEX_FORMATS[Type];
  }
  std::uint32_t submit_dynamic_indices(const std::uint16_t* indices, std::uint32_t count, std::uint16_t base);
  void draw_primitive(int primitive, std::uint32_t start, std::uint32_t primitive_count);
  void draw_indexed_primitive(int primitive, std::uint32_t start, std::uint32_t primitive_count);
  static bool same_value(std::int32_t a, std::int32_t b) { return a == b; }

  // --- render-state cache (renderer_state.cpp) ---
  // Texture-mode families.
  static constexpr std::int32_t TEXTURE_EFFECT = 0x1000000;
  static constexpr std::int32_t PROJECTED_MODE = 0x2000000;
  static constexpr std::int32_t NO_STAGE = -1;
  static bool is_texture_effect(std::int32_t mode) { return (mode & 0xFF000000) == TEXTURE_EFFECT; }
  static bool is_projected_mode(std::int32_t mode) { return (mode & 0xFF000000) == PROJECTED_MODE; }
  static bool is_combination_mode(std::int32_t mode) {
    return (mode & 0xFF000000) == 0 && (mode & 0x30000) != 0;
  }

  void set_vertex_type(std::uint8_t type);
  void set_blend_mode(std::int32_t mode);
  void set_texture_mode(std::int32_t mode);
  void set_blend_mode(BlendMode mode) { set_blend_mode(mode_value(mode)); }
  void set_texture_mode(TextureMode mode) { set_texture_mode(mode_value(mode)); }
  void set_filter_mode(std::int32_t mode);
  void set_feature_flags(std::int32_t flags);
  void set_face_mode(std::int32_t mode);
  // 0xAARRGGBB, the texture-factor colour.
  void set_tint_colour(std::uint32_t argb);
  void set_front_face_flip(std::int32_t flag);
  // Sends what changed since the last call; the bound shader variant or null.
  const ShaderVariant* apply_state(bool keep_texture_transforms);
  void prime_state_cache();
  // Primes and asks again for what was applied before a device reset.
  void prime_state_cache_after_reset();
  void set_shader_variant_source(ShaderVariantSource* source) { shader_variants = source; }

  std::int32_t applied_feature_flags() const { return applied_features; }
  std::int32_t fog_stage() const { return applied_fog_stage; }
  std::int32_t applied_blend_mode() const { return applied_blend; }
  std::int32_t applied_texture_mode() const { return applied_texture; }
  std::int32_t applied_filter_mode() const { return applied_filter; }
  std::int32_t applied_face_mode() const { return applied_face; }
  std::uint32_t applied_tint_colour() const { return applied_tint; }
  std::int32_t tint_stage() const { return applied_tint_stage; }

  // --- frame statistics (renderer_statistics.cpp) ---
  void reset_statistics();
  void begin_frame_statistics();
  void end_frame_statistics();
  void log_texture(const char* name);  // null logs "NULL"
  void log_draw_call(std::int32_t value);
  bool write_call_log(const char* path);
  // Counts a draw into this frame's draw calls and triangles.
  void count_draw(int primitive, std::uint32_t primitive_count);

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
  // Made with the adapter and released with it; nothing else uses it.
  std::unique_ptr<platform::MatrixStack> matrix_stack;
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
  // Camera-space point (y negated) of planes in animated-texture mode, for the shaders.
  float mode2_point[3] = {};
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

  // Requested-state cache: each item requested and as last sent.
  std::uint8_t requested_vertex_type = 0, applied_vertex_type = 0;
  std::int32_t requested_blend = 0, applied_blend = 0;
  std::int32_t requested_texture = 0, applied_texture = 0;
  std::int32_t requested_filter = 0, applied_filter = 0;
  std::int32_t requested_features = 0, applied_features = 0;
  std::uint32_t requested_tint = 0, applied_tint = 0;
  std::int32_t requested_face = 0, applied_face = 0;
  std::int32_t requested_fog_stage = NO_STAGE, applied_fog_stage = NO_STAGE;
  std::int32_t requested_tint_stage = NO_STAGE, applied_tint_stage = NO_STAGE;
  std::int32_t pending_state = 0;
  std::uint8_t vertex_shader_active = 0;
  ShaderVariantSource* shader_variants = nullptr;

  // Frame statistics: this frame, last frame, accumulation, average.
  FrameStatistics this_frame, last_frame, accumulated, average;
  std::uint32_t statistics_frames = 0;
  std::uint32_t last_average_ms = 0;
  // Draw-call logs of CALL_LOG_ENTRY_SIZE-byte entries: one records, the other
  // holds the last frame's.
  static constexpr std::int32_t CALL_LOG_ENTRY_SIZE = 40;
  DynArray call_logs[2];
  std::int32_t recording_log = 0;

 private:
  void normalise_request();
  void derive_stages();
  void apply_blend_mode();
  void apply_texture_mode();
  void clean_up_texture_mode(std::int32_t old_mode);
  void apply_plain_texture_mode(std::int32_t mode);
  void apply_combination_mode(std::int32_t mode);
  void apply_projected_mode(std::int32_t stages);
  void apply_texture_effect(std::int32_t mode);
  void animate_effect_stage(int stage, const TextureEffect& effect, int level);
  void apply_filter_mode();
  void apply_face_mode();
  void send_cull_mode(std::int32_t face_mode);
  const ShaderVariant* bind_vertex_processing();
  void clear_swap_chain();
  void probe_clip_planes();
  void get_frame_buffers(std::uint32_t back_buffer_index, bool* ok);
  AdapterFactory adapter_factory = nullptr;
};

extern Renderer renderer;

// Around every system box shown while the game runs: give the screen, the
// pointer (shown and free to leave the window) and the primary surface's
// lock to the system, and take them back (system_dialog.cpp).
void begin_system_dialog();
void end_system_dialog();
