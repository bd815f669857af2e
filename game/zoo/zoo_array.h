#pragma once
// Every zoo of the game (the player's and the rivals'), a zoo's id being its
// slot. The array owns the zoos.
#include <cstdint>

#include "engine/core/pointer_slots.h"

class Zoo;
class ZooFile;

class ZooArray {
 public:
  ZooArray() : slots(5) {}
  ~ZooArray() { release_all(); }
  ZooArray(const ZooArray&) = delete;
  ZooArray& operator=(const ZooArray&) = delete;

  // Called when the game world is cleared; the zoos go with release_all.
  void reset() {}
  // A new zoo of that size in a free slot, with its firm "Dummy Zoo", filled
  // from the zoo file when one is given. Null, the array as it was, when the
  // size is refused or the file cannot be loaded (zoo_file_message says why).
  Zoo* add_zoo(const ZooFile* file, std::int16_t group_id, int width, int height, bool keep_units);
  // Releases and frees every zoo, last first, and empties the array.
  void release_all();
  // Removes the zoo's firm, then releases and frees the zoo.
  void remove_zoo(std::int32_t id);
  Zoo* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  // Slots in use and free.
  std::int32_t size() const { return slots.size(); }
  // The slot table itself, for the saved game's zoo section.
  PointerSlots<Zoo>& saved_slots() { return slots; }

 private:
  void free_zoo(std::int32_t id);

  PointerSlots<Zoo> slots;
};

extern ZooArray zoo_array;
