#include "engine/render/jpeg_decoder.h"

#include <jerror.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/res_archive.h"
#include "platform/files/path_resolver.h"

namespace {

// What the memory source offers once its block is used up: the end of the
// picture, so a truncated block ends the decode instead of looping over it.
const JOCTET END_OF_IMAGE[2] = {0xFF, JPEG_EOI};

void nothing(j_decompress_ptr) {}

// CMYK pixels as RGB: each colour is what its ink and the black leave of
// white. Pictures with the Adobe marker store the inks inverted (255 none).
void inks_to_rgb(const JSAMPLE* in, std::size_t pixels, bool inverted, std::uint8_t* out) {
  for (std::size_t i = 0; i < pixels; ++i, in += 4, out += 3) {
    const unsigned k = inverted ? in[3] : 255u - in[3];
    for (int c = 0; c < 3; ++c) {
      const unsigned left = inverted ? in[c] : 255u - in[c];
      out[c] = static_cast<std::uint8_t>((left * k + 127) / 255);
    }
  }
}

}  // namespace

JpegDecoder::JpegDecoder() {
  info_.err = jpeg_std_error(&errors_.base);
  errors_.base.error_exit = error_exit;
  errors_.base.emit_message = emit_message;
  jpeg_create_decompress(&info_);
}

JpegDecoder::~JpegDecoder() {
  jpeg_destroy_decompress(&info_);
  free_image();
}

void JpegDecoder::free_image() {
  std::free(image);
  image = nullptr;
}

// The library's errors jump back into decode, which gives up the picture.
void JpegDecoder::error_exit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// A picture cut short is refused rather than shown with its missing part
// painted grey; other warnings (stray bytes in a readable picture) pass.
void JpegDecoder::emit_message(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) error_exit(info);
}

bool JpegDecoder::load_file(const char* path) {
  if (decode_file(path, &image)) return true;
  free_image();
  return false;
}

bool JpegDecoder::decode_file(const char* path, std::uint8_t** slot) {
  const platform::ResolvedPath real = platform::resolve_path(path ? path : "");
  if (!real.ok) return false;
  std::FILE* file = std::fopen(real.path.c_str(), "rb");
  if (!file) return false;
  // The library keeps one file source per decoder and refuses another kind
  // in its place, so the memory source steps aside.
  info_.src = file_source_;
  jpeg_stdio_src(&info_, file);
  file_source_ = info_.src;
  const bool decoded = decode(slot);
  std::fclose(file);
  return decoded;
}

bool JpegDecoder::decode_entry(const char* archive_path, const char* entry, bool long_names) {
  // A missing archive is the caller's everyday case (no photos yet), not the
  // archive reader's fatal one.
  const platform::ResolvedPath real = platform::resolve_path(archive_path ? archive_path : "");
  std::error_code ec;
  bool decoded = false;
  if (real.ok && entry && std::filesystem::is_regular_file(real.path, ec)) {
    std::unique_ptr<ResArchive> archive;
    if (long_names) {
      auto file = std::make_unique<ResFile>();
      file->ResFile_open(archive_path, false, false);
      archive = std::move(file);
    } else {
      auto file = std::make_unique<ShortResFile>();
      file->ShortResFile_open(archive_path, false, false);
      archive = std::move(file);
    }
    const int index = archive->opened() ? archive->find(entry) : 0;
    const std::uint8_t* data = index ? archive->get_at(index) : nullptr;
    if (data) {
      set_memory_source(data, archive->entry_size_at(index));
      decoded = decode(&image);
    }
  }
  if (!decoded) free_image();
  return decoded;
}

bool JpegDecoder::decode_memory(const std::uint8_t* address, std::uint32_t length) {
  if (address) {
    set_memory_source(address, length);
    if (decode(&image)) return true;
  }
  free_image();
  return false;
}

bool JpegDecoder::decode(std::uint8_t** slot) {
  if (setjmp(errors_.jump)) {
    jpeg_abort_decompress(&info_);
    std::free(*slot);
    *slot = nullptr;
    return false;
  }
  return read_picture(slot);
}

