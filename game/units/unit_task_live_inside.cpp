// "UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE": a unit a zoo file placed inside an
// item stays there, trying to leave in its own two ticks of every 512.
#include <memory>

#include "engine/app/app.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/unit_tasks.h"

namespace {

class LiveInsideTask : public TaskType {
 public:
  LiveInsideTask() : TaskType("UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE", 0) {}
  bool applies_to(Unit&) override { return true; }
  void begin(Unit& unit) override {
    unit.task.step = STEP_LIVE_INSIDE;
    unit.enter_item_by_id(unit.task.argument);
  }
  void update(Unit& unit) override {
    if (unit.task.step != STEP_LIVE_INSIDE) return;
    const auto window = (static_cast<std::uint32_t>(app.tick_count) / 2) % 256;
    if (window != static_cast<std::uint32_t>(unit.id) % 256) return;
    if (unit.leave_item(-1, -1)) unit.step_done(1);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    if (unit.task.step == STEP_LIVE_INSIDE) unit.finish_task(result != 0 ? 1 : 0);
  }
  void end(Unit& unit) override { unit.leave_item(-1, -1); }
};

}  // namespace

void register_live_inside_task() {
  task_types.replace(UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE, std::make_unique<LiveInsideTask>());
}
