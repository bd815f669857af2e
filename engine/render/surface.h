#pragma once
// One device surface with its size, engine pixel format and nested lock
// state: the back buffer and depth buffer the views draw into, and the
// off-screen pictures of captures and the cursor. Software drawing of palette
// pictures and rectangles goes into the locked bits.
#include <cstdint>
#include <memory>

#include "platform/gfx/resources.h"

class Surface {
 public:
  using DeviceSurface = platform::gfx::DeviceSurface;
  static constexpr int MAX_BRACKETS = 16;

  Surface() = default;
  ~Surface() { release(); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // An off-screen surface in system memory; pixel format -1 means the display's.
  // A refused creation leaves the surface empty (see has_surface).
  bool create(std::uint32_t width, std::uint32_t height, std::int32_t pixel_format);
  void attach(std::shared_ptr<DeviceSurface> surface);
  // Swaps in another device surface and keeps the lock state (after a reset).
  void attach_surface(std::shared_ptr<DeviceSurface> surface);
  void release();
  bool has_surface() const { return surface != nullptr; }
  const std::shared_ptr<DeviceSurface>& device_surface() const { return surface; }

  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }
  std::uint32_t byte_size() const { return width_ * height_ * static_cast<std::uint32_t>(bytes_per_pixel); }
  void restore_lock_pointers();

  void lock();
  void unlock();
  bool is_locked() const { return locked != 0; }
  // Locked inside, previous state afterwards.
  void push_lock();
  void pop_lock();
  // Unlocked inside (around system boxes), previous state afterwards.
  void suspend_lock();
  void resume_lock();

  std::uint8_t* pixel_address(std::int32_t x, std::int32_t y) const;
  std::uint32_t read_pixel(const std::uint8_t* address) const;
  void write_pixel(std::uint8_t* address, std::uint32_t pixel) const;
  std::uint32_t read_pixel_at(std::int32_t x, std::int32_t y) const;
  void write_pixel_at(std::int32_t x, std::int32_t y, std::uint32_t pixel) const;
  std::uint32_t pixel_from_colour_bytes(const std::uint8_t rgb[3]) const;
  std::uint32_t pixel_from_channels(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;
  void get_pixel_rgb(std::uint32_t pixel, std::uint8_t rgb[3]) const;

  // Palette pictures (soft_draw.h) at (x, y); the part forms draw only the
  // window (x1, y1)-(x2, y2) of the picture. `palette` is 768 bytes; the maps
  // are optional ready pixel values for 2-byte and for 3- and 4-byte surfaces.
  // Nothing is drawn while the surface is not locked.
#define VANTARRA_SURFACE_DRAW(name)                                                                   \
  void name(std::int32_t x, std::int32_t y, const std::uint8_t* picture, const std::uint8_t* palette, \
            const std::uint16_t* map16 = nullptr, const std::uint32_t* map32 = nullptr);              \
  void name##_part(std::int32_t x, std::int32_t y, std::int32_t x1, std::int32_t y1, std::int32_t x2, \
                   std::int32_t y2, const std::uint8_t* picture, const std::uint8_t* palette,         \
                   const std::uint16_t* map16 = nullptr, const std::uint32_t* map32 = nullptr);
  VANTARRA_SURFACE_DRAW(draw_picture)
  VANTARRA_SURFACE_DRAW(draw_picture_mirrored)
  VANTARRA_SURFACE_DRAW(draw_picture_keyed)
  VANTARRA_SURFACE_DRAW(draw_picture_keyed_mirrored)
  VANTARRA_SURFACE_DRAW(draw_picture_rle)
  VANTARRA_SURFACE_DRAW(draw_picture_rle_mirrored)
#undef VANTARRA_SURFACE_DRAW

  // Inclusive rectangle, cut to the surface.
  void fill_rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t pixel);
  // A 24-bit BMP of the surface, rows padded to 4 bytes, each channel through
  // the device's gamma ramp unless `apply_gamma` is false (pictures the device
  // already corrected). Written beside the target and renamed over it when
  // complete; false when it could not be written.
  bool save_bmp(const char* path, bool apply_gamma = true);

  std::shared_ptr<DeviceSurface> surface;
  std::uint32_t owned = 0;
  std::uint32_t locked = 0;
  std::uint8_t* bits = nullptr;
  std::int32_t pitch = 0;
  std::uint8_t* lock_bits = nullptr;
  std::int32_t lock_pitch = 0;
  std::int32_t pixel_format = -1;
  std::int32_t bytes_per_pixel = 0;
  std::uint8_t cursor_flag = 0;
  std::uint8_t nesting_depth = 0;
  std::uint16_t saved_lock_states = 0;

 private:
  void describe();
  void reset_state(std::shared_ptr<DeviceSurface> s, std::uint32_t own);
  template <class Draw>
  void draw_with_map(const std::uint8_t* palette, const std::uint16_t* map16, const std::uint32_t* map32,
                     Draw draw);
  void write_bmp_rows(class File& file, bool apply_gamma);

  std::uint32_t width_ = 0, height_ = 0;
};

extern Surface back_buffer_surface;
extern Surface depth_surface;
