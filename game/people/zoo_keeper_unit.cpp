// What the zoo keeper changes of the person: its condition while it carries
// the gun or drives the car, the cells it may walk on, and its release.
#include "game/data/animation_names.h"
#include "game/people/unit_zoo_keeper.h"
#include "game/zoo/zoo_cell.h"

namespace {

constexpr std::int16_t KIND_CAR = 80;

}  // namespace

std::int16_t UnitZooKeeper::animation_condition() {
  static const int car = condition_code("COND_ZOO_KEEPER_CARRY_CAR"), gun = condition_code("COND_ZOO_KEEPER_CARRY_GUN");
  if (carried_item_index(KIND_CAR) != 0) return static_cast<std::int16_t>(car);
  if (carried_count > 0) return static_cast<std::int16_t>(gun);
  return UnitWorker::animation_condition();
}

void UnitZooKeeper::release() {
  assignments.clear();
  assignments.shrink_to_fit();
  UnitWorker::release();
}

bool UnitZooKeeper::can_enter_cell(const ZooCell& cell) { return cell.has(CELL_ANIMAL); }
