#pragma once
// A device that draws nothing and records every call as one line of text,
// so renderer logic can be checked without a GPU. Buffers and textures hold
// real memory; tests can read back what was written and make calls fail.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/device.h"

namespace platform::gfx {

// What a fake device does; tests change it before or after creation.
struct FakeBehaviour {
  Caps caps;
  DeviceStatus status = DeviceStatus::Ok;
  Result reset_result = Result::Ok;
  bool fail_back_buffer = false;
  bool fail_depth_surface = false;
  bool fail_locks = false;
  bool fail_buffer_creation = false;
  // Enabling a clip plane from this index on fails (caps may report 0 planes).
  std::uint32_t clip_planes_accepted = 6;
  DisplayMode display_mode{1024, 768, 60, Format::X8R8G8B8};
  // Off, no call is written to the log: benchmarks measure the caller, not
  // the formatting of log lines.
  bool record_calls = true;
};

class FakeDevice : public Device {
 public:
  FakeDevice(std::uint32_t adapter, VertexProcessing processing, const PresentParams& params,
             std::shared_ptr<FakeBehaviour> behaviour, std::shared_ptr<std::vector<std::string>> log);

  FakeBehaviour& behaviour() { return *behaviour_; }
  const std::vector<std::string>& log() const { return *log_; }
  void clear_log() { log_->clear(); }
  const PresentParams& params() const { return params_; }
  // Lines of the log that start with `prefix`.
  std::vector<std::string> calls(const std::string& prefix) const;
  int present_count() const { return presents_; }
  // Draw calls of either kind since the device was made.
  int draw_count() const { return draws_; }
  // Register `r` of the vertex-shader constants as last set (zeros before).
  std::array<float, 4> vertex_shader_constant(std::uint32_t r) const {
    if (r * 4 + 4 > constants_.size()) return {};
    return {constants_[r * 4], constants_[r * 4 + 1], constants_[r * 4 + 2], constants_[r * 4 + 3]};
  }
  // Default-pool objects still held by someone.
  int live_default_objects() const;

  const Caps& caps() const override { return behaviour_->caps; }
  VertexProcessing vertex_processing() const override { return processing_; }
  DeviceStatus status() override;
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
  Result begin_scene() override;
  Result end_scene() override;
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

  // Named handles so the log can tell buffers apart ("vb3").
  std::string name_of(const void* object) const;
  // Whether calls go to the log: a call that names an object looks its name
  // up only then, so benchmarks with the log off measure the caller.
  bool recording() const { return behaviour_->record_calls; }

 private:
  void record(const char* format, ...) __attribute__((format(printf, 2, 3)));
  std::string remember(const void* object, const char* kind);
  void make_frame_buffers();

  std::uint32_t adapter_;
  VertexProcessing processing_;
  PresentParams params_;
  std::shared_ptr<FakeBehaviour> behaviour_;
  std::shared_ptr<std::vector<std::string>> log_;
  std::map<const void*, std::string> names_;
  std::map<std::string, int> name_counters_;
  std::vector<std::weak_ptr<void>> default_objects_;
  std::shared_ptr<DeviceSurface> back_buffer_, depth_surface_;
  std::shared_ptr<DeviceSurface> render_target_, depth_stencil_;  // as last set
  std::vector<std::uint32_t> render_states_;
  std::map<std::pair<std::uint32_t, TextureStageState>, std::uint32_t> stage_states_;
  std::map<std::pair<std::uint32_t, SamplerState>, std::uint32_t> sampler_states_;
  std::map<TransformKind, Matrix> transforms_;
  std::map<std::uint32_t, Light> lights_;
  std::set<std::uint32_t> enabled_lights_;
  Material material_;
  Viewport viewport_;
  GammaRamp gamma_;
  bool cursor_shown_ = false;
  int presents_ = 0;
  int draws_ = 0;
  std::vector<float> constants_;
};

}  // namespace platform::gfx
