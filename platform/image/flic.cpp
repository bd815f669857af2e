/*
 * Plays 8-bit palette animations chunk by chunk into a pixel and a palette buffer. An animation is
 * opened from a file name, a stream or a memory block and linked into a global list; it then needs
 * buffers from TFBuffers_Alloc or TFBuffers_Set before TFFrame_Decode will run. Each decode
 * consumes one chunk, and delta chunks change the picture left by the one before, so frames are
 * reached by decoding in order. The list and the error handler are shared by all animations and
 * have no lock.
 */
#include "platform/image/flic.h"

#include <cstdlib>
#include <cstring>

#include "platform/files/path_resolver.h"

namespace {

constexpr std::uint16_t FRAME_CHUNK = 0xF1FA;
// A 4-byte size and a 2-byte type. The size counts the header itself, so a value below 6 is
// invalid.
constexpr std::int32_t CHUNK_HEADER = 6;
constexpr std::int32_t FRAME_HEADER = 16;
constexpr const char* CHUNK_ERROR = "Chunk data error in TFFrame_Decode()";

// Types not listed here are skipped by sub_chunk without an error.
enum SubChunk : std::uint16_t {
  COLOR_256 = 4,
  DELTA_FLC = 7,
  COLOR_64 = 11,
  DELTA_FLI = 12,
  BLACK = 13,
  BYTE_RUN = 15,
  FLI_COPY = 16,
};

// Head of a doubly linked list: link_new puts new records in front, TFAnimation_Delete takes them
// out.
TFAnimation* open_animations = nullptr;
TFErrorHandler error_handler = nullptr;

// Returns false so that callers can write `return report(...)` or `done || report(...)`.
bool report(const char* text) {
  if (error_handler) error_handler(text);
  return false;
}

TFAnimation* report_null(const char* text) {
  report(text);
  return nullptr;
}

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | std::uint32_t{u16(p + 2)} << 16; }

// The four header fields the decoder reads; false for a depth other than 8,
// sides of 0 or beyond TF_MAX_SIDE, and a frame count no 16-bit field holds.
bool take_header(TFAnimation* a, const std::uint8_t* header) {
  const std::uint16_t frames = u16(header + 6), width = u16(header + 8), height = u16(header + 10);
  if (u16(header + 12) != 8 || width == 0 || height == 0 || width > TF_MAX_SIDE || height > TF_MAX_SIDE ||
      frames > 0x7FFF)
    return false;
  a->width = static_cast<std::int16_t>(width);
  a->height = static_cast<std::int16_t>(height);
  a->frames = static_cast<std::int16_t>(frames);
  return true;
}

// Zeroed memory leaves the fields of the other source kinds null or 0. It comes from calloc, so
// records are released with free, not delete.
TFAnimation* new_record() { return static_cast<TFAnimation*>(std::calloc(1, sizeof(TFAnimation))); }

// No buffers, no callback, frame 0, at the head of the list.
TFAnimation* link_new(TFAnimation* a) {
  a->pixels = a->palette = nullptr;
  a->user_buffers = 0;
  a->palette_callback = nullptr;
  a->frame = 0;
  a->loop = 0;
  a->previous = nullptr;
  a->next = open_animations;
  if (open_animations) open_animations->previous = a;
  open_animations = a;
  return a;
}

// Bytes left in the stream from its current position; -1 when unknown.
long bytes_left(std::FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  // The position goes back to where it was, because the caller reads the header from there.
  std::fseek(f, here, SEEK_SET);
  return end < here ? -1 : end - here;
}

// Opening from a stream: kind 0 (opened here) or 1 (the caller's). The
// texts name the operation; failures free what was allocated.
struct StreamTexts {
  const char* memory;
  const char* reading;
  const char* format;
};

// Takes over the record `a` and frees it on failure, but leaves the stream open for the caller to
// deal with. On success the stream stands just past the header, at the first chunk.
TFAnimation* open_stream(TFAnimation* a, std::FILE* f, std::int16_t kind, const StreamTexts& texts) {
  auto* header = static_cast<std::uint8_t*>(std::malloc(TF_HEADER_SIZE));
  if (!header) {
    std::free(a);
    return report_null(texts.memory);
  }
  // Taken before the header is read: chunk offsets and the length are both counted from here.
  const long start = std::ftell(f);
  const long left = bytes_left(f);
  const char* failure = nullptr;
  if (start < 0 || left < 0 || std::fread(header, 1, TF_HEADER_SIZE, f) != TF_HEADER_SIZE)
    failure = texts.reading;
  else if (!take_header(a, header) || left > 0x7FFFFFFF)
    failure = texts.format;
  std::free(header);
  if (failure) {
    std::free(a);
    return report_null(failure);
  }
  a->source_kind = kind;
  a->file = f;
  // A caller's stream may have the animation begin at its current position rather than at 0;
  // rewinding and the length checks use this offset. The length runs to the end of the stream.
  a->start = kind == 1 ? static_cast<std::int32_t>(start) : 0;
  a->length = static_cast<std::uint32_t>(left);
  return link_new(a);
}

