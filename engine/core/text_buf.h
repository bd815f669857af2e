#pragma once
// The fixed-size text value: paths, names, keys and messages are built in it.
// It holds at most 400 characters and never grows, so every assignment and
// append is cut at 400 and byte 400 is always a terminator.
#include <cstdint>

class TextBuf {
 public:
  static constexpr int CAPACITY = 400;

  TextBuf() = default;
  static TextBuf from_text(const char* text);

  void assign(const char* text);
  void copy(const TextBuf& other);
  void assign_int(std::int32_t n);
  void append(const char* text);
  void append_buf(const TextBuf& other);
  void append_int(std::int32_t n);
  void append_char(char c);
  // n copies of the text, cut at 400; n below 2 leaves it as it is.
  void repeat(std::int32_t n);

  // 0-based position of the first occurrence, -1 when absent.
  std::int32_t find(const char* text) const;
  // The part from 0-based `start`, at most `max` characters when max > 0.
  // A tail shorter than max is returned inside this value; any other part is
  // a copy in the shared scratch text, which the next substring, upper or
  // lower overwrites.
  const char* substring(std::int32_t start, std::int32_t max) const;
  const char* upper() const;
  const char* lower() const;
  const char* c_str() const { return text; }
  std::int32_t length() const;

 private:
  char text[CAPACITY + 1] = {};
};
