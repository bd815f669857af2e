/*
 * Picks which of a cell's two animal flags applies to a subspecies; when no model is found, the
 * land flag decides.
 */
#include "game/zoo/zoo_cell.h"

#include "game/data/model_species_res.h"

bool ZooCell::passable_for_animal(const ZooCell& cell, std::int16_t subspecies, char age_group) {
  const std::int16_t model = model_species_res.find(subspecies, 'M', age_group);
  const bool swims = model != 0 && model_species_res.record(model).swimmer != 0;
  return cell.has(swims ? CELL_SWIMMER : CELL_ANIMAL);
}
