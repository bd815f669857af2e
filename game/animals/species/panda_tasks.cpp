// The panda's own tasks: rolling its head and itself, scratching, lying
// down, turning around before sleep, the logs and rocks it sits, lies and
// climbs on, and its toys.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/panda_task.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"
#include "game/units/unit_places.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using PandaOneOrder = OneOrderTask<UnitPanda, &Unit::as_panda>;

constexpr std::int16_t KIND_LOG = 66, KIND_SWINGING_LOG = 142, CLASS_PANDA_ROCK = 4;
// A short walk, as the task argument of the generic walk-around.
constexpr std::int32_t SHORT_WALK = 15;
// Dry enough to lie on: the lowest corner under it at this height or above.
constexpr float DRY_GROUND = -16.0f;

// 241, steps 782-785: rolls its head; one time in four it takes a short
// walk and rolls it again.
class RollHead : public PandaTask {
 public:
  RollHead() : PandaTask("UNIT_TASK_PANDA_ROLL_HEAD", 782, 785) {}

 protected:
  void on_update(UnitPanda& p) override {
    if (p.task.step == 783) {
      p.task.argument = 0;
      order(p, "ORDER_ROLL_HEAD", 0, 0, 0, static_cast<std::int16_t>(util.random_range(1, 3)));
    } else if (p.task.step == 784) {
      if (util.random_range(0, 3) == 0 && p.task.argument < 1) {
        p.task.argument = 1;
        animal_task::guarded_sub_task(p, UNIT_TASK_ANIMAL_WALK_AROUND, SHORT_WALK);
      } else {
        p.step_done(0);
      }
    }
  }
  // Back from a good walk it rolls its head once more.
  void on_step_done(UnitPanda& p, std::int16_t result) override {
    if (result && p.task.step == 784) p.task.step = 783;
    else PandaTask::on_step_done(p, result);
  }
};

// 242, steps 786-789: turns around on a free tile, then sleeps; any failure
// ends the task at once with 0.
class TurnAroundAndSleep : public PandaTask {
 public:
  TurnAroundAndSleep() : PandaTask("UNIT_TASK_PANDA_TURN_AROUND_AND_SLEEP", 786, 789) {}

 protected:
  void on_update(UnitPanda& p) override {
    if (p.task.step == 787) {
      const TileSearch search = p.rest_tile_search(0);
      std::int16_t x = 0, z = 0;
      if (p.find_free_tile(x, z, &search)) order(p, "ORDER_TURN_AROUND_B4_SLEEP", x, z);
      else p.step_done(0);
    } else if (p.task.step == 788) {
      animal_task::guarded_sub_task(p, UNIT_TASK_ANIMAL_SLEEP, -1);
    }
  }
  void on_step_done(UnitPanda& p, std::int16_t result) override {
    if (result) PandaTask::on_step_done(p, result);
    else p.finish_task(0);
  }
};

// 243, steps 790-793: a short walk, then it lies down where the ground is dry.
class LieDown : public PandaTask {
 public:
  LieDown() : PandaTask("UNIT_TASK_PANDA_LIE_DOWN", 790, 793) {}

 protected:
  void on_update(UnitPanda& p) override {
    if (p.task.step == 791) {
      animal_task::guarded_sub_task(p, UNIT_TASK_ANIMAL_WALK_AROUND, SHORT_WALK);
    } else if (p.task.step == 792) {
      Zoo* zoo = p.zoo();
      if (zoo && zoo->min_corner_z(p.tile_x, p.tile_z, p.tile_x2(), p.tile_z2()) >= DRY_GROUND)
        order(p, "ORDER_PANDA_LIE_DOWN", 0, 0, 0, argument_loops(p, nullptr));
      else
        p.step_done(0);
    }
  }
};

// --- logs and rocks ---

struct PerchPlan {
  const char* name;
  std::int32_t first;
  std::int16_t item_class, kind;
  const char* point;
  const char* order_name;
};

// Logs and rocks anywhere in the zoo; without a free one it may take a walk
// instead, after which the task finishes.
class PerchTask : public PandaTask {
 public:
  explicit PerchTask(const PerchPlan& plan) : PandaTask(plan.name, plan.first, plan.first + 2), plan_(plan) {}

