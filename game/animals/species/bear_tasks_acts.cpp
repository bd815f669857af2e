// The bear's acts of one order: scratching, lying, being scared, playing
// with its toes, rolling, lying sick, scratching with a leg, most of them
// out of deep water first; pacing and shaking its head; digging where its
// subspecies' ground lies; the polar bear lying on its back on the ice.
#include <memory>

#include "game/animals/species/bear_task.h"
#include "game/units/task_type.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

// Tasks 54 to 67 also set the previous step at their begin.
bool with_previous(std::int32_t code) { return code >= UNIT_TASK_BEAR_PLAY_WITH_BARREL; }

// First, (water check,) the order with the task's argument, last.
class ActTask : public BearTask {
 public:
  ActTask(const char* name, std::int32_t code, std::int32_t first, bool water_first, const char* order_name)
      : BearTask(name, first, first + (water_first ? 3 : 2), with_previous(code)),
        act_step_(first + (water_first ? 2 : 1)),
        order_(order_name) {}

 protected:
  void on_update(UnitBear& bear) override {
    if (bear.task.step == act_step_) act(bear);
    else water_check(bear);
  }
  virtual void act(UnitBear& bear) { bear_step::order_with_argument(bear, order_); }

 private:
  std::int32_t act_step_;
  const char* order_;
};

// Scratching with a leg only on dry ground.
class ScratchUseLegTask : public ActTask {
 public:
  ScratchUseLegTask()
      : ActTask("UNIT_TASK_BEAR_SCRATCH_USE_LEG", UNIT_TASK_BEAR_SCRATCH_USE_LEG, 223, true,
                "ORDER_BEAR_SCRATCH_USE_LEG") {}

 protected:
  void act(UnitBear& bear) override {
    if (animal_task::in_deep_water(bear)) bear.step_done(0);
    else ActTask::act(bear);
  }
};

// One step: the order's result is the task's.
class SingleActTask : public BearTask {
 public:
  SingleActTask(const char* name, std::int32_t step, const char* order_name)
      : BearTask(name, step, step, true), order_(order_name) {}

 protected:
  void on_update(UnitBear& bear) override { bear_step::order_with_argument(bear, order_); }
  void on_step_done(UnitBear& bear, std::int16_t result) override { bear.finish_task(result ? 1 : 0); }

 private:
  const char* order_;
};

// "UNIT_TASK_BEAR_DIG", 142-145: to a tile of its ground, then digs there
// when every corner under it is its ground.
class DigTask : public BearTask {
 public:
  DigTask() : BearTask("UNIT_TASK_BEAR_DIG", 142, 145) {}

 protected:
  void on_update(UnitBear& bear) override {
    if (bear.task.step == 143) walk_to_ground(bear);
    else dig(bear);
  }

 private:
  static void walk_to_ground(UnitBear& bear) {
    Zoo* zoo = bear.zoo();
    const std::int16_t subspecies = bear.subspecies();
    std::int16_t x = 0, z = 0;
    const bool found = zoo && random_corner_tile(
                                  bear,
                                  [&](std::int32_t cx, std::int32_t cz) {
                                    return zoo->corner(cx, cz)->z > WATER_LEVEL &&
                                           bear_step::diggable(subspecies, corner_terrain_class(bear, cx, cz), true);
                                  },
                                  x, z);
    if (found) order(bear, "UNIT_ORDER_MOVE", x, z);
    else bear.step_done(0);
  }
  static void dig(UnitBear& bear) {
    for (std::int32_t z = bear.tile_z; z <= bear.tile_z + bear.size; ++z)
      for (std::int32_t x = bear.tile_x; x <= bear.tile_x + bear.size; ++x)
        if (!bear_step::diggable(bear.subspecies(), corner_terrain_class(bear, x, z), false)) {
          bear.step_done(0);
          return;
        }
    bear_step::order_with_argument(bear, "ORDER_DIG");
  }
};

// "UNIT_TASK_POLAR_BEAR_LIE_ON_ITS_BACK", 239-242: out of the water, then
// on its back on a tile of ice.
class LieOnItsBackTask : public BearTask {
 public:
  LieOnItsBackTask() : BearTask("UNIT_TASK_POLAR_BEAR_LIE_ON_ITS_BACK", 239, 242, true) {}

 protected:
  void on_update(UnitBear& bear) override {
    if (bear.task.step == 240) {
      water_check(bear);
      return;
    }
    std::int16_t x = 0, z = 0;
    if (random_terrain_tile(bear, bear_step::is_ice, x, z))
      order(bear, "ORDER_PBEAR_LIE_ON_ITS_BACK", x, z, 0, static_cast<std::int16_t>(bear.task.argument));
    else bear.step_done(0);
  }
};

void put(std::int32_t code, std::unique_ptr<TaskType> task) { task_types.replace(code, std::move(task)); }

}  // namespace

void register_bear_act_tasks() {
  struct Act {
    std::int32_t code;
    const char* name;
    std::int32_t first;
    bool water_first;
    const char* order_name;
  };
  for (const Act& a : {Act{UNIT_TASK_BEAR_SCRATCH, "UNIT_TASK_BEAR_SCRATCH", 138, true, "ORDER_BEAR_SCRATCH_EAR"},
                       Act{UNIT_TASK_BEAR_IDLE_LIE, "UNIT_TASK_BEAR_IDLE_LIE", 172, true, "ORDER_BEAR_IDLE_LIE"},
                       Act{UNIT_TASK_BEAR_IDLE_SCARED, "UNIT_TASK_BEAR_IDLE_SCARED", 176, false,
                           "ORDER_BEAR_IDLE_SCARED"},
                       Act{UNIT_TASK_BEAR_PLAY_WITH_TOE, "UNIT_TASK_BEAR_PLAY_WITH_TOE", 179, true,
                           "ORDER_BEAR_PLAY_WITH_TOE"},
                       Act{UNIT_TASK_BEAR_ROLL, "UNIT_TASK_BEAR_ROLL", 205, true, "ORDER_BEAR_ROLL"},
                       Act{UNIT_TASK_BEAR_SICK_LIE, "UNIT_TASK_BEAR_SICK_LIE", 215, true, "ORDER_BEAR_SICK_LIE"}})
    put(a.code, std::make_unique<ActTask>(a.name, a.code, a.first, a.water_first, a.order_name));
  put(UNIT_TASK_BEAR_SCRATCH_USE_LEG, std::make_unique<ScratchUseLegTask>());
  put(UNIT_TASK_BEAR_PACE_BACK_N_FORTH_SWING_HEAD,
      std::make_unique<SingleActTask>("UNIT_TASK_BEAR_PACE_BACK_N_FORTH_SWING_HEAD", 199, "ORDER_BEAR_SWING_HEAD"));
  put(UNIT_TASK_POLAR_BEAR_SHAKE_HEAD,
      std::make_unique<SingleActTask>("UNIT_TASK_POLAR_BEAR_SHAKE_HEAD", 243, "ORDER_BEAR_SHAKE_HEAD"));
  put(UNIT_TASK_BEAR_DIG, std::make_unique<DigTask>());
  put(UNIT_TASK_POLAR_BEAR_LIE_ON_ITS_BACK, std::make_unique<LieOnItsBackTask>());
}
