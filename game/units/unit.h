#pragma once
// The base of every creature and person in a zoo. So far it holds what the
// zoo's lists and edits need: the unit's id and zoo, where it stands, the
// item it is inside, and the as-kind queries through which code holding a
// Unit finds out what it is. Tasks, orders and movement join it with the
// unit core.
#include <cstdint>

#include "engine/core/byte_angle.h"
#include "game/objects/game_object.h"

class Cage;
class Item;

class UnitAnimal;
class UnitHuman;
class UnitManager;
class UnitPlayerCharacter;
class UnitStaff;
class UnitVisitor;
class Zoo;

class Unit : public GameObject {
 public:
  Unit* as_unit() override { return this; }
  Zoo* zoo() override;

  virtual UnitHuman* as_human() { return nullptr; }
  virtual UnitVisitor* as_visitor() { return nullptr; }
  virtual UnitStaff* as_staff() { return nullptr; }
  virtual UnitPlayerCharacter* as_player_character() { return nullptr; }
  virtual UnitAnimal* as_animal() { return nullptr; }
  // The staff kinds the research screens list (facility manager, curator,
  // vet, visitor-service manager, education director).
  virtual UnitManager* as_manager() { return nullptr; }

  // One update tick: the unit's tasks and orders. A unit that wants to leave
  // sets its remove bit here; its zoo removes it once every unit has run.
  virtual void process() {}

  // Hangs a particle script over the unit; false when none was attached. The
  // effect system answers false until units carry effects.
  virtual bool add_particle_effect(const char* /*script*/) { return false; }

  // The footprint on the map (unit_footprint.cpp): a square of `size` cells
  // centred on the world position; its first and last cell column and row.
  float footprint_left() const;
  float footprint_top() const;
  std::int32_t tile_x_from_position() const;
  std::int32_t tile_z_from_position() const;
  std::int32_t last_tile_x_from_position() const;
  std::int32_t last_tile_z_from_position() const;
  // An animal's recalculation marks (1, 2, 4, ... 128); other units keep none.
  virtual void add_flags(std::uint8_t /*bits*/) {}
  // The height of what it stands on; so far the terrain under its centre.
  virtual void recalc_z();
  // Lets go of every use point of the item it holds.
  void release_use_point(Item& item);
  // Forgets the item it was inside.
  void leave_item() { inside_item = 0; }
  // The cage of its cell; null outside any cage.
  Cage* cage();

  std::int16_t x2() const { return static_cast<std::int16_t>(x + size - 1); }
  std::int16_t y2() const { return static_cast<std::int16_t>(y + size - 1); }

  std::int16_t id = 0;         // slot in unit_array
  std::int16_t zoo_index = 0;  // slot of its zoo in zoo_array

  // What the map's placement checks and moves read and change; the unit core
  // keeps these up to date and completes the operations below.
  static constexpr std::uint8_t NO_PLACE = 0x80;  // direction bit: off the map
  bool covers(int cx, int cy) const { return cx >= x && cx <= x2() && cy >= y && cy <= y2(); }
  bool overlaps(int x1, int y1, int x2_, int y2_) const { return x1 <= x2() && x2_ >= x && y1 <= y2() && y2_ >= y; }
  // The heading as one of eight compass steps, and set from one.
  std::uint8_t direction() const { return static_cast<std::uint8_t>(((heading.raw() + 16) >> 5) & 7); }
  void set_direction(std::uint8_t d) { heading.set_raw(static_cast<std::uint8_t>((d & 7) << 5)); }
  // Ends every task the unit has.
  virtual void cancel_all() { task = 0; }
  virtual void remove_from_scene(bool /*fade*/) {}
  virtual void set_position(std::int16_t tx, std::int16_t ty) { x = tx, y = ty; }

  std::int16_t x = 0, y = 0;   // tile column and row
  std::int16_t size = 1;       // footprint side in cells, 1 to 5
  float world_x = 0.0f, world_z = 0.0f, world_height = 0.0f;
  ByteAngle heading;
  std::int32_t inside_item = 0;  // item id, 0 none
  std::int16_t task = 0;         // current task code (UnitTask)
  std::int16_t task_history_count = 0;
  std::int16_t type = 0;  // the subspecies of an animal, the human type of a person
  std::uint8_t unit_flags = 0;

  // Bit 1 of the flag byte: remove at the end of the tick. The zoo map
  // reader sets 4 and 8 on the units it brings in.
  static constexpr std::uint8_t FLAG_REMOVE = 0x01;
  bool wants_removal() const { return (unit_flags & FLAG_REMOVE) != 0; }
  void mark_for_removal() { unit_flags |= FLAG_REMOVE; }
};

// Human types the map's checks tell apart.
inline constexpr std::int16_t HUMAN_VISITOR = 1, HUMAN_KEEPER = 2, HUMAN_PLAYER_CHARACTER = 11;
