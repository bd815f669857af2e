#pragma once
// Run-length coding with an escape byte E chosen by the caller: runs of one
// or two bytes other than E stay plain, every other run becomes triples
// E, count (1..255), value; the data ends with E, 0.
#include <cstddef>
#include <cstdint>

class File;
class ReadStream;

class RleCodec {
 public:
  static std::size_t encoded_size(const std::uint8_t* data, std::size_t n, std::uint8_t escape);
  // `output` holds at least encoded_size bytes; returns the size written.
  static std::size_t encode(const std::uint8_t* data, std::size_t n, std::uint8_t* output,
                            std::uint8_t escape);
  // One File::write per plain run, triple and end pair; -1 when a write fails.
  static std::int64_t encode_to_file(const std::uint8_t* data, std::size_t n, File& file,
                                     std::uint8_t escape);

  // Decoding stops at the end pair. Returns the bytes produced, or -1 when
  // the input ends before the end pair or the output would pass `capacity`.
  static std::int64_t decode(const std::uint8_t* input, std::size_t size, std::uint8_t* output,
                             std::size_t capacity, std::uint8_t escape);
  static std::int64_t decode_from_file(File& file, std::uint8_t* output, std::size_t capacity,
                                       std::uint8_t escape);
  static std::int64_t decode_from_stream(ReadStream& stream, std::uint8_t* output, std::size_t capacity,
                                         std::uint8_t escape);
};
