// The idle acts: sitting, cleaning, roaring, yawning, relieving itself,
// rolling and looking around.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/species_res.h"
#include "game/zoo/zoo.h"

using namespace animal_task;

namespace {

// The nearest dry tile, ring by ring from the animal (or from `centre`).
TileSearch dry_land_rings(UnitAnimal& a) {
  // The overrides follow from_unit, so nothing it fills in can replace them. The search starts at
  // the animal's own tile unless the caller changes x and z afterwards, as the roll does for a
  // packed tile.
  TileSearch s;
  s.from_unit(a);
  s.random = 0;
  s.water = 1;
  return s;
}

// A task of one order between a first and a last step that only succeed.
class ThreeStepOrderTask : public AnimalTask {
 public:
  // With first at 65, step 65 succeeds at once, 66 gives the order and 67 ends the task, so each
  // instance takes up three consecutive step numbers.
  ThreeStepOrderTask(const char* name, std::int32_t first, const char* order_name)
      : AnimalTask(name), first_(first), order_(order_name) {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, first_, false); }
  void on_update(UnitAnimal& a) override {
    if (a.task.step == first_ || a.task.step == first_ + 2) a.step_done(1);
    else if (a.task.step == first_ + 1) order(a, order_);
  }
  // The middle step moves on whatever its result, so an order that fails still ends the task with
  // success. A failed first or last step stays where it is, and the next update reports success
  // for it.
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (step == first_ && result) step = first_ + 1;
    else if (step == first_ + 1) step = first_ + 2;
    else if (step == first_ + 2 && result) a.finish_task(1);
  }

 private:
  std::int32_t first_;
  // Only the pointer is kept, so the text must outlive the task. The string literals passed at
  // registration do.
  const char* order_;
};

// A task of one order: its end is the task's end.
class SingleOrderTask : public AnimalTask {
 public:
  SingleOrderTask(const char* name, std::int32_t step, const char* order_name, bool with_parameter)
      : AnimalTask(name), step_(step), order_(order_name), with_parameter_(with_parameter) {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, step_, with_parameter_); }
  void on_update(UnitAnimal& a) override {
    if (a.task.step != step_) return;
    // Only the low 16 bits of the argument reach the order: 0x00020005 gives 5, and 0xFFFF becomes
    // -1 in the signed type. The two branches of the choice meet as an int, hence the second cast
    // below.
    const auto parameter = with_parameter_ ? static_cast<std::int16_t>(a.task.argument & 0xFFFF) : 0;
    order(a, order_, 0, 0, 0, static_cast<std::int16_t>(parameter));
  }
  // There is no closing step to absorb a failure, so the order's result becomes the task's result,
  // unlike in ThreeStepOrderTask.
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    if (a.task.step == step_) a.finish_task(result ? 1 : 0);
  }

 private:
  std::int32_t step_;
  const char* order_;
  bool with_parameter_;
};

// "UNIT_TASK_ANIMAL_SIT", steps 53 to 56: out of deep water first.
class SitTask : public AnimalTask {
 public:
  SitTask() : AnimalTask("UNIT_TASK_ANIMAL_SIT") {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 53, true); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case 53:
      case 56: a.step_done(1); break;
      case 54: leave_water(a); break;
      case 55:
        // Checked again here because step 54 moves on even when it failed or the walk has only
        // just been ordered. An animal still in deep water fails this step and goes to 56 without
        // sitting.
        if (in_deep_water(a)) a.step_done(0);
        else order(a, "ORDER_SIT", 0, 0, 0, animal_sit_parameter(a));
        break;
      default: break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (step == 56) {
      if (result) a.finish_task(1);
    } else if (step >= 53 && step <= 55 && (result || step != 53)) {
      ++step;
    }
  }

 private:
  // Walks out of deep water and, either way, reports success at once: the
  // walk's own report then skips the sit when it moved.
  static void leave_water(UnitAnimal& a) {
    if (!a.zoo()) {
      a.step_done(0);
      return;
    }
    if (in_deep_water(a)) {
      // The search runs only for an animal in deep water; one on dry ground falls through to the
      // success below and sits where it is.
      const TileSearch s = dry_land_rings(a);
      std::int16_t x = 0, z = 0;
      if (!a.find_free_tile(x, z, &s)) {
        a.step_done(0);
        return;
      }
      a.issue_order("UNIT_ORDER_MOVE", x, z);
    }
    a.step_done(1);
  }
};

// "UNIT_TASK_ANIMAL_OR_C", steps 72 to 76: on dry ground, facing an odd
// direction, the animal relieves itself, then walks off.
class OrCTask : public AnimalTask {
 public:
  OrCTask() : AnimalTask("UNIT_TASK_ANIMAL_OR_C") {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 72, false); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case 72:
      case 76: a.step_done(1); break;
      case 73: turn_odd(a); break;
      case 74:
        // Both conditions are tested again instead of relying on step 73, since they must hold at
        // the moment the order is given.
        if (!in_deep_water(a) && a.direction() % 2 == 1) order(a, "ORDER_OR_C");
        else a.step_done(0);
        break;
      // The walk is a task of its own, and step 75 goes on to 76 whether or not it succeeds.
      case 75: sub_task(a, UNIT_TASK_ANIMAL_WALK_AROUND, 0); break;
      default: break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (step == 76) {
      if (result) a.finish_task(1);
    } else if (result) {
      if (step >= 72 && step <= 75) ++step;
    } else if (step == 73) {
      step = 76;
    } else if (step == 74 || step == 75) {
      ++step;
    }
  }

 private:
  static void turn_odd(UnitAnimal& a) {
    if (!a.zoo()) {
      a.step_done(0);
      return;
    }
    if (in_deep_water(a)) {
      // The integer division makes pairs of the eight draws, so 1, 3, 5 and 7 are equally likely:
      // a draw of 6 gives 3, then 7. The facing goes along with the move, so no separate turn is
      // needed on arrival.
      const auto odd = static_cast<std::int16_t>(2 * (util.random_range(0, 7) / 2) + 1);
      move_to_found_tile(a, dry_land_rings(a), odd);
      return;
    }
    const std::int32_t d = a.direction();
    if (d % 2 == 1) {
      a.step_done(1);
      return;
    }
    // One eighth of a turn either way makes an even direction odd. The remainder of a negative
    // number is negative in C++, so 8 is added before the second remainder: direction 0 turned by
    // -1 gives 7.
    const std::int32_t sign = util.random_range(0, 1) == 0 ? -1 : 1;
    order(a, "UNIT_ORDER_TURN", 0, 0, 0, static_cast<std::int16_t>(((d + sign) % 8 + 8) % 8));
  }
};

