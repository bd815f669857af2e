#pragma once
// The undo record of terrain work: the zoo's whole corner grid as it was
// before a stroke (or before the first stroke of a whole edit), swapped back
// by the undo, and the cells the stroke changed.
#include <cstdint>
#include <vector>

#include "game/view/zoo_command.h"
#include "game/zoo/zoo_cell.h"

class Zoo;

class TerrainCommand : public ZooCommand {
 public:
  explicit TerrainCommand(Zoo& zoo);

  // The cells the stroke changed.
  void set_rect(int x1, int y1, int x2, int y2);
  // Puts the corner grid back, redraws and recalculates the rectangle and
  // refunds the cost. Nothing when the zoo is gone or its grid is no longer
  // the size the snapshot was taken at.
  void undo() override;

  std::vector<ZooCorner> snapshot;
  std::int16_t zoo_id = 0;
  std::int16_t width = 0, height = 0;  // the zoo's size at the snapshot
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
