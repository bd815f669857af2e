// "UNIT_TASK_ANIMAL_MATE", steps 33 to 41: both animals of a pair run it,
// meet, (rhinos may fight first) mate and, in half of the matings, the one
// with the larger unit id gives the pair a baby (animal_task_birth.cpp).
#include <memory>

#include "engine/core/util.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/tasks/animal_task_birth.h"
#include "game/units/unit_array.h"

using namespace animal_task;

namespace {

// The partner when both still name each other and may mate; null otherwise.
Unit* valid_partner(UnitAnimal& a) {
  Unit* p = a.partner_id ? unit_array.get(a.partner_id) : nullptr;
  return p && p->partner_id == a.id && a.can_mate_with(*p) ? p : nullptr;
}

// Issues the order on the partner too; the partner's step fails when the
// tables lack it.
void order_on_partner(Unit& partner, const char* name, std::int16_t parameter = 0) {
  if (partner.issue_order(name, 0, 0, 0, parameter) == 0) partner.step_done(0);
}

class MateTask : public AnimalTask {
 public:
  MateTask() : AnimalTask("UNIT_TASK_ANIMAL_MATE") {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 33, true); }
  void on_update(UnitAnimal& a) override {
    const std::int32_t step = a.task.step;
    if (step == 33 || step == 41) {
      a.step_done(1);
      return;
    }
    if (step == 39) {
      a.step_done(give_birth(a) ? 1 : 0);
      return;
    }
    if (step < 34 || step > 40) return;
    Unit* partner = valid_partner(a);
    if (!partner) {
      a.step_done(0);
      return;
    }
    // Pair steps act only when both stand at the same step; a pair other
    // than rhinos goes on from 36 alone.
    const bool alone = step == 36 && !(a.as_rhino() && partner->as_rhino());
    if (!alone && partner->task.step != step) return;
    switch (step) {
      case 34:
        order(a, "ORDER_PRE_MATE");
        order_on_partner(*partner, "ORDER_PRE_MATE");
        break;
      case 35: {
        const bool water = a.as_crocodile() || a.as_penguin() || a.as_hippo();
        a.link_pair(*partner, a.size, 0, 4, water ? 1 : 0);
        break;
      }
      case 36:
        if (a.as_rhino() && partner->as_rhino()) {
          // One draw for both: the pair takes the same branch.
          const std::int16_t fight = util.random_range(1, 2) == 1 ? 1 : 0;
          a.step_done(fight);
          partner->step_done(fight);
        } else {
          a.step_done(1);
        }
        break;
      case 37:
        order(a, "ORDER_RHINO_FIGHT1", 0, 0, 0, static_cast<std::int16_t>(partner->id));
        order_on_partner(*partner, "ORDER_RHINO_FIGHT2", a.id);
        break;
      case 38:
        order(a, "ORDER_MATE");
        order_on_partner(*partner, "ORDER_MATE");
        break;
      case 40: a.step_done(1); break;
      default: break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (!result) {
      if (step == 36 && a.as_rhino()) step = 37;
      else if (step >= 34 && step <= 40) step = 41;
      return;
    }
    switch (step) {
      case 33: step = 35; break;
      case 34:
      case 35:
      case 39:
      case 40: ++step; break;
      case 36:
      case 37: step = 38; break;
      case 38:
        a.mating_desire = 0.0f;
        step = util.random_range(1, 2) == 1 ? 39 : 41;  // each partner draws for itself
        break;
      case 41: a.finish_task(1); break;
      default: break;
    }
  }
};

// "UNIT_TASK_ANIMAL_NEW_BORN", steps 42 to 44: the first task of a baby.
class NewBornTask : public AnimalTask {
 public:
  NewBornTask() : AnimalTask("UNIT_TASK_ANIMAL_NEW_BORN") {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 42, true); }
  void on_update(UnitAnimal& a) override {
    if (a.task.step == 42 || a.task.step == 44) a.step_done(1);
    else if (a.task.step == 43) order(a, "ORDER_NEW_BORN");
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (step == 44) {
      if (result) a.finish_task(1);
    } else if (step == 43 || (step == 42 && result)) {
      ++step;
    }
  }
};

}  // namespace

void register_animal_mating_tasks() {
  task_types.replace(UNIT_TASK_ANIMAL_MATE, std::make_unique<MateTask>());
  task_types.replace(UNIT_TASK_ANIMAL_NEW_BORN, std::make_unique<NewBornTask>());
}
