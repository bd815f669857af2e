#pragma once
// Decodes a JPEG from a file, an archive entry or a memory block into plain
// rows: 3 bytes (red, green, blue) a pixel for a colour picture, 1 for a grey
// one, rows from the top, no padding. A damaged picture is refused (false,
// no image), never the end of the program.
// The library's header needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>

class JpegDecoder {
 public:
  // Pictures beyond these are refused before any pixel is allocated.
  static constexpr std::int32_t MAX_SIDE = 8192;
  static constexpr std::uint32_t MAX_IMAGE_BYTES = 64u << 20;

  JpegDecoder();
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // The picture of the last successful decode (read only after one).
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t components = 0;
  // width x height x components bytes; null when there is none.
  std::uint8_t* image = nullptr;
  // How often the memory source was asked for input (tests watch it).
  std::uint32_t memory_fills = 0;

  // A game path; on failure no image is left.
  bool load_file(const char* path);
  bool decode_file(const char* path, std::uint8_t** slot);
  // An entry of a resource archive: long (34-character) names when
  // `long_names`, else short ones. A missing archive or entry gives false.
  bool decode_entry(const char* archive_path, const char* entry, bool long_names);
  bool decode_memory(const std::uint8_t* address, std::uint32_t length);
  // Decodes the input set last into `slot`, replacing what it held.
  bool decode(std::uint8_t** slot);
  void set_memory_source(const std::uint8_t* address, std::uint32_t length);

  static void error_exit(j_common_ptr info);
  static void emit_message(j_common_ptr info, int level);
  static boolean memory_source_fill(j_decompress_ptr info);
  static void memory_source_skip(j_decompress_ptr info, long n);

 private:
  struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
  };
  struct MemorySource {
    jpeg_source_mgr base;
    JpegDecoder* owner;
    bool offered;  // the block was offered; what follows is the end marker
  };

  bool read_picture(std::uint8_t** slot);
  void free_image();

  ErrorManager errors_{};
  jpeg_decompress_struct info_{};
  const std::uint8_t* memory_address_ = nullptr;
  std::uint32_t memory_length_ = 0;
  MemorySource* memory_source_ = nullptr;
  jpeg_source_mgr* file_source_ = nullptr;
};
