// The gorilla's one-step tasks: roaring, scratching, sitting, turning its
// head, jumping, and walking over to the troop's leader. Each issues its
// order whenever none is pending and ends with the order's result.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/units/task_type.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using GorillaTask = SpeciesTask<UnitGorilla, &Unit::as_gorilla>;

constexpr float WATER_DEPTH = -16.0f;

std::int16_t argument_parameter(const Unit& unit) { return static_cast<std::int16_t>(unit.task.argument); }

// A task of one step: the order's end is the task's end.
class OneStepTask : public GorillaTask {
 public:
  using Issue = void (*)(UnitGorilla& gorilla);
  OneStepTask(const char* name, std::int32_t step, Issue issue) : GorillaTask(name, step, step, true), issue_(issue) {}

 protected:
  void on_update(UnitGorilla& g) override { issue_(g); }
  void on_step_done(UnitGorilla& g, std::int16_t result) override { g.finish_task(result ? 1 : 0); }

 private:
  Issue issue_;
};

void roar(UnitGorilla& g) { order(g, util.random(2) == 1 ? "ORDER_GORILLA_ROAR_A" : "ORDER_GORILLA_ROAR_B"); }

void scratch_body(UnitGorilla& g) { order(g, "ORDER_GORILLA_SCRATCH_BODY"); }

// Only where its lowest corner is above the water depth.
void sit(UnitGorilla& g) {
  Zoo* zoo = g.zoo();
  if (!zoo || !(zoo->min_corner_z(g.tile_x, g.tile_z, g.tile_x2(), g.tile_z2()) > WATER_DEPTH)) {
    g.step_done(0);
    return;
  }
  order(g, "UNIT_ORDER_GORILLA_SIT", 0, 0, 0, argument_parameter(g));
}

void head_turn(UnitGorilla& g) {
  const char* name = util.random(2) == 1 ? "ORDER_GORILLA_HEAD_TURN_L" : "ORDER_GORILLA_HEAD_TURN_R";
  order(g, name, 0, 0, 0, argument_parameter(g));
}

void jump(UnitGorilla& g) { order(g, "ORDER_GORILLA_JUMP"); }

// To a free tile near the leader; the leader itself has nowhere to go.
void walk_to_leader(UnitGorilla& g) {
  UnitGorilla* head = g.leader();
  if (!head || head == &g) {
    g.step_done(0);
    return;
  }
  TileSearch search;
  search.from_unit(g);
  search.x = head->tile_x;
  search.z = head->tile_z;
  animal_task::move_to_found_tile(g, search);
}

}  // namespace

void register_gorilla_idle_tasks() {
  task_types.replace(UNIT_TASK_GORILLA_ROAR, std::make_unique<OneStepTask>("UNIT_TASK_GORILLA_ROAR", 447, roar));
  task_types.replace(UNIT_TASK_GORILLA_SCRATCH_BODY,
                     std::make_unique<OneStepTask>("UNIT_TASK_GORILLA_SCRATCH_BODY", 448, scratch_body));
  task_types.replace(UNIT_TASK_GORILLA_SIT, std::make_unique<OneStepTask>("UNIT_TASK_GORILLA_SIT", 449, sit));
  task_types.replace(UNIT_TASK_GORILLA_HEAD_TURN,
                     std::make_unique<OneStepTask>("UNIT_TASK_GORILLA_HEAD_TURN", 450, head_turn));
  task_types.replace(UNIT_TASK_GORILLA_WALK_TO_LEADER,
                     std::make_unique<OneStepTask>("UNIT_TASK_GORILLA_WALK_TO_LEADER", 464, walk_to_leader));
  task_types.replace(UNIT_TASK_GORILLA_JUMP, std::make_unique<OneStepTask>("UNIT_TASK_GORILLA_JUMP", 481, jump));
}