// Reads chunk data with every access checked against its end.
struct Reader {
  const std::uint8_t* p;
  const std::uint8_t* end;
  bool ok = true;

  // A failure sticks: once ok is false every later call returns false, and byte() and word() give
  // 0. Decoders can thus read several values and test ok once.
  bool has(std::size_t n) {
    if (static_cast<std::size_t>(end - p) < n) ok = false;
    return ok;
  }
  std::uint8_t byte() { return has(1) ? *p++ : 0; }
  std::int8_t signed_byte() { return static_cast<std::int8_t>(byte()); }
  std::uint16_t word() {
    if (!has(2)) return 0;
    const std::uint16_t v = u16(p);
    p += 2;
    return v;
  }
};

// Each packet skips some entries and then sets a run of them. A bad packet ends the chunk with
// earlier entries already changed and no callback made.
bool palette_chunk(TFAnimation* a, Reader r, bool six_bit) {
  const std::uint16_t packets = r.word();
  int index = 0;
  for (std::uint16_t i = 0; i < packets && r.ok; ++i) {
    index += r.byte();
    int count = r.byte();
    // A byte cannot hold 256, so 0 stands for it: skip 0 with count 0 replaces the whole palette.
    if (count == 0) count = 256;
    if (!r.ok || index + count > 256 || !r.has(std::size_t(count) * 3)) return false;
    for (int k = 0; k < count * 3; ++k) {
      const std::uint8_t v = r.byte();
      // The palette buffer holds 6-bit levels whichever chunk type filled it; an 8-bit 255 is
      // stored as 63.
      a->palette[index * 3 + k] = six_bit ? v : static_cast<std::uint8_t>(v >> 2);
    }
    index += count;
  }
  if (!r.ok) return false;
  if (a->palette_callback) a->palette_callback(a->palette);
  return true;
}

// Byte runs into line `line`; `column` is checked against the width.
bool byte_packet(TFAnimation* a, Reader& r, int line, int& column, int count, bool negative_repeats) {
  const int width = a->width;
  std::uint8_t* row = a->pixels + static_cast<std::ptrdiff_t>(line) * width;
  // The two callers use opposite signs: a negative count repeats one byte in DELTA_FLI, a
  // non-negative one does in BYTE_RUN. A count of 0 writes nothing, but in BYTE_RUN it still
  // consumes the value byte.
  const bool repeat = negative_repeats ? count < 0 : count >= 0;
  const int n = count < 0 ? -count : count;
  // The skip before a packet may already have moved the column past the width, so that is tested
  // before the room left is computed.
  if (column > width || n > width - column) return false;
  if (repeat) {
    const std::uint8_t v = r.byte();
    if (!r.ok) return false;
    std::memset(row + column, v, static_cast<std::size_t>(n));
  } else {
    if (!r.has(static_cast<std::size_t>(n))) return false;
    std::memcpy(row + column, r.p, static_cast<std::size_t>(n));
    // `r` is a reference here, so the calling line decoder carries on after these bytes.
    r.p += n;
  }
  column += n;
  return true;
}

bool delta_fli(TFAnimation* a, Reader r) {
  // First line changed, then the number of lines. Lines outside this band and skipped columns keep
  // the previous picture.
  const int first = r.word(), lines = r.word();
  if (!r.ok || first + lines > a->height) return false;
  for (int line = first; line < first + lines; ++line) {
    const int packets = r.byte();
    int column = 0;
    for (int i = 0; i < packets && r.ok; ++i) {
      column += r.byte();
      const int count = r.signed_byte();
      if (!r.ok || !byte_packet(a, r, line, column, count, true)) return false;
    }
    if (!r.ok) return false;
  }
  return true;
}

