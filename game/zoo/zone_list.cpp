/*
 * Creates and frees the zone records held in the global slot list. add() allocates a record and
 * writes its slot number back into it; remove() undoes both and disposes of the water plane's
 * sector.
 */
#include "game/zoo/zone_list.h"

#include "engine/render/scene.h"
#include "engine/render/sector.h"

ZoneList zone_array;

std::int32_t ZoneList::add(std::int16_t zoo_id, std::int16_t x1, std::int16_t z1, std::int16_t x2, std::int16_t z2,
                           std::uint8_t kind) {
  auto* zone = new ZoneRecord;
  zone->zoo_id = zoo_id;
  zone->x1 = x1;
  zone->z1 = z1;
  zone->x2 = x2;
  zone->z2 = z2;
  zone->kind = kind;
  zone->level = ZoneRecord::LEVEL;
  zone->frame_count = ZoneRecord::FRAME_COUNT;
  const std::int32_t id = slots.add(zone);
  zone->id = static_cast<std::int16_t>(id);
  return id;
}

void ZoneList::remove(std::int32_t id) {
  ZoneRecord* zone = slots.get(id);
  if (!zone) return;
  if (Sector* s = zone->sector) {
    // A sector in a scene is the scene's to delete; one never added is ours.
    if (s->scene)
      s->scene->remove_sector(s);
    else
      delete s;
  }
  slots.remove(id);
  delete zone;
}

void ZoneList::clear() {
  // Slot ids start at 1. Gaps are harmless, since remove() returns at once on an empty slot.
  for (std::int32_t id = slots.size(); id >= 1; --id) remove(id);
  slots.clear();
}
