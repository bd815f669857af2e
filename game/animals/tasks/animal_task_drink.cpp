// Drinking: first at a water container of its cage; failing that a group
// member walks to the group's water tile and a single animal goes to the
// river; it turns to the water, drinks, and group members wait for each
// other. The water container task on its own.
#include <vector>

#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace needs_step;

namespace {

constexpr std::int32_t UNIT_TASK_ANIMAL_WALK_AROUND = 7;
constexpr std::int16_t WATER_TILE_TRIES = 10, MOVE_FLAG_NEAR = 2;
constexpr float UNDER_WATER = -16.0f;
// A smaller divisor means more repetitions: a thirst of 60 gives about 6, but about 20 for a
// camel.
constexpr std::int32_t CAMEL_THIRST_DIVISOR = 3, THIRST_DIVISOR = 10;

std::int32_t thirst_divisor(UnitAnimal& a) { return a.as_camel() ? CAMEL_THIRST_DIVISOR : THIRST_DIVISOR; }

// The footprint-sized block beside the animal on side d (0, 2, 4, 6) lies
// wholly under water.
bool water_beside(UnitAnimal& a, std::uint8_t d) {
  Zoo* zoo = a.zoo();
  std::int16_t dx = 0, dz = 0;
  Unit::direction_offset(d, dx, dz);
  // The step is a whole footprint, so the block touches the animal without overlapping it. A size
  // 2 animal at x 10 looks at 12 to 13 for dx 1 and at 8 to 9 for dx -1.
  const int x1 = a.tile_x + dx * a.size, z1 = a.tile_z + dz * a.size;
  const int x2 = x1 + a.size - 1, z2 = z1 + a.size - 1;
  // A block that reaches over the map's edge counts as dry, even if the part on the map is water.
  if (!zoo || !zoo->in_map(x1, z1) || !zoo->in_map(x2, z2)) return false;
  // The highest corner decides, so one corner at or above the line rules out the whole side.
  return zoo->max_corner_z(x1, z1, x2, z2) < UNDER_WATER;
}

// Toward the water: its facing when even and the water lies that way, else
// the first side of +x, +z, -x, -z with water; with none, its own facing.
std::uint8_t water_direction(UnitAnimal& a) {
  // Odd facings are skipped because only the four even sides are tested. Keeping a good facing
  // first spares the animal a needless turn when several sides have water.
  const std::uint8_t facing = a.direction();
  if (facing % 2 == 0 && water_beside(a, facing)) return facing;
  for (std::uint8_t d = 0; d < 8; d += 2)
    if (water_beside(a, d)) return d;
  return facing;
}

// A task-3 drinker of the cage's subspecies not yet past drinking, as its
// current task or one it has put aside.
bool drinking_mate_behind(UnitAnimal& a, Cage& cage) {
  // The task's argument is not looked at, so a mate that drinks on its own holds up the group too.
  auto behind = [](const TaskRecord& t) {
    return t.code == UNIT_TASK_ANIMAL_DRINK && t.step != STEP_DRINK_WAIT_GROUP && t.step != STEP_DRINK_DONE;
  };
  for (std::int32_t n = cage.animal_count(); n >= 1; --n) {
    UnitAnimal* mate = cage.animal(n);
    if (!mate || mate == &a || mate->subspecies() != a.subspecies()) continue;
    if (behind(mate->task)) return true;
    // The put-aside tasks matter because a mate at a water container or on its way to the river
    // runs that sub-task as its current one, with its drinking task suspended beneath it.
    for (int i = 0; i < mate->suspended_count && i < Unit::MAX_SUSPENDED; ++i)
      if (behind(mate->suspended[i])) return true;
  }
  return false;
}

// Each update acts on the current step, and the outcome comes back through on_step_done, whose
// table picks the next step. A lone animal without a usable container goes start, container,
// river, drink, done; a group member goes start, container, go to water, turn, drink, wait, done.
class DrinkTask : public AnimalNeedsTask {
 public:
  DrinkTask() : AnimalNeedsTask("UNIT_TASK_ANIMAL_DRINK") {}

