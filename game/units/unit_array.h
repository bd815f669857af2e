#pragma once
// Every unit of the game, a unit's id being its slot. The factory functions
// make the units the array owns; units filed with add stay their maker's.
// The species and person classes the factory picks from grow with the unit
// core.
#include <cstdint>
#include <vector>

#include "engine/core/pointer_slots.h"
#include "game/units/unit.h"

struct AnimalRecord;
struct HumanLook;
class UnitAnimal;
class UnitVisitor;

class UnitArray {
 public:
  UnitArray() : slots(50) {}
  ~UnitArray() { release(); }
  UnitArray(const UnitArray&) = delete;
  UnitArray& operator=(const UnitArray&) = delete;

  // The unit factory: a new unit of zoo `zoo` standing at tile (x, y),
  // filed and owned by the array. An animal comes from its life record; a
  // person of the human type (1 visitor, 2 to 10 staff, 11 the player's
  // character) from its gender letter (0: drawn) and look (null: none yet);
  // a visitor joins the leader's party or, without one, leads its own.
  UnitAnimal* create_animal(std::int16_t zoo, std::int16_t x, std::int16_t y, const AnimalRecord& record);
  Unit* create_human(std::int16_t zoo, std::int16_t x, std::int16_t y, std::int16_t human_type,
                     std::uint8_t gender, const HumanLook* look);
  UnitVisitor* create_visitor(std::int16_t zoo, std::int16_t x, std::int16_t y, std::uint8_t gender,
                              const HumanLook* look, const UnitVisitor* leader);
  // Empties the slot and, for a unit the factory made, deletes it.
  void destroy(std::int32_t id);
  // Destroys every unit, last first, and empties the array.
  void release();
  bool made_by_factory(std::int32_t id) const { return owns(id); }

  // Files the unit in a free slot and gives it that id; a unit without a
  // serial number (not read from a file) gets the next one.
  std::int16_t add(Unit* unit);
  // Empties the unit's slot; the unit itself is the caller's.
  void remove(std::int32_t id) { slots.remove(id); }
  // Null when the slot is empty.
  Unit* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  void clear() { release(); }
  // Slots in use and free.
  std::int32_t size() const { return slots.size(); }
  // A new world's units count from serial number 1 again.
  void reset_serial() { last_serial_ = 0; }
  std::int32_t last_serial() const { return last_serial_; }

 private:
  std::int16_t file_owned(Unit* unit);
  bool owns(std::int32_t id) const { return id >= 1 && std::size_t(id) < owned_.size() && owned_[std::size_t(id)]; }

  PointerSlots<Unit> slots;
  std::vector<bool> owned_;  // by id
  std::int32_t last_serial_ = 0;
};

extern UnitArray unit_array;
