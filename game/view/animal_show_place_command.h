#pragma once
// The undo record of taking a performer out of an animal theatre onto the
// map: the animal by id and creation stamp, and the theatre. The undo puts
// the animal back into the show.
#include <cstdint>

#include "game/view/zoo_command.h"

class Item;
class Unit;

class AnimalShowPlaceCommand : public ZooCommand {
 public:
  AnimalShowPlaceCommand(const Unit& unit, const Item& theatre);
  void undo() override;

  std::int16_t unit_id;
  std::int32_t stamp;
  std::int32_t theatre_id;
};
