// RLE data from arbitrary bytes (the first byte is the escape): decoding from
// memory and from a stream agree and never pass the output's capacity; the
// bytes themselves survive a round trip.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/read_stream.h"
#include "engine/core/rle_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t escape = data[0], capacity_byte = data[1];
  data += 2;
  size -= 2;
  // A small capacity reaches the overflow refusal; a large one whole outputs.
  const std::size_t capacity = capacity_byte < 128 ? capacity_byte : 1 << 16;
  std::vector<std::uint8_t> a(capacity + 1, 0xA5), b(capacity + 1, 0xA5);
  const std::int64_t n = RleCodec::decode(data, size, a.data(), capacity, escape);
  ReadStream stream;
  stream.open_memory(data, static_cast<std::uint32_t>(size), false, false);
  const std::int64_t m = RleCodec::decode_from_stream(stream, b.data(), capacity, escape);
  if (n != m || n > static_cast<std::int64_t>(capacity) || a[capacity] != 0xA5 || b[capacity] != 0xA5)
    __builtin_trap();
  if (n > 0 && !std::equal(a.begin(), a.begin() + n, b.begin())) __builtin_trap();

  std::vector<std::uint8_t> encoded(RleCodec::encoded_size(data, size, escape));
  const std::size_t e = RleCodec::encode(data, size, encoded.data(), escape);
  std::vector<std::uint8_t> back(size + 1);
  if (e != encoded.size() ||
      RleCodec::decode(encoded.data(), e, back.data(), size, escape) != static_cast<std::int64_t>(size))
    __builtin_trap();
  if (!std::equal(data, data + size, back.begin())) __builtin_trap();
  return 0;
}
