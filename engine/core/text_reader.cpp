/*
 * Loads a text into one owned block and steps a single cursor through it, handing out lines,
 * words, numbers and blocks closed by "~". The three ways of opening all end in take, which
 * refills the block and puts the cursor at its start, so pointers into an earlier text must not be
 * kept. Each reading call starts where the last one left the cursor. Several scans watch for the
 * end mark alone and not for size_, so the mark must stay in place.
 */
#include "engine/core/text_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/text_cursor.h"

namespace {

constexpr char CR = 0x0D;
constexpr char LF = 0x0A;
constexpr char VT = 0x0B;

bool is_separator(char c) { return c == ' ' || c == ',' || c == ':' || c == '\t'; }
bool ends_word(char c) { return is_separator(c) || c == '=' || c == CR; }

}  // namespace

// The end mark is followed by zero bytes so that no character step of any
// text mode runs past the block, even one that starts just before the mark.
void TextReader::take(const char* bytes, std::size_t n) {
  text_.assign(n + 4, 0);
  if (n > 0) std::memcpy(text_.data(), bytes, n);
  text_[n] = END_MARK;
  size_ = static_cast<std::int32_t>(n);
  cursor_ = text_.data();
}

bool TextReader::open(std::string_view path) {
  take(nullptr, 0);
  if (!open_read(path, true, false)) return false;
  // The cap leaves room for the four extra bytes of take within the 32-bit size_.
  const std::int64_t n = std::clamp<std::int64_t>(File::size(), 0, INT32_MAX - 4);
  std::vector<char> bytes(static_cast<std::size_t>(n));
  const bool ok = read(bytes.data(), static_cast<std::uint32_t>(n));
  File::close();
  // After a failed read the text is empty, not half filled.
  take(bytes.data(), ok ? bytes.size() : 0);
  return ok;
}

void TextReader::open_memory(const void* block, std::size_t n) {
  take(static_cast<const char*>(block), std::min<std::size_t>(n, INT32_MAX - 4));
}

bool TextReader::open_from_file(File& file, std::uint32_t n) {
  const std::int64_t left = std::max<std::int64_t>(file.size() - file.tell(), 0);
  std::vector<char> bytes(
      static_cast<std::size_t>(std::min<std::int64_t>(n, std::min<std::int64_t>(left, INT32_MAX - 4))));
  const bool ok = file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  take(bytes.data(), ok ? bytes.size() : 0);
  return ok;
}

void TextReader::skip_separators() {
  while (is_separator(*cursor_)) ++cursor_;
}

bool TextReader::past_end(const char* p) const { return p >= text_.data() + size_ || *p == END_MARK; }

char* TextReader::next_line() {
  while (*cursor_ != CR && *cursor_ != END_MARK) ++cursor_;
  // The LF is taken only right after a CR; a lone LF does not end a line.
  if (*cursor_ == CR && *++cursor_ == LF) ++cursor_;
  skip_separators();
  return at_end() ? nullptr : cursor_;
}

char* TextReader::next_word(bool consume) {
  char* const saved = cursor_;
  skip_separators();
  while (*cursor_ == CR)
    if (next_line() == nullptr) return nullptr;
  int n = 0;
  // Letters beyond WORD_SIZE are dropped, but the cursor still passes them. '=' ends a word
  // without being a separator, so it stays under the cursor.
  for (; !ends_word(*cursor_) && *cursor_ != END_MARK; ++cursor_)
    if (n < WORD_SIZE) word_[n++] = *cursor_;
  word_[n] = 0;
  // A word that runs straight into the end mark gives null, although word_ holds its letters.
  const bool cut_by_end = at_end();
  if (!cut_by_end) skip_separators();
  if (!consume) cursor_ = saved;
  return cut_by_end ? nullptr : word_;
}

double TextReader::next_number() {
  const char* word = next_word(true);
  return word != nullptr ? std::atof(word) : 0.0;
}

// The buffer needs n + 1 bytes, as the terminator may land at buffer[n]. The part of the line
// beyond n is skipped.
char* TextReader::read_line_text(char* buffer, int n) {
  skip_separators();
  if (*cursor_ == CR) next_line();
  int stored = 0;
  for (const char* p = cursor_; stored < n && *p != CR && *p != END_MARK; ++p) buffer[stored++] = *p;
  buffer[stored] = 0;
  return next_line();
}

int TextReader::read_text_block(char* buffer, int n) {
  skip_separators();
  if (*cursor_ == CR) next_line();
  const int unit = text_functions.unit;
  int stored = 0;
  TextCursor in(cursor_);
  while (n >= 2 + unit && stored + 1 < n - 1 && !past_end(in.position())) {
    int c = in.post_advance().current();
    if (c == '~') break;
    // A CR LF pair becomes one space, and VT becomes LF and swallows a line break after it: "a CR
    // LF b VT CR LF c" is stored as "a b LF c".
    if (c == CR && in.current() == LF) {
      in.advance();
      c = ' ';
    } else if (c == VT) {
      c = LF;
      if (in.current() == CR) in.advance();
      if (in.current() == LF) in.advance();
    }
    if (stored + 2 + unit > n) break;  // a two-byte character and the terminator must still fit
    stored = static_cast<int>(TextCursor(buffer + stored).put(c).position() - buffer);
  }
  if (n >= unit) std::memset(buffer + stored, 0, static_cast<std::size_t>(unit));
  // A two-byte step may pass the end mark, so the cursor is pulled back to it.
  cursor_ = std::min(in.position(), text_.data() + size_);
  return stored + 2;
}

int TextReader::peek_char(bool advance) {
  while (*cursor_ == CR || *cursor_ == LF) ++cursor_;
  if (at_end()) return 0;
  const int c = static_cast<unsigned char>(*cursor_);
  if (advance) ++cursor_;
  return c;
}

// The cursor moves only on a hit, to behind the match and the separators after it.
char* TextReader::find(const char* text) {
  char* end = text_.data() + size_;
  char* const limit = std::find(cursor_, end, END_MARK);
  const std::size_t n = std::strlen(text);
  char* at = std::search(cursor_, limit, text, text + n);
  if (at == limit || n == 0) return nullptr;
  cursor_ = at + n;
  skip_separators();
  return cursor_;
}
