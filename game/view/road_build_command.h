#pragma once
// The undo record of a road run: every block it changed with the road value
// the block had before.
#include <cstdint>
#include <vector>

#include "game/view/zoo_command.h"

class Zoo;

class RoadBuildCommand : public ZooCommand {
 public:
  struct Cell {
    std::int16_t x, y;
    std::int16_t previous;  // the block's road type before the run
  };

  explicit RoadBuildCommand(Zoo& zoo);
  void add_cell(std::int16_t x, std::int16_t y, std::int16_t previous);
  // Writes the old road values back, last change first, and refunds the cost.
  void undo() override;

  std::int16_t zoo_id;
  std::vector<Cell> cells;
};
