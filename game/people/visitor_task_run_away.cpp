// Running from an elephant's shot of water: the spray cancels the tasks of
// the visitors near its target and starts this one with the elephant's
// compass direction, so the visitor runs five cells on that way (a diagonal
// leaves it looking around where it stands), shown running the whole time.
#include <memory>

#include "game/people/unit_visitor.h"
#include "game/people/visitor_animal_tasks.h"
#include "game/people/visitor_task_parts.h"
#include "game/units/tile_search.h"

namespace visitor_tasks {

namespace {

constexpr std::int16_t RUN_CELLS = 5;

class RunAwayTask : public VisitorTask {
 public:
  RunAwayTask() : VisitorTask("UNIT_TASK_VISITOR_RUN_AWAY_FROM_ELEPHANT_SHOT") {}
  void begin(Unit& unit) override {
    first_step(unit, STEP_RUN_AWAY);
    UnitVisitor& v = *unit.as_visitor();
    v.visitor_flags |= UnitVisitor::FLAG_RUNNING_FROM_SHOT;
    v.drop_carried_items_of_kind(UnitVisitor::KIND_UMBRELLA, false);
  }
  void update(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    TileSearch search;
    search.from_unit(v);
    switch (v.task.argument) {
      case 0: search.x = static_cast<std::int16_t>(search.x + RUN_CELLS); break;
      case 2: search.z = static_cast<std::int16_t>(search.z + RUN_CELLS); break;
      case 4: search.x = static_cast<std::int16_t>(search.x - RUN_CELLS); break;
      case 6: search.z = static_cast<std::int16_t>(search.z - RUN_CELLS); break;
      default: break;
    }
    std::int16_t x = 0, z = 0;
    if (!v.find_free_tile(x, z, &search) || v.issue_order("UNIT_ORDER_MOVE", x, z) == 0) v.step_done(0);
  }
  void step_done(Unit& unit, std::int16_t result) override { unit.finish_task(result != 0 ? 1 : 0); }
  void end(Unit& unit) override {
    unit.as_visitor()->visitor_flags &= static_cast<std::uint8_t>(~UnitVisitor::FLAG_RUNNING_FROM_SHOT);
  }
};

}  // namespace

std::unique_ptr<TaskType> make_run_away_task() { return std::make_unique<RunAwayTask>(); }

}  // namespace visitor_tasks
