#pragma once
// The id lists of a zoo and of its sectors: DynArrays of 16-bit or 32-bit
// ids, searched from the last element so that the newest entry goes first.
#include <cstdint>
#include <cstring>

#include "engine/core/dyn_array.h"

// Appends the id in the list's element width; the new count.
std::int32_t add_id(DynArray& list, std::int32_t id);
// Element n from 1, sign-extended for 16-bit lists; 0 outside the list.
// Inline: the zoo's walks over its unit and visitor lists read thousands a tick.
inline std::int32_t id_at(const DynArray& list, std::int32_t n) {
  const void* p = list.item(n);
  if (!p) return 0;
  if (list.element_size() == 2) {
    std::int16_t id = 0;
    std::memcpy(&id, p, sizeof id);
    return id;
  }
  if (list.element_size() >= 4) {
    std::int32_t id = 0;
    std::memcpy(&id, p, sizeof id);
    return id;
  }
  return static_cast<std::int32_t>(list.get_word(n));
}
// Position of the last element equal to the id, 0 when absent.
std::int32_t find_last_id(const DynArray& list, std::int32_t id);
// Removes the last element equal to the id; false when absent.
bool remove_last_id(DynArray& list, std::int32_t id);
