#pragma once
// JPEG files through the IJG library from rows of red, green, blue bytes.
// The file is written beside the target under a temporary name and renamed
// over it only when complete, so a failed write leaves no broken picture.
#include <cstdint>
#include <string>

namespace platform::image {

constexpr int DEFAULT_JPEG_QUALITY = 90;

// `rgb` holds `height` rows of `width` pixels, `row_bytes` apart, top row first.
bool write_jpeg(const std::string& path, std::uint32_t width, std::uint32_t height, const std::uint8_t* rgb,
                std::size_t row_bytes, int quality = DEFAULT_JPEG_QUALITY, std::string* error = nullptr);

// Compresses into a block the library allocates, freed by the caller with
// std::free; false (and a null block) with the library's message on failure.
bool compress_jpeg(const std::uint8_t* rgb, std::uint32_t width, std::uint32_t height, std::size_t row_bytes,
                   int quality, unsigned char** out, unsigned long* out_size, std::string* error = nullptr);

// True when the library can compress a picture (the media probe asks).
bool jpeg_writer_available();

}  // namespace platform::image
