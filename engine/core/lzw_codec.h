#pragma once
// Variable-width LZW with a fixed stream format (saved games are stored in
// it): codes of 9 to 15 bits, least significant bit first, no header.
// 0..255 literals, 256 end, 257 widen by one bit, 258 reset, 259.. strings.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/bit_counter.h"

class LzwCodec {
 public:
  static constexpr std::uint32_t CODE_END = 256;
  static constexpr std::uint32_t CODE_WIDEN = 257;
  static constexpr std::uint32_t CODE_RESET = 258;
  static constexpr std::uint32_t FIRST_STRING = 259;
  static constexpr std::uint32_t LAST_STRING = 32767;
  static constexpr std::int32_t FIRST_WIDTH = 9;
  static constexpr std::int32_t MAX_WIDTH = 15;
  static constexpr std::size_t TABLE_SIZE = 35023;  // prime, for the probe steps

  // Allocates the dictionary and work buffer once; they live with the codec.
  void allocate();
  void reset();

  // Runs the encoder into the sink and returns its bit total.
  std::uint64_t encode(const std::uint8_t* data, std::size_t n, BitCounter& sink);
  // Length of the stream of `data` in bits.
  std::uint64_t compressed_size(const std::uint8_t* data, std::size_t n);
  // Writes the stream into `output` (at least (bits + 7) / 8 bytes); returns the
  // bits written, or 0 when the output is too small.
  std::uint64_t compress(const std::uint8_t* data, std::size_t n, std::uint8_t* output, std::size_t capacity);

  // Decodes codes from the sink into `output` (or only counts the bytes when
  // output is null; a capacity other than 0 then bounds the count, since a
  // short stream can claim gigabytes). Returns the bytes produced, or -1 for a
  // corrupt stream or one whose output does not fit in `capacity`.
  std::int64_t decode(BitCounter& input, std::uint8_t* output, std::size_t capacity);
  std::int64_t decompress(const std::uint8_t* stream, std::size_t size, std::uint8_t* output,
                          std::size_t capacity);

 private:
  struct Node {
    std::uint16_t code;  // 0xFFFF when empty
    std::uint16_t prefix;
    std::uint8_t byte;
    std::uint16_t length = 0;  // decoding: the string's length, for counting without spelling it
  };
  static constexpr std::uint16_t EMPTY = 0xFFFF;

  // The encoder's dictionary: open addressing over ENCODE_SLOTS slots, each
  // holding a string's key (prefix << 8 | byte, 23 bits), its code (15 bits)
  // and the generation it was entered in; a reset starts a new generation
  // instead of clearing the slots. At most half the slots are ever taken.
  static constexpr std::size_t ENCODE_SLOTS = std::size_t{1} << 16;
  static constexpr int CODE_SHIFT = 23;
  static constexpr int GENERATION_SHIFT = 38;
  void start_encoding_dictionary();
  void emit(BitCounter& sink, std::uint32_t code) { sink.write_code(code, width_); }
  std::int64_t unwind(std::uint32_t code) const;
  std::int64_t string_length(std::uint32_t code) const;

  std::unique_ptr<Node[]> nodes_;
  std::unique_ptr<std::uint8_t[]> work_;
  std::unique_ptr<std::uint64_t[]> strings_;
  std::uint64_t generation_ = 0;
  std::uint32_t next_code_ = FIRST_STRING;
  std::int32_t width_ = FIRST_WIDTH;
  std::uint32_t limit_ = 511;
};