 protected:
  void on_update(UnitPanda& p) override {
    if (p.task.step != first() + 1) return;
    const std::vector<Item*> items = main_list_items(p, plan_.item_class, plan_.kind, ItemPlace::ANYWHERE);
    if (try_random_item(p, items, plan_.point, plan_.order_name)) return;
    if (animal_task::walk_chance()) animal_task::guarded_sub_task(p, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
    else p.step_done(0);
  }
  void on_end(UnitPanda& p) override { panda_get_down(p); }

 private:
  PerchPlan plan_;
};

constexpr PerchPlan LIE_ON_LOG{"UNIT_TASK_PANDA_LIE_ON_LOG", 804, -1, KIND_LOG, "USE_LOG_PANDA",
                               "ORDER_PANDA_LIE_ON_LOG"};
constexpr PerchPlan SIT_ON_LOG{"UNIT_TASK_PANDA_SIT_ON_LOG", 807, -1, KIND_LOG, "USE_LOG_PANDA",
                               "ORDER_PANDA_SIT_ON_LOG"};
constexpr PerchPlan CLIMB_ROCK{"UNIT_TASK_PANDA_CLIMB_ROCK", 810, CLASS_PANDA_ROCK, -1, "USE_ROCK_PANDA",
                               "ORDER_PANDA_CLIMB_ROCK"};

// --- toys of its cage ---

// 252, steps 825-827: a plastic panda toy of its cage.
class PlasticToy : public PandaTask {
 public:
  PlasticToy() : PandaTask("UNIT_TASK_PANDA_PLAY_WITH_PLASTIC_PANDA_TOY", 825, 827) {}

 protected:
  void on_update(UnitPanda& p) override {
    if (p.task.step == 826)
      use_random_item(p, cage_items_of_kind(p, -1), "USE_PLASPAND_PANDA", "ORDER_PANDA_PLAY_PLASTIC_PTOY");
  }
  void on_end(UnitPanda& p) override { p.release_use_points(); }
};

// 253, steps 828-830: the swinging log of its cage, the young with its own order.
class SwingingLog : public PandaTask {
 public:
  SwingingLog() : PandaTask("UNIT_TASK_PANDA_PLAY_WITH_SWINGING_LOG", 828, 830) {}

 protected:
  void on_update(UnitPanda& p) override {
    if (p.task.step != 829) return;
    const char* order_name = p.is_adult ? "ORDER_PANDA_PLAY_SWINGING_LOG" : "ORDER_PANDA_PLAY_SWINGING_LOG_BB";
    use_random_item(p, cage_items_of_kind(p, KIND_SWINGING_LOG), "USE_SWINGLOG_PANDA", order_name, 0);
  }
  void on_end(UnitPanda& p) override { p.release_use_points(); }
};

void add(std::int32_t code, std::unique_ptr<TaskType> kind) { task_types.replace(code, std::move(kind)); }

}  // namespace

void panda_get_down(UnitPanda& p) {
  if (!(p.flags & Unit::FLAG_OCCUPANCY_MARKED) && p.use_point_count > 0)
    put_back_on_ground(p, p.use_points[0].item_id);
  p.release_use_points();
}

void register_panda_tasks() {
  add(UNIT_TASK_PANDA_ROLL_HEAD, std::make_unique<RollHead>());
  add(UNIT_TASK_PANDA_TURN_AROUND_AND_SLEEP, std::make_unique<TurnAroundAndSleep>());
  add(UNIT_TASK_PANDA_LIE_DOWN, std::make_unique<LieDown>());
  add(UNIT_TASK_PANDA_SCRATCH_HEAD, std::make_unique<PandaOneOrder>("UNIT_TASK_PANDA_SCRATCH_HEAD", 794,
                                                                    "ORDER_PANDA_SCRATCH_HEAD", argument_loops));
  add(UNIT_TASK_PANDA_LIE_ON_LOG, std::make_unique<PerchTask>(LIE_ON_LOG));
  add(UNIT_TASK_PANDA_SIT_ON_LOG, std::make_unique<PerchTask>(SIT_ON_LOG));
  add(UNIT_TASK_PANDA_CLIMB_ROCK, std::make_unique<PerchTask>(CLIMB_ROCK));
  add(UNIT_TASK_PANDA_PLAY_WITH_PLASTIC_PANDA_TOY, std::make_unique<PlasticToy>());
  add(UNIT_TASK_PANDA_PLAY_WITH_SWINGING_LOG, std::make_unique<SwingingLog>());
  add(UNIT_TASK_PANDA_ROLL, std::make_unique<PandaOneOrder>("UNIT_TASK_PANDA_ROLL", 831, "ORDER_PANDA_ROLL",
                                                            argument_loops));
  add(UNIT_TASK_PANDA_ROLL_ON_GROUND, std::make_unique<PandaOneOrder>("UNIT_TASK_PANDA_ROLL_ON_GROUND", 834,
                                                                      "ORDER_PANDA_ROLL_ON_GROUND", no_loops));
  register_panda_game_tasks();
  register_panda_eat_task();
}
