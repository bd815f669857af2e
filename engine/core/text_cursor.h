/*
 * Wraps one pointer and passes it to the shared table text_functions, which decides how characters
 * are read, stepped over and compared. set, clear, copy, advance, post_advance and next_token
 * change the cursor itself. The const methods leave it where it is, though many of them write to
 * the text it points at. A null pointer stands for "no position" and is what the searches return
 * when nothing is found.
 */
#pragma once
// A position in a text that reads, writes and steps whole characters through
// text_functions. A plain value: copied freely, owns nothing.
#include <cstddef>

#include "engine/core/text_functions.h"

class TextCursor {
 public:
  TextCursor() = default;
  explicit TextCursor(char* p) : p_(p) {}
  // The const is dropped so that one type serves for reading and writing. A cursor made from
  // read-only text must not be used with the writing methods.
  explicit TextCursor(const char* p) : p_(const_cast<char*>(p)) {}

  void set(char* p) { p_ = p; }
  void set(const char* p) { p_ = const_cast<char*>(p); }
  void clear() { p_ = nullptr; }
  void copy(const TextCursor& other) { p_ = other.p_; }
  char* position() const { return p_; }
  bool valid() const { return p_ != nullptr; }

  // The pointer goes to the table unchecked, so a caller that may hold a cleared cursor or a
  // failed search asks valid() first.
  int current() const { return text_functions.char_at(p_); }
  TextCursor& advance();
  // Returns the position held before the step, like a postfix increment.
  TextCursor post_advance();
  // Takes n steps without looking for the end of the text, so the caller must know that n
  // characters follow. Zero or less gives the same position.
  TextCursor advanced_by(int n) const;
  TextCursor put(int code) const { return TextCursor(text_functions.put_char(p_, code)); }

  bool at(const char* q) const { return p_ == q; }
  // The ordering tests compare addresses and mean something just for positions in the same text.
  bool before(const char* q) const { return p_ < q; }
  bool after(const char* q) const { return p_ > q; }
  bool at_or_before(const char* q) const { return p_ <= q; }
  bool at_or_after(const char* q) const { return p_ >= q; }

  std::size_t char_count() const { return text_functions.char_count(p_); }
  std::size_t byte_length() const { return text_functions.byte_length(p_); }
  // The bytes needed to store the text with its terminator, which is text_functions.unit bytes
  // wide.
  std::size_t byte_size() const { return byte_length() + static_cast<std::size_t>(text_functions.unit); }

  TextCursor write_text(const char* source) const;
  // An invalid `to` means up to the end of the text at `from`. The two ranges may overlap.
  TextCursor write_range(const TextCursor& from, const TextCursor& to) const;

  TextCursor find_char(int code) const { return TextCursor(text_functions.find_char(p_, code)); }
  TextCursor find_any(const char* set) const;
  TextCursor skip_any(const char* set) const;
  std::size_t count_in(const char* set) const;
  std::size_t count_not_in(const char* set) const;
  // Writes terminators into the text, so it needs a writable one; the cursor becomes invalid once
  // the last token is returned.
  char* next_token(const char* delimiters);
  TextCursor copy_field(const TextCursor& source, std::size_t n) const;

  // The remaining entries of text_functions, applied at this position.
  char* copy(const char* s) const { return text_functions.copy(p_, s); }
  char* copy_chars(const char* s, std::size_t n) const { return text_functions.copy_chars(p_, s, n); }
  char* copy_bytes(const char* s, std::size_t n) const { return text_functions.copy_bytes(p_, s, n); }
  // No size of the target is passed along here, so the caller must have made enough room.
  char* append(const char* s) const { return text_functions.append(p_, s); }
  char* append_chars(const char* s, std::size_t n) const { return text_functions.append_chars(p_, s, n); }
  char* append_bytes(const char* s, std::size_t n) const { return text_functions.append_bytes(p_, s, n); }
  TextCursor find_last_char(int code) const { return TextCursor(text_functions.find_last_char(p_, code)); }
  TextCursor find_text(const char* s) const { return TextCursor(text_functions.find_text(p_, s)); }
  int compare(const char* s) const { return text_functions.compare(p_, s); }
  int compare_chars(const char* s, std::size_t n) const { return text_functions.compare_chars(p_, s, n); }
  int compare_bytes(const char* s, std::size_t n) const { return text_functions.compare_bytes(p_, s, n); }
  int collate(const char* s) const { return text_functions.collate(p_, s); }
  int collate_chars(const char* s, std::size_t n) const { return text_functions.collate_chars(p_, s, n); }
  int collate_ignore_case(const char* s) const { return text_functions.collate_ignore_case(p_, s); }
  int collate_ignore_case_chars(const char* s, std::size_t n) const {
    return text_functions.collate_ignore_case_chars(p_, s, n);
  }
  char* lower_text() const { return text_functions.lower_text(p_); }
  char* upper_text() const { return text_functions.upper_text(p_); }

 private:
  bool in_set(const char* set) const;
  char* p_ = nullptr;
};

// Free functions, because they work on a character code and need no position.
inline int text_lower_char(int code) { return text_functions.lower_char(code); }
inline int text_upper_char(int code) { return text_functions.upper_char(code); }
