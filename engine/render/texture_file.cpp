/*
 * Turns picture files, or their bytes in memory, into textures on the renderer's device. Bytes are
 * first decoded into an Image; create_texture_from_decoded then reshapes that image in place to
 * the format, level count and faces the options ask for, and create_texture_from_image copies it
 * level by level into a managed texture. Each step returns false on failure, and the output
 * texture is set only after the last level is copied. read_named_texture_pixels stops after
 * decoding and needs no device.
 */
#include "engine/render/texture_file.h"

#include <cstring>
#include <vector>

#include "engine/core/file.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "platform/image/image_file.h"
#include "platform/image/pixel_convert.h"

namespace gfx = platform::gfx;
namespace image = platform::image;

namespace {

// Larger texture files are refused rather than read into memory.
constexpr std::int64_t MAX_TEXTURE_FILE = 256ll << 20;

// Without an adapter the answer is false, so compressed pictures get decoded.
bool device_samples(gfx::Format format) {
  return renderer.adapter && gfx::succeeded(renderer.adapter->check_format(
                                 renderer.adapter_number, renderer.present_params.back_buffer_format, 0,
                                 gfx::ResourceType::Texture, format));
}

}  // namespace

bool read_texture_image(const char* path, image::Image& out, std::string* error) {
  File file;
  if (!file.open_read(path, false)) return image::refuse(error, "cannot open the file");
  std::int64_t size = file.size();
  if (size < 0 || size > MAX_TEXTURE_FILE) return image::refuse(error, "file too large");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // An empty file skips the read and goes to the decoder as no bytes. The cast loses nothing, as
  // the size limit of 256 << 20 is 268435456.
  if (size && (!file.read(bytes.data(), static_cast<std::uint32_t>(size)) || file.ended_early()))
    return image::refuse(error, "cannot read the file");
  const char* dot = std::strrchr(path, '.');
  return image::read_image_file(dot ? dot + 1 : "", bytes, out, error);
}

bool read_named_texture_pixels(const char* name, image::Image& out, std::string* error) {
  std::string path;
  if (!TextureManager::locate(name, &path)) return image::refuse(error, "no texture of that name");
  if (!read_texture_image(path.c_str(), out, error)) return false;
  // Success guarantees the caller at least one level and one plane to read.
  if (!image::convert_to_32bit(out) || out.levels == 0 || out.planes.empty())
    return image::refuse(error, "picture format cannot be converted");
  return true;
}

bool create_texture_from_image(const image::Image& img, std::shared_ptr<gfx::DeviceTexture>* out) {
  if (!renderer.device) return false;
  std::shared_ptr<gfx::DeviceTexture> t;
  gfx::Result r = img.cube ? renderer.device->create_cube_texture(img.width, img.levels, 0, img.format,
                                                                  gfx::Pool::Managed, &t)
                           : renderer.device->create_texture(img.width, img.height, img.levels, 0, img.format,
                                                             gfx::Pool::Managed, &t);
  if (!gfx::succeeded(r) || !t) return false;
  for (std::uint32_t face = 0; face < img.faces(); ++face)
    for (std::uint32_t level = 0; level < img.levels; ++level) {
      gfx::LockedRect locked;
      if (!gfx::succeeded(t->lock(level, &locked, nullptr, 0, face))) return false;
      std::uint32_t w = img.level_width(level), h = img.level_height(level);
      // The device's pitch can be larger than the packed row, so rows are copied one at a time;
      // row_count gives their number for the format, which for block-compressed data means rows of
      // blocks, not of pixels.
      std::size_t row = image::row_bytes(img.format, w);
      const std::vector<std::uint8_t>& plane = img.plane(face, level);
      for (std::uint32_t y = 0; y < image::row_count(img.format, h); ++y)
        std::memcpy(static_cast<std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch,
                    plane.data() + y * row, row);
      t->unlock(level, face);
    }
  *out = std::move(t);
  return true;
}

bool create_texture_from_decoded(image::Image& img, const TextureFileOptions& options,
                                 std::shared_ptr<gfx::DeviceTexture>* out, std::string* error) {
  // Both 0 and a request beyond the full chain mean the full chain: a 256 by 256 picture has 9
  // levels, so 0 and 12 give 9 while 4 stays 4.
  std::uint32_t wanted =
      options.levels == 0 || options.levels > image::full_chain_levels(img.width, img.height)
          ? image::full_chain_levels(img.width, img.height)
          : options.levels;
  // Missing levels of a compressed file are made in its own format, so the
  // texture keeps the format (and the alpha answers) of the file.
  bool decode = image::is_compressed(img.format) && (options.force_32bit || !device_samples(img.format));
  // Conversion comes before set_level_count, so that added levels are made in the final format.
  if ((decode || options.force_32bit) && !image::convert_to_32bit(img))
    return image::refuse(error, "picture format cannot be converted");
  if (!image::set_level_count(img, wanted)) return image::refuse(error, "mip levels cannot be made");
  if (!options.cube && img.cube) {  // a 2-D texture of a cube file is its first face
    // Needs the final level count: planes holds the levels of the first face first, so with 4
    // levels the first 4 of 24 planes are kept.
    img.planes.resize(img.levels);
    img.cube = false;
  }
  if (options.cube) {
    // create_cube_texture takes one edge length, so a plain picture has to be square before it
    // fills the faces.
    if (!img.cube && img.width != img.height) return image::refuse(error, "cube picture not square");
    image::make_cube(img);
  }
  if (!create_texture_from_image(img, out)) return image::refuse(error, "device refused the texture");
  return true;
}

bool create_texture_from_file(const char* path, const TextureFileOptions& options,
                              std::shared_ptr<gfx::DeviceTexture>* out, std::string* error) {
  image::Image img;
  // The && stops at the first failure, so error keeps that step's reason.
  return read_texture_image(path, img, error) && create_texture_from_decoded(img, options, out, error);
}

bool create_texture_from_memory(const std::uint8_t* bytes, std::size_t size, const TextureFileOptions& options,
                                std::shared_ptr<gfx::DeviceTexture>* out, std::string* error) {
  image::Image img;
  return image::read_image_memory({bytes, size}, img, error) && create_texture_from_decoded(img, options, out, error);
}
