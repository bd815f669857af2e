#pragma once
// Every firm of the game, a firm's id being its slot.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "game/flow/firm.h"

class FirmArray {
 public:
  FirmArray() : slots(5) {}
  ~FirmArray() { release(); }
  FirmArray(const FirmArray&) = delete;
  FirmArray& operator=(const FirmArray&) = delete;

  // A new firm for the zoo in a free slot; the zoo takes its id and its group.
  // Null when no zoo has that id.
  Firm* create(std::int16_t zoo_id, const char* name);
  // Frees the firm and empties its slot; the zoo forgets its id.
  void remove(std::int32_t id);
  // Frees every firm and empties the array.
  void release();
  Firm* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  std::int32_t size() const { return slots.size(); }

 private:
  PointerSlots<Firm> slots;
};

extern FirmArray firm_array;
