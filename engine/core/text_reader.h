#pragma once
// A whole text file in memory, read as lines, words, numbers and text blocks
// marked by "~". The text is followed by the end mark 0x1A, at which every
// operation stops; lines end with CR (optionally followed by LF).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/file.h"

class TextReader : public File {
 public:
  static constexpr char END_MARK = 0x1A;
  static constexpr int WORD_SIZE = 256;

  TextReader() { take(nullptr, 0); }
  ~TextReader() override = default;

  // A missing file is fatal (File).
  bool open(std::string_view path);
  void open_memory(const void* block, std::size_t n);
  bool open_from_file(File& file, std::uint32_t n);

  bool at_end() const { return *cursor_ == END_MARK; }
  char* next_line();
  // Null at the end of the text; with consume false the cursor stays put.
  char* next_word(bool consume = true);
  double next_number();
  char* read_line_text(char* buffer, int n);
  int read_text_block(char* buffer, int n);
  int peek_char(bool advance);
  char* find(const char* text);

  char* cursor() const { return cursor_; }
  int size() const { return size_; }

 private:
  void take(const char* bytes, std::size_t n);
  void skip_separators();
  bool past_end(const char* p) const;

  std::vector<char> text_ = std::vector<char>(4, 0);
  char* cursor_ = nullptr;
  char word_[WORD_SIZE + 1] = {};
  std::int32_t size_ = 0;
};
