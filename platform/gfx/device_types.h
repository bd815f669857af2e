#pragma once
// Plain records that travel through the device interface.
#include <array>
#include <cstdint>
#include <string>

#include "platform/gfx/format.h"

namespace platform::gfx {

// Outcome of a device call. Ok is 0; every failure is non-zero.
enum class Result : std::int32_t {
  Ok = 0,
  Fail,
  InvalidCall,
  NotAvailable,
  OutOfVideoMemory,
  DeviceLost,
  DeviceNotReset,
  WasStillDrawing,
};
inline bool succeeded(Result r) { return r == Result::Ok; }
const char* result_text(Result r);

enum class PrimitiveType : std::uint32_t {
  PointList = 1,
  LineList,
  LineStrip,
  TriangleList,
  TriangleStrip,
  TriangleFan
};
// Vertices used by `count` primitives of the type.
std::uint32_t primitive_vertex_count(PrimitiveType type, std::uint32_t count);

enum class Pool : std::uint32_t { Default, Managed, SystemMemory };

// Resource usage bits.
enum Usage : std::uint32_t {
  USAGE_RENDER_TARGET = 0x1,
  USAGE_DEPTH_STENCIL = 0x2,
  USAGE_WRITE_ONLY = 0x8,
  USAGE_SOFTWARE_PROCESSING = 0x10,
  USAGE_POINTS = 0x40,
  USAGE_DYNAMIC = 0x200,
};

// Lock bits.
enum Lock : std::uint32_t {
  LOCK_READ_ONLY = 0x10,
  LOCK_DISCARD = 0x2000,
  LOCK_NO_OVERWRITE = 0x1000,
  LOCK_NO_SYSLOCK = 0x800,
  LOCK_NO_DIRTY_UPDATE = 0x8000,
};

// Clear bits.
enum ClearFlag : std::uint32_t { CLEAR_TARGET = 1, CLEAR_ZBUFFER = 2, CLEAR_STENCIL = 4 };

enum class ResourceType : std::uint32_t { Surface, Texture, CubeTexture, VertexBuffer, IndexBuffer };

enum class VertexProcessing : std::uint32_t { Software, Mixed, Hardware };

enum class SwapEffect : std::uint32_t { Discard, Flip, Copy };

enum class DeviceStatus : std::uint32_t {
  Ok,        // usable
  NotReset,  // lost, can be reset now
  Lost,      // lost, cannot be reset yet
};

enum class TransformKind : std::uint32_t {
  World,
  View,
  Projection,
  Texture0,
  Texture1,
  Texture2,
  Texture3,
  Texture4,
  Texture5,
  Texture6,
  Texture7,
  World1,  // the second matrix of vertex blending
  Count
};
inline TransformKind texture_transform(int stage) {
  return static_cast<TransformKind>(static_cast<int>(TransformKind::Texture0) + stage);
}

// Row-vector 4 x 4 matrix: m[row * 4 + column]; rows 0-2 are the axes,
// row 3 the translation; a point p maps to p x M.
struct Matrix {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& at(int row, int column) { return m[static_cast<std::size_t>(row * 4 + column)]; }
  float at(int row, int column) const { return m[static_cast<std::size_t>(row * 4 + column)]; }
  bool operator==(const Matrix&) const = default;
};
Matrix multiply(const Matrix& a, const Matrix& b);  // a first, then b

struct ColorValue {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const ColorValue&) const = default;
};
struct Vector3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vector3&) const = default;
};

enum class LightType : std::uint32_t { Point = 1, Spot, Directional };

struct Light {
  LightType type = LightType::Directional;
  ColorValue diffuse, specular, ambient;
  Vector3 position, direction{0, 0, 1};
  float range = 0, falloff = 0, attenuation0 = 0, attenuation1 = 0, attenuation2 = 0, theta = 0, phi = 0;
  bool operator==(const Light&) const = default;
};

struct Material {
  ColorValue diffuse, ambient, specular, emissive;
  float power = 0;
  bool operator==(const Material&) const = default;
};

struct Viewport {
  std::uint32_t x = 0, y = 0, width = 0, height = 0;  // from the top left
  float min_z = 0, max_z = 1;
  bool operator==(const Viewport&) const = default;
};

struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

struct DisplayMode {
  std::uint32_t width = 0, height = 0, refresh_rate = 0;
  Format format = Format::Unknown;
  bool operator==(const DisplayMode&) const = default;
};

// Device creation and reset parameters. `window` is the platform window the
// device draws into (an SDL_Window* for the OpenGL device); the device never
// owns it.
struct PresentParams {
  std::uint32_t back_buffer_width = 0, back_buffer_height = 0;
  Format back_buffer_format = Format::Unknown;
  std::uint32_t back_buffer_count = 1;
  SwapEffect swap_effect = SwapEffect::Discard;
  void* window = nullptr;
  bool windowed = false;
  bool auto_depth_stencil = false;
  Format depth_stencil_format = Format::Unknown;
  std::uint32_t refresh_rate = 0;
  bool wait_for_vsync = false;
};

// What the device can do; the fields the engine reads.
enum DevCap : std::uint32_t { DEVCAP_HW_TRANSFORM_AND_LIGHT = 0x10000 };
enum PrimitiveMiscCap : std::uint32_t { PMISCCAP_COLOR_WRITE_ENABLE = 0x80, PMISCCAP_CULL_NONE = 0x10 };
enum TextureCap : std::uint32_t {
  TEXCAP_PERSPECTIVE = 0x1,
  TEXCAP_CUBE_MAP = 0x800,
  TEXCAP_POW2 = 0x2,
  TEXCAP_ALPHA = 0x4
};
enum RasterCap : std::uint32_t { RASTERCAP_DITHER = 0x1 };
enum TextureOpCap : std::uint32_t { TEXOPCAP_BUMP_ENV_MAP = 0x200000, TEXOPCAP_DOT_PRODUCT3 = 0x800000 };

struct Caps {
  std::uint32_t dev_caps = 0;
  std::uint32_t primitive_misc_caps = 0;
  std::uint32_t raster_caps = 0;
  std::uint32_t texture_caps = 0;
  std::uint32_t texture_op_caps = 0;
  std::uint32_t fvf_caps = 0;  // low 16 bits: texture-coordinate sets
  std::uint32_t cursor_caps = 0;
  std::uint32_t max_texture_blend_stages = 0;
  std::uint32_t max_simultaneous_textures = 0;
  std::uint32_t max_user_clip_planes = 0;
  std::uint32_t max_vertex_blend_matrices = 0;
  std::uint32_t max_active_lights = 0;
  std::uint32_t max_texture_width = 0, max_texture_height = 0;
  std::uint32_t vertex_shader_major = 0, vertex_shader_minor = 0;
  std::uint32_t max_vertex_shader_const = 0;
  // 1 where pixel centres lie halfway between integer window coordinates
  // (OpenGL); 0 where they lie on integers (Direct3D, the engine's convention).
  std::uint32_t pixel_centres_at_half = 0;
};

struct SurfaceDesc {
  Format format = Format::Unknown;
  std::uint32_t width = 0, height = 0;
  std::uint32_t usage = 0;
  Pool pool = Pool::Default;
};

struct LockedRect {
  std::int32_t pitch = 0;  // bytes from one row to the next
  void* bits = nullptr;
};

// 256 entries per channel; 0 black, 65535 full.
struct GammaRamp {
  std::array<std::uint16_t, 256> red{}, green{}, blue{};
  bool operator==(const GammaRamp&) const = default;
};

// One element of a vertex declaration (stream 0 only).
enum class DeclType : std::uint8_t { Float1, Float2, Float3, Float4, Color, UByte4, Short2, Short4 };
enum class DeclUsage : std::uint8_t {
  Position,
  BlendWeight,
  BlendIndices,
  Normal,
  PSize,
  TexCoord,
  Color,
  PositionT
};
struct VertexElement {
  std::uint16_t offset = 0;
  DeclType type = DeclType::Float3;
  DeclUsage usage = DeclUsage::Position;
  std::uint8_t usage_index = 0;
  bool operator==(const VertexElement&) const = default;
};

}  // namespace platform::gfx
