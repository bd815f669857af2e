/*
 * Stands in for a graphics device by writing calls as text lines to a shared log and keeping just
 * enough state to answer the getters; nothing is drawn. Created objects hold real memory, so
 * callers can lock and fill them, and each gets a short name under which later log lines refer to
 * it. The shared FakeBehaviour record steers the outcomes: failing locks, failing creation, a lost
 * device or a refused reset. Default-pool objects are watched through weak pointers, and reset
 * succeeds only once their holders have let go of them.
 */
#include "platform/gfx/fake/fake_device.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace platform::gfx {
namespace {

// Byte storage with a single lock, shared by the vertex and index buffers. `fail` points into the
// behaviour record, so switching the flag affects buffers that already exist, and the record must
// outlive them.
class MemoryBuffer {
 public:
  MemoryBuffer(std::uint32_t bytes, Pool pool, const bool* fail) : bytes_(bytes), pool_(pool), fail_(fail) {}
  void* lock(std::uint32_t offset, std::uint32_t size) {
    // The size is compared with what is left after the offset, because offset + size could wrap
    // around. In a buffer of 100 bytes, offset 60 with size 50 is refused since only 40 remain.
    if (*fail_ || locked_ || offset > bytes_.size() || size > bytes_.size() - offset) return nullptr;
    locked_ = true;
    return bytes_.data() + offset;
  }
  Result unlock() {
    // An unlock without a lock is an error, which lets a caller's unbalanced pairs show up.
    if (!locked_) return Result::InvalidCall;
    locked_ = false;
    return Result::Ok;
  }
  std::vector<std::uint8_t> bytes_;
  Pool pool_;
  const bool* fail_;
  bool locked_ = false;
};

class FakeVertexBuffer : public VertexBuffer, public MemoryBuffer {
 public:
  using MemoryBuffer::MemoryBuffer;
  void* lock(std::uint32_t offset, std::uint32_t size, std::uint32_t) override {
    return MemoryBuffer::lock(offset, size);
  }
  Result unlock() override { return MemoryBuffer::unlock(); }
  std::uint32_t size() const override { return static_cast<std::uint32_t>(bytes_.size()); }
  Pool pool() const override { return pool_; }
};

class FakeIndexBuffer : public IndexBuffer, public MemoryBuffer {
 public:
  // Index buffers need their format besides the storage, hence a constructor of their own instead
  // of the inherited one.
  FakeIndexBuffer(std::uint32_t bytes, Format format, Pool pool, const bool* fail)
      : MemoryBuffer(bytes, pool, fail), format_(format) {}
  void* lock(std::uint32_t offset, std::uint32_t size, std::uint32_t) override {
    return MemoryBuffer::lock(offset, size);
  }
  Result unlock() override { return MemoryBuffer::unlock(); }
  std::uint32_t size() const override { return static_cast<std::uint32_t>(bytes_.size()); }
  Format format() const override { return format_; }
  Pool pool() const override { return pool_; }
  Format format_;
};

class FakeSurface : public DeviceSurface {
 public:
  FakeSurface(SurfaceDesc desc, const bool* fail) : desc_(desc), fail_(fail) {
    // The pitch is fixed here for the surface's whole life; for a compressed format the row count
    // covers rows of blocks, not of pixels.
    pitch_ = static_cast<std::int32_t>(surface_pitch(desc.format, desc.width));
    bytes_.resize(static_cast<std::size_t>(pitch_) * surface_rows(desc.format, desc.height));
  }
  SurfaceDesc desc() const override { return desc_; }
  // The area only moves the returned pointer to its top left corner. Its right and bottom are not
  // read, so the caller must keep both the area and its own writes inside the surface.
  Result lock(LockedRect* out, const Rect* area, std::uint32_t) override {
    if (*fail_ || locked_) return Result::InvalidCall;
    locked_ = true;
    std::size_t offset = 0;
    if (area) {
      // Compressed formats are addressed by 4 x 4 block.
      const int block = format_block_bytes(desc_.format), bpp = format_bytes_per_pixel(desc_.format);
      // With 8-byte blocks, left 8 and top 4 give one pitch plus 2 * 8 = 16 bytes. With 4 bytes
      // per pixel, left 3 and top 2 give two pitches plus 12 bytes. A format that reports no pixel
      // size is treated as 4 bytes.
      const auto top = static_cast<std::size_t>(block ? area->top / 4 : area->top);
      const auto left = block ? static_cast<std::size_t>(area->left / 4) * static_cast<std::size_t>(block)
                              : static_cast<std::size_t>(area->left) * static_cast<std::size_t>(bpp ? bpp : 4);
      offset = top * static_cast<std::size_t>(pitch_) + left;
    }
    out->pitch = pitch_;
    out->bits = bytes_.data() + offset;
    return Result::Ok;
  }
  Result unlock() override {
    if (!locked_) return Result::InvalidCall;
    locked_ = false;
    return Result::Ok;
  }
  SurfaceDesc desc_;
  const bool* fail_;
  std::int32_t pitch_ = 0;
  std::vector<std::uint8_t> bytes_;
  bool locked_ = false;
};

// Holds one surface per mip level and face, stored face by face with the levels of a face side by
// side. Each surface has its own lock flag, so different levels can be locked at the same time.
class FakeTexture : public DeviceTexture {
 public:
  FakeTexture(TextureKind kind, std::uint32_t width, std::uint32_t height, std::uint32_t levels,
              SurfaceDesc desc, const bool* fail)
      : kind_(kind) {
    // Zero levels asks for the full chain down to 1 x 1. An 8 x 2 texture gets 4 levels: 8 x 2, 4
    // x 1, 2 x 1 and 1 x 1.
    if (levels == 0) {
      levels = 1;
      for (std::uint32_t w = width, h = height; w > 1 || h > 1; w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1)
        ++levels;
    }
    std::uint32_t faces = kind == TextureKind::Cube ? 6 : 1;
    for (std::uint32_t f = 0; f < faces; ++f)
      for (std::uint32_t l = 0; l < levels; ++l) {
        // A side that the shift brings to 0 stays at 1: level 2 of an 8 x 2 texture is 2 x 1.
        desc.width = width >> l ? width >> l : 1;
        desc.height = height >> l ? height >> l : 1;
        surfaces_.push_back(std::make_shared<FakeSurface>(desc, fail));
      }
    levels_ = levels;
  }
  TextureKind kind() const override { return kind_; }
  std::uint32_t level_count() const override { return levels_; }
  Result level_desc(std::uint32_t level, SurfaceDesc* out) const override {
    // Reads the surfaces of face 0, which is enough because all faces of a cube have the same
    // sizes.
    if (level >= levels_) return Result::InvalidCall;
    *out = surfaces_[level]->desc();
    return Result::Ok;
  }
  Result lock(std::uint32_t level, LockedRect* out, const Rect* area, std::uint32_t flags,
              std::uint32_t face) override {
    auto s = at(level, face);
    return s ? s->lock(out, area, flags) : Result::InvalidCall;
  }
  Result unlock(std::uint32_t level, std::uint32_t face) override {
    auto s = at(level, face);
    return s ? s->unlock() : Result::InvalidCall;
  }
  // The surface is shared with the texture, not copied: a lock taken through one is seen through
  // the other, and a held surface outlives the texture.
  std::shared_ptr<DeviceSurface> surface_level(std::uint32_t level, std::uint32_t face) override {
    return at(level, face);
  }

