#pragma once
// The undo record of selling an animal: where it stood, its whole life record
// and the two sums the sale booked (the price moved from asset value to cash,
// the resale value written off). The undo brings the animal back as it was
// and takes the sale back out of the books and the sales counts.
#include <cstdint>
#include <memory>

#include "game/flow/animal_record.h"
#include "game/view/zoo_command.h"

class UnitAnimal;

class AnimalRemoveCommand : public ZooCommand {
 public:
  explicit AnimalRemoveCommand(UnitAnimal& animal);
  ~AnimalRemoveCommand() override;
  void undo() override;

  std::int16_t zoo_id;
  std::uint8_t heading;
  std::int16_t x, y;
  std::unique_ptr<AnimalRecord> life;
  ActionCost write_off;  // the second cost: the resale value, category 7
};
