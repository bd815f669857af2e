/*
 * Keeps the fog settings of a view and brings them to the device on demand, either as render
 * states or as a texture bound to a stage. The setters only record values and mark the affected
 * texture as out of date; apply then creates, rebuilds and binds what the requested technique
 * needs. Both textures hold the fog colour in every texel and the fog's strength in alpha. The
 * valid flags tell whether a texture's contents match the settings, and device_fog_on mirrors the
 * fog switch last sent to the device.
 */
#include "engine/render/fog.h"

#include <cmath>
#include <cstring>

#include "engine/render/renderer.h"

namespace gfx = platform::gfx;
using RS = gfx::RenderState;

namespace {

constexpr std::int32_t LINEAR_COLUMNS = 128, LINEAR_ROWS = 1, HEIGHT_SIZE = 256;

// Replaces the colour's own alpha: 0xFF102030 with alpha 0x80 becomes 0x80102030.
std::uint32_t with_alpha(std::uint32_t colour, std::uint32_t alpha) {
  return (colour & 0x00FFFFFFu) | (alpha << 24);
}

bool texture_has_size(const std::shared_ptr<gfx::DeviceTexture>& t, std::int32_t width, std::int32_t height) {
  gfx::SurfaceDesc d;
  return t && gfx::succeeded(t->level_desc(0, &d)) && d.width == static_cast<std::uint32_t>(width) &&
         d.height == static_cast<std::uint32_t>(height);
}

}  // namespace

Renderer& Fog::owner() const { return renderer_ ? *renderer_ : renderer; }
// Null while the renderer has no device, so callers test it before use.
platform::gfx::Device* Fog::device() const { return owner().device.get(); }

void Fog::init() {
  linear_texture.reset();
  height_texture.reset();
  linear_valid = height_valid = 0;
  linear_columns = LINEAR_COLUMNS;
  linear_rows = LINEAR_ROWS;
  height_columns = height_rows = HEIGHT_SIZE;
  // A failure here is not final: apply tries again when it finds the texture missing.
  ensure_linear_texture(linear_columns, linear_rows);
  ensure_height_texture(height_columns, height_rows);
  if (device()) device()->set_render_state(RS::FogEnable, 0);
  device_fog_on = 0;
  changed = 1;
}

// The valid flags may stay set, because creating a new texture through the ensure methods clears
// them.
void Fog::release() {
  linear_texture.reset();
  height_texture.reset();
}

void Fog::set_linear_fog(std::uint32_t colour, float new_start, float new_end) {
  if (colour != linear_colour || new_start != start || new_end != end) changed = 1;
  // Only the colour is baked into the ramp texture; a new start or end leaves its texels correct.
  if (colour != linear_colour) {
    linear_valid = 0;
    linear_colour = colour;
  }
  start = new_start;
  end = new_end;
}

void Fog::set_height_fog(std::uint32_t colour, float new_density, float new_bottom, float new_top,
                         float low_x, float low_y, float low_z, float high_x, float high_y, float high_z) {
  if (colour == height_colour && new_density == density && new_bottom == bottom && new_top == top) return;
  height_valid = 0;
  height_colour = colour;
  density = new_density;
  bottom = new_bottom;
  top = new_top;
  const float dx = high_x - low_x, dy = high_y - low_y, dz = high_z - low_z;
  // The diagonal of the bounds, which becomes the distance the height texture's full width covers.
  const float size = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Bounds within a quarter of the cached ones keep the texture's scale.
  if (size / cached_size < 0.75f || cached_size / size < 0.75f || low_z < cached_low_z ||
      high_z > cached_high_z || (high_z - low_z) / (cached_high_z - cached_low_z) < 0.75f) {
    // With a cached size of 1000, a size of 800 passes the ratio tests and 700 does not. On the
    // first call the cached size is 0, so any nonzero size is taken over.
    cached_high_z = high_z;
    cached_low_z = low_z;
    cached_size = size;
  }
}

