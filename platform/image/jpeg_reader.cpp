/*
 * Decodes a JPEG held in memory into a picture with one level. read_jpeg runs decode twice over
 * the same bytes: first without a pixel buffer to learn the size, then into a plane of that size.
 * A library error jumps back into decode, which copies the message out and returns false. The
 * caller's image is assigned only after both passes succeed.
 */
#include "platform/image/jpeg_reader.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>

namespace platform::image {
namespace {

// The library reports errors by calling error_exit, which must not return.
struct ErrorManager {
  // Must stay the first member: on_error casts the library's pointer to it back to the whole
  // structure.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void on_error(j_common_ptr info) {
  auto* e = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, e->message);
  std::longjmp(e->jump, 1);
}

// Warnings (corrupt but readable data) are not printed.
void on_message(j_common_ptr, int) {}

// Runs the decoder; no C++ object with a destructor lives between the
// setjmp and the library calls, so the jump skips nothing.
bool decode(const std::uint8_t* data, std::size_t size, std::uint8_t* pixels, std::size_t capacity,
            std::uint32_t* width, std::uint32_t* height, char* why) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = on_error;
  errors.base.emit_message = on_message;
  errors.message[0] = 0;
  // Returns 0 when armed and 1 when on_error jumps here, so it has to run before the library calls
  // below.
  if (setjmp(errors.jump)) {
    std::snprintf(why, JMSG_LENGTH_MAX, "%s", errors.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // Limits the library's working memory to 256 << 20 = 268435456 bytes; info.mem exists only after
  // the create call.
  info.mem->max_memory_to_use = 256L << 20;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // The header gives the size, so oversized pictures are turned away before decompression starts.
  bool too_big = info.image_width == 0 || info.image_height == 0 || info.image_width > MAX_IMAGE_SIDE ||
                 info.image_height > MAX_IMAGE_SIDE;
  bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  if (too_big || cmyk) {
    std::snprintf(why, JMSG_LENGTH_MAX, "%s",
                  too_big ? "JPEG picture size out of range" : "JPEG CMYK not supported");
    jpeg_destroy_decompress(&info);
    return false;
  }
  *width = info.image_width;
  *height = info.image_height;
  if (pixels == nullptr) {  // the first call only measures
    jpeg_destroy_decompress(&info);
    return true;
  }
  // Blue, green, red, filler is the byte order of a little-endian X8R8G8B8 pixel. The choice
  // belongs between reading the header, which sets a default, and starting decompression.
  info.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
  // Checks the size of this pass against the buffer allocated from the first pass, before a row is
  // written.
  if (info.output_components != 4 || stride * info.output_height > capacity) {
    std::snprintf(why, JMSG_LENGTH_MAX, "JPEG output not as expected");
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool read_jpeg(std::span<const std::uint8_t> file, Image& out, std::string* error) {
  char why[JMSG_LENGTH_MAX] = {};
  std::uint32_t width = 0, height = 0;
  if (file.empty()) return refuse(error, "empty JPEG file");
  if (!decode(file.data(), file.size(), nullptr, 0, &width, &height, why))
    return refuse(error, ("JPEG refused: " + std::string(why)).c_str());
  std::vector<std::uint8_t> plane(static_cast<std::size_t>(width) * height * 4);
  if (!decode(file.data(), file.size(), plane.data(), plane.size(), &width, &height, why))
    return refuse(error, ("JPEG refused: " + std::string(why)).c_str());
  // The library leaves the filler byte undefined, so byte 3 of each pixel is set to 255.
  for (std::size_t i = 3; i < plane.size(); i += 4) plane[i] = 0xFF;
  Image image;
  image.format = Format::X8R8G8B8;
  image.width = width;
  image.height = height;
  image.levels = 1;
  image.planes.push_back(std::move(plane));
  out = std::move(image);
  return true;
}

}  // namespace platform::image
