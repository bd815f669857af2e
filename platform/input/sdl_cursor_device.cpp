#include "platform/input/sdl_cursor_device.h"

#include <algorithm>

#include "platform/input/pointer_warp.h"
#include "platform/input/sdl_pointer.h"

namespace platform {

void SdlCursorDevice::set_picture(const std::uint32_t* pixels, std::int32_t hot_x, std::int32_t hot_y) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (system_visibility_ < 0) system_visibility_ = SDL_ShowCursor(SDL_QUERY);
  // SDL copies the pixels into its cursor, so the surface only wraps them.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), CURSOR_SIZE, CURSOR_SIZE, 32,
                                         CURSOR_SIZE * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  // SDL refuses a hot spot off the picture; the nearest edge pixel stands in.
  hot_x = std::clamp(hot_x, 0, CURSOR_SIZE - 1);
  hot_y = std::clamp(hot_y, 0, CURSOR_SIZE - 1);
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hot_x, hot_y);
  SDL_FreeSurface(surface);
  if (!cursor) return;
  SDL_SetCursor(cursor);
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = cursor;
}

void SdlCursorDevice::set_position(std::int32_t x, std::int32_t y) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Window* window = SDL_GetMouseFocus();
  if (!window) return;
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  // In a window the game's position is the pointer's, held to the picture:
  // a pointer on a bar stays where it is.
  std::int32_t px = 0, py = 0;
  pointer_in_picture(window, wx, wy, window_shares_pointer(window), px, py);
  if (px == x && py == y) return;
  std::int32_t tx = 0, ty = 0;
  picture_map_of(window).to_window(x, y, tx, ty);
  // The warp's own motion event is not the player's movement.
  note_pointer_warp(tx, ty, x, y);
  SDL_WarpMouseInWindow(window, tx, ty);
}

void SdlCursorDevice::show(bool visible) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlCursorDevice::release() {
  if (!cursor_) return;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (system_visibility_ >= 0) SDL_ShowCursor(system_visibility_);
  }
  SDL_FreeCursor(cursor_);
  cursor_ = nullptr;
  system_visibility_ = -1;
}

}  // namespace platform
