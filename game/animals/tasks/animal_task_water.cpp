// Water: going to the river (a tile whose cells ahead lie under water, the
// walk stopping at the first such tile) and fishing from a fishing spot
// near it.
#include <vector>

#include "engine/core/util.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/units/walk_stop_test.h"
#include "game/zoo/zoo.h"

using namespace needs_step;

namespace {

// Brings an animal to the water and lets it fish there, as two step machines of which the fishing
// one runs the river one as a sub-task. The river task draws random tiles and sides until one has
// water ahead, walks there with a stop test attached, and checks the water again on arrival. The
// fishing task then gathers the fishing spots near the animal and hands them over for one to be
// used. Both count failed tries in the task's counter, which a successful step sets back to 0.
constexpr std::int32_t UNIT_TASK_ANIMAL_WALK_AROUND = 7;
constexpr int RIVER_SEARCHES = 100, RIVER_TRIES = 3, FISHING_RIVER_TRIES = 3;
constexpr std::int16_t FISHING_REACH = 10;

// The river test of a walk: it stops where the whole footprint's cells
// ahead lie under water.
std::int32_t river_test(Unit& unit, std::int16_t x, std::int16_t z) {
  // Asks for the whole footprint whatever the task's argument says, so a walk on the looser test
  // can pass a tile that would have satisfied the task.
  return unit.check_cells(x, z, unit.size, static_cast<std::int8_t>(unit.direction()), true) ? 1 : 0;
}

bool water_ahead(UnitAnimal& a, bool whole) {
  return a.check_cells(a.tile_x, a.tile_z, a.size, static_cast<std::int8_t>(a.direction()), whole);
}

class GoRiverTask : public AnimalNeedsTask {
 public:
  GoRiverTask() : AnimalNeedsTask("UNIT_TASK_ANIMAL_GO_RIVER") {}

 protected:
  void on_begin(UnitAnimal& a) override { first(a, STEP_RIVER_START, false); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case STEP_RIVER_START:
        succeed(a);
        break;
      case STEP_RIVER_GO:
        // An animal already facing water succeeds without walking.
        if (water_ahead(a, whole(a)))
          succeed(a);
        else
          walk_to_river(a);
        break;
      case STEP_RIVER_CHECK:
        // The end of a walk does not prove that water lies ahead, so the position reached is
        // tested before the task may finish with 1.
        if (water_ahead(a, whole(a)))
          succeed(a);
        else
          fail(a);
        break;
      default:
        break;
    }
  }
  // Only the low byte counts: 256 reads as 0, 257 as 1. The fishing task passes 0.
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (result != 0) {
      a.task.counter = 0;
      if (step == STEP_RIVER_START)
        step = STEP_RIVER_GO;
      else if (step == STEP_RIVER_GO)
        step = STEP_RIVER_CHECK;
      else if (step == STEP_RIVER_CHECK)
        a.finish_task(1);
      return;
    }
    // Two failed tries leave the step as it is; the third ends the task with 0. A failed check
    // ends it at once.
    if (step == STEP_RIVER_GO && ++a.task.counter < RIVER_TRIES) return;
    if (step == STEP_RIVER_GO || step == STEP_RIVER_CHECK) {
      a.task.counter = 0;
      a.finish_task(0);
    }
  }

 private:
  // The low byte of the argument: test the whole footprint, not the side ahead.
  static bool whole(UnitAnimal& a) { return (a.task.argument & 0xFF) != 0; }
  // A random tile of its area facing a random side with water ahead.
  static void walk_to_river(UnitAnimal& a) {
    for (int n = 0; n < RIVER_SEARCHES; ++n) {
      TileSearch search;
      search.from_unit(a);
      // Replaces the position taken from the animal, so that the search is not tied to where it
      // stands. A single try per search gives each drawn side its own tile.
      search.x = search.z = -1;
      search.tries = 1;
      const std::int8_t d = static_cast<std::int8_t>(2 * util.random_range(0, 3));
      std::int16_t x = 0, z = 0;
      if (!a.find_free_tile(x, z, &search) || !a.check_cells(x, z, a.size, d, whole(a))) continue;
      // Set only once a tile is found and right before the move, so a failed search leaves no stop
      // test behind.
      a.pending_walk_stop = river_test;
      order(a, "UNIT_ORDER_MOVE", x, z, 0, 0, d);
      return;
    }
    fail(a);
  }
};

