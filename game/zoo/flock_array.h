#pragma once
// Every flock of every zoo, a flock's id being its slot. The list owns the
// flocks; each zoo lists the ids of its own.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "game/zoo/flock.h"

class Scene;

class FlockArray {
 public:
  FlockArray() : slots(5) {}
  ~FlockArray() { clear_all(); }
  FlockArray(const FlockArray&) = delete;
  FlockArray& operator=(const FlockArray&) = delete;

  // Makes and lists a flock of the script over the cell rectangle with its
  // groups, shown or hidden by the player's flock option; the flock's id.
  std::int16_t create(std::int16_t zoo_id, int x1, int y1, int x2, int y2, float height, const char* script_name,
                      Scene* scene);
  // Releases and deletes the flock and frees its slot.
  void remove(std::int32_t id);
  // The same for every flock, then empties the list: when a game ends or its
  // world is cleared.
  void clear_all();

  Flock* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  // Slots in use and free.
  std::int32_t size() const { return slots.size(); }

 private:
  PointerSlots<Flock> slots;
};

extern FlockArray flock_array;
