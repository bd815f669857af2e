#pragma once
// Every group of the game, a group's id being its slot; the array owns them.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "game/flow/group.h"

class File;

class GroupArray {
 public:
  GroupArray() : slots(1) {}
  ~GroupArray() { release(); }
  GroupArray(const GroupArray&) = delete;
  GroupArray& operator=(const GroupArray&) = delete;

  // A new group with its starting cash in a free slot; its id.
  std::int16_t create_group(float starting_cash);
  void remove(std::int32_t id);
  void release();
  // Null for a free slot or an id outside the array.
  Group* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  std::int32_t size() const { return slots.size(); }

  // Saved games: the slot list of the groups' records, each read into a
  // group from allocate_group. Reading needs an empty array; the groups read
  // before a failure stay in it.
  bool write(File& file) const;
  bool read(File& file);

  // The groups' periodic work, last slot first.
  void half_hour_update();
  void end_of_month();
  void end_of_year();

 private:
  // A zeroed group, not yet in a slot, for the reader to fill.
  static Group* allocate_group() { return new Group; }
  template <class Visit>
  void each_backwards(Visit visit) {
    for (std::int32_t id = slots.size(); id >= 1; --id)
      if (Group* g = slots.get(id)) visit(*g);
  }
  PointerSlots<Group> slots;
};

extern GroupArray group_array;
