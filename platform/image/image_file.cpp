#include "platform/image/image_file.h"

#include <strings.h>

#include "platform/image/bmp_reader.h"
#include "platform/image/dds_reader.h"
#include "platform/image/jpeg_reader.h"
#include "platform/image/tga_reader.h"

namespace platform::image {

bool read_image_file(std::string_view extension, std::span<const std::uint8_t> file, Image& out,
                     std::string* error) {
  std::string ext(extension);
  if (strcasecmp(ext.c_str(), "DDS") == 0) return read_dds(file, out, error);
  if (strcasecmp(ext.c_str(), "TGA") == 0) return read_tga(file, out, error);
  if (strcasecmp(ext.c_str(), "BMP") == 0) return read_bmp(file, out, error);
  if (strcasecmp(ext.c_str(), "JPG") == 0 || strcasecmp(ext.c_str(), "JPEG") == 0)
    return read_jpeg(file, out, error);
  return refuse(error, "unknown picture file type");
}

}  // namespace platform::image
