#pragma once
// The scene's growable lists: plain arrays of pointers (or plain records)
// with a count and a capacity that grows by a fixed step.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

template <typename T>
void list_reserve(T*& items, std::int32_t& capacity, std::int32_t new_capacity) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (new_capacity <= capacity) return;
  void* grown = std::realloc(items, sizeof(T) * static_cast<std::size_t>(new_capacity));
  if (!grown) std::abort();
  items = static_cast<T*>(grown);
  capacity = new_capacity;
}

template <typename T>
void list_append(T*& items, std::int32_t& count, std::int32_t& capacity, std::int32_t step, const T& item) {
  if (count >= capacity) list_reserve(items, capacity, count + step);
  items[count++] = item;
}

// Index of the item, or -1.
template <typename T>
std::int32_t list_find(T* const* items, std::int32_t count, const T* item) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (items[i] == item) return i;
  }
  return -1;
}

template <typename T>
void list_remove_at(T* items, std::int32_t& count, std::int32_t index) {
  std::copy(items + index + 1, items + count, items + index);
  --count;
}

template <typename T>
void list_free(T*& items, std::int32_t& count, std::int32_t& capacity) {
  std::free(items);
  items = nullptr;
  count = capacity = 0;
}
