#pragma once
// The enclosures of one zoo, each at a stable slot that is its area id and
// the value its cells carry; removed cages leave slots later cages reuse.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "game/zoo/cage.h"

class File;

class CageArray {
 public:
  CageArray() : slots(10) {}
  ~CageArray() { clear_all(); }
  CageArray(const CageArray&) = delete;
  CageArray& operator=(const CageArray&) = delete;

  // Called when a map is set up.
  void reset() {}
  // Frees every cage, the last slot first, and empties the array.
  void clear_all();
  // A new cage in the most recently freed slot, else a new one at the end.
  Cage* add_cage(std::int16_t zoo_id);
  void remove_cage(std::int32_t i);
  // Null for an empty slot or an i outside 1 to size().
  Cage* get(std::int32_t i) const { return slots.get(i); }
  bool is_free(std::int32_t i) const { return get(i) == nullptr; }
  // Slots in use and free.
  std::int32_t size() const { return slots.size(); }

  // The saved games' slot list: the i16 slot count, per slot an empty flag
  // (1 empty) and the cage, then the free-slot list.
  bool write(File& file) const;
  // A cage whose area id is not its slot, or any damaged record, fails the
  // read; the array is then left empty.
  bool read(File& file);

 private:
  PointerSlots<Cage> slots;
};
