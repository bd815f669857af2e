/*
 * Wraps a device surface so that software drawing can reach its pixels. lock() fills bits and
 * pitch and refreshes the size and format, and pixel access and drawing work through those fields
 * until unlock() clears bits. The push/pop and suspend/resume pairs share one history of lock
 * states, so they must close in the reverse order of opening. Colour conversion depends on a
 * current pixel format kept outside the class, which the drawing code sets to match the surface.
 */
#include "engine/render/surface.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "engine/render/display_format.h"
#include "engine/render/format_conversions.h"
#include "engine/render/pixel_format.h"
#include "engine/render/renderer.h"
#include "engine/render/soft_draw.h"
#include "platform/files/path_resolver.h"

namespace gfx = platform::gfx;

Surface back_buffer_surface;
Surface depth_surface;

bool Surface::create(std::uint32_t w, std::uint32_t h, std::int32_t number) {
  // Dropping the old surface first means that a failure below leaves has_surface() false.
  release();
  if (!renderer.device) return false;
  if (number == -1) number = display_format.pixel_format;
  std::shared_ptr<DeviceSurface> s;
  if (!gfx::succeeded(
          renderer.device->create_offscreen_surface(w, h, d3d_format_from_pixel_format(number), &s)) ||
      !s)
    return false;
  reset_state(std::move(s), 1);
  return true;
}

// Same path as create() but with owned set to 0. A null argument just leaves the surface empty.
void Surface::attach(std::shared_ptr<DeviceSurface> s) {
  release();
  if (s) reset_state(std::move(s), 0);
}

// Starts with an empty lock history. Both callers run release() first, so bits is already null
// here.
void Surface::reset_state(std::shared_ptr<DeviceSurface> s, std::uint32_t own) {
  surface = std::move(s);
  owned = own;
  locked = 0;
  nesting_depth = 0;
  saved_lock_states = 0;
  cursor_flag = 0;
  describe();
}

void Surface::attach_surface(std::shared_ptr<DeviceSurface> s) {
  bool was_locked = locked != 0;
  // The old surface must be unlocked while it is still held. The saved lock history is left alone,
  // so brackets opened before the swap still close correctly.
  if (was_locked) unlock();
  surface = std::move(s);
  if (was_locked)
    lock();
  else
    describe();
}

// Size, format and pitch keep their last values, so test has_surface() before relying on them.
void Surface::release() {
  // The device surface is let go without unlocking, as a lost device wants.
  surface.reset();
  locked = 0;
  bits = lock_bits = nullptr;
}

void Surface::describe() {
  if (!surface) return;
  gfx::SurfaceDesc d = surface->desc();
  pixel_format = pixel_format_from_d3d_format(d.format);
  width_ = d.width;
  height_ = d.height;
  bytes_per_pixel = d3d_format_bytes_per_pixel(d.format);
}

// Undoes changes made to bits and pitch since lock(). Call it only while locked: unlock() clears
// bits but not lock_bits, so a later call would bring back an address that is no longer mapped.
void Surface::restore_lock_pointers() {
  bits = lock_bits;
  pitch = lock_pitch;
}

void Surface::lock() {
  // Locks are not counted: a second lock() does nothing, and one unlock() ends them both. Nested
  // use goes through push_lock().
  if (locked) return;
  if (surface) {
    gfx::LockedRect r;
    gfx::Result result = surface->lock(&r, nullptr, gfx::LOCK_NO_SYSLOCK);
    if (!gfx::succeeded(result)) {
      error_reporter.fatal("Cannot lock surface %x", static_cast<unsigned>(result));
      return;
    }
    bits = lock_bits = static_cast<std::uint8_t*>(r.bits);
    pitch = lock_pitch = r.pitch;
  }
  // Also reached without a device surface. The state then reads as locked while bits stays null,
  // which the drawing methods test for.
  locked = 1;
  describe();
}

void Surface::unlock() {
  if (locked && surface) surface->unlock();
  locked = 0;
  bits = nullptr;
}

