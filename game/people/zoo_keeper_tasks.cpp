// The zoo keeper's main task, which runs the four jobs in their order of
// priority, and the pieces the job tasks share.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/animation_names.h"
#include "game/people/human_tasks.h"
#include "game/people/zoo_keeper_task_parts.h"
#include "game/units/unit_tasks.h"
#include "game/units/walk_stop_test.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace keeper_tasks {

// While player_ordered is set, the choice of droppings skips both the assignment check and the
// check for other keepers, so clearing it puts the keeper back under those rules for its next job.
void end_job(UnitZooKeeper& keeper) {
  keeper.drop_carried_items(false);
  keeper.player_ordered = 0;
}

// The suspended tasks form a stack with the latest at suspended_count - 1: with two suspended,
// index 1 answers and the running sub-task is ignored.
std::int32_t governing_task(const Unit& animal) {
  return animal.suspended_count > 0 ? animal.suspended[animal.suspended_count - 1].code : animal.task.code;
}

// Going by the governing task keeps an animal counted as treated while a sub-task runs on top of
// its treatment.
bool under_treatment(const Unit& animal) {
  const std::int32_t code = governing_task(animal);
  return code == UNIT_TASK_ANIMAL_BEING_CURED || code == UNIT_TASK_ANIMAL_BEING_TRANQUILIZED;
}

bool koala_busy(UnitAnimal& animal) {
  UnitKoala* koala = animal.as_koala();
  if (!koala) return false;
  switch (animal.task.code) {
    case UNIT_TASK_KOALA_MATE:
    case UNIT_TASK_KOALA_CLIMB_UP_TREE:
    case UNIT_TASK_KOALA_CLIMB_DOWN_TREE:
    case UNIT_TASK_ANIMAL_GROW_UP:
    case UNIT_TASK_KOALA_LOAD: return true;
    default: return koala->sits_on_tree();
  }
}

bool looks_sick(UnitAnimal& animal) {
  // Looked up by name on the first call only, then kept for the rest of the run.
  static const int sick = condition_code("COND_SICK"), on_tree = condition_code("COND_KOALA_ON_TREE_SICK"),
                   riding = condition_code("COND_KOALA_RIDING_ADULT_SICK");
  const int c = animal.animation_condition();
  return c == sick || c == on_tree || c == riding;
}

// Returns the first match in staff order, or null, also when the keeper has no zoo.
UnitZooKeeper* other_keeper_on(UnitZooKeeper& keeper, std::int32_t task_code, std::int16_t target_id) {
  Zoo* map = keeper.zoo();
  for (std::int32_t n = 1; map && n <= map->staff_count(); ++n) {
    UnitStaff* staff = map->staff(n);
    UnitZooKeeper* other = staff ? staff->as_zoo_keeper() : nullptr;
    if (other && other != &keeper && other->task.code == task_code && other->partner_id == target_id) return other;
  }
  return nullptr;
}

bool works_in(UnitZooKeeper& keeper, const Cage* enclosure) {
  // The null test comes first, so the assignment lookup only ever gets a real enclosure.
  return !enclosure || keeper.assignment_count() == 0 || keeper.assigned_item_in_cage(enclosure) != nullptr;
}

void sub_task(Unit& unit, std::int32_t code, std::int32_t argument) {
  unit.suspend_task();
  unit.start_task(code, argument);
}

bool square_up(Unit& unit) {
  const std::uint8_t d = unit.facing.direction8();
  if (d % 2 == 0) return false;
  // Integer division drops the odd step: facing 5 turns to 4, facing 7 to 6.
  return unit.issue_order("UNIT_ORDER_TURN", 0, 0, 0, static_cast<std::int16_t>(d / 2 * 2)) != 0;
}

// Returns 1 to stop the walk, which a unit that is no keeper does at once.
std::int32_t watch_test(Unit& unit, std::int16_t, std::int16_t) {
  UnitZooKeeper* keeper = unit.as_zoo_keeper();
  if (!keeper) return 1;
  const std::int16_t area = unit.area();
  if (keeper->watched_cage != 0) return area == keeper->watched_cage ? 1 : 0;
  if (area != 0) return 0;
  // Counts calls, and only those made outside every enclosure with no watched cage: a countdown of
  // 3 stops the walk on the third.
  return --keeper->watch_countdown <= 0 ? 1 : 0;
}

}  // namespace keeper_tasks

namespace {

using namespace keeper_tasks;

// Indexed by the main task's argument, so the order here is the priority, and MAIN_IDLE must stay
// equal to the number of entries.
constexpr std::int32_t MAIN_JOBS[] = {UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL, UNIT_TASK_ZKEEPER_CURE_ANIMAL,
                                      UNIT_TASK_ZKEEPER_FEED_ANIMAL, UNIT_TASK_ZKEEPER_PICK_UP_C};
constexpr std::int32_t MAIN_IDLE = 4;

// "UNIT_TASK_ZKEEPER_MAIN": the argument is the job to try next (capture,
// cure, feed, clean, then idle); a job done ends the task with 1, a job
// with nothing to do moves on to the next.
class MainTask : public KeeperTask {
 public:
  MainTask() : KeeperTask("UNIT_TASK_ZKEEPER_MAIN") {}
  void begin(Unit& unit) override { first_step(unit, STEP_ZKEEPER_MAIN); }
  void update(Unit& unit) override {
    if (unit.task.step != STEP_ZKEEPER_MAIN) return;
    const std::int32_t job = unit.task.argument;
    if (job >= 0 && job < MAIN_IDLE) sub_task(unit, MAIN_JOBS[job], 0);
    else if (job == MAIN_IDLE) idle(unit);
    else unit.step_done(1);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    if (unit.task.step != STEP_ZKEEPER_MAIN) return;
    // A failed job raises the argument, so the next update tries the following one. If idling
    // itself reports 0, the argument goes from 4 to 5, and the next update then ends the task
    // through step_done(1).
    if (result != 0 || unit.task.argument > MAIN_IDLE) unit.finish_task(1);
    else ++unit.task.argument;
  }
  void end(Unit&) override {}

 private:
  // With even draws, one time in ten the keeper walks around, three in ten it plays the special
  // idle, and otherwise it idles with an argument of 2 to 4. Right after a special idle that
  // middle share goes to plain idling too.
  static void idle(Unit& unit) {
    if (util.random_range(1, 10) == 1) {
      sub_task(unit, UNIT_TASK_HUMAN_WALK_AROUND, 0);
    } else if (unit.last_task.code != UNIT_TASK_HUMAN_IDLE_SPECIAL && util.random_range(1, 3) == 1) {
      sub_task(unit, UNIT_TASK_HUMAN_IDLE_SPECIAL, 0);
    } else {
      sub_task(unit, UNIT_TASK_IDLE, util.random_range(2, 4));
    }
  }
};

}  // namespace

void register_zoo_keeper_tasks() {
  task_types.replace(UNIT_TASK_ZKEEPER_MAIN, std::make_unique<MainTask>());
  register_zoo_keeper_capture_task();
  register_zoo_keeper_cure_task();
  register_zoo_keeper_feed_task();
  register_zoo_keeper_pick_up_task();
  register_walk_stop_test(WALK_STOP_KEEPER_WATCH, watch_test);
  register_walk_stop_test(WALK_STOP_KEEPER_PURSUIT, pursuit_test);
}