 private:
  std::shared_ptr<FakeSurface> at(std::uint32_t level, std::uint32_t face) const {
    std::uint32_t faces = kind_ == TextureKind::Cube ? 6 : 1;
    // Plain textures have face 0 only. With 4 levels, level 1 of face 2 is surface 2 * 4 + 1 = 9.
    if (level >= levels_ || face >= faces) return nullptr;
    return surfaces_[face * levels_ + level];
  }
  TextureKind kind_;
  std::uint32_t levels_ = 0;
  std::vector<std::shared_ptr<FakeSurface>> surfaces_;
};

class FakeDeclaration : public VertexDeclaration {
 public:
  explicit FakeDeclaration(std::vector<VertexElement> e) : elements_(std::move(e)) {}
  const std::vector<VertexElement>& elements() const override { return elements_; }
  std::vector<VertexElement> elements_;
};

// Carries no data; the object's address is what the log names.
class FakeShader : public VertexShader {};

const char* primitive_name(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::PointList:
      return "PointList";
    case PrimitiveType::LineList:
      return "LineList";
    case PrimitiveType::LineStrip:
      return "LineStrip";
    case PrimitiveType::TriangleList:
      return "TriangleList";
    case PrimitiveType::TriangleStrip:
      return "TriangleStrip";
    case PrimitiveType::TriangleFan:
      return "TriangleFan";
  }
  return "?";
}

}  // namespace

