#pragma once
// A SlotArray of object pointers: the global object arrays (zoos, firms,
// units, items, road pieces) keep each object at a stable 1-based slot that
// is its id. The table does not own the objects; its owner frees them.
#include <cstdint>
#include <cstring>

#include "engine/core/slot_array.h"

template <class T>
class PointerSlots {
 public:
  PointerSlots(std::int32_t grow_step) : slots(sizeof(T*), grow_step) {}

  // Stores the object in the most recently freed slot, else a new one; the id.
  std::int32_t add(T* object) {
    slots.add(&object);
    return slots.cursor();
  }
  // Null for 0, an id past the end or a free slot.
  T* get(std::int32_t id) const {
    const void* p = slots.item(id);
    if (!p) return nullptr;
    T* object;
    std::memcpy(&object, p, sizeof object);
    return object;
  }
  bool is_free(std::int32_t id) const { return get(id) == nullptr; }
  void remove(std::int32_t id) { slots.remove(id); }
  // Slots in use and free; ids run 1 to size().
  std::int32_t size() const { return slots.count(); }
  void clear() { slots.clear(); }
  // Saved games: an empty slot appended in place of a freed one, and the
  // free list written and restored on its own, so that ids and the order of
  // reuse survive a save and load.
  void add_empty(std::int32_t n) { slots.add_empty(n); }
  bool write_free_list(File& file) const { return slots.write_free_list(file); }
  bool read_free_list(File& file) { return slots.read_free_list(file); }
  std::int32_t free_count() const { return slots.free_count(); }

 private:
  SlotArray slots;
};
