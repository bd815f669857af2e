/*
 * Remembers a unit's tile and heading and moves it back if the same unit, by id and serial, still
 * exists and the zoo accepts the move.
 */
#include "game/view/unit_move_command.h"

#include "game/units/unit.h"
#include "game/view/zoo_command_support.h"
#include "game/zoo/zoo.h"

UnitMoveCommand::UnitMoveCommand(const Unit& unit)
    : ZooCommand(ZOO_COMMAND_UNIT_MOVE),
      unit_id(unit.id),
      heading(unit.direction()),
      x(unit.tile_x),
      y(unit.tile_z),
      stamp(unit.serial) {}

void UnitMoveCommand::undo() {
  Unit* unit = unit_with_stamp(unit_id, stamp);
  Zoo* zoo = unit ? unit->zoo() : nullptr;
  if (zoo && zoo->can_move_unit(*unit, heading, x, y)) zoo->move_unit(*unit, heading, x, y, false);
}
