/*
 * Checks the arguments and passes the rows, width x 3 bytes apart, to the platform's JPEG
 * compressor, whose block goes on to the caller.
 */
#include "engine/render/jpeg_encoder.h"

#include <cstdio>
#include <cstdlib>

#include "platform/image/jpeg_writer.h"

std::uint32_t JpegEncoder::encode(const std::uint8_t* pixels, std::uint8_t** output, std::int32_t width,
                                  std::int32_t height, std::int32_t quality) {
  *output = nullptr;
  if (!pixels || width <= 0 || height <= 0 || quality < 1 || quality > 100) return 0;
  unsigned char* block = nullptr;
  unsigned long size = 0;
  if (!platform::image::compress_jpeg(pixels, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                                      static_cast<std::size_t>(width) * 3, quality, &block, &size) ||
      size > UINT32_MAX) {
    // free accepts null, so this also covers a failure without a block. A size the 32-bit result
    // cannot hold counts as a failure.
    std::free(block);
    return 0;
  }
  *output = block;
  return static_cast<std::uint32_t>(size);
}
