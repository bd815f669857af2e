#pragma once
// The undo record of sending an animal into an animal theatre: the animal by
// id and creation stamp. The undo brings it out of the theatre again.
#include <cstdint>

#include "game/view/zoo_command.h"

class Unit;

class AnimalShowSendCommand : public ZooCommand {
 public:
  explicit AnimalShowSendCommand(const Unit& unit);
  void undo() override;

  std::int16_t unit_id;
  std::int32_t stamp;
};
