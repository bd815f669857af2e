// Sleeping: alone (perhaps in a shelter, else on a resting tile, with a walk
// now and then after waking) and as a group, where the cage mates of its
// subspecies lie down on the same tile.
#include <algorithm>

#include "engine/core/util.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/zoo/cage.h"

using namespace needs_step;

namespace {

constexpr std::int32_t UNIT_TASK_ANIMAL_WALK_AROUND = 7, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER = 28;
constexpr std::int32_t SHELTER_FOR_SLEEP = -2;
constexpr int SHELTER_CHANCE = 80, FIND_PLACE_TRIES = 6;
constexpr std::int16_t MOVE_FLAG_NEAR = 2;

// A resting tile: near the packed tile when the argument names one. A hippo
// or a crocodile with no place in the water lies down on dry land.
bool find_rest_tile(UnitAnimal& a, std::int16_t& x, std::int16_t& z) {
  TileSearch rest = a.rest_tile_search(0);
  if (a.task.argument > 0) {
    rest.x = packed_x(a.task.argument);
    rest.z = packed_z(a.task.argument);
  }
  if (a.find_free_tile(x, z, &rest)) return true;
  if (!a.as_hippo() && !a.as_crocodile()) return false;
  TileSearch dry;
  dry.from_unit(a);
  dry.water = 1;
  return a.find_free_tile(x, z, &dry);
}

class SleepTask : public AnimalNeedsTask {
 public:
  SleepTask() : AnimalNeedsTask("UNIT_TASK_ANIMAL_SLEEP") {}

 protected:
  void on_begin(UnitAnimal& a) override { first(a, STEP_SLEEP_START, true); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case STEP_SLEEP_START:
      case STEP_SLEEP_DONE:
        succeed(a);
        break;
      case STEP_SLEEP_SHELTER:
        if (util.random_range(0, 99) < SHELTER_CHANCE)
          sub_task(a, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_FOR_SLEEP);
        else
          fail(a);
        break;
      case STEP_SLEEP_FIND_PLACE: {
        std::int16_t x = 0, z = 0;
        if (find_rest_tile(a, x, z))
          order(a, "UNIT_ORDER_MOVE", x, z, 0, 0, -1, MOVE_FLAG_NEAR);
        else
          fail(a);
        break;
      }
      case STEP_SLEEP_SLEEP:
        if (a.as_koala() || a.can_stand_at(a.tile_x, a.tile_z, a.rest_tile_search(0)))
          order(a, "UNIT_ORDER_SLEEP");
        else
          fail(a);
        break;
      case STEP_SLEEP_WALK:
        if (walk_chance())
          sub_task(a, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
        else
          succeed(a);
        break;
      default:
        break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    if (result != 0) {
      a.task.counter = 0;
    } else if (a.task.step == STEP_SLEEP_FIND_PLACE) {
      // A few more tries for a place, then a walk.
      if (++a.task.counter <= FIND_PLACE_TRIES) return;
      a.task.counter = 0;
    }
    const StepMoves moves[] = {
        {STEP_SLEEP_START, STEP_SLEEP_SHELTER, STAY},
        {STEP_SLEEP_SHELTER, STEP_SLEEP_DONE, a.task.argument < 0 ? STEP_SLEEP_SLEEP : STEP_SLEEP_FIND_PLACE},
        {STEP_SLEEP_FIND_PLACE, STEP_SLEEP_SLEEP, STEP_SLEEP_WALK},
        {STEP_SLEEP_SLEEP, STEP_SLEEP_DONE, STEP_SLEEP_DONE},
        {STEP_SLEEP_WALK, STEP_SLEEP_DONE, STEP_SLEEP_DONE},
        {STEP_SLEEP_DONE, FINISH_DONE, STAY},
    };
    move_step(a, result, moves);
  }
};

// The cage mates of its subspecies that their rules let start `code` take
// it up with the packed tile; their `raise` value rises to the starter's.
void gather_group(UnitAnimal& a, Cage& cage, std::int32_t code, std::int32_t packed,
                  float UnitAnimal::*raise) {
  for (std::int32_t n = cage.animal_count(); n >= 1; --n) {
    UnitAnimal* mate = cage.animal(n);
    if (!mate || mate == &a || mate->subspecies() != a.subspecies() || !mate->can_start_task(code)) continue;
    if (raise) mate->*raise = std::max(mate->*raise, a.*raise);
    mate->start_task(code, packed);
  }
}

// Group sleep and group drink: one search for the group's tile, the cage
// mates start the task there, then the starter runs it as a sub-task.
class GroupTask : public AnimalNeedsTask {
 public:
  GroupTask(const char* name, std::int32_t step, std::int32_t code, int search_mode, float UnitAnimal::*raise)
      : AnimalNeedsTask(name), step_(step), code_(code), search_mode_(search_mode), raise_(raise) {}

 protected:
  void on_begin(UnitAnimal& a) override { first(a, step_, true); }
  void on_update(UnitAnimal& a) override {
    if (a.task.step != step_) return;
    Cage* cage = a.cage();
    std::int32_t packed = 0;
    if (cage) {
      TileSearch search = a.rest_tile_search(search_mode_);
      search.x = a.tile_x;
      search.z = a.tile_z;
      std::int16_t x = 0, z = 0;
      if (a.find_free_tile(x, z, &search)) {
        packed = pack_tile(x, z);
        gather_group(a, *cage, code_, packed, raise_);
      }
    }
    guarded_sub_task(a, code_, packed);
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    if (a.task.step == step_) a.finish_task(result != 0 ? 1 : 0);
  }

 private:
  std::int32_t step_, code_;
  int search_mode_;
  float UnitAnimal::*raise_;
};

}  // namespace

void register_animal_sleep_tasks() {
  task_types.replace(UNIT_TASK_ANIMAL_SLEEP, std::make_unique<SleepTask>());
  task_types.replace(UNIT_TASK_ANIMAL_GROUP_SLEEP,
                     std::make_unique<GroupTask>("UNIT_TASK_ANIMAL_GROUP_SLEEP", STEP_GROUP_SLEEP,
                                                 UNIT_TASK_ANIMAL_SLEEP, 0, &UnitAnimal::sleepy_level));
  task_types.replace(UNIT_TASK_ANIMAL_GROUP_DRINK,
                     std::make_unique<GroupTask>("UNIT_TASK_ANIMAL_GROUP_DRINK", STEP_GROUP_DRINK,
                                                 UNIT_TASK_ANIMAL_DRINK, 1, nullptr));
}
