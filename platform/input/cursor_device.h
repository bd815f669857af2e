#pragma once
// The pointer the system draws over the window: a colour picture with a hot
// spot, a position and a visibility. The SDL version makes an SDL colour
// cursor; tests record the calls.
#include <cstdint>

namespace platform {

constexpr int CURSOR_SIZE = 32;

class CursorDevice {
 public:
  virtual ~CursorDevice() = default;
  // `pixels`: CURSOR_SIZE x CURSOR_SIZE values 0xAARRGGBB, rows from the top.
  virtual void set_picture(const std::uint32_t* pixels, std::int32_t hot_x, std::int32_t hot_y) = 0;
  virtual void set_position(std::int32_t x, std::int32_t y) = 0;
  virtual void show(bool visible) = 0;
  // Drops the picture and gives the system's own pointer back as it was.
  virtual void release() = 0;
};

}  // namespace platform
