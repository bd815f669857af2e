/*
 * Reads integers, blocks and arrays from a byte source and fits stored sizes to the sizes the
 * caller wants. Longer elements are cut and shorter ones padded with zeros, while the source still
 * moves past the full stored data. Sized reads take their lengths from a prefix; unsized ones read
 * exactly what was asked.
 */
#include "engine/core/byte_source.h"

#include <algorithm>
#include <cstring>

#include "engine/core/byte_order.h"

namespace {

// Reads one stored element of `stored` bytes into `want` bytes of buffer.
bool read_element(ByteSource& source, std::uint8_t* out, std::uint32_t stored, std::uint32_t want) {
  const std::uint32_t common = std::min(stored, want);
  if (!source.source_read(out, common)) return false;
  if (want > stored && out) std::memset(out + stored, 0, want - stored);
  // The surplus must be skipped, or the next read would start inside this element.
  return stored <= want || source.source_skip(stored - want);
}

// Restrides n elements in place from `from` bytes to `to` bytes each.
void restride(std::uint8_t* buffer, std::uint64_t n, std::uint32_t from, std::uint32_t to) {
  if (from < to) {
    // Growing runs from the last element down, so no element is overwritten before it has moved;
    // shrinking runs upwards for the same reason.
    for (std::uint64_t i = n; i-- > 0;) {
      std::memmove(buffer + i * to, buffer + i * from, from);
      std::memset(buffer + i * to + from, 0, to - from);
    }
  } else if (from > to) {
    for (std::uint64_t i = 0; i < n; ++i) std::memmove(buffer + i * to, buffer + i * from, to);
  }
}

bool read_array_header(ByteSource& source, std::uint32_t& count, std::uint32_t& size) {
  std::uint16_t c16 = 0, s16 = 0;
  if (!read_u16(source, c16) || !read_u16(source, s16)) return false;
  // Two zero 16-bit fields announce a wide header, with count and size following as 32-bit values.
  if (c16 != 0 || s16 != 0) {
    count = c16;
    size = s16;
    return true;
  }
  return read_u32(source, count) && read_u32(source, size);
}

}  // namespace

bool read_u16(ByteSource& source, std::uint16_t& value) {
  std::uint8_t bytes[2];
  bool ok = source.source_read(bytes, 2);
  value = byte_order::get_u16(bytes);
  return ok;
}

bool read_u32(ByteSource& source, std::uint32_t& value) {
  std::uint8_t bytes[4];
  bool ok = source.source_read(bytes, 4);
  value = byte_order::get_u32(bytes);
  return ok;
}

bool read_block(ByteSource& source, bool sized, void* buffer, std::uint32_t n) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  if (!sized) return source.source_read(out, n);
  std::uint16_t stored = 0;
  if (!read_u16(source, stored)) {
    if (n > 0) std::memset(out, 0, n);
    return false;
  }
  // A stored length of zero means no size was recorded, so n bytes are read as they stand.
  if (stored == 0) return source.source_read(out, n);
  return read_element(source, out, stored, n);
}

bool read_array(ByteSource& source, bool sized, void* buffer, std::uint32_t want_count,
                std::uint32_t want_size) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  const std::uint64_t buffer_bytes = std::uint64_t{want_count} * want_size;
  if (buffer_bytes > 0) std::memset(out, 0, buffer_bytes);
  if (!sized) return source.source_read(out, buffer_bytes);

  std::uint32_t count = 0, size = 0;
  if (!read_array_header(source, count, size)) return false;
  // The stored elements must all be there before any is believed.
  const std::uint64_t stored_bytes = std::uint64_t{count} * size;
  if (stored_bytes > source.source_remaining()) return false;

  std::uint64_t n = std::min(want_count, count);
  // The bulk read uses the caller's buffer as scratch, so only whole stored elements that fit are
  // taken. For 10 elements wanted at 4 bytes and stored at 6, 40 / 6 gives 6.
  if (size > 0 && buffer_bytes < n * size) n = buffer_bytes / size;
  if (!source.source_read(out, n * size)) return false;
  restride(out, n, size, want_size);
  // Clears leftovers of the bulk read: in that example 36 bytes came in, 24 remain after the
  // restride, and 16 are zeroed.
  if (buffer_bytes > n * want_size) std::memset(out + n * want_size, 0, buffer_bytes - n * want_size);
  // Elements that did not fit in bulk, 6 to 9 in the example, are read singly.
  for (; n < count && n < want_count; ++n) {
    if (!read_element(source, out + n * want_size, size, want_size)) return false;
  }
  // Passes over stored elements beyond the wanted count.
  return source.source_skip((count - n) * std::uint64_t{size});
}
