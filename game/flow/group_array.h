#pragma once
// Every group of the game, a group's id being its slot; the array owns them.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "game/flow/group.h"

class GroupArray {
 public:
  GroupArray() : slots(4) {}
  ~GroupArray() { release(); }
  GroupArray(const GroupArray&) = delete;
  GroupArray& operator=(const GroupArray&) = delete;

  // A new group in a free slot.
  Group* create();
  void remove(std::int32_t id);
  void release();
  // Null for a free slot or an id outside the array.
  Group* get(std::int32_t id) const { return slots.get(id); }
  std::int32_t size() const { return slots.size(); }

 private:
  PointerSlots<Group> slots;
};

extern GroupArray group_array;
