// JPEG pictures from arbitrary bytes through both readers: the image reader
// (an accepted picture gets a full mip chain) and the album's decoder, from a
// memory block and from an archive entry of either name width. An accepted
// picture holds width x height x components bytes within the decoder's limits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/jpeg_decoder.h"
#include "fuzz/fuzz_files.h"
#include "platform/image/jpeg_reader.h"
#include "platform/image/pixel_convert.h"
#include "tests/support/one_entry_archive.h"

namespace {

void check(const JpegDecoder& decoder) {
  if (decoder.width < 1 || decoder.height < 1 || decoder.width > JpegDecoder::MAX_SIDE ||
      decoder.height > JpegDecoder::MAX_SIDE || (decoder.components != 1 && decoder.components != 3))
    __builtin_trap();
  volatile std::uint8_t last =
      decoder.image[std::size_t(decoder.width) * std::size_t(decoder.height) * std::size_t(decoder.components) - 1];
  (void)last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::image::Image image;
  if (platform::image::read_jpeg({data, size}, image) && image.width * image.height <= 256 * 256)
    platform::image::set_level_count(image, 0);

  JpegDecoder decoder;
  if (decoder.decode_memory(data, static_cast<std::uint32_t>(size))) check(decoder);
  fuzz::game_root();
  for (bool long_names : {true, false}) {
    const std::vector<std::uint8_t> archive =
        one_entry_archive(long_names ? LONG_NAME_ARCHIVE : SHORT_NAME_ARCHIVE, "PIC", data, size);
    fuzz::put_file("PHOTO/PICS.RES", archive.data(), archive.size());
    if (decoder.decode_entry("PHOTO\\PICS.RES", "PIC", long_names)) check(decoder);
  }
  return 0;
}
