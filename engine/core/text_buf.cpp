/*
 * Builds text in a fixed array, measuring the source first and cutting it to the room left. The
 * integer forms go through Util's formatter and then the same assign and append. substring, upper
 * and lower can return the one shared scratch text, so a caller must use or copy such a result
 * before the next of these calls.
 */
#include "engine/core/text_buf.h"

#include <algorithm>
#include <cstring>

#include "engine/core/util.h"

namespace {

// Shared by substring, upper and lower; owned by no TextBuf.
char scratch[TextBuf::CAPACITY + 1];

// Stops at 401 bytes, which is enough to tell that a text is too long. Null counts as empty.
std::size_t bounded_length(const char* text) { return text ? strnlen(text, TextBuf::CAPACITY + 1) : 0; }

}  // namespace

TextBuf TextBuf::from_text(const char* source) {
  TextBuf t;
  t.assign(source);
  return t;
}

void TextBuf::assign(const char* source) {
  std::size_t n = std::min<std::size_t>(bounded_length(source), CAPACITY);
  // memmove, because the source may point into this same value. The rest is zeroed afterwards,
  // when the source is no longer needed.
  if (n) std::memmove(text, source, n);
  std::memset(text + n, 0, CAPACITY + 1 - n);
}

void TextBuf::copy(const TextBuf& other) { std::memcpy(text, other.text, sizeof text); }

void TextBuf::assign_int(std::int32_t n) { assign(Util::format_int_thunk(n, 1)); }

void TextBuf::append(const char* source) {
  std::size_t len = std::strlen(text);
  // With 395 characters held, a source of 10 adds its first 5.
  std::size_t n = std::min(bounded_length(source), CAPACITY - len);
  // memmove: the source may lie inside this value.
  if (n) std::memmove(text + len, source, n);
  text[len + n] = 0;
  text[CAPACITY] = 0;
}

void TextBuf::append_buf(const TextBuf& other) { append(other.text); }

void TextBuf::append_int(std::int32_t n) { append(Util::format_int_thunk(n, 1)); }

void TextBuf::append_char(char c) {
  std::size_t len = std::strlen(text);
  if (len >= CAPACITY || c == 0) return;
  text[len] = c;
  text[len + 1] = 0;
}

void TextBuf::repeat(std::int32_t n) {
  if (n < 2) return;
  // append() reads from this copy, since the text itself grows: "ab" repeated 3 times appends "ab"
  // twice.
  std::memcpy(scratch, text, sizeof text);
  for (std::int32_t i = 1; i < n && length() < CAPACITY; ++i) append(scratch);
}

std::int32_t TextBuf::find(const char* part) const {
  const char* at = std::strstr(text, part ? part : "");
  return at ? static_cast<std::int32_t>(at - text) : -1;
}

const char* TextBuf::substring(std::int32_t start, std::int32_t max) const {
  std::int32_t len = length();
  start = std::max(start, 0);
  if (start >= len) return "";
  std::int32_t tail = len - start;
  // In "abcdef" from 4 the tail is 2 characters: max 3 returns it in place, while max 2 makes a
  // copy.
  if (max > 0 && tail < max) return text + start;
  std::int32_t n = max > 0 ? std::min(max, tail) : tail;
  std::memcpy(scratch, text + start, static_cast<std::size_t>(n));
  scratch[n] = 0;
  return scratch;
}

const char* TextBuf::upper() const {
  std::int32_t len = length();
  // Runs up to and including len, so the terminator is carried over too.
  for (std::int32_t i = 0; i <= len; ++i) scratch[i] = Util::to_upper_char(text[i]);
  return scratch;
}

const char* TextBuf::lower() const {
  std::int32_t len = length();
  for (std::int32_t i = 0; i <= len; ++i) scratch[i] = Util::to_lower_char(text[i]);
  return scratch;
}

std::int32_t TextBuf::length() const { return static_cast<std::int32_t>(std::strlen(text)); }