// The behaviour and the log must not be null, as they are used without a test. The frame buffers
// come last because they read params_ and behaviour_. In the ramp, the factor 257 takes entry 255
// to exactly 65535.
FakeDevice::FakeDevice(std::uint32_t adapter, VertexProcessing processing, const PresentParams& params,
                       std::shared_ptr<FakeBehaviour> behaviour,
                       std::shared_ptr<std::vector<std::string>> log)
    : adapter_(adapter),
      processing_(processing),
      params_(params),
      behaviour_(std::move(behaviour)),
      log_(std::move(log)),
      render_states_(static_cast<std::size_t>(RenderState::Count)) {
  // The vector is indexed by the enum's value and filled with defaults, so render_state() has an
  // answer before anything was set.
  for (std::size_t i = 0; i < render_states_.size(); ++i)
    render_states_[i] = default_render_state(static_cast<RenderState>(i));
  viewport_ = {0, 0, params.back_buffer_width, params.back_buffer_height, 0, 1};
  // A device starts with the linear ramp, as the real one does.
  for (int i = 0; i < 256; ++i)
    gamma_.red[i] = gamma_.green[i] = gamma_.blue[i] = static_cast<std::uint16_t>(i * 257);
  make_frame_buffers();
}

// Run by the constructor and by reset, after params_ is in place. One surface serves as every back
// buffer, whatever the count. Neither surface joins default_objects_, as the device holds them
// itself and they would always count as live.
void FakeDevice::make_frame_buffers() {
  SurfaceDesc desc{params_.back_buffer_format, params_.back_buffer_width, params_.back_buffer_height,
                   USAGE_RENDER_TARGET, Pool::Default};
  back_buffer_ = std::make_shared<FakeSurface>(desc, &behaviour_->fail_locks);
  remember(back_buffer_.get(), "backbuffer");
  // Without an automatic depth buffer the pointer stays null, which depth_stencil_surface reports
  // as NotAvailable.
  depth_surface_.reset();
  if (params_.auto_depth_stencil) {
    desc.format = params_.depth_stencil_format;
    desc.usage = USAGE_DEPTH_STENCIL;
    depth_surface_ = std::make_shared<FakeSurface>(desc, &behaviour_->fail_locks);
    remember(depth_surface_.get(), "depth");
  }
}

// Takes printf arguments, which must match the format. A line longer than 511 characters is cut.
// The arguments are built even when recording is off, so callers that would look up a name only
// for the log ask recording() first.
void FakeDevice::record(const char* format, ...) {
  if (!behaviour_->record_calls) return;
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  log_->push_back(line);
}

// Numbers run separately for each kind and start at 1: vb1, vb2, tex1. They go on across a reset,
// so the back buffer made by the first reset is backbuffer2. When a freed address is used again,
// the new name replaces the old one.
std::string FakeDevice::remember(const void* object, const char* kind) {
  std::string name = std::string(kind) + std::to_string(++name_counters_[kind]);
  names_[object] = name;
  return name;
}

// Gives "?" for an object that was never remembered, such as a single level taken from a texture.
std::string FakeDevice::name_of(const void* object) const {
  if (!object) return "null";
  auto it = names_.find(object);
  return it == names_.end() ? "?" : it->second;
}

// Searching backwards from position 0 can match only at the start of the line. The prefix
// "set_texture" therefore also finds set_texture_stage_state lines; a space at its end keeps them
// out. The log is shared, so lines of the adapter and of its other devices are searched too.
std::vector<std::string> FakeDevice::calls(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& line : *log_)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// An entry expires when its last holder lets go. A surface set as render target or depth-stencil
// is held by the device as well and still counts until it is replaced.
int FakeDevice::live_default_objects() const {
  int n = 0;
  for (const auto& w : default_objects_) n += w.expired() ? 0 : 1;
  return n;
}

DeviceStatus FakeDevice::status() {
  record("status");
  return behaviour_->status;
}

