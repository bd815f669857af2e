#pragma once
// Writes surfaces as JPEG files at quality 80 with the display's gamma ramp
// applied to every pixel: photos, video thumbnails and the screen capture.
// The file is written under a temporary name and renamed over the target only
// when complete; any failure (folder missing, library error, full disk) gives
// false and leaves no file.
// The library's header needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>

class Surface;

class JpegWriter {
 public:
  static constexpr int QUALITY = 80;

  JpegWriter() { init_errors(); }
  ~JpegWriter();
  JpegWriter(const JpegWriter&) = delete;
  JpegWriter& operator=(const JpegWriter&) = delete;

  void init_errors();
  // `path` is a game path. Pictures read back from the screen already went
  // through the ramp and pass `apply_gamma` false.
  bool write_surface(const char* path, Surface& surface, bool apply_gamma = true);

  static void error_exit(j_common_ptr info);
  static void output_message(j_common_ptr info);
  static void emit_message(j_common_ptr info, int level);

 private:
  struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
  };

  bool compress(std::FILE* file, Surface& surface, bool apply_gamma, unsigned char* row);

  ErrorManager* errors_ = nullptr;
  jpeg_compress_struct info_{};
};

extern JpegWriter jpeg_writer;
