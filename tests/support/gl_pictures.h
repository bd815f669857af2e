#pragma once
// Pictures made in code for the picture tests on the GL device, and the
// colour the back buffer shows at a pixel.
#include <cstdint>
#include <functional>

namespace platform::gfx {
class DeviceSurface;
}
class Texture;

// A named A8R8G8B8 texture of w x h filled by texel(x, y), made on the
// renderer's device and listed in the texture manager.
Texture* make_picture_texture(const char* name, std::uint32_t w, std::uint32_t h,
                              const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& texel);
// 0xRRGGBB of the back buffer at (x, y).
std::uint32_t back_buffer_rgb(int x, int y);
// The surface's 32-bit pixel at (x, y) as stored, read through a lock of just
// that pixel: a lock of the whole surface reads the whole frame back, which
// a test checking a region pixel by pixel would repeat for every pixel.
std::uint32_t surface_pixel(platform::gfx::DeviceSurface& surface, int x, int y);
