/*
 * Packs and unpacks run-length data in memory, in files and from streams. On the encoding side one
 * splitter cuts the input into pieces and hands them to a callback that counts, copies or writes
 * them, so the measured size and the encoded output follow the same rules. On the decoding side
 * one loop pulls single bytes from a callback, which hides where the input comes from.
 */
#include "engine/core/rle_codec.h"

#include <algorithm>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"

namespace {

// Calls piece(bytes, length) for every plain run, triple and the end pair.
template <typename Piece>
bool for_each_piece(const std::uint8_t* data, std::size_t n, std::uint8_t escape, Piece piece) {
  // With escape E, the input A A A B gives E 3 A, then plain B, then E 0: six bytes. Empty input
  // gives just the end pair.
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t c = data[i];
    std::size_t run = 1;
    while (i + run < n && data[i + run] == c) ++run;
    i += run;
    // A triple takes three bytes, so one or two equal bytes are no longer when left plain. The
    // escape byte itself must become a triple even when single, or the decoder would take it for
    // the start of one.
    if (c != escape && run <= 2) {
      const std::uint8_t plain[2] = {c, c};
      if (!piece(plain, run)) return false;
      continue;
    }
    while (run > 0) {
      // The count has to fit one byte, and 0 is reserved for the end pair. A run of 300 becomes
      // triples of 255 and 45; a remainder of 1 or 2 is still written as a triple.
      const std::size_t count = run >= 256 ? 255 : run;
      const std::uint8_t triple[3] = {escape, static_cast<std::uint8_t>(count), c};
      if (!piece(triple, 3)) return false;
      run -= count;
    }
  }
  const std::uint8_t end[2] = {escape, 0};
  return piece(end, 2);
}

// Decodes from a byte source: next(byte&) is false when the input ends.
template <typename Next>
std::int64_t decode_with(Next next, std::uint8_t* output, std::size_t capacity, std::uint8_t escape) {
  std::size_t produced = 0;
  std::uint8_t byte, count, value;
  for (;;) {
    if (!next(byte)) return -1;
    if (byte != escape) {
      if (produced >= capacity) return -1;
      output[produced++] = byte;
      continue;
    }
    if (!next(count)) return -1;
    if (count == 0) return static_cast<std::int64_t>(produced);
    // produced never exceeds capacity, so the subtraction cannot wrap, and the whole run is
    // checked before any of it is written.
    if (!next(value) || capacity - produced < count) return -1;
    std::fill_n(output + produced, count, value);
    produced += count;
  }
}

}  // namespace

// A dry run of encode: the pieces are only measured, and the total includes the two bytes of the
// end pair.
std::size_t RleCodec::encoded_size(const std::uint8_t* data, std::size_t n, std::uint8_t escape) {
  std::size_t size = 0;
  for_each_piece(data, n, escape, [&](const std::uint8_t*, std::size_t length) {
    size += length;
    return true;
  });
  return size;
}

std::size_t RleCodec::encode(const std::uint8_t* data, std::size_t n, std::uint8_t* output,
                             std::uint8_t escape) {
  std::size_t size = 0;
  for_each_piece(data, n, escape, [&](const std::uint8_t* bytes, std::size_t length) {
    std::copy_n(bytes, length, output + size);
    size += length;
    return true;
  });
  return size;
}

std::int64_t RleCodec::decode(const std::uint8_t* input, std::size_t size, std::uint8_t* output,
                              std::size_t capacity, std::uint8_t escape) {
  std::size_t at = 0;
  return decode_with(
      [&](std::uint8_t& byte) {
        if (at >= size) return false;
        byte = input[at++];
        return true;
      },
      output, capacity, escape);
}

std::int64_t RleCodec::encode_to_file(const std::uint8_t* data, std::size_t n, File& file,
                                      std::uint8_t escape) {
  std::int64_t size = 0;
  // The first failed write stops the splitter; pieces written before it stay in the file.
  const bool ok = for_each_piece(data, n, escape, [&](const std::uint8_t* bytes, std::size_t length) {
    size += static_cast<std::int64_t>(length);
    return file.write(bytes, static_cast<std::uint32_t>(length));
  });
  return ok ? size : -1;
}

std::int64_t RleCodec::decode_from_file(File& file, std::uint8_t* output, std::size_t capacity,
                                        std::uint8_t escape) {
  // Asking for one byte at a time means nothing behind the end pair is requested, so data that
  // follows can be read next.
  return decode_with([&](std::uint8_t& byte) { return file.read(&byte, 1); }, output, capacity, escape);
}

std::int64_t RleCodec::decode_from_stream(ReadStream& stream, std::uint8_t* output, std::size_t capacity,
                                          std::uint8_t escape) {
  return decode_with([&](std::uint8_t& byte) { return stream.read(&byte, 1); }, output, capacity, escape);
}
