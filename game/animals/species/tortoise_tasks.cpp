// The giant tortoise's tasks: four one-order tasks (three of them on dry
// ground only), its sleep (its shelter, else mud, else where it stands)
// and the shouting of two tortoises at each other.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_tortoise.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using TortoiseTask = SpeciesTask<UnitTortoise, &Unit::as_tortoise>;

constexpr std::int16_t MUD_CLASS = 10;
// The mud search: this many draws, this far around a tortoise in no cage.
constexpr std::int32_t MUD_TRIES = 100, MUD_MARGIN = 20;
// Dry ground: the lowest corner under it at this height or above.
constexpr float DRY_GROUND = -16.0f;

bool on_dry_ground(UnitTortoise& t) {
  Zoo* zoo = t.zoo();
  return zoo && zoo->min_corner_z(t.tile_x, t.tile_z, t.tile_x2(), t.tile_z2()) >= DRY_GROUND;
}

bool is_mud(UnitTortoise& t, std::int32_t x, std::int32_t z) { return corner_terrain_class(t, x, z) == MUD_CLASS; }

struct OneStepPlan {
  const char* name;
  std::int32_t step;
  const char* order_name;
  bool dry_ground;
  // False: the task ends with success whatever the order gave.
  bool passes_result;
};

// One step: the order with the task's argument (refused off dry ground
// where that is needed); its end finishes the task.
class OneStep : public TortoiseTask {
 public:
  explicit OneStep(const OneStepPlan& plan) : TortoiseTask(plan.name, plan.step, plan.step), plan_(plan) {}

 protected:
  void on_update(UnitTortoise& t) override {
    if (plan_.dry_ground && !on_dry_ground(t)) t.step_done(0);
    else order(t, plan_.order_name, 0, 0, 0, argument_loops(t, nullptr));
  }
  void on_step_done(UnitTortoise& t, std::int16_t result) override {
    t.finish_task(!plan_.passes_result || result ? 1 : 0);
  }

 private:
  OneStepPlan plan_;
};

constexpr OneStepPlan MOVE_NECK{"UNIT_TASK_GTORTOISE_MOVE_NECK", 1004, "ORDER_GTORTOISE_MOVE_NECK", true, false};
constexpr OneStepPlan OPEN_MOUTH{"UNIT_TASK_GTORTOISE_OPEN_MOUTH", 1010, "ORDER_GTORTOISE_OPEN_MOUTH", true, true};
constexpr OneStepPlan LIE_DOWN{"UNIT_TASK_GTORTOISE_LIE_DOWN", 1015, "ORDER_GTORTOISE_LIE", false, true};
constexpr OneStepPlan PULL_BACK{"UNIT_TASK_GTORTOISE_PULL_BACK_TO_SHELL", 1016, "ORDER_GTORTOISE_PULL_BACK", true,
                                true};

// 310, steps 1005-1009: its shelter first; when that fails, a walk to mud
// and a sleep there; with no mud found, a sleep where it stands.
class Sleep : public TortoiseTask {
 public:
  Sleep() : TortoiseTask("UNIT_TASK_GTORTOISE_SLEEP", STEP_GTORTOISE_SLEEP_START, STEP_GTORTOISE_SLEEP_DONE) {}

 protected:
  void on_update(UnitTortoise& t) override {
    switch (t.task.step) {
      case STEP_GTORTOISE_SLEEP_SHELTER:
        animal_task::guarded_sub_task(t, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_UNTIL_RESTED);
        break;
      case STEP_GTORTOISE_SLEEP_MUD: to_mud(t); break;
      case STEP_GTORTOISE_SLEEP_SLEEP:
        if (is_mud(t, t.tile_x, t.tile_z)) order(t, "UNIT_ORDER_SLEEP");
        else animal_task::guarded_sub_task(t, UNIT_TASK_ANIMAL_SLEEP, 0);
        break;
      default: break;
    }
  }
  void on_step_done(UnitTortoise& t, std::int16_t result) override {
    std::int32_t& step = t.task.step;
    if (step == STEP_GTORTOISE_SLEEP_SHELTER) step = result ? STEP_GTORTOISE_SLEEP_DONE : STEP_GTORTOISE_SLEEP_MUD;
    else TortoiseTask::on_step_done(t, result);
  }