// The history is a stack of bits with the newest lowest. From unlocked, push_lock() saves 0 and
// locks; suspend_lock() inside it makes the history binary 01 and unlocks; resume_lock() takes the
// 1 and locks again; pop_lock() takes the 0 and unlocks. Sixteen states fit, and a deeper push
// shifts the oldest one out.
void Surface::push_lock() {
  saved_lock_states = static_cast<std::uint16_t>(saved_lock_states << 1 | (locked ? 1 : 0));
  ++nesting_depth;
  if (!locked) lock();
}

void Surface::pop_lock() {
  bool was_locked = saved_lock_states & 1;
  saved_lock_states = static_cast<std::uint16_t>(saved_lock_states >> 1);
  // The test keeps the unsigned depth from wrapping to 255 on an unmatched pop.
  if (nesting_depth) --nesting_depth;
  if (!was_locked) unlock();
}

void Surface::suspend_lock() {
  saved_lock_states = static_cast<std::uint16_t>(saved_lock_states << 1 | (locked ? 1 : 0));
  ++nesting_depth;
  if (locked) unlock();
}

void Surface::resume_lock() {
  bool was_locked = saved_lock_states & 1;
  saved_lock_states = static_cast<std::uint16_t>(saved_lock_states >> 1);
  if (nesting_depth) --nesting_depth;
  if (was_locked) lock();
}

// With pitch 2560 and 4 bytes per pixel, (10, 3) lies 3 * 2560 + 10 * 4 = 7720 bytes past bits.
// Nothing is checked: the surface must be locked and the point inside it.
std::uint8_t* Surface::pixel_address(std::int32_t x, std::int32_t y) const {
  return bits + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * bytes_per_pixel;
}

std::uint32_t Surface::read_pixel(const std::uint8_t* p) const {
  switch (bytes_per_pixel) {
    case 2:
      // Two-byte pixels come back sign-extended: 0xF800 reads as 0xFFFFF800. Compare only the low
      // 16 bits.
      return static_cast<std::uint32_t>(
          static_cast<std::int32_t>(static_cast<std::int16_t>(load_pixel<2>(p))));
    case 3:
      return load_pixel<3>(p);
    case 4:
      return load_pixel<4>(p);
    default:
      return 0;
  }
}

void Surface::write_pixel(std::uint8_t* p, std::uint32_t pixel) const {
  switch (bytes_per_pixel) {
    case 2:
      store_pixel<2>(p, pixel);
      break;
    case 3:
      store_pixel<3>(p, pixel);
      break;
    case 4:
      store_pixel<4>(p, pixel);
      break;
    default:
      break;
  }
}

std::uint32_t Surface::read_pixel_at(std::int32_t x, std::int32_t y) const {
  return read_pixel(pixel_address(x, y));
}

void Surface::write_pixel_at(std::int32_t x, std::int32_t y, std::uint32_t pixel) const {
  write_pixel(pixel_address(x, y), pixel);
}

// Packs red into the low byte: {255, 128, 0} becomes 0x000080FF. get_pixel_rgb() unpacks in the
// same order.
std::uint32_t Surface::pixel_from_colour_bytes(const std::uint8_t rgb[3]) const {
  return pixel_from_colour(static_cast<std::uint32_t>(rgb[0]) | rgb[1] << 8 | rgb[2] << 16);
}

std::uint32_t Surface::pixel_from_channels(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
  const std::uint8_t rgb[3] = {red, green, blue};
  return pixel_from_colour_bytes(rgb);
}

void Surface::get_pixel_rgb(std::uint32_t pixel, std::uint8_t rgb[3]) const {
  std::uint32_t c = colour_from_pixel(pixel);
  rgb[0] = static_cast<std::uint8_t>(c);
  rgb[1] = static_cast<std::uint8_t>(c >> 8);
  rgb[2] = static_cast<std::uint8_t>(c >> 16);
}

