/*
 * Takes a newly placed unit off the map again, with its crate, and refunds its price. Nothing
 * happens when the unit is gone or may not be removed.
 */
#include "game/view/unit_place_command.h"

#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"
#include "game/view/zoo_command_support.h"
#include "game/zoo/zoo.h"

namespace {
constexpr std::int16_t KIND_ANIMAL_CONTAINER = 85;
}  // namespace

UnitPlaceCommand::UnitPlaceCommand(const Unit& unit)
    : ZooCommand(ZOO_COMMAND_UNIT_PLACE), unit_id(unit.id), stamp(unit.serial) {}

void UnitPlaceCommand::undo() {
  Unit* unit = unit_with_stamp(unit_id, stamp);
  Zoo* zoo = unit ? unit->zoo() : nullptr;
  if (!zoo || !zoo->can_remove_unit(*unit, false)) return;
  // Position and container id are read now, because the unit must not be used after remove_unit.
  const int x1 = unit->tile_x, y1 = unit->tile_z, x2 = unit->tile_x2(), y2 = unit->tile_z2();
  const std::int32_t container_id = unit->inside_item;
  zoo->remove_unit(*unit, true, false);
  // The crate a new animal waits in goes with it, unless the removal took it already.
  Item* container = container_id ? item_array.get(container_id) : nullptr;
  // The kind test leaves alone an item of another kind that the unit was inside.
  if (container && container->item_type().kind == KIND_ANIMAL_CONTAINER)
    zoo->remove_item(*container, false, false, true);
  if (cost.amount > 0.0f) cost.refund(zoo, x1, y1, x2, y2, true, false);
}
