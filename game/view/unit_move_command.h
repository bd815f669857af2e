#pragma once
// The undo record of moving an animal or a person: its tile and heading
// before the move, and its creation stamp.
#include <cstdint>

#include "game/view/zoo_command.h"

class Unit;

class UnitMoveCommand : public ZooCommand {
 public:
  explicit UnitMoveCommand(const Unit& unit);
  void undo() override;

  std::int16_t unit_id;
  std::uint8_t heading;
  std::int16_t x, y;
  std::int32_t stamp;
};
