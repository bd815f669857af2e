#pragma once
// The undo record of taking an animal off the map into the animal profile
// list: the animal's serial number (its profile record carries the same) and
// where it stood. The undo puts it back on the map from the list, and its
// price back among the assets of its firm and of the firm's group.
#include <cstdint>

#include "game/view/zoo_command.h"

class UnitAnimal;

class AnimalToProfileCommand : public ZooCommand {
 public:
  explicit AnimalToProfileCommand(const UnitAnimal& animal);
  void undo() override;

  std::int32_t serial;
  std::int16_t zoo_id;
  std::uint8_t heading;
  std::int16_t x, y;
};
