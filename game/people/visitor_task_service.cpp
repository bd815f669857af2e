// The service points, where the visitor plays an order at the item: the
// cash machine, the rubbish bin, the zoo map, the exhibit sign, the camera
// post, the information centre and the lost and found. Any usable item with
// a free use point of the task's name serves; no free point is tried three
// times with a wait between.
#include <memory>

#include "game/objects/item.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_facility_tasks.h"
#include "game/people/visitor_task_parts.h"

namespace visitor_tasks {

namespace {

enum class Extra { NONE, DROP_LITTER, PAY, INFO_CENTRE, LOST_FOUND };

struct ServicePoint {
  std::int32_t code;
  const char* name;
  std::int32_t start;  // S0; S1 to S3 follow
  const char* use_point;
  const char* order;
  std::int32_t wait;  // chance in 5001 per frame to try again
  Extra extra;
};

constexpr std::int32_t SHORT_WAIT = 400, LONG_WAIT = 1400;

// clang-format off
constexpr ServicePoint SERVICE_POINTS[] = {
    {UNIT_TASK_VISITOR_USE_ATM, "UNIT_TASK_VISITOR_USE_ATM", STEP_ATM_START, "USE_ATM", "ORDER_USE_ATM",
     SHORT_WAIT, Extra::NONE},
    {UNIT_TASK_VISITOR_USE_RUBBISH_BIN, "UNIT_TASK_VISITOR_USE_RUBBISH_BIN", STEP_BIN_START, "USE_RUBBISH_BIN",
     "ORDER_USE_RUBBISH_BIN", SHORT_WAIT, Extra::DROP_LITTER},
    {UNIT_TASK_VISITOR_USE_ZOO_MAP, "UNIT_TASK_VISITOR_USE_ZOO_MAP", STEP_ZOO_MAP_START, "USE_ZOOMAP",
     "ORDER_USE_ZOO_MAP", LONG_WAIT, Extra::NONE},
    {UNIT_TASK_VISITOR_USE_EXHIBIT_SIGN, "UNIT_TASK_VISITOR_USE_EXHIBIT_SIGN", STEP_SIGN_START, "USE_EXHIBIT_SIGN",
     "ORDER_USE_EXHIBIT_SIGN", LONG_WAIT, Extra::NONE},
    {UNIT_TASK_VISITOR_USE_CAMERA_POST, "UNIT_TASK_VISITOR_USE_CAMERA_POST", STEP_CAMERA_START, "USE_CAMERAPOST",
     "ORDER_VISITOR_STDSVR_CAMPOST", LONG_WAIT, Extra::PAY},
    {UNIT_TASK_VISITOR_USE_INFO_CENTER, "UNIT_TASK_VISITOR_USE_INFO_CENTER", STEP_INFO_START, "USE_INFOCENT",
     "ORDER_VISITOR_STDSVR_INFOCENT", LONG_WAIT, Extra::INFO_CENTRE},
    {UNIT_TASK_VISITOR_USE_LOST_AND_FOUND, "UNIT_TASK_VISITOR_USE_LOST_AND_FOUND", STEP_LOST_FOUND_START,
     "USE_LOSTFOUN", "ORDER_VISITOR_STDSVR_LOSTFOUN", LONG_WAIT, Extra::LOST_FOUND},
};
// clang-format on

void apply_extra(const ServicePoint& s, UnitVisitor& v, Item& item) {
  switch (s.extra) {
    case Extra::NONE: break;
    case Extra::DROP_LITTER: v.visitor_flags &= static_cast<std::uint8_t>(~UnitVisitor::FLAG_HAS_LITTER); break;
    case Extra::PAY: pay_for_use(v, item); break;
    case Extra::INFO_CENTRE: v.visitor_flags |= UnitVisitor::FLAG_INFO_CENTRE_USED; break;
    case Extra::LOST_FOUND: v.visitor_flags |= UnitVisitor::FLAG_LOST_FOUND_USED; break;
  }
}

class ServiceTask : public VisitorTask {
 public:
  explicit ServiceTask(const ServicePoint& s) : VisitorTask(s.name), s_(s) {}
  void begin(Unit& unit) override { first_step(unit, s_.start); }
  void update(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    const std::int32_t step = v.task.step - s_.start;
    if (step == 0 || step == SERVICE_END) {
      v.step_done(1);
    } else if (step == SERVICE_USE) {
      use(v);
    } else if (step == SERVICE_WAIT && wait_is_over(s_.wait)) {
      v.step_done(1);
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    UnitVisitor& v = *unit.as_visitor();
    std::int32_t& step = v.task.step;
    const std::int32_t at = step - s_.start;
    if (at == SERVICE_USE) {
      used(v, result != 0);
    } else if (result == 0) {
      return;
    } else if (at == 0) {
      step = s_.start + SERVICE_USE;
    } else if (at == SERVICE_WAIT) {
      step = s_.start + SERVICE_USE;
    } else if (at == SERVICE_END) {
      v.finish_task(1);
    }
  }
  void end(Unit& unit) override { unit.release_use_points(); }

 private:
  // Step S1: the order at a free use point; none free is a try counted.
  void use(UnitVisitor& v) {
    Item* item = usable_target(v);
    if (!item) {
      v.step_done(0);
      return;
    }
    if (!reserve_point(v, *item, s_.use_point)) {
      v.step_done(1);
      return;
    }
    if (v.issue_order(s_.order, item->x1, item->z1, item->item_id) == 0) v.step_done(0);
  }
  void used(UnitVisitor& v, bool ok) {
    std::int32_t& step = v.task.step;
    if (!ok) {
      v.release_use_points();
      step = s_.start + SERVICE_END;
      return;
    }
    if (Item* item = held_item(v)) {
      record_use(v, *item, 0.0f);
      apply_extra(s_, v, *item);
      v.release_use_points();
      step = s_.start + SERVICE_END;
      return;
    }
    ++v.task.counter;
    step = s_.start + (v.task.counter < VISITOR_USE_TRIES ? SERVICE_WAIT : SERVICE_END);
  }

  const ServicePoint& s_;
};

}  // namespace

std::unique_ptr<TaskType> make_service_task(std::int32_t code) {
  for (const ServicePoint& s : SERVICE_POINTS)
    if (s.code == code) return std::make_unique<ServiceTask>(s);
  return nullptr;
}

}  // namespace visitor_tasks
