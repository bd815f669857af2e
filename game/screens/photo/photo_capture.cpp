// Taking the pictures of a photo: the frame just drawn is read from the back
// buffer into a texture, which is drawn through the 2-D view into two small
// render targets on the device, each written as a JPEG.
#include <cstring>
#include <memory>

#include "engine/render/jpeg_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/view2d.h"
#include "game/screens/photo/photo_collection.h"
#include "platform/gfx/device.h"
#include "platform/gfx/format.h"

namespace gfx = platform::gfx;

namespace {

constexpr Color FLASH_COLOUR{255, 255, 255, 153};

std::uint32_t power_of_two_above(std::uint32_t n) {
  std::uint32_t p = 1;
  while (p < n) p *= 2;
  return p;
}

// The viewport's rectangle of the back buffer copied into the top-left
// corner of a new texture of power-of-two sides; null when it failed.
Texture* frame_texture(gfx::Device& device, const View3D& view) {
  std::shared_ptr<gfx::DeviceSurface> back;
  if (!gfx::succeeded(device.back_buffer(0, &back)) || !back) return nullptr;
  const gfx::SurfaceDesc desc = back->desc();
  const auto w = static_cast<std::uint32_t>(view.width), h = static_cast<std::uint32_t>(view.height);
  if (view.x0 < 0 || view.y0 < 0 || view.x0 + w > desc.width || view.y0 + h > desc.height) return nullptr;
  std::shared_ptr<gfx::DeviceTexture> texture;
  if (!gfx::succeeded(device.create_texture(power_of_two_above(w), power_of_two_above(h), 1, 0, desc.format,
                                            gfx::Pool::Managed, &texture)) ||
      !texture)
    return nullptr;
  const int bpp = gfx::format_bytes_per_pixel(desc.format);
  gfx::LockedRect from{}, to{};
  if (bpp <= 0 || !gfx::succeeded(back->lock(&from, nullptr, gfx::LOCK_READ_ONLY))) return nullptr;
  const bool locked = gfx::succeeded(texture->lock(0, &to, nullptr, 0));
  if (locked) {
    for (std::uint32_t y = 0; y < h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(from.bits) + std::size_t(view.y0 + y) * from.pitch +
                        std::size_t(view.x0) * bpp;
      auto* out = static_cast<std::uint8_t*>(to.bits) + std::size_t(y) * to.pitch;
      std::memcpy(out, row, std::size_t(w) * bpp);
      // The frame's alpha is whatever the scene left; the picture is opaque.
      if (bpp == 4)
        for (std::uint32_t x = 0; x < w; ++x) out[x * 4 + 3] = 255;
    }
    texture->unlock(0);
  }
  back->unlock();
  if (!locked) return nullptr;
  Texture* t = texture_manager.new_texture();
  t->attach(texture, Texture::KIND_2D);
  return t;
}

// One picture: the frame texture stretched over a W x H render target,
// written to `path`. The device and the 2-D view get their targets back.
bool write_scaled(gfx::Device& device, Texture& frame, std::int32_t source_w, std::int32_t source_h,
                  std::int32_t w, std::int32_t h, const char* path) {
  std::shared_ptr<gfx::DeviceTexture> target;
  std::shared_ptr<gfx::DeviceSurface> depth;
  const auto uw = static_cast<std::uint32_t>(w), uh = static_cast<std::uint32_t>(h);
  if (!gfx::succeeded(device.create_texture(uw, uh, 1, gfx::USAGE_RENDER_TARGET,
                                            renderer.present_params.back_buffer_format, gfx::Pool::Default,
                                            &target)) ||
      !target || !gfx::succeeded(device.create_depth_stencil_surface(uw, uh, renderer.depth_format, &depth)))
    return false;
  Surface target_surface, depth_surface_of_target;
  target_surface.attach(target->surface_level(0));
  depth_surface_of_target.attach(depth);
  const std::shared_ptr<gfx::DeviceSurface> old_target = device.render_target(), old_depth = device.depth_stencil();
  device.set_render_target(target_surface.device_surface());
  device.set_depth_stencil(depth);
  const std::int32_t screen_w = screen_layout.values[1], screen_h = screen_layout.values[2];
  view_2d.set_viewport(&target_surface, &depth_surface_of_target, 0, 0, w - 1, h - 1);
  screen_layout.values[1] = w, screen_layout.values[2] = h;
  view_2d.draw_texture(0, 0, &frame, OPAQUE_WHITE_COLOUR, 0, 0, 1, 0, 0, source_w - 1, source_h - 1, 0, w - 1,
                       h - 1);
  if (view_2d.can_render())
    view_2d.render();
  else
    view_2d.clear_batch();
  screen_layout.values[1] = screen_w, screen_layout.values[2] = screen_h;
  view_2d.set_viewport(&back_buffer_surface, &depth_surface, 0, 0, view_2d.screen_width() - 1,
                       view_2d.screen_height() - 1);
  device.set_render_target(old_target);
  device.set_depth_stencil(old_depth);
  return jpeg_writer.write_surface(path, target_surface);
}

}  // namespace

bool Photo::capture(View3D& view) {
  if (!renderer.device) return false;
  gfx::Device& device = *renderer.device;
  Texture* frame = frame_texture(device, view);
  bool written = frame != nullptr;
  if (frame) {
    written = write_scaled(device, *frame, view.width, view.height, PhotoCollection::PHOTO_SIZE[0],
                           PhotoCollection::PHOTO_SIZE[1], photo_path) &&
              write_scaled(device, *frame, view.width, view.height, PhotoCollection::THUMBNAIL_SIZE[0],
                           PhotoCollection::THUMBNAIL_SIZE[1], thumbnail_path);
    texture_manager.release(frame);
  }
  // The flash shows in this frame, under the panels drawn after it.
  view_2d.draw_rect(0, 0, view_2d.screen_width() - 1, view_2d.screen_height() - 1, FLASH_COLOUR);
  sound_man.play("I_PHOTO", nullptr);
  return written;
}