// Word runs; a negative line word skips lines (the odd-width last-pixel form
// included, as a line skip).
bool delta_flc(TFAnimation* a, Reader r) {
  // Counts the lines that carry packets; skip words do not use it up.
  int lines = r.word();
  int line = 0;
  const int width = a->width;
  while (lines > 0 && r.ok) {
    const auto word = static_cast<std::int16_t>(r.word());
    if (!r.ok) return false;
    if (word < 0) {
      // A word of 0xFFFD is -3 and moves down three lines. Several skip words may follow each
      // other, so the line is checked against the height only when it is about to be written.
      line += -word;
      continue;
    }
    if (line >= a->height) return false;
    std::uint8_t* row = a->pixels + static_cast<std::ptrdiff_t>(line) * width;
    int column = 0;
    for (int i = 0; i < word; ++i) {
      column += r.byte();
      const int count = r.signed_byte();
      // Counts are in pairs of pixels, hence 2 * n bytes throughout.
      const int n = count < 0 ? -count : count;
      if (!r.ok || column > width || 2 * n > width - column) return false;
      if (count < 0) {
        if (!r.has(2)) return false;
        // One pair is repeated: count -3 with bytes 5 and 9 writes 5 9 5 9 5 9.
        for (int k = 0; k < n; ++k) std::memcpy(row + column + 2 * k, r.p, 2);
        r.p += 2;
      } else {
        if (!r.has(std::size_t(2) * n)) return false;
        std::memcpy(row + column, r.p, std::size_t(2) * n);
        r.p += 2 * n;
      }
      column += 2 * n;
    }
    ++line;
    --lines;
  }
  return r.ok;
}

bool byte_run(TFAnimation* a, Reader r) {
  // Covers the picture from the top line down, without skips. Packets may stop short of the width,
  // in which case the rest of the line keeps its old pixels.
  for (int line = 0; line < a->height; ++line) {
    const int packets = r.byte();
    int column = 0;
    for (int i = 0; i < packets && r.ok; ++i) {
      const int count = r.signed_byte();
      if (!r.ok || !byte_packet(a, r, line, column, count, false)) return false;
    }
    if (!r.ok) return false;
  }
  return true;
}

std::size_t frame_bytes(const TFAnimation* a) { return std::size_t(a->width) * std::size_t(a->height); }

bool sub_chunk(TFAnimation* a, std::uint16_t type, Reader r) {
  switch (type) {
    case COLOR_256:
      return palette_chunk(a, r, false);
    case COLOR_64:
      return palette_chunk(a, r, true);
    case DELTA_FLC:
      return delta_flc(a, r);
    case DELTA_FLI:
      return delta_fli(a, r);
    case BLACK:
      std::memset(a->pixels, 0, frame_bytes(a));
      return true;
    case BYTE_RUN:
      return byte_run(a, r);
    case FLI_COPY:
      // An uncompressed picture must be present in full; extra bytes after it are ignored.
      if (!r.has(frame_bytes(a))) return false;
      std::memcpy(a->pixels, r.p, frame_bytes(a));
      return true;
    default:
      return true;
  }
}

// The sub-chunks of one frame chunk of `size` bytes; each must lie inside it.
bool frame_chunk(TFAnimation* a, const std::uint8_t* chunk, std::uint32_t size) {
  if (size < FRAME_HEADER) return false;
  const int count = u16(chunk + 6);
  std::uint32_t at = FRAME_HEADER;
  for (int i = 0; i < count; ++i) {
    // `at` never exceeds `size`, so the subtraction cannot wrap.
    if (size - at < CHUNK_HEADER) return false;
    const std::uint32_t sub_size = u32(chunk + at);
    if (sub_size < CHUNK_HEADER || sub_size > size - at) return false;
    // The Reader sees just this sub-chunk's data, so a damaged one cannot run into the next.
    // Sub-chunks decoded before a failure have already changed the buffers.
    if (!sub_chunk(a, u16(chunk + at + 4), Reader{chunk + at + CHUNK_HEADER, chunk + at + sub_size})) return false;
    at += sub_size;
  }
  return true;
}

bool decode_memory_chunk(TFAnimation* a) {
  const std::uint32_t at = static_cast<std::uint32_t>(a->position);
  if (at > a->length || a->length - at < CHUNK_HEADER) return report(CHUNK_ERROR);
  const std::uint8_t* chunk = a->block + at;
  const std::uint32_t size = u32(chunk);
  if (size < CHUNK_HEADER || size > a->length - at) return report(CHUNK_ERROR);
  // Position and frame advance before the contents are decoded: after damaged contents the next
  // call goes on with the following chunk, while a bad size leaves both as they were.
  a->position += static_cast<std::int32_t>(size);
  ++a->frame;
  // Chunks of other types leave the picture alone but still count as a frame.
  if (u16(chunk + 4) != FRAME_CHUNK) return true;
  return frame_chunk(a, chunk, size) || report(CHUNK_ERROR);
}

