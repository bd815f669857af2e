#include "engine/render/jpeg_writer.h"

#include <vector>

#include "engine/render/pixel_format.h"
#include "engine/render/surface.h"
#include "platform/files/path_resolver.h"
#include "platform/image/jpeg_writer.h"

JpegWriter jpeg_writer;

bool JpegWriter::write_surface(const char* path, Surface& surface) {
  platform::ResolvedPath target = platform::resolve_path(path ? path : "");
  if (!target.ok || !surface.has_surface()) return false;
  const std::uint32_t width = surface.width(), height = surface.height();
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  surface.push_lock();
  const bool readable = surface.is_locked();
  // Pixels convert by the surface's own format, whatever the display's is.
  const std::int32_t display_format = current_pixel_format();
  if (surface.pixel_format >= 0 && surface.pixel_format != display_format) set_pixel_format(surface.pixel_format);
  for (std::uint32_t y = 0; readable && y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      surface.get_pixel_rgb(surface.read_pixel_at(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)),
                            &rgb[(static_cast<std::size_t>(y) * width + x) * 3]);
  surface.pop_lock();
  if (current_pixel_format() != display_format) set_pixel_format(display_format);
  if (!readable) return false;
  return platform::image::write_jpeg(target.path, width, height, rgb.data(),
                                     static_cast<std::size_t>(width) * 3);
}
