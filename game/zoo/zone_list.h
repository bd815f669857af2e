#pragma once
// The zones of every zoo: rectangles of a map with a kind byte, each in one
// global slot list so that a zone's id stays its slot for its whole life.
// A water zone carries the sector of its drawn water plane and the frame
// counter of the plane's animated "lake" texture.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "engine/model/water_body.h"

class Sector;

// The zone is the water body its water plane animates the lake frames of
// (frame_for_now and the frame count come from there).
struct ZoneRecord : WaterBody {
  static constexpr std::int16_t FRAME_COUNT = 65;
  static constexpr std::int32_t LEVEL = 100;

  void set_frame(std::int16_t new_frame) { frame = new_frame; }

  std::int16_t id = 0;
  std::int16_t zoo_id = 0;
  std::int16_t x1 = 0, z1 = 0, x2 = 0, z2 = 0;
  std::uint8_t kind = 0;  // 0 one block of the map; 2 the whole map (river water)
  std::int32_t level = 0;
  Sector* sector = nullptr;  // owned; null until the water plane is built
  std::int16_t frame = 0;
};

class ZoneList {
 public:
  static constexpr std::int32_t GROW_STEP = 20;

  ZoneList() : slots(GROW_STEP) {}
  ~ZoneList() { clear(); }
  ZoneList(const ZoneList&) = delete;
  ZoneList& operator=(const ZoneList&) = delete;

  // A new zone in a free slot; its id.
  std::int32_t add(std::int16_t zoo_id, std::int16_t x1, std::int16_t z1, std::int16_t x2, std::int16_t z2,
                   std::uint8_t kind);
  // Frees the zone with its sector; an empty slot is left alone.
  void remove(std::int32_t id);
  ZoneRecord* get(std::int32_t id) const { return slots.get(id); }
  std::int32_t size() const { return slots.size(); }
  // Removes every zone, last first, and empties the list (end of a game).
  void clear();
  // The world is cleared: the zones go with the game's end, not here.
  void reset() {}

 private:
  PointerSlots<ZoneRecord> slots;
};

extern ZoneList zone_array;
