#include "engine/core/saved_name.h"

#include <cstring>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"

bool write_saved_name(File& file, const char* name) {
  const std::size_t n = name ? std::strlen(name) : 0;
  // The game never gives a name longer than a block can say.
  const auto length = static_cast<std::uint16_t>(n > 0xFFFF ? 0xFFFF : n);
  std::uint8_t b[2];
  byte_order::put_u16(b, length);
  if (!file.write(b, 2)) return false;
  return length == 0 || file.write(name, length);
}

bool read_saved_name(File& file, char (&out)[SAVED_NAME_CHARS + 1]) {
  std::memset(out, 0, sizeof out);
  std::uint8_t b[2];
  if (!file.read(b, 2) || file.ended_early()) return false;
  const std::uint16_t length = byte_order::get_u16(b);
  if (length == 0) return true;
  // A longer stored name (never written by the game) is cut on reading.
  std::vector<char> text(length);
  if (!file.read(text.data(), length) || file.ended_early()) return false;
  std::memcpy(out, text.data(), length < SAVED_NAME_CHARS ? length : SAVED_NAME_CHARS);
  return true;
}
