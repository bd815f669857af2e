// The seats: a bench (kind 65) offers "USE_RESTING", a two-sided seat
// (kind 112) "USE_RESTING_L" and "USE_RESTING_R". The visitor sits with the
// built-in sit order until it is rested, then steps aside; no free point is
// tried three times with a wait between.
#include <memory>

#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_facility_tasks.h"
#include "game/people/visitor_opinions.h"
#include "game/people/visitor_task_parts.h"

namespace visitor_tasks {

namespace {

constexpr std::int16_t KIND_BENCH = 65, KIND_TWO_SIDED_SEAT = 112;
constexpr int OPINION_NO_SEAT = 6;

// Reserves a free seat point of the item: false when none is free.
bool reserve_seat(UnitVisitor& v, Item& item) {
  if (item.type_codes().kind == KIND_BENCH) return reserve_point(v, item, "USE_RESTING");
  std::int16_t left_point = 0, left_position = 0, right_point = 0, right_position = 0;
  const bool left = v.find_use_point(item, &left_point, &left_position, "USE_RESTING_L");
  const bool right = v.find_use_point(item, &right_point, &right_position, "USE_RESTING_R");
  const bool take_right = left && right ? util.random(2) == 0 : right;
  if (!left && !right) return false;
  if (take_right)
    v.reserve_use_point(item, right_point, right_position);
  else
    v.reserve_use_point(item, left_point, left_position);
  return true;
}

class RestTask : public UseAndMoveAwayTask {
 public:
  RestTask() : UseAndMoveAwayTask("UNIT_TASK_VISITOR_REST", STEP_REST_START) {}

 private:
  void use(UnitVisitor& v) override {
    Item* item = usable_target(v);
    const std::int16_t kind = item ? item->type_codes().kind : 0;
    if (kind != KIND_BENCH && kind != KIND_TWO_SIDED_SEAT) {
      v.step_done(0);
      return;
    }
    if (!reserve_seat(v, *item)) {
      v.step_done(1);
      return;
    }
    if (v.issue_order("UNIT_ORDER_VISITOR_SIT", item->x1, item->z1, item->item_id) == 0) v.step_done(0);
  }
  void used(UnitVisitor& v, Item& item) override {
    record_use(v, item, 0.0f);
    visitor_opinions.remove(OPINION_NO_SEAT, v);
  }
};

}  // namespace

std::unique_ptr<TaskType> make_rest_task() { return std::make_unique<RestTask>(); }

}  // namespace visitor_tasks
