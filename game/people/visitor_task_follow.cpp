// "UNIT_TASK_VISITOR_FOLLOW_LEADER": a member that does not lead closes up
// on where its leader is going (the last target of its walk) or stands. The
// member's task choice starts it again as soon as it ends.
#include <memory>

#include "engine/core/util.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_facility_tasks.h"
#include "game/people/visitor_task_parts.h"

namespace visitor_tasks {

namespace {

constexpr std::int16_t MOVE_NEAR = 4;  // arrived within one and a half footprints

// Step 1092: done when close enough, else a walk toward the leader's target.
void close_up(UnitVisitor& v) {
  UnitVisitor* leader = v.party_leader();
  if (!leader || leader == &v) {
    v.step_done(1);
    return;
  }
  std::int16_t x = leader->tile_x, z = leader->tile_z;
  if (const RouteNode* target = leader->last_waypoint()) {
    x = target->x;
    z = target->z;
  }
  if (Util::chebyshev_distance(v.tile_x, v.tile_z, x, z) <= v.size + v.size / 2) {
    v.step_done(1);
    return;
  }
  if (v.issue_order("UNIT_ORDER_MOVE", x, z, 0, 0, -1, MOVE_NEAR) == 0) v.step_done(0);
}

class FollowLeaderTask : public VisitorTask {
 public:
  FollowLeaderTask() : VisitorTask("UNIT_TASK_VISITOR_FOLLOW_LEADER") {}
  void begin(Unit& unit) override { first_step(unit, STEP_FOLLOW_START); }
  void update(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    switch (v.task.step) {
      case STEP_FOLLOW_START:
      case STEP_FOLLOW_DONE: v.step_done(1); break;
      case STEP_FOLLOW_CLOSE_UP: close_up(v); break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    if (step == STEP_FOLLOW_START && result != 0) {
      step = STEP_FOLLOW_CLOSE_UP;
    } else if (step == STEP_FOLLOW_CLOSE_UP) {
      step = STEP_FOLLOW_DONE;
    } else if (step == STEP_FOLLOW_DONE && result != 0) {
      unit.finish_task(1);
    }
  }
  void end(Unit&) override {}
};

}  // namespace

std::unique_ptr<TaskType> make_follow_task() { return std::make_unique<FollowLeaderTask>(); }

}  // namespace visitor_tasks
