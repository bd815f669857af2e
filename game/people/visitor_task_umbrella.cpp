// Taking out the umbrella and putting it away: one order each, whose
// program end gives the visitor its umbrella or takes it (unit_sub_events).
#include <memory>

#include "game/people/unit_visitor.h"
#include "game/people/visitor_animal_tasks.h"
#include "game/people/visitor_task_parts.h"

namespace visitor_tasks {

namespace {

class UmbrellaTask : public VisitorTask {
 public:
  UmbrellaTask(const char* name, std::int32_t step, const char* order) : VisitorTask(name), step_(step), order_(order) {}
  void begin(Unit& unit) override { first_step(unit, step_); }
  void update(Unit& unit) override {
    if (unit.issue_order(order_) == 0) unit.step_done(0);
  }
  void step_done(Unit& unit, std::int16_t result) override { unit.finish_task(result != 0 ? 1 : 0); }
  void end(Unit&) override {}

 private:
  std::int32_t step_;
  const char* order_;
};

}  // namespace

std::unique_ptr<TaskType> make_umbrella_task(std::int32_t code) {
  if (code == UNIT_TASK_PICK_UP_UMBRELLA)
    return std::make_unique<UmbrellaTask>("UNIT_TASK_PICK_UP_UMBRELLA", STEP_PICK_UP_UMBRELLA, "ORDER_VISITOR_UM_PICK_UP");
  return std::make_unique<UmbrellaTask>("UNIT_TASK_PICK_DOWN_UMBRELLA", STEP_PICK_DOWN_UMBRELLA,
                                        "ORDER_VISITOR_UM_PICK_DOWN");
}

}  // namespace visitor_tasks
