#pragma once
// The graphics device the renderer draws through: buffers, textures,
// pipeline states, transforms, lights, clip planes, clears, presents and the
// lost-device cycle. Implementations: the OpenGL device (gl/gl_device.h) and
// the recording fake (fake/fake_device.h).
//
// Conventions: row-vector matrices (p x M), left-handed spaces, depth 0..1
// after projection, pre-transformed vertices in pixels with pixel centres on
// integers, cull modes named by screen winding, viewport from the top left.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/device_types.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/states.h"

namespace platform::gfx {

class Device {
 public:
  virtual ~Device() = default;

  // --- capabilities and lifecycle ---
  virtual const Caps& caps() const = 0;
  virtual VertexProcessing vertex_processing() const = 0;
  virtual DeviceStatus status() = 0;  // lost-device test
  // Frees every default-pool object's memory and restarts with `params`.
  // Fails while default-pool objects are still held.
  virtual Result reset(const PresentParams& params) = 0;
  virtual Result display_mode(DisplayMode* out) = 0;
  virtual std::uint32_t adapter() const = 0;

  // --- resources ---
  virtual Result create_vertex_buffer(std::uint32_t bytes, std::uint32_t usage, std::uint32_t fvf, Pool pool,
                                      std::shared_ptr<VertexBuffer>* out) = 0;
  virtual Result create_index_buffer(std::uint32_t bytes, std::uint32_t usage, Format format, Pool pool,
                                     std::shared_ptr<IndexBuffer>* out) = 0;
  virtual Result create_texture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                std::uint32_t usage, Format format, Pool pool,
                                std::shared_ptr<DeviceTexture>* out) = 0;
  virtual Result create_cube_texture(std::uint32_t size, std::uint32_t levels, std::uint32_t usage,
                                     Format format, Pool pool, std::shared_ptr<DeviceTexture>* out) = 0;
  virtual Result create_offscreen_surface(std::uint32_t width, std::uint32_t height, Format format,
                                          std::shared_ptr<DeviceSurface>* out) = 0;
  virtual Result create_vertex_declaration(const std::vector<VertexElement>& elements,
                                           std::shared_ptr<VertexDeclaration>* out) = 0;
  virtual Result create_vertex_shader(const std::string& source, std::shared_ptr<VertexShader>* out) = 0;

  // --- frame buffers ---
  virtual Result back_buffer(std::uint32_t index, std::shared_ptr<DeviceSurface>* out) = 0;
  virtual Result depth_stencil_surface(std::shared_ptr<DeviceSurface>* out) = 0;
  virtual Result set_render_target(std::shared_ptr<DeviceSurface> surface) = 0;  // null: the back buffer
  virtual Result set_depth_stencil(std::shared_ptr<DeviceSurface> surface) = 0;
  // A depth-stencil buffer of its own, to draw into a render-target texture.
  virtual Result create_depth_stencil_surface(std::uint32_t width, std::uint32_t height, Format format,
                                              std::shared_ptr<DeviceSurface>* out) = 0;
  // What is drawn into now; a null render target is the back buffer.
  virtual std::shared_ptr<DeviceSurface> render_target() const = 0;
  virtual std::shared_ptr<DeviceSurface> depth_stencil() const = 0;
  // Copies the picture last presented, with the gamma ramp applied, into
  // an A8R8G8B8 off-screen surface of the back buffer's size.
  virtual Result front_buffer_data(DeviceSurface* destination) = 0;

  // --- stream input ---
  virtual Result set_stream_source(std::shared_ptr<VertexBuffer> buffer, std::uint32_t offset,
                                   std::uint32_t stride) = 0;
  virtual Result set_indices(std::shared_ptr<IndexBuffer> buffer) = 0;
  virtual Result set_fvf(std::uint32_t fvf) = 0;
  virtual Result set_vertex_declaration(std::shared_ptr<VertexDeclaration> declaration) = 0;
  virtual Result set_vertex_shader(std::shared_ptr<VertexShader> shader) = 0;  // null: fixed pipeline
  // `count` registers of four floats from `first`.
  virtual Result set_vertex_shader_constants(std::uint32_t first, const float* data, std::uint32_t count) = 0;

  // --- states ---
  virtual Result set_render_state(RenderState state, std::uint32_t value) = 0;
  virtual std::uint32_t render_state(RenderState state) const = 0;
  virtual Result set_texture_stage_state(std::uint32_t stage, TextureStageState state,
                                         std::uint32_t value) = 0;
  virtual std::uint32_t texture_stage_state(std::uint32_t stage, TextureStageState state) const = 0;
  virtual Result set_sampler_state(std::uint32_t sampler, SamplerState state, std::uint32_t value) = 0;
  virtual std::uint32_t sampler_state(std::uint32_t sampler, SamplerState state) const = 0;
  virtual Result set_texture(std::uint32_t stage, std::shared_ptr<DeviceTexture> texture) = 0;
  virtual Result set_transform(TransformKind kind, const Matrix& matrix) = 0;
  virtual Matrix transform(TransformKind kind) const = 0;
  virtual Result set_light(std::uint32_t index, const Light& light) = 0;
  virtual Result light(std::uint32_t index, Light* out) const = 0;
  virtual Result enable_light(std::uint32_t index, bool on) = 0;
  // Fails for a light index that was never set.
  virtual Result light_enabled(std::uint32_t index, bool* out) const = 0;
  virtual Result set_material(const Material& material) = 0;
  virtual Material material() const = 0;
  // a x + b y + c z + d >= 0 is kept: in world space for the fixed pipeline,
  // in clip space (depth 0..1) while a vertex shader is bound.
  virtual Result set_clip_plane(std::uint32_t index, const float plane[4]) = 0;
  virtual Result set_viewport(const Viewport& viewport) = 0;
  virtual Viewport viewport() const = 0;

  // --- drawing ---
  virtual Result clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t stencil) = 0;
  virtual Result begin_scene() = 0;
  virtual Result end_scene() = 0;
  virtual Result draw_primitive(PrimitiveType type, std::uint32_t start_vertex,
                                std::uint32_t primitive_count) = 0;
  virtual Result draw_indexed_primitive(PrimitiveType type, std::int32_t base_vertex, std::uint32_t min_index,
                                        std::uint32_t vertex_count, std::uint32_t start_index,
                                        std::uint32_t primitive_count) = 0;
  virtual Result present() = 0;

  // --- screen ---
  // Applied by the device as a last pass over the picture.
  virtual void set_gamma_ramp(const GammaRamp& ramp) = 0;
  virtual GammaRamp gamma_ramp() const = 0;
  // Hardware cursor: an A8R8G8B8 picture with its hot spot.
  virtual Result set_cursor_picture(std::uint32_t hot_x, std::uint32_t hot_y, DeviceSurface* picture) = 0;
  virtual void set_cursor_position(int x, int y) = 0;
  virtual bool show_cursor(bool show) = 0;  // returns the previous visibility
};

}  // namespace platform::gfx