 private:
  // The first of 100 draws over its cage (or 20 cells around it) that lands
  // on a mud corner of the map; a walk there when it may stand there,
  // otherwise it sleeps where it is.
  static void to_mud(UnitTortoise& t) {
    std::int16_t x = 0, z = 0;
    if (find_mud(t, x, z)) {
      TileSearch there;
      there.from_unit(t);
      there.x = x;
      there.z = z;
      if (t.can_stand_at(x, z, there)) {
        order(t, "UNIT_ORDER_MOVE", x, z);
        return;
      }
    }
    t.step_done(1);
  }
  static bool find_mud(UnitTortoise& t, std::int16_t& x, std::int16_t& z) {
    Zoo* zoo = t.zoo();
    if (!zoo) return false;
    std::int32_t x1 = t.tile_x - MUD_MARGIN, z1 = t.tile_z - MUD_MARGIN;
    std::int32_t x2 = t.tile_x2() + MUD_MARGIN, z2 = t.tile_z2() + MUD_MARGIN;
    if (Cage* cage = t.cage()) x1 = cage->x1, z1 = cage->y1, x2 = cage->x2, z2 = cage->y2;
    for (std::int32_t n = 0; n < MUD_TRIES; ++n) {
      // Two draws in a fixed order: one call's arguments have no order.
      const std::int32_t tx = util.random_range(x1, x2);
      const std::int32_t tz = util.random_range(z1, z2);
      if (tx < 0 || tz < 0 || tx > zoo->width || tz > zoo->height || !is_mud(t, tx, tz)) continue;
      x = static_cast<std::int16_t>(tx);
      z = static_cast<std::int16_t>(tz);
      return true;
    }
    return false;
  }
};

// 312, steps 1011-1014, run by both tortoises of a pair: the first to reach
// a stage waits, the second walks both into position, then makes both shout.
class ShoutAtOther : public TortoiseTask {
 public:
  ShoutAtOther() : TortoiseTask("UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER", 1011, 1014) {}

 protected:
  void on_update(UnitTortoise& t) override {
    const std::int32_t step = t.task.step;
    Unit* other = partner_at(t, step, UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER);
    if (!other) return;
    if (step == 1012) {
      t.link_pair(*other, t.size, 0, 4, 0);
    } else if (step == 1013) {
      const auto loops = static_cast<std::int16_t>(t.task.argument);
      order(t, "ORDER_GTORTOISE_SHOUT1", 0, 0, 0, loops);
      other->issue_order("ORDER_GTORTOISE_SHOUT2", 0, 0, 0, loops);
    }
  }
};

void add(std::int32_t code, std::unique_ptr<TaskType> kind) { task_types.replace(code, std::move(kind)); }

}  // namespace

void register_tortoise_tasks() {
  add(UNIT_TASK_GTORTOISE_MOVE_NECK, std::make_unique<OneStep>(MOVE_NECK));
  add(UNIT_TASK_GTORTOISE_SLEEP, std::make_unique<Sleep>());
  add(UNIT_TASK_GTORTOISE_OPEN_MOUTH, std::make_unique<OneStep>(OPEN_MOUTH));
  add(UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER, std::make_unique<ShoutAtOther>());
  add(UNIT_TASK_GTORTOISE_LIE_DOWN, std::make_unique<OneStep>(LIE_DOWN));
  add(UNIT_TASK_GTORTOISE_PULL_BACK_TO_SHELL, std::make_unique<OneStep>(PULL_BACK));
}
