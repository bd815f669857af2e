#pragma once
// Objects a device creates. Each is shared: whoever keeps one holds a
// std::shared_ptr, and the device lets go of a default-pool object's memory
// once the last holder drops it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/device_types.h"

namespace platform::gfx {

class VertexBuffer {
 public:
  virtual ~VertexBuffer() = default;
  // Room for `size` bytes at `offset` (size 0: to the end); nullptr on failure.
  virtual void* lock(std::uint32_t offset, std::uint32_t size, std::uint32_t lock_flags) = 0;
  virtual Result unlock() = 0;
  virtual std::uint32_t size() const = 0;
  virtual Pool pool() const = 0;
};

class IndexBuffer {
 public:
  virtual ~IndexBuffer() = default;
  virtual void* lock(std::uint32_t offset, std::uint32_t size, std::uint32_t lock_flags) = 0;
  virtual Result unlock() = 0;
  virtual std::uint32_t size() const = 0;
  virtual Format format() const = 0;  // Index16 or Index32
  virtual Pool pool() const = 0;
};

// A picture the device owns: a back buffer, a depth buffer, an off-screen
// plain surface or one level of a texture.
class DeviceSurface {
 public:
  virtual ~DeviceSurface() = default;
  virtual SurfaceDesc desc() const = 0;
  // Rows top to bottom; `area` null means the whole surface.
  virtual Result lock(LockedRect* out, const Rect* area, std::uint32_t lock_flags) = 0;
  virtual Result unlock() = 0;
};

enum class TextureKind : std::uint8_t { Plain, Cube };

class DeviceTexture {
 public:
  virtual ~DeviceTexture() = default;
  virtual TextureKind kind() const = 0;
  virtual std::uint32_t level_count() const = 0;
  virtual Result level_desc(std::uint32_t level, SurfaceDesc* out) const = 0;
  // `face` 0-5 for cube textures, 0 otherwise.
  virtual Result lock(std::uint32_t level, LockedRect* out, const Rect* area, std::uint32_t lock_flags,
                      std::uint32_t face = 0) = 0;
  virtual Result unlock(std::uint32_t level, std::uint32_t face = 0) = 0;
  // The level as a surface, to draw into a render-target texture.
  virtual std::shared_ptr<DeviceSurface> surface_level(std::uint32_t level, std::uint32_t face = 0) = 0;
};

class VertexDeclaration {
 public:
  virtual ~VertexDeclaration() = default;
  virtual const std::vector<VertexElement>& elements() const = 0;
};

// A vertex program. The source is GLSL for the OpenGL device; see
// gl/gl_program_interface.h for the inputs and uniforms it must use.
class VertexShader {
 public:
  virtual ~VertexShader() = default;
};

}  // namespace platform::gfx
