/*
 * Appends, finds and removes ids in lists whose element width is known only at run time; positions
 * count from 1, which leaves 0 to mean absent.
 */
#include "game/zoo/id_list.h"

std::int32_t add_id(DynArray& list, std::int32_t id) {
  if (list.element_size() == 2) {
    // Narrowed first so that add gets a pointer to a value of the element's width.
    const auto small = static_cast<std::int16_t>(id);
    list.add(&small);
  } else {
    list.add(&id);
  }
  return list.count();
}

std::int32_t find_last_id(const DynArray& list, std::int32_t id) {
  for (std::int32_t n = list.count(); n >= 1; --n)
    if (id_at(list, n) == id) return n;
  return 0;
}

bool remove_last_id(DynArray& list, std::int32_t id) {
  const std::int32_t n = find_last_id(list, id);
  if (n == 0) return false;
  list.remove_at(n);
  return true;
}
