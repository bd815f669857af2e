#pragma once
// The undo record of putting an animal from the animal profile list onto the
// map: the animal by id and creation stamp. The undo takes it back into the
// list, unless the list is full.
#include <cstdint>

#include "game/view/zoo_command.h"

class Unit;

class AnimalFromProfileCommand : public ZooCommand {
 public:
  explicit AnimalFromProfileCommand(const Unit& unit);
  void undo() override;

  std::int16_t unit_id;
  std::int32_t stamp;
};
