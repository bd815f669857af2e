#pragma once
// The graphics device on OpenGL 3.3 core (Mesa), drawing into an SDL window
// that the application created with SDL_WINDOW_OPENGL. The game draws into
// an off-screen frame buffer of the back-buffer size; present applies the
// gamma ramp (skipped while it is the identity) and puts that picture into
// the window: straight when the window has the back buffer's size, else
// scaled keeping its aspect. A window nobody can see (SDL's offscreen
// driver) is not drawn into: the presented picture stays in the device for
// captures.
#include <map>
#include <memory>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/gl/gl_pipeline_programs.h"
#include "platform/gfx/gl/gl_share_group.h"

struct SDL_Window;
struct SDL_Cursor;

namespace platform::gfx {

class GlTexture;
class GlSurface;

// Test seam: devices opened after this draw into offscreen windows as into
// seen ones, so that a test can read what a window would show.
void set_offscreen_windows_drawn(bool drawn);

class GlDevice : public Device {
 public:
  // `params.window` is the SDL_Window* to draw into.
  static Result create(std::uint32_t adapter, VertexProcessing processing, const PresentParams& params,
                       const Caps& caps, std::unique_ptr<Device>* out, std::string* error);
  ~GlDevice() override;

  const Caps& caps() const override { return caps_; }
  VertexProcessing vertex_processing() const override { return processing_; }
  DeviceStatus status() override { return DeviceStatus::Ok; }
  Result reset(const PresentParams& params) override;
  Result display_mode(DisplayMode* out) override;
  std::uint32_t adapter() const override { return adapter_; }

  Result create_vertex_buffer(std::uint32_t bytes, std::uint32_t usage, std::uint32_t fvf, Pool pool,
                              std::shared_ptr<VertexBuffer>* out) override;
  Result create_index_buffer(std::uint32_t bytes, std::uint32_t usage, Format format, Pool pool,
                             std::shared_ptr<IndexBuffer>* out) override;
  Result create_texture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                        Format format, Pool pool, std::shared_ptr<DeviceTexture>* out) override;
  Result create_cube_texture(std::uint32_t size, std::uint32_t levels, std::uint32_t usage, Format format,
                             Pool pool, std::shared_ptr<DeviceTexture>* out) override;
  Result create_offscreen_surface(std::uint32_t width, std::uint32_t height, Format format,
                                  std::shared_ptr<DeviceSurface>* out) override;
  Result create_vertex_declaration(const std::vector<VertexElement>& elements,
                                   std::shared_ptr<VertexDeclaration>* out) override;
  Result create_vertex_shader(const std::string& source, std::shared_ptr<VertexShader>* out) override;

  Result back_buffer(std::uint32_t index, std::shared_ptr<DeviceSurface>* out) override;
  Result depth_stencil_surface(std::shared_ptr<DeviceSurface>* out) override;
  Result set_render_target(std::shared_ptr<DeviceSurface> surface) override;
  Result set_depth_stencil(std::shared_ptr<DeviceSurface> surface) override;
  Result create_depth_stencil_surface(std::uint32_t width, std::uint32_t height, Format format,
                                      std::shared_ptr<DeviceSurface>* out) override;
  std::shared_ptr<DeviceSurface> render_target() const override { return render_target_; }
  std::shared_ptr<DeviceSurface> depth_stencil() const override { return depth_stencil_; }
  Result front_buffer_data(DeviceSurface* destination) override;

  Result set_stream_source(std::shared_ptr<VertexBuffer> buffer, std::uint32_t offset,
                           std::uint32_t stride) override;
  Result set_indices(std::shared_ptr<IndexBuffer> buffer) override;
  Result set_fvf(std::uint32_t fvf) override;
  Result set_vertex_declaration(std::shared_ptr<VertexDeclaration> declaration) override;
  Result set_vertex_shader(std::shared_ptr<VertexShader> shader) override;
  Result set_vertex_shader_constants(std::uint32_t first, const float* data, std::uint32_t count) override;

  Result set_render_state(RenderState state, std::uint32_t value) override;
  std::uint32_t render_state(RenderState state) const override;
  Result set_texture_stage_state(std::uint32_t stage, TextureStageState state, std::uint32_t value) override;
  std::uint32_t texture_stage_state(std::uint32_t stage, TextureStageState state) const override;
  Result set_sampler_state(std::uint32_t sampler, SamplerState state, std::uint32_t value) override;
  std::uint32_t sampler_state(std::uint32_t sampler, SamplerState state) const override;
  Result set_texture(std::uint32_t stage, std::shared_ptr<DeviceTexture> texture) override;
  Result set_transform(TransformKind kind, const Matrix& matrix) override;
  Matrix transform(TransformKind kind) const override;
  Result set_light(std::uint32_t index, const Light& light) override;
  Result light(std::uint32_t index, Light* out) const override;
  Result enable_light(std::uint32_t index, bool on) override;
  Result light_enabled(std::uint32_t index, bool* out) const override;
  Result set_material(const Material& material) override;
  Material material() const override { return material_; }
  Result set_clip_plane(std::uint32_t index, const float plane[4]) override;
  Result set_viewport(const Viewport& viewport) override;
  Viewport viewport() const override { return viewport_; }

