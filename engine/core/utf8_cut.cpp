#include "engine/core/utf8_cut.h"

#include <cstring>

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8_fit(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text.size();
  std::size_t n = max_bytes;
  // Back over the continuation bytes to the start of the character cut in two.
  while (n > 0 && is_continuation(static_cast<unsigned char>(text[n]))) --n;
  // A lone continuation run (no lead byte before it) is kept as it stands.
  return n == 0 && max_bytes > 0 && is_continuation(static_cast<unsigned char>(text[0])) ? max_bytes : n;
}

void copy_utf8_cut(char* out, std::size_t capacity, const char* text) {
  if (capacity == 0) return;
  std::memset(out, 0, capacity);
  if (!text) return;
  const std::string_view all(text, strnlen(text, capacity));
  std::memcpy(out, all.data(), utf8_fit(all, capacity - 1));
}

bool has_control_char(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}