// Logged before anything can fail, so refused attempts appear too. A configured failure returns
// before any state changes.
Result FakeDevice::reset(const PresentParams& params) {
  record("reset %ux%u", params.back_buffer_width, params.back_buffer_height);
  if (behaviour_->reset_result != Result::Ok) return behaviour_->reset_result;
  // The device gives up its own surfaces first, then checks that callers hold no default-pool
  // objects.
  back_buffer_.reset();
  depth_surface_.reset();
  if (live_default_objects() > 0) return Result::InvalidCall;
  default_objects_.clear();
  params_ = params;
  // This ends the lost state; the record is shared, so other devices on it become usable as well.
  behaviour_->status = DeviceStatus::Ok;
  make_frame_buffers();
  return Result::Ok;
}

Result FakeDevice::display_mode(DisplayMode* out) {
  *out = behaviour_->display_mode;
  return Result::Ok;
}

Result FakeDevice::create_vertex_buffer(std::uint32_t bytes, std::uint32_t usage, std::uint32_t fvf,
                                        Pool pool, std::shared_ptr<VertexBuffer>* out) {
  // A forced failure is logged without a name, so it does not use up a number: the next buffer
  // made gets the one this would have had.
  if (behaviour_->fail_buffer_creation) {
    record("create_vertex_buffer %u failed", bytes);
    return Result::OutOfVideoMemory;
  }
  auto b = std::make_shared<FakeVertexBuffer>(bytes, pool, &behaviour_->fail_locks);
  // Names are keyed by address, and an object with two base classes can have a different address
  // for each. The pointer is converted to the interface type here because name_of later receives
  // that same type.
  auto name = remember(static_cast<VertexBuffer*>(b.get()), "vb");
  record("create_vertex_buffer %s %u usage=0x%x fvf=0x%x", name.c_str(), bytes, usage, fvf);
  // Only the default pool has to be empty for a reset. The list holds weak pointers so that being
  // watched does not keep a buffer alive.
  if (pool == Pool::Default) default_objects_.push_back(b);
  *out = b;
  return Result::Ok;
}

Result FakeDevice::create_index_buffer(std::uint32_t bytes, std::uint32_t usage, Format format, Pool pool,
                                       std::shared_ptr<IndexBuffer>* out) {
  if (behaviour_->fail_buffer_creation) {
    record("create_index_buffer %u failed", bytes);
    return Result::OutOfVideoMemory;
  }
  auto b = std::make_shared<FakeIndexBuffer>(bytes, format, pool, &behaviour_->fail_locks);
  auto name = remember(static_cast<IndexBuffer*>(b.get()), "ib");
  record("create_index_buffer %s %u usage=0x%x %s", name.c_str(), bytes, usage, format_name(format));
  if (pool == Pool::Default) default_objects_.push_back(b);
  *out = b;
  return Result::Ok;
}

Result FakeDevice::create_texture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                  std::uint32_t usage, Format format, Pool pool,
                                  std::shared_ptr<DeviceTexture>* out) {
  SurfaceDesc desc{format, width, height, usage, pool};
  auto t =
      std::make_shared<FakeTexture>(TextureKind::Plain, width, height, levels, desc, &behaviour_->fail_locks);
  auto name = remember(static_cast<DeviceTexture*>(t.get()), "tex");
  // The log shows the level count as requested: 0 stays 0 even though the texture holds the full
  // chain.
  record("create_texture %s %ux%u levels=%u usage=0x%x %s", name.c_str(), width, height, levels, usage,
         format_name(format));
  if (pool == Pool::Default) default_objects_.push_back(t);
  *out = t;
  return Result::Ok;
}

Result FakeDevice::create_cube_texture(std::uint32_t size, std::uint32_t levels, std::uint32_t usage,
                                       Format format, Pool pool, std::shared_ptr<DeviceTexture>* out) {
  SurfaceDesc desc{format, size, size, usage, pool};
  auto t =
      std::make_shared<FakeTexture>(TextureKind::Cube, size, size, levels, desc, &behaviour_->fail_locks);
  auto name = remember(static_cast<DeviceTexture*>(t.get()), "cube");
  record("create_cube_texture %s %u levels=%u %s", name.c_str(), size, levels, format_name(format));
  if (pool == Pool::Default) default_objects_.push_back(t);
  *out = t;
  return Result::Ok;
}

