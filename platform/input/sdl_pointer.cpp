/*
 * Maps the pointer into the shown picture through a PictureMap built from the window's current
 * size on every call, so no state can go stale after a resize.
 */
#include "platform/input/sdl_pointer.h"

#include <algorithm>

namespace platform {

bool window_shares_pointer(SDL_Window* window) {
  return !window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0;
}

PictureMap picture_map_of(SDL_Window* window) {
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return PictureMap(w, h);
}

void pointer_in_picture(SDL_Window* window, std::int32_t wx, std::int32_t wy, bool clamped, std::int32_t& px,
                        std::int32_t& py) {
  const PictureMap map = picture_map_of(window);
  map.to_picture(wx, wy, px, py);
  // An empty picture has no nearest pixel: a width of 0 would give std::clamp the range 0..-1,
  // which is undefined.
  if (!clamped || map.picture_width() <= 0 || map.picture_height() <= 0) return;
  px = std::clamp(px, 0, map.picture_width() - 1);
  py = std::clamp(py, 0, map.picture_height() - 1);
}

}  // namespace platform
