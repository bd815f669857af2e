/*
 * Keeps a copy of a dismissed staff member and hires an equal one on the old tile when undone.
 * Each check comes before add_staff, so a failed one leaves the zoo unchanged. The stored person
 * is applied last, onto the newly made unit.
 */
#include "game/view/staff_remove_command.h"

#include <algorithm>

#include "game/data/human_res.h"
#include "game/people/unit_human.h"
#include "game/people/unit_staff.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

StaffRemoveCommand::StaffRemoveCommand(UnitStaff& staff)
    : ZooCommand(ZOO_COMMAND_STAFF_REMOVE),
      zoo_id(staff.zoo_index),
      heading(staff.direction()),
      x(staff.tile_x),
      y(staff.tile_z),
      person(std::make_unique<HumanSnapshot>()) {
  person->clear();
  person->recapture(staff);
}

StaffRemoveCommand::~StaffRemoveCommand() {
  if (person) person->release();
}

void StaffRemoveCommand::undo() {
  Zoo* zoo = zoo_array.get(zoo_id);
  if (!person || !zoo) return;
  const std::int16_t type = person->person_type;
  if (type < 1 || type > human_res.count()) return;
  // At least one tile, and the area test includes both ends: size 2 at (10, 10) tests 10..11 each
  // way.
  const int size = std::max<int>(1, human_res.record(type).footprint_size);
  if (!zoo->area_is_free(type, x, y, x + size - 1, y + size - 1, nullptr)) return;
  const HumanLook look{person->model, 0, person->variant2};
  Unit* unit = zoo->add_staff(x, y, static_cast<std::uint8_t>(person->gender), type, &look);
  UnitStaff* staff = unit ? unit->as_staff() : nullptr;
  if (!staff) return;
  staff->set_direction(heading);
  person->apply_to_unit(*staff);
}
