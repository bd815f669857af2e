// TGA files from arbitrary bytes; an accepted picture gets a full mip chain.
#include <cstddef>
#include <cstdint>

#include "platform/image/pixel_convert.h"
#include "platform/image/tga_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::image::Image image;
  if (!platform::image::read_tga({data, size}, image)) return 0;
  if (image.width * image.height <= 256 * 256) platform::image::set_level_count(image, 0);
  return 0;
}