// The steps the error exit may jump out of; nothing here owns memory the
// jump would lose (the image sits in the caller's slot).
bool JpegDecoder::read_picture(std::uint8_t** slot) {
  jpeg_read_header(&info_, TRUE);
  // Refused before the library allocates anything for the picture.
  const std::uint64_t bytes = std::uint64_t{info_.image_width} * info_.image_height *
                              static_cast<std::uint64_t>(info_.num_components);
  if (info_.image_width > MAX_SIDE || info_.image_height > MAX_SIDE || bytes > MAX_IMAGE_BYTES) {
    jpeg_abort_decompress(&info_);
    std::free(*slot);
    *slot = nullptr;
    return false;
  }
  // Decision: a print picture's inks (CMYK, or YCCK, which the library
  // turns into CMYK) become RGB, so every picture is grey or RGB.
  const bool inks = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
  if (inks) info_.out_color_space = JCS_CMYK;
  jpeg_start_decompress(&info_);
  width = static_cast<std::int32_t>(info_.output_width);
  height = static_cast<std::int32_t>(info_.output_height);
  components = inks ? 3 : info_.output_components;
  const std::size_t row_bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
  const std::size_t read_bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(info_.output_components);
  std::free(*slot);
  *slot = static_cast<std::uint8_t*>(std::malloc(row_bytes * static_cast<std::size_t>(height)));
  if (!*slot) {
    jpeg_abort_decompress(&info_);
    return false;
  }
  JSAMPARRAY row = (*info_.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info_), JPOOL_IMAGE,
                                              static_cast<JDIMENSION>(read_bytes), 1);
  while (info_.output_scanline < info_.output_height) {
    const std::size_t line = info_.output_scanline;
    if (jpeg_read_scanlines(&info_, row, 1) != 1) break;
    if (inks)
      inks_to_rgb(row[0], static_cast<std::size_t>(width), info_.saw_Adobe_marker != 0, *slot + line * row_bytes);
    else
      std::copy(row[0], row[0] + row_bytes, *slot + line * row_bytes);
  }
  jpeg_finish_decompress(&info_);
  return true;
}

void JpegDecoder::set_memory_source(const std::uint8_t* address, std::uint32_t length) {
  if (!memory_source_) {
    memory_source_ = static_cast<MemorySource*>((*info_.mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(&info_), JPOOL_PERMANENT, sizeof(MemorySource)));
    memory_source_->owner = this;
  }
  memory_address_ = address;
  memory_length_ = length;
  memory_fills = 0;
  MemorySource& source = *memory_source_;
  source.offered = false;
  source.base.init_source = nothing;
  source.base.fill_input_buffer = memory_source_fill;
  source.base.skip_input_data = memory_source_skip;
  source.base.resync_to_restart = jpeg_resync_to_restart;
  source.base.term_source = nothing;
  source.base.next_input_byte = nullptr;
  source.base.bytes_in_buffer = 0;
  info_.src = &source.base;
}

boolean JpegDecoder::memory_source_fill(j_decompress_ptr info) {
  auto* source = reinterpret_cast<MemorySource*>(info->src);
  JpegDecoder& decoder = *source->owner;
  ++decoder.memory_fills;
  if (!source->offered && decoder.memory_length_ > 0) {
    source->base.next_input_byte = decoder.memory_address_;
    source->base.bytes_in_buffer = decoder.memory_length_;
  } else {
    // Told like the library's own sources do; the warning refuses the picture.
    WARNMS(info, JWRN_JPEG_EOF);
    source->base.next_input_byte = END_OF_IMAGE;
    source->base.bytes_in_buffer = sizeof END_OF_IMAGE;
  }
  source->offered = true;
  return TRUE;
}

void JpegDecoder::memory_source_skip(j_decompress_ptr info, long n) {
  if (n <= 0) return;
  auto* source = reinterpret_cast<MemorySource*>(info->src);
  while (static_cast<unsigned long>(n) > source->base.bytes_in_buffer) {
    n -= static_cast<long>(source->base.bytes_in_buffer);
    const bool used_up = source->offered;
    memory_source_fill(info);
    // Past the block's end only the end marker is left to read.
    if (used_up) return;
  }
  source->base.next_input_byte += n;
  source->base.bytes_in_buffer -= static_cast<std::size_t>(n);
}