class FishingTask : public AnimalNeedsTask {
 public:
  FishingTask() : AnimalNeedsTask("UNIT_TASK_ANIMAL_FISHING") {}

 protected:
  void on_begin(UnitAnimal& a) override { first(a, STEP_FISH_START, false); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case STEP_FISH_START:
      case STEP_FISH_DONE:
        succeed(a);
        break;
      case STEP_FISH_RIVER:
        // Each run may itself try three times with 100 draws, so without any water up to 900 tiles
        // are drawn before the animal gives up.
        sub_task(a, UNIT_TASK_ANIMAL_GO_RIVER, 0);
        break;
      case STEP_FISH_FISH:
        fish(a);
        break;
      case STEP_FISH_WALK:
        sub_task(a, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
        break;
      default:
        break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    if (result != 0) {
      a.task.counter = 0;
    } else if (a.task.step == STEP_FISH_RIVER) {
      // A few more tries for the river, then a walk.
      if (++a.task.counter < FISHING_RIVER_TRIES) return;
      a.task.counter = 0;
    } else if (a.task.step == STEP_FISH_FISH) {
      // A failed fishing step is settled here by a draw and returns before the table, so the STAY
      // in that step's row is not reached.
      a.task.step = walk_chance() ? STEP_FISH_WALK : STEP_FISH_DONE;
      return;
    }
    // Each row holds a step, the next step on success and the next on failure.
    static constexpr StepMoves MOVES[] = {
        {STEP_FISH_START, STEP_FISH_RIVER, STAY}, {STEP_FISH_RIVER, STEP_FISH_FISH, STEP_FISH_WALK},
        {STEP_FISH_FISH, STEP_FISH_DONE, STAY},   {STEP_FISH_WALK, STEP_FISH_DONE, STEP_FISH_DONE},
        {STEP_FISH_DONE, FINISH_DONE, STAY},
    };
    move_step(a, result, MOVES);
  }
  // Frees the fishing point however the last step turned out; the steps do not release it
  // themselves.
  void on_end(UnitAnimal& a) override { a.release_use_points(); }

 private:
  // A fishing spot of the second list within reach, with a free point.
  static void fish(UnitAnimal& a) {
    std::vector<PointCandidate> spots;
    Zoo* zoo = a.zoo();
    const std::int32_t count = zoo ? zoo->item_count(false) : 0;
    for (std::int32_t n = 1; n <= count; ++n) {
      Item* item = zoo->item(n, false);
      if (!item || item->type_codes().kind != ITEM_KIND_FISHING_SPOT) continue;
      // Compares edges, not corners: for an animal at x 50 a spot ending at x 40 is within reach
      // and one ending at 39 is not.
      if (item->x2 < a.tile_x - FISHING_REACH || item->x1 > a.tile_x2() + FISHING_REACH ||
          item->z2 < a.tile_z - FISHING_REACH || item->z1 > a.tile_z2() + FISHING_REACH)
        continue;
      PointCandidate spot{item, 0, 0, 1};
      // The call fills in the group and position of the candidate, so it must come before the copy
      // into the list.
      if (a.find_use_point(*item, &spot.group, &spot.position, "USE_FISHING")) spots.push_back(spot);
    }
    // Also reached with an empty list, when there is no zoo or no spot near.
    use_drawn_point(a, spots, "ORDER_FISH", 0);
  }
};

}  // namespace

void register_animal_water_tasks() {
  task_types.replace(UNIT_TASK_ANIMAL_GO_RIVER, std::make_unique<GoRiverTask>());
  task_types.replace(UNIT_TASK_ANIMAL_FISHING, std::make_unique<FishingTask>());
  // Registers the same function that walk_to_river() sets on the animal; the two have to stay the
  // same.
  register_walk_stop_test(WALK_STOP_RIVER, river_test);
}