bool decode_file_chunk(TFAnimation* a) {
  std::FILE* f = a->file;
  const long here = std::ftell(f);
  std::uint8_t header[CHUNK_HEADER];
  // Peeks at the size and type, then seeks back, since frame_chunk expects the chunk with its
  // header.
  if (here < 0 || std::fread(header, 1, CHUNK_HEADER, f) != CHUNK_HEADER || std::fseek(f, here, SEEK_SET) != 0)
    return report(CHUNK_ERROR);
  const std::uint32_t size = u32(header);
  // Offset from the animation's start, to be compared with its length.
  const std::uint32_t used = static_cast<std::uint32_t>(here - a->start);
  if (size < CHUNK_HEADER || used > a->length || size > a->length - used) return report(CHUNK_ERROR);
  if (u16(header + 4) != FRAME_CHUNK) {
    ++a->frame;
    return std::fseek(f, static_cast<long>(size), SEEK_CUR) == 0 || report(CHUNK_ERROR);
  }
  auto* chunk = static_cast<std::uint8_t*>(std::malloc(size));
  if (!chunk) return report("Memory allocation error in TFFrame_Decode()");
  const bool read = std::fread(chunk, 1, size, f) == size;
  // The frame counts once the chunk is read, even if decoding then fails, as with memory sources.
  if (read) ++a->frame;
  const bool decoded = read && frame_chunk(a, chunk, size);
  std::free(chunk);
  return decoded || report(CHUNK_ERROR);
}

}  // namespace

TFAnimation* TFAnimation_NewFile(const char* name) {
  TFAnimation* a = new_record();
  if (!a) return report_null("Memory allocation error in TFAnimation_NewFile()\n");
  const platform::ResolvedPath real = platform::resolve_path(name ? name : "");
  std::FILE* f = real.ok ? std::fopen(real.path.c_str(), "rb") : nullptr;
  if (!f) {
    std::free(a);
    return report_null("Error opening file in TFAnimation_NewFile()\n");
  }
  TFAnimation* opened = open_stream(a, f, 0,
                                    {"Memory allocation error in TFAnimation_NewFile()\n",
                                     "Error reading file in TFAnimation_NewFile()\n",
                                     "Animation format error in TFAnimation_NewFile()\n"});
  // open_stream has freed the record by now; the stream opened above is still ours to close.
  if (!opened) std::fclose(f);
  return opened;
}

// The stream stays the caller's: TFAnimation_Delete does not close it, and it must remain open and
// unmoved between decodes.
TFAnimation* TFAnimation_NewHandle(std::FILE* stream) {
  TFAnimation* a = new_record();
  if (!a) return report_null("Memory allocation error in TFAnimation_NewHandle()\n");
  if (!stream) {
    std::free(a);
    return report_null("Error reading file in TFAnimation_NewHandle()\n");
  }
  return open_stream(a, stream, 1,
                     {"Memory allocation error in TFAnimation_NewHandle()\n",
                      "Error reading file in TFAnimation_NewHandle()\n",
                      "Animation format error in TFAnimation_NewHandle()\n"});
}

// The block is used in place, not copied, so it must outlive the animation. The length limit keeps
// the signed 32-bit position in range.
TFAnimation* TFAnimation_NewMem(const std::uint8_t* block, std::uint32_t length) {
  TFAnimation* a = new_record();
  if (!a) return report_null("Memory allocation error in TFAnimation_NewMem()\n");
  if (!block || length < TF_HEADER_SIZE || length > 0x7FFFFFFF || !take_header(a, block)) {
    std::free(a);
    return report_null("Animation format error in TFAnimation_NewMem()\n");
  }
  a->source_kind = 2;
  a->block = block;
  a->length = length;
  a->position = TF_HEADER_SIZE;
  return link_new(a);
}

// Null counts as success. Buffers set by the caller and a caller's stream are left alone;
// everything the record owns is released.
bool TFAnimation_Delete(TFAnimation* a) {
  if (!a) return true;
  if (a->previous) a->previous->next = a->next;
  if (a->next) a->next->previous = a->previous;
  if (open_animations == a) open_animations = a->next;
  if (!a->user_buffers) {
    std::free(a->pixels);
    std::free(a->palette);
  }
  if (a->source_kind == 0 && a->file) std::fclose(a->file);
  std::free(a);
  return true;
}

