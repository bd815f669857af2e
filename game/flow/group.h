#pragma once
// A company that owns zoos; group 1 is the player's. So far it holds its
// accounts and the expense and income books that placing and removing items
// use; histories, tallies and the month's figures join it with the economy.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "game/flow/books.h"

class Group {
 public:
  std::int16_t id() const { return id_; }
  // The cash balance (account 0).
  float cash() const { return static_cast<float>(books.balance(0)); }
  // Accounts 0 cash, 1 asset value, 2 loan.
  Books books{3};

 private:
  friend class GroupArray;

  std::int16_t id_ = 0;
};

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
