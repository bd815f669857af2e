/*
 * Packs texts one after another into the last block of a linked list and starts a new block when a
 * text does not fit. Stored texts do not move, so their pointers hold until clear().
 */
#include "engine/core/string_pool.h"

#include <cstring>

char* StringPool::place(const char* text, int length) {
  // The extra 1 is the terminator: with 3,990 bytes used, 9 characters just fit and 10 do not.
  if (last_ == nullptr || last_->used + length + 1 > STRING_BLOCK_TEXT_SIZE) return nullptr;
  char* at = last_->texts + last_->used;
  if (text != nullptr) std::memcpy(at, text, static_cast<std::size_t>(length));
  at[length] = 0;
  last_->used += length + 1;
  return at;
}

char* StringPool::add(const char* text, int length) {
  // The measurement stops at the block size, so an overlong text is refused by the next check.
  if (length < 0) length = text != nullptr ? static_cast<int>(strnlen(text, STRING_BLOCK_TEXT_SIZE)) : 0;
  if (length >= STRING_BLOCK_TEXT_SIZE) return nullptr;
  if (char* at = place(text, length)) return at;
  auto* block = new StringBlock;
  if (last_ != nullptr)
    last_->next = block;
  else
    first_ = block;
  last_ = block;
  // Cannot fail: at most 3,999 characters and a terminator go into an empty block.
  return place(text, length);
}

int StringPool::total_size() const {
  int total = 0;
  for (const StringBlock* b = first_; b != nullptr; b = b->next) total += b->used;
  return total;
}

void StringPool::clear() {
  while (first_ != nullptr) {
    StringBlock* next = first_->next;
    delete first_;
    first_ = next;
  }
  last_ = nullptr;
}
