#pragma once
// The growable array of the whole system: fixed-size elements in one block,
// 1-based indices with 0 meaning none, and a cursor on a current element.
// In files the 29-byte header and the element bytes are two blocks.
#include <cstdint>
#include <vector>

class File;
class ReadStream;

// Size of the header as it lies in files.
constexpr int DYN_ARRAY_HEADER_SIZE = 29;
// Largest grow step a file may give; the system's arrays use at most a few hundred.
constexpr std::int32_t MAX_GROW_STEP = 1 << 16;

class DynArray {
 public:
  using Compare = int (*)(const void* a, const void* b);

  DynArray() = default;
  DynArray(std::int32_t element_size, std::int32_t grow_step, std::int32_t initial_capacity = 0) {
    init(element_size, grow_step, initial_capacity);
  }
  DynArray(const DynArray&) = delete;
  DynArray& operator=(const DynArray&) = delete;
  DynArray(DynArray&&) = default;
  DynArray& operator=(DynArray&&) = default;

  void init(std::int32_t element_size, std::int32_t grow_step, std::int32_t initial_capacity = 0);
  void release();
  void dispose() { release(); }
  void set_capacity(std::int32_t n);
  void clear(bool shrink = false);

  void* add(const void* element = nullptr);
  void* add_unique(const void* element);
  void* insert_at_cursor(const void* element = nullptr);
  void* insert_at(std::int32_t position, const void* element = nullptr);
  void remove_at(std::int32_t position);
  void set_at(std::int32_t position, const void* element = nullptr);

  std::int32_t count() const { return count_; }
  std::int32_t cursor() const { return cursor_; }
  std::int32_t capacity() const { return capacity_; }
  std::int32_t grow_step() const { return grow_step_; }
  std::int32_t element_size() const { return element_size_; }
  void* current() { return item(cursor_); }
  void* item(std::int32_t i) {
    return i >= 1 && i <= count_ ? storage.data() + std::size_t(i - 1) * element_size_ : nullptr;
  }
  const void* item(std::int32_t i) const { return const_cast<DynArray*>(this)->item(i); }
  // The first 4 bytes of element i; 0 outside 1 to count.
  std::uint32_t get_word(std::int32_t i) const;
  std::uint32_t get_word(std::int16_t i) const { return get_word(std::int32_t{i}); }
  void first() { cursor_ = count_ > 0 ? 1 : 0; }
  void last() { cursor_ = count_; }
  void seek(std::int32_t i) {
    if (i >= 1 && i <= count_) cursor_ = i;
  }
  // Stable: elements that compare equal keep their order.
  void sort(Compare compare);

  bool write(File& file) const;
  // A header whose element size differs from this array's, or whose counts
  // do not fit the data present, fails the load and leaves the array as it was.
  bool read(File& file);
  bool read(ReadStream& stream);

  std::int32_t find_bytes(const void* element) const;
  bool copy_current(void* out) const;
  // Key types of find_key: 'C' text in the field, 'P' the field points to a
  // text, 'c' byte, 'd' double, 'i' 32-bit integer.
  std::int32_t find_key(std::int32_t offset, char type, const void* value, bool keep_cursor = false);
  // Frees (std::free) the blocks each element points to at the given offsets.
  void free_all(const std::int32_t* offsets, int offset_count);
  void set_key(std::int32_t offset, std::uint8_t type) {
    key_offset_ = offset;
    key_type_ = type;
  }
  // Key types of insert_sorted: 1 i32, 2 i16, 3 i8, 4 pointed-to text, 5 text in the field.
  std::int32_t insert_sorted(const void* element);
  std::int32_t insert_sorted_by(const void* element, Compare compare);

  void header_bytes(std::uint8_t (&bytes)[DYN_ARRAY_HEADER_SIZE]) const;

 protected:
  std::uint8_t* at(std::int32_t i) { return storage.data() + std::size_t(i - 1) * element_size_; }
  void grow_to(std::int32_t needed, std::int32_t new_capacity);
  template <class Source>
  bool read_from(Source& source);

  std::int32_t capacity_ = 0;
  std::int32_t grow_step_ = 0;
  std::int32_t cursor_ = 0;
  std::int32_t count_ = 0;
  std::int32_t element_size_ = 0;
  std::int32_t key_offset_ = -1;
  std::uint8_t key_type_ = 0;
  std::vector<std::uint8_t> storage;
};
