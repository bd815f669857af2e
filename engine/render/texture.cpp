/*
 * Creates or adopts device textures and answers whether their pixels are transparent and how many
 * alpha bits they have. Creation, attachment and restoration end in record(), which stores the
 * texture with its dimensions and clears both cached answers. The answers are worked out on first
 * request and held back while a file read is still running. Render targets live in the default
 * pool, so they also register with the renderer, which reports when the device is lost and when to
 * build them again.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/error_reporter.h"
#include "engine/render/format_conversions.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"

namespace gfx = platform::gfx;
using gfx::Format;

namespace {

bool make_device_texture(std::int32_t width, std::int32_t height, std::int32_t levels, std::uint32_t usage,
                         Format format, gfx::Pool pool, std::shared_ptr<gfx::DeviceTexture>* out) {
  // The signs are checked before the casts, since a negative size would turn into a huge unsigned
  // one. Zero levels is allowed and asks Direct3D for the full mipmap chain.
  if (!renderer.device || width <= 0 || height <= 0 || levels < 0 ||
      !gfx::succeeded(renderer.device->create_texture(
          static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
          static_cast<std::uint32_t>(levels), usage, format, pool, out)) ||
      !*out) {
    error_reporter.fatal("Cannot create texture");
    return false;
  }
  return true;
}

// Whether one pixel of a scanned format counts as transparent.
bool pixel_is_transparent(Format format, const std::uint8_t* p) {
  // Pixels are little-endian, so alpha sits in the last byte of each. Eight-bit alpha of 252 to
  // 255 counts as opaque and 251 as transparent; four-bit alpha must be 15 and one-bit alpha must
  // be set to count as opaque.
  switch (format) {
    case Format::A8R8G8B8:
      return p[3] < 252;
    case Format::A1R5G5B5:
      return (p[1] & 0x80) == 0;
    case Format::A4R4G4B4:
      return (p[1] >> 4) < 15;
    case Format::A8:
      return p[0] < 252;
    default:  // A8R3G3B2 and A8P8: the high byte
      return p[1] < 252;
  }
}

}  // namespace

Texture::~Texture() = default;

// The link holds a raw pointer to this texture, so it must leave the renderer's list before the
// memory goes. A target that was never registered has nothing to remove.
RenderTargetTexture::~RenderTargetTexture() {
  if (link_.is_registered()) renderer.remove_device_object(link_);
}

void Texture::set_name(const char* name) {
  if (!name) name = "";
  // The manager gets the full name, while name_ keeps only the first 32 characters: a 40-character
  // name loses its last 8 there.
  if (manager) manager->register_name(this, name);
  std::size_t n = std::min(std::strlen(name), static_cast<std::size_t>(NAME_SIZE));
  std::memcpy(name_, name, n);
  name_[n] = 0;
}

void Texture::record(std::shared_ptr<DeviceTexture> texture, std::int32_t kind, std::int32_t width,
                     std::int32_t height, std::int32_t levels) {
  texture_ = std::move(texture);
  kind_ = kind;
  width_ = width;
  height_ = height;
  levels_ = levels;
  // The old answers belonged to the previous device texture, so they must be worked out again.
  transparency_cache = NOT_KNOWN;
  alpha_bits_cache = NOT_KNOWN;
}

bool Texture::create(std::int32_t width, std::int32_t height, std::int32_t levels,
                     std::int32_t pixel_format) {
  std::shared_ptr<DeviceTexture> t;
  if (!make_device_texture(width, height, levels, 0, d3d_format_from_pixel_format(pixel_format),
                           gfx::Pool::Managed, &t))
    return false;
  // Recorded only on success, so a failed create leaves the former texture in place.
  record(std::move(t), KIND_2D, width, height, levels);
  return true;
}

bool Texture::create_bump(std::int32_t width, std::int32_t height, std::int32_t levels,
                          std::int32_t pixel_format) {
  if (!create(width, height, levels, pixel_format)) return false;
  // Must follow create(), whose record() call sets KIND_2D.
  kind_ = KIND_BUMP;
  return true;
}

// Cube faces use R8G8B8, which has no alpha. The one size serves as both width and height.
bool Texture::create_cube(std::int32_t size, std::int32_t levels) {
  std::shared_ptr<DeviceTexture> t;
  if (!renderer.device || size <= 0 || levels < 0 ||
      !gfx::succeeded(renderer.device->create_cube_texture(static_cast<std::uint32_t>(size),
                                                           static_cast<std::uint32_t>(levels), 0,
                                                           Format::R8G8B8, gfx::Pool::Managed, &t)) ||
      !t) {
    error_reporter.fatal("Cannot create texture");
    return false;
  }
  record(std::move(t), KIND_CUBE, size, size, levels);
  return true;
}

bool Texture::create_render_target(std::int32_t width, std::int32_t height, std::int32_t levels) {
  std::shared_ptr<DeviceTexture> t;
  if (!make_device_texture(width, height, levels, gfx::USAGE_RENDER_TARGET,
                           renderer.present_params.back_buffer_format, gfx::Pool::Default, &t))
    return false;
  // Keeps the level count as requested, so restore_render_target() can ask for the same again.
  record(std::move(t), KIND_RENDER_TARGET, width, height, levels);
  register_device_link();
  return true;
}

void Texture::register_device_link() {
  // The link stores this object's address, which on_device_event() casts back to a Texture.
  link_.init(&Texture::on_device_event, this, 0);
  renderer.add_device_object(link_);
}

void Texture::attach(std::shared_ptr<DeviceTexture> texture, std::int32_t kind) {
  gfx::SurfaceDesc d;
  if (!texture || !gfx::succeeded(texture->level_desc(0, &d))) {
    error_reporter.fatal("Cannot read texture surface desc");
    return;
  }
  // Read before the move below, which leaves the pointer null. This is the real number of levels,
  // whereas the create calls record the requested one.
  auto levels = static_cast<std::int32_t>(texture->level_count());
  record(std::move(texture), kind, static_cast<std::int32_t>(d.width), static_cast<std::int32_t>(d.height),
         levels);
}

void Texture::attach_render_target(std::shared_ptr<DeviceTexture> texture, std::int32_t kind) {
  attach(std::move(texture), kind);
  register_device_link();
}

// A read that finished without success makes the texture neither loaded nor busy.
bool Texture::is_loaded() const {
  return texture_ && (!pending_read || (pending_read->done && pending_read->status == FileRequest::READ));
}

bool Texture::is_busy() const { return pending_read && !pending_read->done; }

std::int32_t Texture::raise_read_priority(std::int32_t priority) {
  if (!pending_read) return 0;
  read_priority_countdown = 2;
  pending_read->set_priority(priority);
  return 1;
}

void Texture::release(Texture* texture) { texture->manager->release(texture); }

std::int32_t Texture::scan_transparency() {
  // During a read this returns NOT_KNOWN without storing anything, so a later call can still find
  // the answer.
  if (transparency_cache != NOT_KNOWN || is_busy()) return transparency_cache;
  gfx::SurfaceDesc d;
  if (!is_loaded() || !gfx::succeeded(texture_->level_desc(0, &d))) return transparency_cache = UNDETERMINED;
  // Formats without alpha are answered without locking. Those that break out of the switch need
  // the pixel scan, and the rest stay undetermined.
  switch (d.format) {
    case Format::R8G8B8:
    case Format::X8R8G8B8:
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::R3G3B2:
    case Format::X4R4G4B4:
    case Format::P8:
      return transparency_cache = 0;
    case Format::A8R8G8B8:
    case Format::A1R5G5B5:
    case Format::A4R4G4B4:
    case Format::A8:
    case Format::A8R3G3B2:
    case Format::A8P8:
      break;
    default:
      return transparency_cache = UNDETERMINED;
  }
  gfx::LockedRect r;
  // Only the top level is scanned. Suppressing the dirty mark spares a managed texture a needless
  // upload after a mere read.
  if (!gfx::succeeded(texture_->lock(0, &r, nullptr, gfx::LOCK_READ_ONLY | gfx::LOCK_NO_DIRTY_UPDATE)))
    return transparency_cache = UNDETERMINED;
  auto bpp = static_cast<std::size_t>(gfx::format_bytes_per_pixel(d.format));
  std::int32_t result = 0;
  // One transparent pixel settles the answer: the break leaves the row and the !result test ends
  // the outer loop. Rows are stepped by pitch because they may be padded.
  for (std::uint32_t y = 0; y < d.height && !result; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(r.bits) + static_cast<std::ptrdiff_t>(y) * r.pitch;
    for (std::uint32_t x = 0; x < d.width; ++x)
      if (pixel_is_transparent(d.format, row + x * bpp)) {
        result = 1;
        break;
      }
  }
  texture_->unlock(0);
  return transparency_cache = result;
}

std::int32_t Texture::alpha_bits_by_format() {
  if (alpha_bits_cache != NOT_KNOWN || is_busy()) return alpha_bits_cache;
  gfx::SurfaceDesc d;
  if (!is_loaded() || !gfx::succeeded(texture_->level_desc(0, &d))) return alpha_bits_cache = UNDETERMINED;
  switch (d.format) {
    case Format::Dxt1:
    case Format::A1R5G5B5:
      return alpha_bits_cache = 1;
    case Format::Dxt2:
    case Format::Dxt3:
    case Format::A4R4G4B4:
      return alpha_bits_cache = 4;
    case Format::R8G8B8:
    case Format::X8R8G8B8:
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::R3G3B2:
    case Format::X4R4G4B4:
    case Format::P8:
      return alpha_bits_cache = 0;
    case Format::A8R8G8B8:
    case Format::A8:
    case Format::A8R3G3B2:
    case Format::A8P8:
      return alpha_bits_cache = 8;
    default:
      // The cache still holds NOT_KNOWN here, so an unlisted format yields -1 and is looked up
      // again on each call.
      return alpha_bits_cache;
  }
}

void Texture::build_bump_map(const std::shared_ptr<DeviceTexture>& source,
                             std::shared_ptr<DeviceTexture>* out) {
  // Cleared first, so the caller sees null after either early return.
  out->reset();
  gfx::SurfaceDesc d;
  if (!source || !gfx::succeeded(source->level_desc(0, &d)) || gfx::format_bytes_per_pixel(d.format) != 4)
    return;
  std::uint32_t levels = source->level_count();
  std::shared_ptr<DeviceTexture> bump;
  if (!make_device_texture(static_cast<std::int32_t>(d.width), static_cast<std::int32_t>(d.height),
                           static_cast<std::int32_t>(levels), 0, Format::V8U8, gfx::Pool::Managed, &bump))
    return;
  for (std::uint32_t level = 0; level < levels; ++level) {
    gfx::SurfaceDesc ld;
    gfx::LockedRect from, to;
    if (!gfx::succeeded(source->level_desc(level, &ld))) break;
    if (!gfx::succeeded(source->lock(level, &from, nullptr, gfx::LOCK_READ_ONLY))) break;
    if (!gfx::succeeded(bump->lock(level, &to, nullptr, 0))) {
      // The source level is already locked at this point and must be let go before leaving the
      // loop.
      source->unlock(level);
      break;
    }
    std::uint32_t w = ld.width, h = ld.height;
    // Heights are widened to signed integers so that the differences below can be negative.
    auto height_at = [&](std::uint32_t x, std::uint32_t y) {
      return static_cast<std::int32_t>(
          static_cast<const std::uint8_t*>(from.bits)[static_cast<std::ptrdiff_t>(y) * from.pitch + x * 4]);
    };
    for (std::uint32_t y = 0; y < h; ++y) {
      auto* row = static_cast<std::uint8_t*>(to.bits) + static_cast<std::ptrdiff_t>(y) * to.pitch;
      for (std::uint32_t x = 0; x < w; ++x) {
        // Neighbours wrap round so the map tiles without a seam: in a row of 4, x = 0 uses 3 and
        // 1, and x = 3 uses 2 and 0. A level one pixel wide uses itself on both sides, giving a
        // slope of 0.
        std::uint32_t left = x ? x - 1 : w - 1, right = x + 1 < w ? x + 1 : 0;
        std::uint32_t up = y ? y - 1 : h - 1, down = y + 1 < h ? y + 1 : 0;
        // Stored as a signed byte in two's complement: left 100 and right 120 give -20, kept as
        // 0xEC. The first byte is the horizontal slope and the second the vertical one.
        row[x * 2] = static_cast<std::uint8_t>(height_at(left, y) - height_at(right, y));
        row[x * 2 + 1] = static_cast<std::uint8_t>(height_at(x, up) - height_at(x, down));
      }
    }
    bump->unlock(level);
    source->unlock(level);
  }
  *out = std::move(bump);
}

// Default-pool textures must be released before Direct3D can reset the device, so the loss drops
// the reference here. Size and levels stay behind for the rebuild, and other events are ignored.
void Texture::on_device_event(void* data, std::int32_t event, std::int32_t) {
  auto* texture = static_cast<Texture*>(data);
  if (event == DeviceObjectLink::DEVICE_LOST)
    texture->texture_.reset();
  else if (event == DeviceObjectLink::DEVICE_RESTORED)
    texture->restore_render_target();
}

// Builds an empty target of the same size in the current back buffer format; the old picture is
// gone and must be drawn again. The link is still registered, so this calls record() directly
// instead of create_render_target(). If creation fails, texture_ stays as the loss left it.
void Texture::restore_render_target() {
  std::shared_ptr<DeviceTexture> t;
  if (!make_device_texture(width_, height_, levels_, gfx::USAGE_RENDER_TARGET,
                           renderer.present_params.back_buffer_format, gfx::Pool::Default, &t))
    return;
  record(std::move(t), KIND_RENDER_TARGET, width_, height_, levels_);
}
