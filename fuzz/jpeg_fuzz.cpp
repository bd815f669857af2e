// JPEG pictures from arbitrary bytes through both readers: the image reader
// (an accepted picture gets a full mip chain) and the album's decoder, from a
// memory block and from an archive entry of either name width. An accepted
// picture holds width x height x components bytes within the decoder's limits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/res_format.h"
#include "engine/render/jpeg_decoder.h"
#include "fuzz/fuzz_files.h"
#include "platform/image/jpeg_reader.h"
#include "platform/image/pixel_convert.h"

namespace {

void check(const JpegDecoder& decoder) {
  if (decoder.width < 1 || decoder.height < 1 || decoder.width > JpegDecoder::MAX_SIDE ||
      decoder.height > JpegDecoder::MAX_SIDE || (decoder.components != 1 && decoder.components != 3))
    __builtin_trap();
  volatile std::uint8_t last =
      decoder.image[std::size_t(decoder.width) * std::size_t(decoder.height) * std::size_t(decoder.components) - 1];
  (void)last;
}

// A well-formed archive whose one entry, "PIC", is the input.
std::vector<std::uint8_t> archive_around(const ResArchiveFormat& format, const std::uint8_t* data, std::size_t size) {
  const std::size_t directory = format.directory_end(1);
  std::vector<std::uint8_t> bytes(directory);
  write_archive_count(format, bytes.data(), 1);
  ResDirectoryRow row;
  row.name[0] = 'P', row.name[1] = 'I', row.name[2] = 'C';
  row.offset = static_cast<std::uint32_t>(directory);
  row.write(format, bytes.data() + format.count_bytes);
  ResDirectoryRow end;
  end.offset = static_cast<std::uint32_t>(directory + size);
  end.write(format, bytes.data() + format.count_bytes + format.row_bytes());
  bytes.insert(bytes.end(), data, data + size);
  return bytes;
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
        archive_around(long_names ? LONG_NAME_ARCHIVE : SHORT_NAME_ARCHIVE, data, size);
    fuzz::put_file("PHOTO/PICS.RES", archive.data(), archive.size());
    if (decoder.decode_entry("PHOTO\\PICS.RES", "PIC", long_names)) check(decoder);
  }
  return 0;
}
