#pragma once
// The undo record of dismissing a staff member: where the person stood and a
// stored copy of the person (identity, look, values, skills, research). The
// undo makes the person again as it was; the salary paid stays paid.
#include <cstdint>
#include <memory>

#include "game/people/human_snapshot.h"
#include "game/view/zoo_command.h"

class UnitStaff;

class StaffRemoveCommand : public ZooCommand {
 public:
  explicit StaffRemoveCommand(UnitStaff& person);
  ~StaffRemoveCommand() override;
  void undo() override;

  std::int16_t zoo_id;
  std::uint8_t heading;
  std::int16_t x, y;
  std::unique_ptr<HumanSnapshot> person;
};