// The result is a set of technique bits, which apply tests against the single technique it is
// asked for.
std::int32_t Fog::supported_techniques() const {
  const gfx::Caps& caps = owner().caps;
  std::int32_t t = 0;
  if (caps.raster_caps & gfx::RASTERCAP_DITHER) t |= DEVICE_FOG;
  if (caps.vertex_shader_major != 0 && (caps.texture_caps & gfx::TEXCAP_PERSPECTIVE))
    t |= LINEAR_TEXTURE_FOG | HEIGHT_TEXTURE_FOG;
  return t;
}

void Fog::apply(std::int32_t technique, std::int32_t stage, float, float, float camera_z) {
  gfx::Device* d = device();
  if (!d) return;
  if (!(supported_techniques() & technique)) {
    // The stage is switched off so that it adds nothing to the draw; a stage of -1 means none was
    // assigned.
    if (technique != DEVICE_FOG && stage != -1) {
      d->set_texture_stage_state(static_cast<std::uint32_t>(stage), gfx::TextureStageState::ColorOp,
                                 gfx::TOP_DISABLE);
      d->set_texture_stage_state(static_cast<std::uint32_t>(stage), gfx::TextureStageState::AlphaOp,
                                 gfx::TOP_DISABLE);
    }
    return;
  }
  if (technique == DEVICE_FOG) {
    apply_device_fog();
  } else if (technique == LINEAR_TEXTURE_FOG && stage != -1) {
    if (!linear_texture) ensure_linear_texture(LINEAR_COLUMNS, LINEAR_ROWS);
    // Built only when needed; if the build fails the flag stays 0, nothing is bound, and the next
    // call tries again.
    if (linear_texture && !linear_valid) build_linear_texture();
    if (linear_texture && linear_valid) d->set_texture(static_cast<std::uint32_t>(stage), linear_texture);
  } else if (technique == HEIGHT_TEXTURE_FOG && stage != -1) {
    if (!height_texture) ensure_height_texture(HEIGHT_SIZE, HEIGHT_SIZE);
    // The texels hold for one camera height only, so any change of height, however small, refills
    // all 65536 of them.
    if (height_texture && (built_height != camera_z || !height_valid)) build_height_texture(camera_z);
    if (height_texture && height_valid) d->set_texture(static_cast<std::uint32_t>(stage), height_texture);
  }
}

// Called only from apply, which has already checked that a device exists.
void Fog::apply_device_fog() {
  gfx::Device& d = *device();
  // The switch is sent only on a change, so every place that turns device fog off must clear the
  // flag as well, or fog would stay off here.
  if (!device_fog_on) {
    d.set_render_state(RS::FogEnable, 1);
    device_fog_on = 1;
  }
  d.set_render_state(RS::FogColor, linear_colour);
  if (owner().caps.raster_caps & gfx::RASTERCAP_DITHER) {
    // A bound vertex shader writes the fog itself.
    d.set_render_state(RS::FogVertexMode, owner().vertex_shader_active ? gfx::FOG_NONE : gfx::FOG_LINEAR);
    d.set_render_state(RS::FogTableMode, gfx::FOG_NONE);
  }
  // Render states carry 32-bit integers, so the distances travel as the bit patterns of the
  // floats, not as rounded numbers.
  d.set_render_state(RS::FogStart, gfx::float_bits(start));
  d.set_render_state(RS::FogEnd, gfx::float_bits(end));
  d.set_render_state(RS::RangeFogEnable, 1);
  changed = 0;
}

void Fog::disable() {
  if (device()) device()->set_render_state(RS::FogEnable, 0);
  device_fog_on = 0;
}

// Leaves the textures and their valid flags alone; only the device fog is turned off, to be sent
// again by the next apply.
void Fog::invalidate() {
  changed = 1;
  if (device_fog_on) disable();
}

bool Fog::create_texture(std::shared_ptr<gfx::DeviceTexture>& out, std::int32_t width, std::int32_t height) {
  // The old texture is dropped first, so after a failure the caller holds null and not one of the
  // wrong size.
  out.reset();
  if (!device() || width <= 0 || height <= 0) return false;
  return gfx::succeeded(device()->create_texture(static_cast<std::uint32_t>(width),
                                                 static_cast<std::uint32_t>(height), 1, 0,
                                                 gfx::Format::A8R8G8B8, gfx::Pool::Managed, &out));
}