Result FakeDevice::create_offscreen_surface(std::uint32_t width, std::uint32_t height, Format format,
                                            std::shared_ptr<DeviceSurface>* out) {
  // System memory is outside the default pool, so a held off-screen surface does not block a
  // reset.
  auto s = std::make_shared<FakeSurface>(SurfaceDesc{format, width, height, 0, Pool::SystemMemory},
                                         &behaviour_->fail_locks);
  auto name = remember(s.get(), "surface");
  record("create_offscreen_surface %s %ux%u %s", name.c_str(), width, height, format_name(format));
  *out = s;
  return Result::Ok;
}

Result FakeDevice::create_vertex_declaration(const std::vector<VertexElement>& elements,
                                             std::shared_ptr<VertexDeclaration>* out) {
  auto d = std::make_shared<FakeDeclaration>(elements);
  auto name = remember(static_cast<VertexDeclaration*>(d.get()), "decl");
  record("create_vertex_declaration %s elements=%zu", name.c_str(), elements.size());
  *out = d;
  return Result::Ok;
}

Result FakeDevice::create_vertex_shader(const std::string& source, std::shared_ptr<VertexShader>* out) {
  auto s = std::make_shared<FakeShader>();
  auto name = remember(static_cast<VertexShader*>(s.get()), "vs");
  // The source is neither compiled nor kept; only its length reaches the log, and any text is
  // accepted.
  record("create_vertex_shader %s bytes=%zu", name.c_str(), source.size());
  *out = s;
  return Result::Ok;
}

Result FakeDevice::back_buffer(std::uint32_t index, std::shared_ptr<DeviceSurface>* out) {
  record("back_buffer %u", index);
  // Every index below the count gives the same surface.
  if (behaviour_->fail_back_buffer || index >= params_.back_buffer_count) return Result::InvalidCall;
  *out = back_buffer_;
  return Result::Ok;
}

Result FakeDevice::depth_stencil_surface(std::shared_ptr<DeviceSurface>* out) {
  record("depth_stencil_surface");
  if (behaviour_->fail_depth_surface || !depth_surface_) return Result::NotAvailable;
  *out = depth_surface_;
  return Result::Ok;
}

Result FakeDevice::set_render_target(std::shared_ptr<DeviceSurface> surface) {
  // The name must be taken before the move on the next line, which leaves `surface` null.
  if (recording()) record("set_render_target %s", name_of(surface.get()).c_str());
  render_target_ = std::move(surface);
  return Result::Ok;
}

Result FakeDevice::set_depth_stencil(std::shared_ptr<DeviceSurface> surface) {
  if (recording()) record("set_depth_stencil %s", name_of(surface.get()).c_str());
  depth_stencil_ = std::move(surface);
  return Result::Ok;
}

Result FakeDevice::create_depth_stencil_surface(std::uint32_t width, std::uint32_t height, Format format,
                                                std::shared_ptr<DeviceSurface>* out) {
  auto s = std::make_shared<FakeSurface>(SurfaceDesc{format, width, height, USAGE_DEPTH_STENCIL, Pool::Default},
                                         &behaviour_->fail_locks);
  // Shares its numbering with the automatic depth buffer: when that one is depth1, the first
  // surface made here is depth2.
  auto name = remember(s.get(), "depth");
  record("create_depth_stencil_surface %s %ux%u %s", name.c_str(), width, height, format_name(format));
  // Unlike the automatic depth buffer this one is watched, so callers must release it before a
  // reset.
  default_objects_.push_back(s);
  *out = s;
  return Result::Ok;
}

// The destination is only named in the log; its pixels stay as they were.
Result FakeDevice::front_buffer_data(DeviceSurface* destination) {
  if (recording()) record("front_buffer_data %s", name_of(destination).c_str());
  return Result::Ok;
}

// The buffer is not kept after the call, so a stream binding never holds up a reset. The same goes
// for indices and textures.
Result FakeDevice::set_stream_source(std::shared_ptr<VertexBuffer> buffer, std::uint32_t offset,
                                     std::uint32_t stride) {
  if (recording())
    record("set_stream_source %s offset=%u stride=%u", name_of(buffer.get()).c_str(), offset, stride);
  return Result::Ok;
}

