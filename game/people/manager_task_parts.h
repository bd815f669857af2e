#pragma once
// Pieces the manager tasks share (manager_tasks.cpp, manager_kinds_tasks.cpp).
#include <cstdint>

#include "game/units/task_type.h"

class Item;
class UnitManager;

namespace manager_tasks {

inline void first_step(Unit& unit, std::int32_t step) { unit.task.step = unit.task.previous_step = step; }

// A task of the managers, or of one kind of them.
class ManagerTask : public TaskType {
 public:
  using Query = bool (*)(Unit& unit);
  ManagerTask(const char* name, Query applies) : TaskType(name, 0), applies_(applies) {}
  void end(Unit&) override {}
  bool applies_to(Unit& unit) override { return applies_(unit); }

 private:
  Query applies_;
};

// The note step: the task waits while "UNIT_TASK_MANAGER_JOT_NOTE" runs and
// gets its result; when the note may not start, the step fails.
void jot_note(Unit& unit);

// The rectangle next to the unit's footprint in its facing overlaps the cells.
bool faces_rectangle(Unit& unit, int x1, int z1, int x2, int z2);

// Where a spot beside a rectangle may lie: anywhere the unit fits, outside
// every enclosure, or in one enclosure (its area number, above 0).
inline constexpr std::int32_t BESIDE_ANYWHERE = -1, BESIDE_OUTSIDE_ENCLOSURES = 0;

// Walks beside the rectangle facing it: one side of 0, 2, 4, 6 where the
// unit fits and whose cells all lie in `area` (see above), drawn at random;
// false when no side counts or the walk cannot start.
bool walk_beside(Unit& unit, int x1, int z1, int x2, int z2, std::int32_t area);

// An item of the zoo list A (or any id) that still exists; null otherwise.
Item* existing_item(std::int32_t id);

}  // namespace manager_tasks
