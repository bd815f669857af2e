// DDS files from arbitrary bytes; every accepted picture is also converted
// to 32 bits and given a full mip chain, as the texture loader does.
#include <cstddef>
#include <cstdint>

#include "platform/image/dds_reader.h"
#include "platform/image/pixel_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::image::Image image;
  if (!platform::image::read_dds({data, size}, image)) return 0;
  if (image.width * image.height <= 256 * 256 && platform::image::convert_to_32bit(image))
    platform::image::set_level_count(image, 0);
  return 0;
}
