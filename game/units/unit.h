#pragma once
// The base of every creature and person in a zoo. So far it holds what the
// zoo's lists need: the unit's id and zoo, and the as-kind queries through
// which code holding a Unit finds out what it is. Tasks, orders and movement
// join it with the unit core.
#include <cstdint>

#include "game/objects/game_object.h"

class UnitAnimal;
class UnitHuman;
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

  std::int16_t id = 0;         // slot in unit_array
  std::int16_t zoo_index = 0;  // slot of its zoo in zoo_array
  float world_x = 0.0f, world_z = 0.0f;  // the centre, 32 world units a cell
  std::int16_t size = 1;                 // footprint side in cells, 1 to 5
  std::int32_t inside_item = 0;          // item id of the item the unit is in, 0 none
};
