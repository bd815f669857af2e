#pragma once
// A growable byte buffer with a write cursor, for assembling vertex and index
// data. The block grows in steps of 4,096 bytes; the cursor follows it.
#include <cstdint>
#include <memory>

constexpr std::int32_t GROW_BUFFER_STEP = 4096;

class GrowBuffer {
 public:
  GrowBuffer() = default;
  GrowBuffer(const GrowBuffer& other) { copy_from(other); }
  GrowBuffer& operator=(const GrowBuffer& other) {
    if (this != &other) assign(other);
    return *this;
  }

  void allocate(std::int32_t n);
  void copy_from(const GrowBuffer& other) { assign(other); }
  void assign(const GrowBuffer& other);
  void release();
  void reset();
  void reserve(std::int32_t n);
  std::uint8_t* append_space(std::int32_t n);
  void append_buffer(const GrowBuffer& other);
  std::int32_t consume_front(std::int32_t n);
  void swap(GrowBuffer& other);

  std::int32_t used() const { return used_; }
  std::int32_t capacity() const { return capacity_; }
  std::uint8_t* data() { return block.get(); }
  const std::uint8_t* data() const { return block.get(); }
  // Null until something sets it; an offset inside, so it survives moves.
  std::uint8_t* cursor() { return has_cursor ? block.get() + cursor_offset : nullptr; }
  void set_cursor(std::int32_t offset) {
    has_cursor = true;
    cursor_offset = offset;
  }

 private:
  std::unique_ptr<std::uint8_t[]> block;
  std::int32_t capacity_ = 0;
  std::int32_t used_ = 0;
  std::int32_t cursor_offset = 0;
  bool has_cursor = false;
};