 protected:
  void on_begin(UnitAnimal& a) override { first(a, STEP_DRINK_START, true); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case STEP_DRINK_START:
      case STEP_DRINK_DONE:
        succeed(a);
        break;
      case STEP_DRINK_CONTAINER:
        // The sub-task's result comes back as the result of this step, so a failed container visit
        // leads on to the river or the group's tile.
        guarded_sub_task(a, UNIT_TASK_ANIMAL_USE_WATER_CONTAINER, 0);
        break;
      case STEP_DRINK_RIVER:
        sub_task(a, UNIT_TASK_ANIMAL_GO_RIVER, 0);
        break;
      case STEP_DRINK_GO_TO_WATER:
        go_to_water(a);
        break;
      case STEP_DRINK_TURN:
        // The animal may have ended its walk near the tile but not in the water; the step then
        // fails and the task ends with the thirst unchanged.
        if (in_deep_water(a))
          order(a, "UNIT_ORDER_TURN", 0, 0, 0, water_direction(a));
        else
          fail(a);
        break;
      case STEP_DRINK_DRINK:
        drink(a);
        break;
      case STEP_DRINK_WAIT_GROUP: {
        Cage* cage = a.cage();
        // While a mate is behind nothing is reported, so the step stays and the test runs again at
        // the next update. An animal without a cage has nobody to wait for.
        if (!cage || !drinking_mate_behind(a, *cage)) succeed(a);
        break;
      }
      default:
        break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    // The argument is the group's packed water tile, or 0 for a lone animal: tile (3, 5) is 3 *
    // 65536 + 5 = 196613.
    const bool group = a.task.argument > 0;
    // This has to come before move_step, which changes the step tested here.
    if (result != 0) {
      a.task.counter = 0;
      // Drinking quenches the thirst whether or not it drinks with a group.
      if (a.task.step == STEP_DRINK_DRINK) a.thirsty_level = 0.0f;
    }
    // Built on each call because two of the targets depend on the group. Container success skips
    // to the end, as that task has already cleared the thirst. Failures also end in the done step,
    // so the task finishes with result 1 even when the animal has not drunk.
    const StepMoves moves[] = {
        {STEP_DRINK_START, STEP_DRINK_CONTAINER, STAY},
        {STEP_DRINK_CONTAINER, STEP_DRINK_DONE, group ? STEP_DRINK_GO_TO_WATER : STEP_DRINK_RIVER},
        {STEP_DRINK_RIVER, STEP_DRINK_DRINK, STEP_DRINK_DONE},
        {STEP_DRINK_GO_TO_WATER, STEP_DRINK_TURN, STEP_DRINK_DONE},
        {STEP_DRINK_TURN, STEP_DRINK_DRINK, STEP_DRINK_DONE},
        {STEP_DRINK_DRINK, group ? STEP_DRINK_WAIT_GROUP : STEP_DRINK_DONE, STEP_DRINK_DONE},
        {STEP_DRINK_WAIT_GROUP, STEP_DRINK_DONE, STAY},
        {STEP_DRINK_DONE, FINISH_DONE, STAY},
    };
    move_step(a, result, moves);
  }

