/*
 * Compresses rows of RGB bytes to a JPEG in memory and, for write_jpeg, stores the finished block
 * through SafeWrite. compress talks to the library and catches its errors by a long jump;
 * compress_jpeg checks the arguments around it and decides what the caller receives. The block
 * belongs to whoever called compress_jpeg, and both callers here release it with std::free.
 */
#include "platform/image/jpeg_writer.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "platform/files/safe_write.h"

namespace platform::image {
namespace {

struct ErrorManager {
  // First member, so that info->err can be cast to ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void on_error(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Compresses into a block the library allocates (freed by the caller with
// std::free); false with the library's message on failure. Kept free of
// objects with destructors because of the long jump.
bool compress(unsigned char** out, unsigned long* out_size, std::uint32_t width, std::uint32_t height,
              const std::uint8_t* rgb, std::size_t row_bytes, int quality, char* message) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = on_error;
  errors.message[0] = 0;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    return false;
  }
  jpeg_create_compress(&info);
  // The library enlarges the block as needed and stores the final address and size through these
  // pointers.
  jpeg_mem_dest(&info, out, out_size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, which therefore has to be set before; the quality call
  // then rescales the quantisation tables.
  jpeg_set_defaults(&info);
  // TRUE holds the table values to 255, the baseline JPEG limit.
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Rows may be padded: row_bytes is the distance between them, not width * 3. The cast only
    // satisfies the library's parameter type, as it does not change the input rows.
    JSAMPROW row = const_cast<JSAMPROW>(rgb + info.next_scanline * row_bytes);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool compress_jpeg(const std::uint8_t* rgb, std::uint32_t width, std::uint32_t height, std::size_t row_bytes,
                   int quality, unsigned char** out, unsigned long* out_size, std::string* error) {
  char message[JMSG_LENGTH_MAX] = {};
  *out = nullptr;
  *out_size = 0;
  if (width == 0 || height == 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION || !rgb)
    return fail(error, "no picture to write");
  // Null tells the library to allocate the block itself.
  unsigned char* block = nullptr;
  // After a failure the library may have freed the block it handed out, so
  // only a finished block reaches the caller.
  if (!compress(&block, out_size, width, height, rgb, row_bytes, quality, message)) {
    *out_size = 0;
    return fail(error, message);
  }
  *out = block;
  return true;
}

bool write_jpeg(const std::string& path, std::uint32_t width, std::uint32_t height, const std::uint8_t* rgb,
                std::size_t row_bytes, int quality, std::string* error) {
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  // Nothing needs freeing on this path, because a failed compress_jpeg leaves bytes null.
  if (!compress_jpeg(rgb, width, height, row_bytes, quality, &bytes, &size, error)) return false;
  SafeWrite out;
  // The chain stops at the first failure, so commit runs only after every byte was accepted.
  const bool written = out.begin(path) && out.write(bytes, size) && out.commit();
  std::free(bytes);
  return written || fail(error, "cannot write " + path);
}

bool jpeg_writer_available() {
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  // One black pixel sends the probe through the same path as a real picture.
  const std::uint8_t pixel[3] = {};
  const bool ok = compress_jpeg(pixel, 1, 1, sizeof pixel, DEFAULT_JPEG_QUALITY, &bytes, &size);
  std::free(bytes);
  return ok && size > 0;
}

}  // namespace platform::image
