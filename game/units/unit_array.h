#pragma once
// Every unit of the game, a unit's id being its slot. The factory makes the
// units and the array owns what it made: removing a unit deletes it. A unit
// built elsewhere and filed with add (test fixtures) stays its maker's and
// only leaves its slot.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/pointer_slots.h"
#include "game/units/unit.h"
#include "game/units/unit_route.h"

class File;
struct AnimalRecord;
struct HumanLook;
class UnitAnimal;
class UnitVisitor;

class UnitArray {
 public:
  // Ids are 16-bit: add refuses once this many units are filed.
  static constexpr std::int32_t MAX_UNITS = 32767;
  static constexpr std::int32_t GROW_STEP = 300;

  UnitArray();
  ~UnitArray();
  UnitArray(const UnitArray&) = delete;
  UnitArray& operator=(const UnitArray&) = delete;

  // The factory: a new, unfiled unit of the class of the human type (0 an
  // animal, 1 visitor, 2 to 10 staff, 11 the player's character) or, for an
  // animal, of its subspecies' species type 1 to 26. Null for any other.
  // The unit goes to add, which then owns it, or is deleted by the caller.
  Unit* create_unit(std::int16_t human_type, std::int16_t subspecies);

  // The creation wrappers: factory, add, the next serial number, then the
  // kind's set-up at tile (x, y) of zoo `zoo`. An animal comes from its
  // life record; a person of the human type from its gender letter (0:
  // drawn) and look (null: none yet); a visitor joins the leader's party or,
  // without one, leads its own. Null, reported, for a type without a class
  // and when the array is full.
  UnitAnimal* create_animal(std::int16_t zoo, std::int16_t x, std::int16_t y, const AnimalRecord& record);
  Unit* create_human(std::int16_t zoo, std::int16_t x, std::int16_t y, std::int16_t human_type,
                     std::uint8_t gender, const HumanLook* look);
  UnitVisitor* create_visitor(std::int16_t zoo, std::int16_t x, std::int16_t y, std::uint8_t gender,
                              const HumanLook* look, UnitVisitor* leader);

  // Files the unit in the most recently freed slot, else a new one, and
  // gives it that id; 0, changing nothing, when MAX_UNITS are filed.
  std::int16_t add(Unit* unit);
  // Empties the slot; a unit the factory made is deleted.
  void remove(std::int32_t id);
  // Removes every unit, last first, empties the array and restarts serials.
  void release_all();
  // When the world is cleared: the next unit made gets serial 1.
  void reset_serial() { serial_ = 0; }

  // Null when the slot is empty.
  Unit* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  // Slots in use and free; ids run 1 to size().
  std::int32_t size() const { return slots.size(); }
  std::int32_t unit_count() const { return count_; }
  std::int32_t last_serial() const { return serial_; }
  bool made_by_factory(std::int32_t id) const { return owns(id); }

  // Section 7 of saved games (save_section_units.cpp): the last serial and
  // the slot list of every unit with its class's category and type. Reading
  // needs an empty array and keeps every id and free slot; a category or type
  // the factory cannot make fails it.
  bool write_saved(File& file) const;
  bool read_saved(File& file);

  // The calendar's sweeps over every unit, last id first: every half hour
  // (upkeep), every hour (role) and at each new month (extra).
  void half_hourly_update();
  void hourly_update();
  void monthly_update();

  // Scratch cell lists of the units' area path planning, shared by all.
  UnitRoute area_routes[2];

 private:
  // Files a unit of the factory under the next serial; false, reported and
  // the unit deleted, when the factory had none or the array is full.
  bool file_new(Unit* unit, std::int16_t human_type, std::int16_t subspecies);
  void sweep(void (Unit::*update)());
  bool owns(std::int32_t id) const {
    return id >= 1 && std::size_t(id) < owned_.size() && owned_[std::size_t(id)];
  }

  PointerSlots<Unit> slots;
  std::vector<bool> owned_;               // by id
  std::unordered_set<const Unit*> made_;  // made by create_unit, not yet filed
  std::int32_t count_ = 0;
  std::int32_t serial_ = 0;  // the last serial number given
};

extern UnitArray unit_array;