bool Fog::ensure_linear_texture(std::int32_t width, std::int32_t height) {
  if (texture_has_size(linear_texture, width, height)) return true;
  if (!create_texture(linear_texture, width, height)) return false;
  // A new texture has no ramp yet; one kept by the size test above keeps its contents and its
  // flag.
  linear_valid = 0;
  linear_columns = width;
  linear_rows = height;
  return true;
}

bool Fog::ensure_height_texture(std::int32_t width, std::int32_t height) {
  if (texture_has_size(height_texture, width, height)) return true;
  if (!create_texture(height_texture, width, height)) return false;
  height_valid = 0;
  height_columns = width;
  height_rows = height;
  return true;
}

bool Fog::build_linear_texture() {
  gfx::LockedRect r;
  const bool locked = linear_texture && gfx::succeeded(linear_texture->lock(0, &r, nullptr, 0));
  linear_valid = locked;
  if (!locked) return false;
  for (std::int32_t row = 0; row < linear_rows; ++row) {
    // Rows are stepped by the pitch, which may be larger than the width times four bytes.
    auto* texels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(r.bits) + row * r.pitch);
    // Alpha rises with the column: 0 at column 0, 127 at column 64 and 253 at column 127.
    for (std::int32_t c = 0; c < linear_columns; ++c)
      texels[c] = with_alpha(linear_colour, static_cast<std::uint32_t>(255 * c / LINEAR_COLUMNS));
  }
  linear_texture->unlock(0);
  return true;
}

namespace {

// Where the fog along one row of the height texture starts and how it grows
// per column, for camera height h and the row's height y.
void row_fog(float h, float y, float bottom, float top, float k, float* s, float* d) {
  *s = 0;
  *d = 0;
  // Camera above the fog layer. With h 300, top 200, bottom 0 and y 100, half the way lies in fog:
  // the start is -0.5k and the growth 0.5k per column. A row above the top meets no fog. In each
  // of the three cases y differs from h wherever it is divided by.
  if (h > top) {
    if (y > top) return;
    *d = (y >= bottom ? (top - y) : (top - bottom)) * k / (h - y);
    *s = -k * (h - top) / (h - y);
  } else if (h >= bottom) {
    // Camera inside the layer: fog begins at once, so the start stays 0, and rows outside the
    // layer count only the share of the way up to its edge.
    if (y > top)
      *d = (top - h) * k / (y - h);
    else if (y >= bottom)
      *d = k;
    else
      *d = (h - bottom) * k / (h - y);
  } else {
    // Camera below the layer, the mirror of the first case: rows under the bottom meet no fog.
    if (y < bottom) return;
    *d = (y > top ? (top - bottom) : (y - bottom)) * k / (y - h);
    *s = -k * (bottom - h) / (y - h);
  }
}

}  // namespace

bool Fog::build_height_texture(float h) {
  gfx::LockedRect r;
  const bool locked = height_texture && gfx::succeeded(height_texture->lock(0, &r, nullptr, 0));
  if (!locked) {
    height_valid = 0;
    return false;
  }
  // Fog gained per column when the whole way lies in the layer. Density 0.002 and size 1000 over
  // 256 columns give 2/256, so such a row is opaque from column 128.
  const float k = density * cached_size / static_cast<float>(height_columns);
  for (std::int32_t row = 0; row < height_rows; ++row) {
    // Row 0 lies at the low bound and the last row one step short of the high one: for 0 to 512,
    // row 255 is at 510.
    const float y = cached_low_z + static_cast<float>(row) * (cached_high_z - cached_low_z) / height_rows;
    float s = 0, d = 0;
    row_fog(h, y, bottom, top, k, &s, &d);
    auto* texels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(r.bits) + row * r.pitch);
    float v = s;
    for (std::int32_t c = 0; c < height_columns; ++c, v += d) {
      // Clamped before the conversion, because v starts negative when the camera is outside the
      // layer and a negative float has no defined unsigned value.
      const std::uint32_t alpha = v >= 1 ? 255 : v <= 0 ? 0 : static_cast<std::uint32_t>(v * 255);
      texels[c] = with_alpha(height_colour, alpha);
    }
  }
  // Remembered so that apply can tell when the camera has moved up or down.
  built_height = h;
  height_valid = 1;
  height_texture->unlock(0);
  return true;
}