// "UNIT_TASK_ANIMAL_ROLL" and "UNIT_TASK_HIPPO_ROLL", steps 77 to 80; the
// argument may be a packed tile near which it rolls.
class RollTask : public AnimalTask {
 public:
  RollTask(const char* name, bool hippo_only) : AnimalTask(name), hippo_only_(hippo_only) {}
  // One class serves both task ids; the flag narrows the second to hippos, while the first accepts
  // any unit that is an animal.
  bool applies_to(Unit& unit) override {
    return hippo_only_ ? unit.as_hippo() != nullptr : unit.as_animal() != nullptr;
  }

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 77, true); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case 77:
      case 80: a.step_done(1); break;
      case 78: to_dry_land(a); break;
      case 79: order(a, "ORDER_ROLL"); break;
      default: break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (step == 80) {
      if (result) a.finish_task(1);
    } else if (result) {
      if (step >= 77 && step <= 79) ++step;
    } else if (step == 78 || step == 79) {
      step = 80;
    }
  }

 private:
  static void to_dry_land(UnitAnimal& a) {
    if (!a.zoo()) {
      a.step_done(0);
      return;
    }
    // An animal already on dry ground rolls where it stands, even when the argument names a tile.
    if (!in_deep_water(a)) {
      a.step_done(1);
      return;
    }
    TileSearch s = dry_land_rings(a);
    // The tile is packed with x in the high half and z in the low half: 0x000A0014 means x 10, z
    // 20. It only moves the centre of the search, so the animal may end up on a tile nearby. Zero
    // or a negative argument leaves the centre at the animal.
    if (a.task.argument > 0) {
      s.x = static_cast<std::int16_t>(a.task.argument >> 16);
      s.z = static_cast<std::int16_t>(a.task.argument & 0xFFFF);
    }
    move_to_found_tile(a, s);
  }
  bool hippo_only_;
};

}  // namespace

std::int16_t animal_sit_parameter(UnitAnimal& a) {
  // For animals other than pandas the caller decides: the low 16 bits of the task's argument are
  // passed on unchanged.
  if (!a.as_panda()) return static_cast<std::int16_t>(a.task.argument & 0xFFFF);
  const Subspecies* s = a.subspecies_record();
  // A missing subspecies record counts as a range of zero, which also keeps the division below
  // from dividing by zero.
  const int range = s ? s->max_activeness - s->min_activeness : 0;
  if (range == 0) return 0;  // a subspecies without a range: no sitting time to share out
  // The division is done in floating point so that a share below one survives, and the last cast
  // drops the fraction. With limits 20 and 80 the range is 60: activeness 30 gives 10, and 50
  // gives 16.
  return static_cast<std::int16_t>(static_cast<float>(a.activeness) / static_cast<float>(range) * 20.0f);
}
// Each table entry owns one task object that is handed the animal on every call. Its fields are
// fixed at construction, so an animal's progress must stay in a.task. The first steps given here
// must keep the ranges apart: 65 to 67, 68 to 70, then 71 and 96.
void register_animal_idle_tasks() {
  task_types.replace(UNIT_TASK_ANIMAL_SIT, std::make_unique<SitTask>());
  task_types.replace(UNIT_TASK_ANIMAL_CLEAN,
                     std::make_unique<ThreeStepOrderTask>("UNIT_TASK_ANIMAL_CLEAN", 65, "ORDER_CLEAN"));
  task_types.replace(UNIT_TASK_ANIMAL_IDLE_ROAR,
                     std::make_unique<ThreeStepOrderTask>("UNIT_TASK_ANIMAL_IDLE_ROAR", 68, "ORDER_ROAR"));
  task_types.replace(UNIT_TASK_ANIMAL_IDLE_YAWN,
                     std::make_unique<SingleOrderTask>("UNIT_TASK_ANIMAL_IDLE_YAWN", 71, "ORDER_IDLE_YAWN", false));
  task_types.replace(UNIT_TASK_ANIMAL_IDLE_STAND_LOOK_AROUND,
                     std::make_unique<SingleOrderTask>("UNIT_TASK_ANIMAL_IDLE_STAND_LOOK_AROUND", 96,
                                                       "ORDER_IDLE_STAND_LOOK_AROUND", true));
  task_types.replace(UNIT_TASK_ANIMAL_OR_C, std::make_unique<OrCTask>());
  task_types.replace(UNIT_TASK_ANIMAL_ROLL, std::make_unique<RollTask>("UNIT_TASK_ANIMAL_ROLL", false));
  task_types.replace(UNIT_TASK_HIPPO_ROLL, std::make_unique<RollTask>("UNIT_TASK_HIPPO_ROLL", true));
}
