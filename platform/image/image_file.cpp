/*
 * Chooses a decoder for a picture file, either by its extension or by its first bytes, and passes
 * on that decoder's result. The extension route never looks at the contents.
 */
#include "platform/image/image_file.h"

#include <strings.h>

#include <initializer_list>

#include "platform/image/bmp_reader.h"
#include "platform/image/dds_reader.h"
#include "platform/image/jpeg_reader.h"
#include "platform/image/tga_reader.h"

namespace platform::image {

bool read_image_file(std::string_view extension, std::span<const std::uint8_t> file, Image& out,
                     std::string* error) {
  // The copy supplies the terminating zero that strcasecmp needs and a string_view need not have.
  std::string ext(extension);
  if (strcasecmp(ext.c_str(), "DDS") == 0) return read_dds(file, out, error);
  if (strcasecmp(ext.c_str(), "TGA") == 0) return read_tga(file, out, error);
  if (strcasecmp(ext.c_str(), "BMP") == 0) return read_bmp(file, out, error);
  if (strcasecmp(ext.c_str(), "JPG") == 0 || strcasecmp(ext.c_str(), "JPEG") == 0)
    return read_jpeg(file, out, error);
  return refuse(error, "unknown picture file type");
}

bool read_image_memory(std::span<const std::uint8_t> file, Image& out, std::string* error) {
  auto starts = [&](std::initializer_list<std::uint8_t> magic) {
    // The length test comes first, so an empty or very short file matches no signature and is
    // never read past its end.
    if (file.size() < magic.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t m : magic)
      if (file[i++] != m) return false;
    return true;
  };
  if (starts({'D', 'D', 'S', ' '})) return read_dds(file, out, error);
  if (starts({'B', 'M'})) return read_bmp(file, out, error);
  if (starts({0xFF, 0xD8})) return read_jpeg(file, out, error);
  // This must stay last, since it takes whatever the tests above did not match.
  return read_tga(file, out, error);
}

}  // namespace platform::image
