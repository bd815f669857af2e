#pragma once
// The pointer as an SDL colour cursor made from the game's 32 x 32 picture.
#include <SDL.h>

#include "platform/input/cursor_device.h"

namespace platform {

class SdlCursorDevice : public CursorDevice {
 public:
  SdlCursorDevice() = default;
  ~SdlCursorDevice() override { release(); }
  SdlCursorDevice(const SdlCursorDevice&) = delete;
  SdlCursorDevice& operator=(const SdlCursorDevice&) = delete;

  void set_picture(const std::uint32_t* pixels, std::int32_t hot_x, std::int32_t hot_y) override;
  void set_position(std::int32_t x, std::int32_t y) override;
  void show(bool visible) override;
  void release() override;

 private:
  SDL_Cursor* cursor_ = nullptr;
  int system_visibility_ = -1;  // as found before the first picture; -1 not yet taken
};

}  // namespace platform
