// "UNIT_TASK_VISITOR_LEAVE_ZOO": a leader takes its party along, the
// visitor forms its parting opinions, walks into the zoo rectangle (the
// arrival area) and goes, once a bus waits at the stop when the zoo has a
// bus line. Three failed walks make it go where it stands. The task never
// finishes: the visitor's removal ends it.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/objects/bus_line.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_facility_tasks.h"
#include "game/people/visitor_opinions.h"
#include "game/people/visitor_task_parts.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"

namespace visitor_tasks {

namespace {

constexpr int PARTING_OPINIONS[] = {9, 11, 18, 32, 33, 34, 35};
constexpr std::int8_t WALK_TRIES = 3;

// The other members that may leave now leave with their leader.
void take_party_along(UnitVisitor& v) {
  if (!v.is_party_leader() || !v.party) return;
  const std::vector<std::int16_t> members = v.party_members();
  for (std::size_t i = 1; i < members.size(); ++i) {
    Unit* member = unit_array.get(members[i]);
    if (member && member != &v && member->can_start_task(UNIT_TASK_VISITOR_LEAVE_ZOO))
      member->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  }
}

bool in_zoo_rectangle(const UnitVisitor& v, const Zoo& zoo) {
  return v.tile_x >= zoo.zoo_x1 && v.tile_x2() <= zoo.zoo_x2 && v.tile_z >= zoo.zoo_y1 && v.tile_z2() <= zoo.zoo_y2;
}

// Step 1062: in the rectangle already, or on the way to a cell of it.
void walk_out(UnitVisitor& v) {
  Zoo* zoo = v.zoo();
  if (!zoo || in_zoo_rectangle(v, *zoo)) {
    v.step_done(1);
    return;
  }
  const auto x = static_cast<std::int16_t>(util.random_range(zoo->zoo_x1, zoo->zoo_x2));
  const auto z = static_cast<std::int16_t>(util.random_range(zoo->zoo_y1, zoo->zoo_y2));
  if (v.issue_order("UNIT_ORDER_MOVE", x, z) == 0) v.step_done(0);
}

class LeaveZooTask : public VisitorTask {
 public:
  LeaveZooTask() : VisitorTask("UNIT_TASK_VISITOR_LEAVE_ZOO") {}
  void begin(Unit& unit) override { first_step(unit, STEP_LEAVE_PARTY); }
  void update(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    switch (v.task.step) {
      case STEP_LEAVE_PARTY:
        take_party_along(v);
        v.step_done(1);
        break;
      case STEP_LEAVE_WALK: walk_out(v); break;
      case STEP_LEAVE_REMOVE: {
        const Zoo* zoo = v.zoo();
        // Leavers gather while the line's bus is away from the stop.
        if (zoo && zoo->bus && !zoo->bus->bus_at_stop()) break;
        v.mark_for_removal();
        break;
      }
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    UnitVisitor& v = *unit.as_visitor();
    std::int32_t& step = v.task.step;
    if (step == STEP_LEAVE_PARTY && result != 0) {
      v.task.counter = 0;
      for (const int code : PARTING_OPINIONS) visitor_opinions.update(code, v, nullptr);
      step = STEP_LEAVE_WALK;
    } else if (step == STEP_LEAVE_WALK) {
      if (result != 0) {
        v.task.counter = 0;
        step = STEP_LEAVE_REMOVE;
      } else if (++v.task.counter >= WALK_TRIES) {
        step = STEP_LEAVE_REMOVE;
      }
    }
  }
  void end(Unit&) override {}
};

}  // namespace

std::unique_ptr<TaskType> make_leave_task() { return std::make_unique<LeaveZooTask>(); }

}  // namespace visitor_tasks
