/*
 * Walks and edits text in steps of whole characters, leaving the character size to text_functions.
 * Searches work on a copy of the cursor and return an invalid cursor when they reach the end
 * without a match. The write methods return a cursor just past the bytes written, so writes can be
 * chained.
 */
#include "engine/core/text_cursor.h"

#include <cstring>

TextCursor& TextCursor::advance() {
  p_ = text_functions.next(p_);
  return *this;
}

TextCursor TextCursor::post_advance() {
  TextCursor before = *this;
  advance();
  return before;
}

TextCursor TextCursor::advanced_by(int n) const {
  TextCursor c = *this;
  for (; n > 0; --n) c.advance();
  return c;
}

TextCursor TextCursor::write_text(const char* source) const {
  text_functions.copy(p_, source);
  return TextCursor(p_ + text_functions.byte_length(source));
}

TextCursor TextCursor::write_range(const TextCursor& from, const TextCursor& to) const {
  // Without a valid end the source is written up to its own terminator.
  if (!to.valid()) return write_text(from.p_);
  // An end at or before the start gives an empty range, which writes just a terminator.
  const std::size_t bytes = to.p_ > from.p_ ? static_cast<std::size_t>(to.p_ - from.p_) : 0;
  std::memmove(p_, from.p_, bytes);
  std::memset(p_ + bytes, 0, static_cast<std::size_t>(text_functions.unit));
  return TextCursor(p_ + bytes);
}

// True when the character here occurs in the set (the terminator never does).
bool TextCursor::in_set(const char* set) const {
  const int code = current();
  if (code == 0) return false;
  for (const char* s = set; text_functions.char_at(s) != 0; s = text_functions.next(s))
    if (text_functions.char_at(s) == code) return true;
  return false;
}

TextCursor TextCursor::find_any(const char* set) const {
  for (TextCursor c = *this; c.current() != 0; c.advance())
    if (c.in_set(set)) return c;
  return TextCursor();
}

TextCursor TextCursor::skip_any(const char* set) const {
  for (TextCursor c = *this; c.current() != 0; c.advance())
    if (!c.in_set(set)) return c;
  return TextCursor();
}

std::size_t TextCursor::count_in(const char* set) const {
  std::size_t n = 0;
  // Needs no test for the end of the text, as in_set is false at the terminator.
  for (TextCursor c = *this; c.in_set(set); c.advance()) ++n;
  return n;
}

std::size_t TextCursor::count_not_in(const char* set) const {
  std::size_t n = 0;
  // Here the end must be tested, or the loop would run past the terminator, which is in no set.
  for (TextCursor c = *this; c.current() != 0 && !c.in_set(set); c.advance()) ++n;
  return n;
}

// Cuts the text in place. For "a, b" with comma and space as delimiters it returns "a" and leaves
// the cursor on "b"; the next call returns "b" and clears the cursor, and the one after returns
// null.
char* TextCursor::next_token(const char* delimiters) {
  if (!valid()) return nullptr;
  TextCursor start = skip_any(delimiters);
  if (!start.valid()) {
    clear();
    return nullptr;
  }
  TextCursor end = start;
  while (end.current() != 0 && !end.in_set(delimiters)) end.advance();
  if (end.current() == 0) {
    clear();
    return start.p_;
  }
  TextCursor rest = end;
  // Steps past the delimiter while it is still there, before put(0) overwrites it.
  rest.advance();
  end.put(0);
  p_ = rest.skip_any(delimiters).p_;
  return start.p_;
}

// Copies a field of at most n bytes without its trailing spaces: "ab  " with n 4 gives "ab". The
// target needs room for the terminator as well.
TextCursor TextCursor::copy_field(const TextCursor& source, std::size_t n) const {
  std::size_t bytes = strnlen(source.p_, n);
  while (bytes > 0 && source.p_[bytes - 1] == ' ') --bytes;
  std::memmove(p_, source.p_, bytes);
  std::memset(p_ + bytes, 0, static_cast<std::size_t>(text_functions.unit));
  return TextCursor(p_ + bytes);
}
