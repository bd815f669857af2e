// "UNIT_TASK_VISITOR_ENTER_ZOO": a new party's leader pays the admission for
// the whole party and walks in through the entrance; three failed walks
// make it wait 5 to 15 game seconds and leave (unit_visitor.h).
#include <memory>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/flow/booking.h"
#include "game/objects/item.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinions.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

constexpr int OPINION_ADMISSION = 10;
constexpr int INCOME = 0;
constexpr std::int8_t ENTER_TRIES = 3;
constexpr std::int16_t ENTRANCE_RADIUS = 5;
constexpr std::int32_t WAIT_MIN_S = 5, WAIT_MAX_S = 15;

// The party pays the fee once per member, through this visitor.
void pay_admission(UnitVisitor& v) {
  Zoo* zoo = v.zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  // Without a zoo or a firm the fee is 0 and the visitor still goes on to the walk.
  const float fee = firm ? firm->admission_fee() : 0.0f;
  const std::int32_t n = v.party_size();
  book_in_firm_and_group(firm, firm ? firm->group() : nullptr, [&](auto& books) {
    books.count_admissions(fee, n);
    books.add_income(INCOME, fee * static_cast<float>(n));
  });
  // Set anew here, while money_spent below adds up over the visit: a fee of 12 for a party of 3
  // gives 36 in both places.
  v.admission_paid = fee * static_cast<float>(n);
  v.money_spent += fee * static_cast<float>(n);
  visitor_opinions.update(OPINION_ADMISSION, v, nullptr);
}

// Inside the grounds already, or on the way to a tile of the entrance; false
// when there is no entrance or no tile to walk to.
bool walk_in(UnitVisitor& v) {
  Zoo* zoo = v.zoo();
  if (!zoo) return false;
  if (zoo->in_map(v.tile_x, v.tile_z) && !zoo->cell(v.tile_x, v.tile_z)->has(CELL_OUTSIDE)) {
    // Ends the walking step as a success. Returning true keeps update from reporting a failure as
    // well.
    v.step_done(1);
    return true;
  }
  const Item* entrance = zoo->entrance();
  if (!entrance) {
    // Uses up the tries at once: the caller then reports a failure, step_done raises the counter
    // past ENTER_TRIES, and the wait begins without further walks.
    v.task.counter = ENTER_TRIES;
    return false;
  }
  TileSearch search;
  search.from_unit(v);
  // A random tile of the entrance's own footprint is the centre of the search, so parties do not
  // all head for one spot.
  search.x = static_cast<std::int16_t>(util.random_range(entrance->x1, entrance->x2));
  search.z = static_cast<std::int16_t>(util.random_range(entrance->z1, entrance->z2));
  search.area = 0;
  // Asks for a road tile as long as no walk has failed; after a failure the search drops that
  // condition.
  search.on_road = v.task.counter >= 1 ? 0 : 1;
  search.radius = ENTRANCE_RADIUS;
  search.visitor_spot = 0;
  std::int16_t x = 0, z = 0;
  if (!v.find_free_tile(x, z, &search)) return false;
  v.reserve_cell(x, z);
  return v.issue_order("UNIT_ORDER_MOVE", x, z) != 0;
}

// update does the work of the current step and step_done alone moves the step on once the task has
// begun. The normal path is start, pay, walk, done; after too many failed walks it is wait, then
// leave. A new step needs a case in both switches.
class EnterZooTask : public TaskType {
 public:
  EnterZooTask() : TaskType("UNIT_TASK_VISITOR_ENTER_ZOO", 0) {}
  bool applies_to(Unit& unit) override { return unit.as_visitor() != nullptr; }
  void begin(Unit& unit) override { unit.task.step = unit.task.previous_step = STEP_ENTER_START; }
  void update(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    switch (v.task.step) {
      case STEP_ENTER_START:
      // In the done step this call is what finishes the task.
      case STEP_ENTER_DONE: v.step_done(1); break;
      case STEP_ENTER_PAY:
        pay_admission(v);
        v.step_done(1);
        break;
      case STEP_ENTER_WALK:
        if (!walk_in(v)) v.step_done(0);
        break;
      case STEP_ENTER_WAIT:
        // The argument holds the milliseconds left to wait, set by step_done when it chooses this
        // step.
        v.task.argument -= app.game_elapsed_ms;
        if (v.task.argument <= 0) v.step_done(1);
        break;
      case STEP_ENTER_LEAVE: v.start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0); break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    if (result == 0) {
      // Only a failed walk counts as a failure; in the other steps a result of 0 changes nothing.
      if (step != STEP_ENTER_WALK) return;
      if (++unit.task.counter >= ENTER_TRIES) {
        // The range is in seconds and the countdown in milliseconds: a draw of 7 becomes 7000.
        unit.task.argument = util.random_range(WAIT_MIN_S, WAIT_MAX_S) * 1000;
        step = STEP_ENTER_WAIT;
      }
      // With tries left the step is still the walk, so the next update searches for a tile again.
      return;
    }
    switch (step) {
      case STEP_ENTER_START: step = STEP_ENTER_PAY; break;
      case STEP_ENTER_PAY: step = STEP_ENTER_WALK; break;
      case STEP_ENTER_WALK: step = STEP_ENTER_DONE; break;
      case STEP_ENTER_DONE: unit.finish_task(1); break;
      case STEP_ENTER_WAIT: step = STEP_ENTER_LEAVE; break;
      default: break;
    }
  }
  // Lets process_derived begin updating the visitor's needs, which it skips while this is 0.
  void end(Unit& unit) override { unit.as_visitor()->entered = 1; }
};

}  // namespace

void register_visitor_tasks() {
  task_types.replace(UNIT_TASK_VISITOR_ENTER_ZOO, std::make_unique<EnterZooTask>());
}
