#include "game/zoo/zoo_cell.h"

#include "game/zoo/swimmer_hook.h"

namespace {
const SwimmerHook* swimmer_hook = nullptr;
}

void set_swimmer_hook(const SwimmerHook* hook) { swimmer_hook = hook; }

bool ZooCell::passable_for_animal(const ZooCell& cell, std::int16_t subspecies, char age_group) {
  const bool swims = swimmer_hook && swimmer_hook->swims(subspecies, age_group);
  return cell.has(swims ? CELL_SWIMMER : CELL_ANIMAL);
}
