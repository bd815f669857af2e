#pragma once
// Reads with the operations of File from a memory block: a whole file loaded
// at once, a caller's block, or a copy of the next bytes of a File or of
// another stream. Closing a copy moves its source past the bytes consumed,
// so a reader can take a part of a file through a stream and go on after it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/byte_source.h"

class File;

class ReadStream : public ByteSource {
 public:
  ReadStream() = default;
  ~ReadStream() override { close(); }
  ReadStream(const ReadStream&) = delete;
  ReadStream& operator=(const ReadStream&) = delete;

  bool open_file(std::string_view path, bool report_errors = true, bool sized_blocks = false);
  // The caller's block, which must outlive the stream.
  bool open_memory(const void* block, std::uint32_t size, bool report_errors = false,
                   bool sized_blocks = false);
  // Copies the next n bytes (-1 or more than remain: up to the end).
  bool load_from_file(File& file, std::int64_t n = -1);
  bool load_from_stream(ReadStream& stream, std::int64_t n = -1);
  // Reads the File directly, without a copy.
  bool attach_file(File& file);
  void close();

  std::int64_t size();
  std::int64_t tell();
  // Clamped to the block: a position is always 0 to size.
  std::int64_t seek(std::int64_t distance, int origin);

  bool read(void* buffer, std::uint32_t n);
  bool read_array(void* buffer, std::uint32_t count, std::uint32_t size);
  // A value inside the block is read here; the model readers read millions
  // of them, and the general path (a call through the byte source) was a
  // tenth of a game's start-up under the sanitizers.
  std::uint16_t read_u16() {
    if (attached || block_size - cursor < 2) return read_u16_at_edge();
    const std::uint16_t value = byte_order::get_u16(data + cursor);
    cursor += 2;
    return value;
  }
  std::uint32_t read_u32() {
    if (attached || block_size - cursor < 4) return read_u32_at_edge();
    const std::uint32_t value = byte_order::get_u32(data + cursor);
    cursor += 4;
    return value;
  }
  // Copies min(n, bytes left) and advances; returns the bytes copied.
  std::uint32_t read_raw(void* buffer, std::uint32_t n);

  // Set when a read ran past the end of the data (missing bytes read as 0).
  bool ended_early() const { return hit_end; }
  const std::string& path() const { return path_; }
  bool sized_blocks = false;
  bool report_errors = false;

  bool source_read(void* buffer, std::uint64_t n) override;
  bool source_skip(std::uint64_t n) override;
  std::uint64_t source_remaining() override;

 private:
  void take_copy(std::vector<std::uint8_t>&& bytes);
  // An attached file's value, or one that runs past the block's end.
  std::uint16_t read_u16_at_edge();
  std::uint32_t read_u32_at_edge();

  std::string path_;
  std::vector<std::uint8_t> owned;
  const std::uint8_t* data = nullptr;
  std::uint32_t block_size = 0;
  std::uint32_t cursor = 0;
  File* source_file = nullptr;  // copied from, or attached
  ReadStream* source_stream = nullptr;
  bool attached = false;
  bool hit_end = false;
};