template <class Draw>
void Surface::draw_with_map(const std::uint8_t* palette, const std::uint16_t* map16,
                            const std::uint32_t* map32, Draw draw) {
  if (!bits) return;
  // The colour conversions follow the current format, so it must match before a table is built. It
  // stays set after the draw.
  if (current_pixel_format() != pixel_format) set_pixel_format(pixel_format);
  if (bytes_per_pixel == 2) {
    std::uint16_t local[256];
    // Without a ready map, all 256 palette entries are converted for this one draw; entry 255
    // reads palette bytes 765 to 767.
    if (!map16) {
      for (int i = 0; i < 256; ++i)
        local[i] = static_cast<std::uint16_t>(pixel_from_colour_bytes(palette + 3 * i));
      map16 = local;
    }
    // The pixel size travels as a type, so the generic lambda can use it as a template argument.
    draw(std::integral_constant<int, 2>{}, map16);
  } else if (bytes_per_pixel == 3 || bytes_per_pixel == 4) {
    std::uint32_t local[256];
    if (!map32) {
      for (int i = 0; i < 256; ++i) local[i] = pixel_from_colour_bytes(palette + 3 * i);
      map32 = local;
    }
    if (bytes_per_pixel == 3)
      draw(std::integral_constant<int, 3>{}, map32);
    else
      draw(std::integral_constant<int, 4>{}, map32);
  }
}

// The leading :: picks the free drawing template instead of the method of the same name. The part
// forms pass the picture before the window, unlike their own parameter order.
#define VANTARRA_SURFACE_DRAW(name)                                                                         \
  void Surface::name(std::int32_t x, std::int32_t y, const std::uint8_t* picture,                           \
                     const std::uint8_t* palette, const std::uint16_t* map16, const std::uint32_t* map32) { \
    draw_with_map(palette, map16, map32, [&](auto size, const auto* map) {                                  \
      ::name<decltype(size)::value>(bits, pitch, x, y, picture, map);                                       \
    });                                                                                                     \
  }                                                                                                         \
  void Surface::name##_part(std::int32_t x, std::int32_t y, std::int32_t x1, std::int32_t y1,               \
                            std::int32_t x2, std::int32_t y2, const std::uint8_t* picture,                  \
                            const std::uint8_t* palette, const std::uint16_t* map16,                        \
                            const std::uint32_t* map32) {                                                   \
    draw_with_map(palette, map16, map32, [&](auto size, const auto* map) {                                  \
      ::name##_part<decltype(size)::value>(bits, pitch, x, y, picture, x1, y1, x2, y2, map);                \
    });                                                                                                     \
  }
VANTARRA_SURFACE_DRAW(draw_picture)
VANTARRA_SURFACE_DRAW(draw_picture_mirrored)
VANTARRA_SURFACE_DRAW(draw_picture_keyed)
VANTARRA_SURFACE_DRAW(draw_picture_keyed_mirrored)
VANTARRA_SURFACE_DRAW(draw_picture_rle)
VANTARRA_SURFACE_DRAW(draw_picture_rle_mirrored)
#undef VANTARRA_SURFACE_DRAW

void Surface::fill_rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        std::uint32_t pixel) {
  if (!bits) return;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  // The far edges are inclusive, so on a 640-pixel-wide surface x2 = 700 becomes 639.
  x2 = std::min(x2, static_cast<std::int32_t>(width_) - 1);
  y2 = std::min(y2, static_cast<std::int32_t>(height_) - 1);
  // A rectangle wholly outside ends up reversed here: x from 650 to 700 on that surface gives x2 =
  // 639 below x1 = 650.
  if (x2 < x1 || y2 < y1 || bytes_per_pixel < 2 || bytes_per_pixel > 4) return;
  bool other = pixel_format != display_format.pixel_format;
  if (other) set_pixel_format(pixel_format);
  fill_pixels(bits, pitch, x1, y1, x2, y2, pixel);
  // Goes back to the display's format, not to whichever was current before.
  if (other) set_pixel_format(display_format.pixel_format);
}