Result FakeDevice::set_indices(std::shared_ptr<IndexBuffer> buffer) {
  if (recording()) record("set_indices %s", name_of(buffer.get()).c_str());
  return Result::Ok;
}

Result FakeDevice::set_fvf(std::uint32_t fvf) {
  record("set_fvf 0x%x", fvf);
  return Result::Ok;
}

Result FakeDevice::set_vertex_declaration(std::shared_ptr<VertexDeclaration> declaration) {
  if (recording()) record("set_vertex_declaration %s", name_of(declaration.get()).c_str());
  return Result::Ok;
}

Result FakeDevice::set_vertex_shader(std::shared_ptr<VertexShader> shader) {
  if (recording()) record("set_vertex_shader %s", name_of(shader.get()).c_str());
  return Result::Ok;
}

Result FakeDevice::set_vertex_shader_constants(std::uint32_t first, const float* data, std::uint32_t count) {
  record("set_vertex_shader_constants %u count=%u", first, count);
  // Four floats make a register, and the array grows on demand with zeros. Starting empty, first 4
  // with count 2 makes 24 floats: registers 0 to 3 are zero and the data fills floats 16 to 23.
  if (first + count > constants_.size() / 4) constants_.resize((first + count) * 4, 0.0f);
  std::copy(data, data + count * 4, constants_.begin() + first * 4);
  return Result::Ok;
}

Result FakeDevice::set_render_state(RenderState state, std::uint32_t value) {
  auto i = static_cast<std::size_t>(state);
  // A state out of range is refused before its name is looked up, and leaves no log line.
  if (i >= render_states_.size()) return Result::InvalidCall;
  record("set_render_state %s %u", render_state_name(state), value);
  // The shift drops the bits of the accepted planes, so anything left asks for one too many. With
  // 6 accepted, 0x3F passes and 0x40 is refused. The refused call is in the log, but the stored
  // value stays.
  if (state == RenderState::ClipPlaneEnable && (value >> behaviour_->clip_planes_accepted) != 0)
    return Result::InvalidCall;
  render_states_[i] = value;
  return Result::Ok;
}

std::uint32_t FakeDevice::render_state(RenderState state) const {
  auto i = static_cast<std::size_t>(state);
  return i < render_states_.size() ? render_states_[i] : 0;
}

Result FakeDevice::set_texture_stage_state(std::uint32_t stage, TextureStageState state,
                                           std::uint32_t value) {
  record("set_texture_stage_state %u %s %u", stage, texture_stage_state_name(state), value);
  // Only values that were set are stored; the getter falls back to the default, which can depend
  // on the stage.
  stage_states_[{stage, state}] = value;
  return Result::Ok;
}

std::uint32_t FakeDevice::texture_stage_state(std::uint32_t stage, TextureStageState state) const {
  auto it = stage_states_.find({stage, state});
  return it != stage_states_.end() ? it->second : default_texture_stage_state(static_cast<int>(stage), state);
}

Result FakeDevice::set_sampler_state(std::uint32_t sampler, SamplerState state, std::uint32_t value) {
  record("set_sampler_state %u %s %u", sampler, sampler_state_name(state), value);
  sampler_states_[{sampler, state}] = value;
  return Result::Ok;
}

std::uint32_t FakeDevice::sampler_state(std::uint32_t sampler, SamplerState state) const {
  auto it = sampler_states_.find({sampler, state});
  // The default is the same for every sampler, unlike that of a texture stage.
  return it != sampler_states_.end() ? it->second : default_sampler_state(state);
}

Result FakeDevice::set_texture(std::uint32_t stage, std::shared_ptr<DeviceTexture> texture) {
  if (recording()) record("set_texture %u %s", stage, name_of(texture.get()).c_str());
  return Result::Ok;
}

Result FakeDevice::set_transform(TransformKind kind, const Matrix& matrix) {
  record("set_transform %u", static_cast<unsigned>(kind));
  transforms_[kind] = matrix;
  return Result::Ok;
}

Matrix FakeDevice::transform(TransformKind kind) const {
  auto it = transforms_.find(kind);
  // A transform that was never set reads as the identity, the initial value of Matrix.
  return it != transforms_.end() ? it->second : Matrix{};
}

