/*
 * Builds a flock, lists it under the id it then carries, and takes flocks down singly or all
 * together.
 */
#include "game/zoo/flock_array.h"

#include "engine/app/config.h"

FlockArray flock_array;

std::int16_t FlockArray::create(std::int16_t zoo_id, int x1, int y1, int x2, int y2, float height,
                                const char* script_name, Scene* scene) {
  Flock* flock = new Flock;
  flock->init(zoo_id, x1, y1, x2, y2, height, script_name, scene);
  flock->id = static_cast<std::int16_t>(slots.add(flock));
  for (int g = 0; g < flock->group_number; ++g) flock->add_group(flock->group_size);
  flock->set_mode(config.flocks_on);
  return flock->id;
}

void FlockArray::remove(std::int32_t id) {
  Flock* flock = slots.get(id);
  if (flock == nullptr) return;
  flock->release();
  delete flock;
  slots.remove(id);
}

void FlockArray::clear_all() {
  // Ids start at 1; remove finds null in a free slot and passes over it.
  for (std::int32_t id = slots.size(); id >= 1; --id) remove(id);
  slots.clear();
}
