/*
 * Manages one owned block in which the first used_ bytes are data and the rest is room to grow.
 * Appending goes through reserve(), which may move the block, so pointers into it last only until
 * the next growth.
 */
#include "engine/core/grow_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

void GrowBuffer::allocate(std::int32_t n) {
  n = std::max(n, 0);
  block = std::make_unique<std::uint8_t[]>(std::size_t(n));
  capacity_ = n;
  used_ = 0;
  has_cursor = false;
  cursor_offset = 0;
}

// The old block is dropped before the copy, so other must be a different buffer; operator= checks
// this.
void GrowBuffer::assign(const GrowBuffer& other) {
  allocate(other.used_);
  if (other.used_ > 0) std::memcpy(block.get(), other.block.get(), std::size_t(other.used_));
  used_ = other.used_;
  has_cursor = other.has_cursor;
  cursor_offset = other.cursor_offset;
}

void GrowBuffer::release() {
  block.reset();
  capacity_ = used_ = cursor_offset = 0;
  has_cursor = false;
}

// Keeps the block and its capacity for refilling.
void GrowBuffer::reset() {
  used_ = 0;
  set_cursor(0);
}

void GrowBuffer::reserve(std::int32_t n) {
  if (capacity_ >= n) return;
  // Rounds up past n, so 5000 gives 8192 and exactly 4096 also gives 8192.
  const std::int32_t grown = (n / GROW_BUFFER_STEP + 1) * GROW_BUFFER_STEP;
  auto bigger = std::make_unique<std::uint8_t[]>(std::size_t(grown));
  if (used_ > 0) std::memcpy(bigger.get(), block.get(), std::size_t(used_));
  block = std::move(bigger);
  capacity_ = grown;
}

std::uint8_t* GrowBuffer::append_space(std::int32_t n) {
  reserve(used_ + n);
  std::uint8_t* space = block.get() + used_;
  used_ += n;
  return space;
}

void GrowBuffer::append_buffer(const GrowBuffer& other) {
  if (other.used_ <= 0) return;
  const std::int32_t n = other.used_;  // other may be this buffer
  std::uint8_t* space = append_space(n);
  std::memmove(space, (&other == this ? block.get() : other.block.get()), std::size_t(n));
}

std::int32_t GrowBuffer::consume_front(std::int32_t n) {
  n = std::clamp(n, 0, used_);
  if (n > 0) std::memmove(block.get(), block.get() + n, std::size_t(used_ - n));
  used_ -= n;
  // The cursor moves back with the data; if its byte was dropped, it lands at 0.
  cursor_offset = std::max(cursor_offset - n, 0);
  return n;
}

void GrowBuffer::swap(GrowBuffer& other) {
  std::swap(block, other.block);
  std::swap(capacity_, other.capacity_);
  std::swap(used_, other.used_);
  std::swap(cursor_offset, other.cursor_offset);
  std::swap(has_cursor, other.has_cursor);
}