  Result clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t stencil) override;
  Result begin_scene() override { return Result::Ok; }
  Result end_scene() override { return Result::Ok; }
  Result draw_primitive(PrimitiveType type, std::uint32_t start_vertex,
                        std::uint32_t primitive_count) override;
  Result draw_indexed_primitive(PrimitiveType type, std::int32_t base_vertex, std::uint32_t min_index,
                                std::uint32_t vertex_count, std::uint32_t start_index,
                                std::uint32_t primitive_count) override;
  Result present() override;

  void set_gamma_ramp(const GammaRamp& ramp) override;
  GammaRamp gamma_ramp() const override { return gamma_; }
  Result set_cursor_picture(std::uint32_t hot_x, std::uint32_t hot_y, DeviceSurface* picture) override;
  void set_cursor_position(int x, int y) override;
  bool show_cursor(bool show) override;

  // The programs drawn with, shared by the process's devices; the
  // fixed-pipeline emulation works through it.
  GlPipelinePrograms& programs() { return group_->programs(); }
  bool has_clip_control() const { return clip_control_; }

 private:
  // Turns a texture target's rows over (see set_render_target).
  void flip_rows(GlSurface& surface);
  GlDevice() = default;
  bool open(std::string* error);
  bool make_frame_buffers();
  void free_frame_buffers();
  struct Target {
    unsigned frame_buffer;
    std::uint32_t width, height;
  };
  Target current_target() const;
  GlFixedInputs fixed_inputs() const;
  bool prepare_draw(const GlProgramInfo** program);
  void bind_vertex_layout(std::uint32_t stream_offset);
  void apply_pipeline_states(const GlProgramInfo& program);
  void apply_viewport(const Target& target);
  void draw_shown_picture(unsigned frame_buffer);
  void keep_shown_picture();
  void apply_shown_ramp(std::uint8_t* rows, std::size_t bytes) const;
  // Letterboxed rectangle of the picture inside the window.
  void picture_rect(int* x, int* y, int* w, int* h) const;

  std::uint32_t adapter_ = 0;
  VertexProcessing processing_ = VertexProcessing::Hardware;
  PresentParams params_;
  Caps caps_;
  SDL_Window* window_ = nullptr;
  std::shared_ptr<GlShareGroup> group_;
  void* context_ = nullptr;
  bool clip_control_ = false;
  bool copy_image_ = false;  // glCopyImageSubData: OpenGL 4.3 or ARB_copy_image

  unsigned vertex_array_ = 0, empty_array_ = 0;
  unsigned scene_frame_buffer_ = 0, scene_colour_ = 0, scene_depth_ = 0;
  unsigned shown_frame_buffer_ = 0, shown_colour_ = 0, ramp_texture_ = 0;
  unsigned samplers_[8] = {};
  std::shared_ptr<GlSurface> back_buffer_, depth_surface_;
  std::shared_ptr<DeviceSurface> render_target_, depth_stencil_;

  std::shared_ptr<VertexBuffer> stream_;
  std::uint32_t stream_offset_ = 0, stream_stride_ = 0;
  std::shared_ptr<IndexBuffer> indices_;
  std::uint32_t fvf_ = 0;
  std::shared_ptr<VertexDeclaration> declaration_;
  std::shared_ptr<VertexShader> vertex_shader_;
  std::vector<float> constants_;

  std::vector<std::uint32_t> render_states_;
  std::map<std::pair<std::uint32_t, TextureStageState>, std::uint32_t> stage_states_;
  std::map<std::pair<std::uint32_t, SamplerState>, std::uint32_t> sampler_states_;
  std::shared_ptr<DeviceTexture> textures_[8];
  Matrix transforms_[static_cast<int>(TransformKind::Count)];
  std::map<std::uint32_t, Light> lights_;
  std::map<std::uint32_t, bool> light_enabled_;
  Material material_;
  float clip_planes_[6][4] = {};
  Viewport viewport_;
  GammaRamp gamma_;
  bool identity_ramp_ = true;
  bool window_unseen_ = false;    // the window is SDL's offscreen one
  // The last present kept the picture before the ramp; it was shown_ramp_.
  bool shown_before_ramp_ = false;
  GammaRamp shown_ramp_;
  SDL_Cursor* cursor_ = nullptr;
};

}  // namespace platform::gfx
