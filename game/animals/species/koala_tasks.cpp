// The koala's one-order tasks: idling (169), eating leaves (172), sleeping
// (173), stretching an arm (174), and the inert tasks (175 to 178, 181),
// which nothing starts and which never end by themselves.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/species_tasks.h"
#include "game/animals/species/unit_koala.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

using KoalaTask = SpeciesTask<UnitKoala, &Unit::as_koala>;

std::int16_t idle_length() { return static_cast<std::int16_t>(util.random_range(2, 4)); }

// 169: one step; a failed order is issued again on the next update.
class IdleTask : public KoalaTask {
 public:
  IdleTask() : KoalaTask("UNIT_TASK_KOALA_IDLE", 567, 567) {}

 protected:
  void on_update(UnitKoala& k) override { order(k, "ORDER_KOALA_IDLE", 0, 0, 0, idle_length()); }
  void on_step_done(UnitKoala& k, std::int16_t result) override {
    if (result) k.finish_task(1);
  }
};

// 172: a meal of leaves fills it and quenches its thirst.
class EatLeafTask : public KoalaTask {
 public:
  EatLeafTask() : KoalaTask("UNIT_TASK_KOALA_EAT_LEAF", 575, 577) {}

 protected:
  void on_update(UnitKoala& k) override {
    if (k.task.step == 576) order(k, "ORDER_KOALA_EAT_LEAF", 0, 0, 0, idle_length());
  }
  void on_step_done(UnitKoala& k, std::int16_t result) override {
    if (!result && k.task.step == last()) {
      k.finish_task(0);
      return;
    }
    if (result && k.task.step == 576) {
      k.hungry_level = 20.0f;
      k.thirsty_level = 0.0f;
    }
    KoalaTask::on_step_done(k, result);
  }
  void on_end(UnitKoala& k) override { k.drop_carried_items(false); }
};

// 173: a success at 578 leads to the sleep order at 579, whose result ends
// the task (as written the task stayed at 578 for ever).
class SleepTask : public KoalaTask {
 public:
  SleepTask() : KoalaTask("UNIT_TASK_KOALA_SLEEP", 578, 578) {}

 protected:
  void on_update(UnitKoala& k) override {
    if (k.task.step == 578) k.step_done(1);
    else if (k.task.step == 579) order(k, "UNIT_ORDER_KOALA_SLEEP");
  }
  void on_step_done(UnitKoala& k, std::int16_t result) override {
    if (k.task.step == 578) {
      if (result) k.task.step = 579;
    } else if (k.task.step == 579) {
      k.finish_task(static_cast<std::int8_t>(result ? 1 : 0));
    }
  }
};

// 174: the standard three steps around one order.
class StretchArmTask : public KoalaTask {
 public:
  StretchArmTask() : KoalaTask("UNIT_TASK_KOALA_STRETCH_ARM", 581, 583) {}

 protected:
  void on_update(UnitKoala& k) override {
    if (k.task.step == 582) order(k, "ORDER_KOALA_STRETCH_ARM");
  }
};

// 175-178, 181: the begin sets the step and nothing else happens.
class InertTask : public KoalaTask {
 public:
  InertTask(const char* name, std::int32_t step) : KoalaTask(name, step, step) {}

 protected:
  void on_update(UnitKoala&) override {}
  void on_step_done(UnitKoala&, std::int16_t) override {}
};

}  // namespace

void register_koala_tasks() {
  task_types.replace(169, std::make_unique<IdleTask>());
  task_types.replace(172, std::make_unique<EatLeafTask>());
  task_types.replace(173, std::make_unique<SleepTask>());
  task_types.replace(174, std::make_unique<StretchArmTask>());
  task_types.replace(175, std::make_unique<InertTask>("UNIT_TASK_KOALA_RIDE_ADULT", 584));
  task_types.replace(176, std::make_unique<InertTask>("UNIT_TASK_KOALA_UNRIDE_ADULT", 588));
  task_types.replace(177, std::make_unique<InertTask>("UNIT_TASK_KOALA_CARRY_BABY", 589));
  task_types.replace(178, std::make_unique<InertTask>("UNIT_TASK_KOALA_UNCARRY_BABY", 592));
  task_types.replace(181, std::make_unique<InertTask>("UNIT_TASK_KOALA_PLAY_BOOMER_BALL", 604));
  register_koala_climb_tasks();
  register_koala_suckle_tasks();
  register_koala_mate_task();
  register_koala_load_task();
}
