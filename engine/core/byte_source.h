#pragma once
// The sized-blocks read rules shared by File and ReadStream. A block or array
// written with its length header is read back by a reader whose record grew
// (new fields zeroed) or shrank (unknown fields skipped).
#include <cstdint>

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads n bytes. Bytes past the end are zeroed and the read is false.
  virtual bool source_read(void* buffer, std::uint64_t n) = 0;
  // Moves forward n bytes; false (and nowhere) when fewer remain.
  virtual bool source_skip(std::uint64_t n) = 0;
  virtual std::uint64_t source_remaining() = 0;
};

// Largest block length a sized header records; longer blocks store 0.
constexpr std::uint32_t MAX_SIZED_LENGTH = 65535;

bool read_block(ByteSource& source, bool sized, void* buffer, std::uint32_t n);
bool read_array(ByteSource& source, bool sized, void* buffer, std::uint32_t count, std::uint32_t size);
// The 16-bit and 32-bit values never carry a header; missing bytes read as 0.
bool read_u16(ByteSource& source, std::uint16_t& value);
bool read_u32(ByteSource& source, std::uint32_t& value);