bool TFAnimation_DeleteAll() {
  while (open_animations) {
    TFAnimation* first = open_animations;
    // Deleting the head moves the list on to its successor; if it did not, this test would stop
    // the loop.
    if (!TFAnimation_Delete(first) || open_animations == first)
      return report("Unknown error in TFAnimation_DeleteAll()");
  }
  return true;
}

// The most recently opened animation, or null when none is open; `next` leads to the older ones.
TFAnimation* TFAnimation_First() { return open_animations; }

// Hands out the buffer pointers themselves, which go stale when the buffers are freed or replaced.
bool TFAnimation_GetInfo(const TFAnimation* a, TFAnimationInfo* info) {
  info->width = a->width;
  info->height = a->height;
  info->frames = a->frames;
  info->frame = a->frame;
  info->pixels = a->pixels;
  info->palette = a->palette;
  info->loop = a->loop;
  return true;
}

bool TFAnimation_SetLoop(TFAnimation* a, std::uint8_t loop) {
  a->loop = loop;
  return true;
}

bool TFAnimation_SetPaletteCallback(TFAnimation* a, TFPaletteCallback callback) {
  a->palette_callback = callback;
  return true;
}

// Buffers the record already owns are kept with their contents and just the missing ones are
// allocated, zeroed. If one allocation fails, the other stays with the record and is freed later.
bool TFBuffers_Alloc(TFAnimation* a) {
  if (a->user_buffers) a->pixels = a->palette = nullptr;  // the caller's: forgotten, not freed
  a->user_buffers = 0;
  if (!a->pixels) a->pixels = static_cast<std::uint8_t*>(std::calloc(frame_bytes(a), 1));
  if (!a->palette) a->palette = static_cast<std::uint8_t*>(std::calloc(TF_PALETTE_SIZE, 1));
  if (!a->pixels || !a->palette) return report("Memory allocation error in TFBuffers_Alloc()");
  return true;
}

bool TFBuffers_Free(TFAnimation* a) {
  // Freeing memory the caller supplied is refused; TFBuffers_Alloc or TFBuffers_Set replaces such
  // buffers instead.
  if (a->user_buffers) return report("User supplied buffers present in TFBuffers_Free()");
  std::free(a->pixels);
  std::free(a->palette);
  a->pixels = a->palette = nullptr;
  return true;
}

// The decoder writes up to width * height bytes of pixels and 768 bytes of palette. The caller
// keeps ownership, and the record's own buffers are freed first.
bool TFBuffers_Set(TFAnimation* a, std::uint8_t* pixels, std::uint8_t* palette) {
  if (!a->user_buffers) {
    std::free(a->pixels);
    std::free(a->palette);
  }
  a->pixels = pixels;
  a->palette = palette;
  a->user_buffers = 1;
  return true;
}

bool TFFrame_Decode(TFAnimation* a) {
  if (!a->pixels || !a->palette) return report("No buffers present in TFFrame_Decode()");
  // `frame` is the number of chunks consumed. With 10 frames, the eleventh call reports the end
  // or, with the loop on, rewinds and leaves frame at 1. An animation of 0 frames ends even when
  // looping.
  if (a->frame >= a->frames) {
    if (!a->loop || a->frames == 0) return report("End of animation in TFFrame_Decode()");
    TFFrame_Rewind(a);
  }
  return a->source_kind == 2 ? decode_memory_chunk(a) : decode_file_chunk(a);
}

// Resets just the counter and the read position; pixels and palette keep the last decoded picture.
bool TFFrame_Rewind(TFAnimation* a) {
  a->frame = 0;
  if (a->source_kind == 2)
    a->position = TF_HEADER_SIZE;
  else
    std::fseek(a->file, static_cast<long>(a->start) + TF_HEADER_SIZE, SEEK_SET);
  return true;
}

bool TFFrame_Seek(TFAnimation* a, std::int16_t n) {
  // Beyond the last frame no decoding gets there (with the loop on it would never end).
  if (n < 0 || n > a->frames) return report("Decoding error in TFFrame_Seek()");
  // There is no way to undo a delta, so going from frame 5 to 3 rewinds and decodes three chunks.
  // Seeking to 0 decodes nothing and leaves the picture as it is.
  if (n < a->frame) TFFrame_Rewind(a);
  while (a->frame < n)
    if (!TFFrame_Decode(a)) return report("Decoding error in TFFrame_Seek()");
  return true;
}

// One handler serves all animations; null turns reporting off, while the functions still return
// their failure.
bool TFError_SetHandler(TFErrorHandler handler) {
  error_handler = handler;
  return true;
}
