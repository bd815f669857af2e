#pragma once
// A DynArray whose removed elements leave zeroed slots that later additions
// reuse, the most recently freed first, so an element's index stays its id
// for its whole life. The free list is written to files on its own so that
// ids and the order of reuse survive a save and load.
#include <cstdint>
#include <vector>

#include "engine/core/dyn_array.h"

class File;
class ReadStream;

// Bytes of one free-slot entry in files: the index, then 4 unused bytes.
constexpr int FREE_SLOT_ENTRY_SIZE = 8;

class SlotArray : private DynArray {
 public:
  // Storage for one used record of read_pointers, from the caller's allocator.
  using Allocate = void* (*)(std::uint32_t size, void* user);

  SlotArray() = default;
  SlotArray(std::int32_t element_size, std::int32_t grow_step, std::int32_t user_value = 0,
            std::int32_t initial_capacity = 0) {
    init(element_size, grow_step, user_value, initial_capacity);
  }

  void init(std::int32_t element_size, std::int32_t grow_step, std::int32_t user_value = 0,
            std::int32_t initial_capacity = 0);
  void release();
  void* add(const void* element = nullptr);
  // A slot that is already free is left alone, so no slot is handed out twice.
  void remove(std::int32_t position);
  void add_empty(std::int32_t n);
  void clear();
  // The first pointer-sized word of the current element; 0 when none.
  std::uint64_t current_used() const;
  std::int32_t packed_index(std::int32_t i) const;

  bool write_free_list(File& file) const;
  // Every listed slot must lie in 1 to count, appear once and be empty; any
  // other list fails the load and leaves the free list as it was.
  bool read_free_list(File& file);
  bool read_free_list(ReadStream& stream);
  bool write(File& file) const;
  bool read(File& file);
  bool read(ReadStream& stream);
  // Slots of pointers to records of `record_size` bytes.
  bool write_pointers(File& file, std::uint32_t record_size) const;
  bool read_pointers(File& file, std::uint32_t record_size, Allocate allocate, void* user);

  std::int32_t free_count() const { return std::int32_t(free_slots.size()); }
  std::int32_t free_capacity() const { return free_capacity_; }
  std::int32_t free_slot(std::int32_t i) const { return free_slots.at(i); }
  std::int32_t user_value() const { return user_value_; }

  using DynArray::capacity;
  using DynArray::count;
  using DynArray::current;
  using DynArray::cursor;
  using DynArray::element_size;
  using DynArray::first;
  using DynArray::get_word;
  using DynArray::item;
  using DynArray::last;
  using DynArray::seek;

 private:
  template <class Source>
  bool read_free_from(Source& source);
  template <class Source>
  bool read_from(Source& source);
  void push_free(std::int32_t slot);

  std::vector<std::int32_t> free_slots;  // most recently freed last
  // Whether each slot is on the free list: removing a slot asks this instead
  // of searching the list (emptying an array of thousands was quadratic).
  std::vector<bool> listed_free;
  std::int32_t free_capacity_ = 0;
  std::int32_t user_value_ = 0;
  std::uint8_t reserved = 0;
};
