/*
 * Fills textures from a function of the pixel position and reads single pixels back, both by
 * locking device memory. The renderer's device has to exist before a texture is made, and its back
 * buffer before a pixel of it is read.
 */
#include "tests/support/gl_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace gfx = platform::gfx;

Texture* make_picture_texture(const char* name, std::uint32_t w, std::uint32_t h,
                              const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& texel) {
  std::shared_ptr<gfx::DeviceTexture> t;
  EXPECT_EQ(renderer.device->create_texture(w, h, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &t),
            gfx::Result::Ok);
  gfx::LockedRect r;
  EXPECT_EQ(t->lock(0, &r, nullptr, 0), gfx::Result::Ok);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::uint32_t v = texel(x, y);
      // Rows lie r.pitch bytes apart, which may be more than w * 4: texel (2, 1) goes to byte
      // r.pitch + 8.
      std::memcpy(static_cast<std::uint8_t*>(r.bits) + y * r.pitch + x * 4, &v, 4);
    }
  t->unlock(0);
  Texture* made = texture_manager.new_texture();
  made->attach(t, Texture::KIND_2D);
  made->set_name(name);
  return made;
}

std::uint32_t surface_pixel(gfx::DeviceSurface& surface, int x, int y) {
  // Right and bottom are exclusive, so (5, 7) gives {5, 7, 6, 8}, and rect.bits then points at
  // that very pixel.
  const gfx::Rect pixel{x, y, x + 1, y + 1};
  gfx::LockedRect rect;
  EXPECT_EQ(surface.lock(&rect, &pixel, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
  std::uint32_t p = 0;
  std::memcpy(&p, rect.bits, 4);
  surface.unlock();
  return p;
}

std::uint32_t back_buffer_rgb(int x, int y) { return surface_pixel(*renderer.back_buffer, x, y) & 0xFFFFFFu; }
