#pragma once
// Many short texts in 4,000-byte blocks that are freed together.
#include <cstdint>

inline constexpr int STRING_BLOCK_TEXT_SIZE = 4000;

struct StringBlock {
  StringBlock* next = nullptr;
  std::int32_t used = 0;
  char texts[STRING_BLOCK_TEXT_SIZE];
};

class StringPool {
 public:
  StringPool() = default;
  ~StringPool() { clear(); }
  StringPool(const StringPool&) = delete;
  StringPool& operator=(const StringPool&) = delete;

  // Stores a copy with its terminator (length -1: measured). A null text
  // reserves the room. Texts of 4,000 characters or more are refused (null).
  char* add(const char* text, int length = -1);
  int total_size() const;
  void clear();

 private:
  char* place(const char* text, int length);

  StringBlock* first_ = nullptr;
  StringBlock* last_ = nullptr;
};