 private:
  // The group's water tile, or water near it.
  static void go_to_water(UnitAnimal& a) {
    // The resting search supplies the other settings; only its centre and number of tries are
    // replaced, so the animal looks around the group's tile and not around itself.
    TileSearch search = a.rest_tile_search(1);
    search.x = packed_x(a.task.argument);
    search.z = packed_z(a.task.argument);
    search.tries = WATER_TILE_TRIES;
    std::int16_t x = 0, z = 0;
    if (a.find_free_tile(x, z, &search))
      order(a, "UNIT_ORDER_MOVE", x, z, 0, 0, -1, MOVE_FLAG_NEAR);
    else
      fail(a);
  }
  static void drink(UnitAnimal& a) {
    // A failed check ends the drinking before any order is given, and the thirst stays.
    if (!a.check_cells(a.tile_x, a.tile_z, a.size, static_cast<std::int8_t>(a.direction()), false)) {
      fail(a);
      return;
    }
    const std::int16_t n = need_repetitions(a.thirsty_level, thirst_divisor(a));
    order(a, a.as_elephant() ? "ORDER_DRINK_ELEPHANT" : "ORDER_DRINK", 0, 0, 0, n);
  }
};

// The name must match that of the container's use points, or no point is collected. Young animals
// of the special kinds use the general name.
const char* water_point_name(UnitAnimal& a) {
  if (a.is_adult && (a.as_gorilla() || a.as_deer() || a.as_anteater())) return "USE_ANIMAL_DRINK_LEFT";
  if (a.is_adult && a.as_panda()) return "USE_PANDA_DRINK";
  return "USE_ANIMAL_DRINK";
}

// The result tells the drinking task whether to look for water elsewhere: 1 once the animal has
// drunk, even if the walk afterwards fails, and 0 when no point could be used or the order failed.
class UseWaterContainerTask : public AnimalNeedsTask {
 public:
  UseWaterContainerTask() : AnimalNeedsTask("UNIT_TASK_ANIMAL_USE_WATER_CONTAINER") {}

 protected:
  void on_begin(UnitAnimal& a) override { first(a, STEP_WATER_START, true); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case STEP_WATER_START:
      case STEP_WATER_DONE:
      // The failed step reports success too; its row in the table turns that into the task's
      // result 0.
      case STEP_WATER_FAILED:
        succeed(a);
        break;
      case STEP_WATER_DRINK:
        use_container(a);
        break;
      case STEP_WATER_WALK:
        sub_task(a, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
        break;
      default:
        break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    if (result != 0 && a.task.step == STEP_WATER_DRINK) {
      // The point is given back before the walk starts, so that others can drink while this animal
      // strolls off.
      a.release_use_points();
      a.thirsty_level = 0.0f;
    }
    static constexpr StepMoves MOVES[] = {
        {STEP_WATER_START, STEP_WATER_DRINK, STAY},    {STEP_WATER_DRINK, STEP_WATER_WALK, STEP_WATER_FAILED},
        {STEP_WATER_WALK, STEP_WATER_DONE, STEP_WATER_DONE}, {STEP_WATER_DONE, FINISH_DONE, STAY},
        {STEP_WATER_FAILED, FINISH_FAILED, STAY},
    };
    move_step(a, result, MOVES);
  }
  // Covers a task that ends while the point is still held, such as after a failed drinking order.
  void on_end(UnitAnimal& a) override { a.release_use_points(); }

 private:
  static void use_container(UnitAnimal& a) {
    Zoo* zoo = a.zoo();
    std::vector<PointCandidate> points;
    const char* name = water_point_name(a);
    // Items count from 1. Without a zoo the loop does not run, the list stays empty and the step
    // fails in use_drawn_point.
    for (std::int32_t n = 1; zoo && n <= zoo->item_count(true); ++n) {
      Item* item = zoo->item(n, true);
      if (item && item->type_codes().kind == ITEM_KIND_WATER_CONTAINER && in_same_cage(a, *item))
        collect_points(a, *item, name, 1, points);
    }
    use_drawn_point(a, points, "ORDER_USE_WATER_CONTAINER", need_repetitions(a.thirsty_level, thirst_divisor(a)));
  }
};

}  // namespace

void register_animal_drink_tasks() {
  task_types.replace(UNIT_TASK_ANIMAL_DRINK, std::make_unique<DrinkTask>());
  task_types.replace(UNIT_TASK_ANIMAL_USE_WATER_CONTAINER, std::make_unique<UseWaterContainerTask>());
}
