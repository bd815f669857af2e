/*
 * Converts a surface to RGB one row at a time and feeds the rows to the JPEG library, which writes
 * them to a file stream. write_surface holds the file, the row buffer and the surface lock, while
 * compress makes the library calls that an error can leave by longjmp. The error manager is made
 * once by the constructor and serves one picture after another.
 */
#include "engine/render/jpeg_writer.h"

#include <cstdio>
#include <vector>

#include "engine/core/error_reporter.h"
#include "engine/render/display_gamma.h"
#include "engine/render/pixel_format.h"
#include "engine/render/surface.h"
#include "platform/files/path_resolver.h"
#include "platform/files/safe_write.h"

JpegWriter jpeg_writer;

void JpegWriter::init_errors() {
  errors_ = new ErrorManager{};
  jpeg_std_error(&errors_->base);
  // jpeg_std_error fills in the default handlers, so these must be set after it; the default
  // error_exit would end the program.
  errors_->base.error_exit = error_exit;
  errors_->base.output_message = output_message;
  errors_->base.emit_message = emit_message;
}

JpegWriter::~JpegWriter() { delete errors_; }

// A library error ends this picture only: write_surface gives false.
void JpegWriter::error_exit(j_common_ptr info) {
  // base is the first member of ErrorManager, so the library's pointer to it is also the address
  // of the whole struct and leads to the jump buffer.
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void JpegWriter::output_message(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  char shown[256];
  std::snprintf(shown, sizeof shown, "%s", text);
  error_reporter.warning("%s", shown);
}

// Warnings and traces are of no use to the player.
void JpegWriter::emit_message(j_common_ptr, int) {}

bool JpegWriter::write_surface(const char* path, Surface& surface, bool apply_gamma) {
  const platform::ResolvedPath target = platform::resolve_path(path ? path : "");
  if (!target.ok || !surface.has_surface() || surface.width() == 0 || surface.height() == 0) return false;
  platform::SafeWrite out;
  if (!out.begin(target.path)) return false;
  std::vector<unsigned char> row(static_cast<std::size_t>(surface.width()) * 3);
  surface.push_lock();
  // Pixels convert by the surface's own format; the engine's is put back after.
  const std::int32_t display_format = current_pixel_format();
  if (surface.pixel_format >= 0 && surface.pixel_format != display_format) set_pixel_format(surface.pixel_format);
  // A failed lock or compression only clears the flag, so the pixel format and the lock are still
  // put back before the return.
  const bool compressed = surface.is_locked() && compress(out.stream(), surface, apply_gamma, row.data());
  if (current_pixel_format() != display_format) set_pixel_format(display_format);
  surface.pop_lock();
  return compressed && out.commit();
}

// The steps the error exit may jump out of; the row buffer and the file
// belong to the caller.
bool JpegWriter::compress(std::FILE* file, Surface& surface, bool apply_gamma, unsigned char* row) {
  const platform::gfx::GammaRamp ramp = display_gamma_ramp(apply_gamma);
  // The library reports through err, so it is set and the jump armed before jpeg_create_compress,
  // which can itself fail.
  info_.err = &errors_->base;
  if (setjmp(errors_->jump)) {
    jpeg_destroy_compress(&info_);
    return false;
  }
  jpeg_create_compress(&info_);
  jpeg_stdio_dest(&info_, file);
  info_.image_width = surface.width();
  info_.image_height = surface.height();
  info_.input_components = 3;
  info_.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, which is why it is set first; the quality call must
  // follow because it replaces the default tables.
  jpeg_set_defaults(&info_);
  jpeg_set_quality(&info_, QUALITY, TRUE);
  jpeg_start_compress(&info_, TRUE);
  // The library advances next_scanline as it accepts rows, so it serves as the loop's counter and
  // picks the surface row to convert.
  while (info_.next_scanline < info_.image_height) {
    const std::uint8_t* pixel = surface.pixel_address(0, static_cast<std::int32_t>(info_.next_scanline));
    for (std::uint32_t x = 0; x < info_.image_width; ++x, pixel += surface.bytes_per_pixel) {
      std::uint8_t* rgb = row + x * 3;
      surface.get_pixel_rgb(surface.read_pixel(pixel), rgb);
      apply_gamma_ramp(ramp, rgb);
    }
    jpeg_write_scanlines(&info_, &row, 1);
  }
  jpeg_finish_compress(&info_);
  jpeg_destroy_compress(&info_);
  return true;
}