Result FakeDevice::set_light(std::uint32_t index, const Light& light) {
  record("set_light %u type=%u", index, static_cast<unsigned>(light.type));
  lights_[index] = light;
  return Result::Ok;
}

Result FakeDevice::light(std::uint32_t index, Light* out) const {
  auto it = lights_.find(index);
  if (it == lights_.end()) return Result::InvalidCall;
  *out = it->second;
  return Result::Ok;
}

Result FakeDevice::enable_light(std::uint32_t index, bool on) {
  record("enable_light %u %d", index, on ? 1 : 0);
  // Switching an unknown light on or off creates it with default values, so light() and
  // light_enabled() succeed for it from then on.
  if (!lights_.count(index)) lights_[index] = Light{};
  if (on)
    enabled_lights_.insert(index);
  else
    enabled_lights_.erase(index);
  return Result::Ok;
}

Result FakeDevice::light_enabled(std::uint32_t index, bool* out) const {
  if (!lights_.count(index)) return Result::InvalidCall;
  *out = enabled_lights_.count(index) != 0;
  return Result::Ok;
}

Result FakeDevice::set_material(const Material& material) {
  record("set_material");
  material_ = material;
  return Result::Ok;
}

Result FakeDevice::set_clip_plane(std::uint32_t index, const float plane[4]) {
  record("set_clip_plane %u %g %g %g %g", index, plane[0], plane[1], plane[2], plane[3]);
  // The limit of 6 is fixed and independent of clip_planes_accepted. The plane is logged even when
  // its index is refused, and is not stored.
  return index < 6 ? Result::Ok : Result::InvalidCall;
}

Result FakeDevice::set_viewport(const Viewport& viewport) {
  // The depth range is stored with the viewport but left out of the line.
  record("set_viewport %u %u %u %u", viewport.x, viewport.y, viewport.width, viewport.height);
  viewport_ = viewport;
  return Result::Ok;
}

Result FakeDevice::clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t stencil) {
  record("clear flags=%u color=0x%08X z=%g stencil=%u", flags, argb, z, stencil);
  return Result::Ok;
}

Result FakeDevice::begin_scene() {
  record("begin_scene");
  return Result::Ok;
}

Result FakeDevice::end_scene() {
  record("end_scene");
  return Result::Ok;
}

Result FakeDevice::draw_primitive(PrimitiveType type, std::uint32_t start_vertex,
                                  std::uint32_t primitive_count) {
  // Counted even while recording is off, so draws can be checked without a log.
  ++draws_;
  record("draw_primitive %s start=%u count=%u", primitive_name(type), start_vertex, primitive_count);
  return Result::Ok;
}

Result FakeDevice::draw_indexed_primitive(PrimitiveType type, std::int32_t base_vertex,
                                          std::uint32_t min_index, std::uint32_t vertex_count,
                                          std::uint32_t start_index, std::uint32_t primitive_count) {
  ++draws_;
  record("draw_indexed_primitive %s base=%d min=%u vertices=%u start=%u count=%u", primitive_name(type),
         base_vertex, min_index, vertex_count, start_index, primitive_count);
  return Result::Ok;
}

Result FakeDevice::present() {
  record("present");
  ++presents_;
  // The call is logged and counted even on a lost device. NotReset also comes back as DeviceLost;
  // status() is what tells the two apart.
  return behaviour_->status == DeviceStatus::Ok ? Result::Ok : Result::DeviceLost;
}

void FakeDevice::set_gamma_ramp(const GammaRamp& ramp) {
  // Only the fact of the call is logged; the values can be read back through the getter.
  record("set_gamma_ramp");
  gamma_ = ramp;
}

Result FakeDevice::set_cursor_picture(std::uint32_t hot_x, std::uint32_t hot_y, DeviceSurface* picture) {
  if (recording()) record("set_cursor_picture %u %u %s", hot_x, hot_y, name_of(picture).c_str());
  return Result::Ok;
}

void FakeDevice::set_cursor_position(int x, int y) { record("set_cursor_position %d %d", x, y); }

bool FakeDevice::show_cursor(bool show) {
  record("show_cursor %d", show ? 1 : 0);
  bool was = cursor_shown_;
  cursor_shown_ = show;
  return was;
}

}  // namespace platform::gfx
