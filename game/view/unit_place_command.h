#pragma once
// The undo record of putting a bought animal or a hired person on the map:
// the unit by id and creation stamp. The undo takes the unit off again (with
// the crate it waits in) and gives the price back.
#include <cstdint>

#include "game/view/zoo_command.h"

class Unit;

class UnitPlaceCommand : public ZooCommand {
 public:
  explicit UnitPlaceCommand(const Unit& unit);
  void undo() override;

  std::int16_t unit_id;
  std::int32_t stamp;
};
