#pragma once
// OpenGL objects behind the device's buffers, textures and surfaces. Each
// keeps a copy of its bytes in memory: locks hand out that copy and unlocks
// send the changed part to OpenGL (buffers and textures are write-mostly).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/resources.h"

namespace platform::gfx {

class GlBuffer {
 public:
  GlBuffer(unsigned target, std::uint32_t bytes, Pool pool);
  ~GlBuffer();
  void* lock(std::uint32_t offset, std::uint32_t size, std::uint32_t lock_flags);
  Result unlock();
  unsigned name() const { return name_; }
  std::uint32_t bytes() const { return static_cast<std::uint32_t>(shadow_.size()); }
  Pool pool() const { return pool_; }

 private:
  unsigned target_;
  unsigned name_ = 0;
  Pool pool_;
  std::vector<std::uint8_t> shadow_;
  bool locked_ = false;
  std::uint32_t lock_offset_ = 0, lock_size_ = 0, lock_flags_ = 0;
};

class GlVertexBuffer : public VertexBuffer {
 public:
  GlVertexBuffer(std::uint32_t bytes, Pool pool);
  void* lock(std::uint32_t offset, std::uint32_t size, std::uint32_t lock_flags) override {
    return buffer_.lock(offset, size, lock_flags);
  }
  Result unlock() override { return buffer_.unlock(); }
  std::uint32_t size() const override { return buffer_.bytes(); }
  Pool pool() const override { return buffer_.pool(); }
  unsigned name() const { return buffer_.name(); }

 private:
  GlBuffer buffer_;
};

class GlIndexBuffer : public IndexBuffer {
 public:
  GlIndexBuffer(std::uint32_t bytes, Format format, Pool pool);
  void* lock(std::uint32_t offset, std::uint32_t size, std::uint32_t lock_flags) override {
    return buffer_.lock(offset, size, lock_flags);
  }
  Result unlock() override { return buffer_.unlock(); }
  std::uint32_t size() const override { return buffer_.bytes(); }
  Format format() const override { return format_; }
  Pool pool() const override { return buffer_.pool(); }
  unsigned name() const { return buffer_.name(); }

 private:
  GlBuffer buffer_;
  Format format_;
};

class GlTexture;

// A picture in memory that may stand for a level of a texture or for a
// frame buffer. Frame-buffer surfaces read the pixels at lock time.
class GlSurface : public DeviceSurface {
 public:
  enum class Role { Memory, TextureLevel, FrameBuffer, DepthBuffer };
  GlSurface(SurfaceDesc desc, Role role);
  SurfaceDesc desc() const override { return desc_; }
  Result lock(LockedRect* out, const Rect* area, std::uint32_t lock_flags) override;
  Result unlock() override;

  std::vector<std::uint8_t>& bytes() { return bytes_; }
  std::uint32_t pitch() const { return pitch_; }
  Role role() const { return role_; }

  // Set for texture levels and frame buffers.
  GlTexture* texture = nullptr;
  std::uint32_t level = 0, face = 0;
  unsigned frame_buffer = 0;  // the GL frame buffer that draws into it
  unsigned colour_texture = 0;
  // Depth buffers made by Device::create_depth_stencil_surface own a
  // depth-stencil render buffer; the automatic one leaves it 0.
  unsigned depth_buffer = 0;
  ~GlSurface() override;

 private:
  void read_frame(const Rect* area, bool read_only);
  SurfaceDesc desc_;
  Role role_;
  std::uint32_t pitch_;
  std::vector<std::uint8_t> bytes_;
  bool locked_ = false;
  bool read_only_ = false;
};

class GlTexture : public DeviceTexture, public std::enable_shared_from_this<GlTexture> {
 public:
  GlTexture(TextureKind kind, std::uint32_t width, std::uint32_t height, std::uint32_t levels,
            std::uint32_t usage, Format format, Pool pool);
  ~GlTexture() override;
  bool valid() const { return name_ != 0; }

  TextureKind kind() const override { return kind_; }
  std::uint32_t level_count() const override { return levels_; }
  Result level_desc(std::uint32_t level, SurfaceDesc* out) const override;
  Result lock(std::uint32_t level, LockedRect* out, const Rect* area, std::uint32_t lock_flags,
              std::uint32_t face) override;
  Result unlock(std::uint32_t level, std::uint32_t face) override;
  std::shared_ptr<DeviceSurface> surface_level(std::uint32_t level, std::uint32_t face) override;

  unsigned name() const { return name_; }
  std::uint32_t usage() const { return usage_; }
  unsigned target() const;
  // Sends one level's bytes to OpenGL.
  void upload(std::uint32_t level, std::uint32_t face);
  // Reads one level back from OpenGL into its bytes (render targets).
  void download(std::uint32_t level, std::uint32_t face);
  // Frame buffer drawing into level 0 (render targets); made on first use.
  unsigned frame_buffer(unsigned depth_name);

 private:
  GlSurface* at(std::uint32_t level, std::uint32_t face) const;
  TextureKind kind_;
  Format format_;
  std::uint32_t usage_;
  std::uint32_t levels_ = 0;
  unsigned name_ = 0;
  unsigned frame_buffer_ = 0;
  unsigned frame_buffer_depth_ = 0;
  std::vector<std::shared_ptr<GlSurface>> surfaces_;
};

class GlVertexDeclaration : public VertexDeclaration {
 public:
  explicit GlVertexDeclaration(std::vector<VertexElement> e) : elements_(std::move(e)) {}
  const std::vector<VertexElement>& elements() const override { return elements_; }

 private:
  std::vector<VertexElement> elements_;
};

// A vertex shader of the device's program cache, which keeps the OpenGL
// shader (gl_pipeline_programs.h).
class GlVertexShader : public VertexShader {
 public:
  explicit GlVertexShader(unsigned shader) : shader_(shader) {}
  unsigned shader() const { return shader_; }

 private:
  unsigned shader_;
};

}  // namespace platform::gfx
