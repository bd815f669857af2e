// The deer's pair tasks, started on both by the response table: a mother
// suckles or licks her fawn, two deer play-fight. The driving side links
// the pair and gives both their orders; the other side checks its partner
// and waits.
#include <algorithm>
#include <memory>

#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_deer.h"
#include "game/units/task_type.h"

using species_step::order;
using species_step::partner_at;

namespace {

class DeerPairTask : public SpeciesTask<UnitDeer, &Unit::as_deer> {
 public:
  DeerPairTask(const char* name, std::int32_t first) : SpeciesTask(name, first, first + 3, true) {}
};

// The driving side: at its second step it links with the partner waiting
// at `join_step`, at its third it orders both once the partner stands at
// `act_step`.
class DrivingPairTask : public DeerPairTask {
 public:
  DrivingPairTask(const char* name, std::int32_t first, std::int32_t partner_task, std::int32_t join_step,
                  std::int32_t act_step)
      : DeerPairTask(name, first), partner_task_(partner_task), join_step_(join_step), act_step_(act_step) {}

 protected:
  void on_update(UnitDeer& deer) override {
    if (deer.task.step == first() + 1) {
      if (Unit* partner = partner_at(deer, join_step_, partner_task_)) link(deer, *partner);
    } else if (deer.task.step == first() + 2) {
      if (Unit* partner = partner_at(deer, act_step_, partner_task_)) act(deer, *partner);
    }
  }
  virtual void link(UnitDeer& deer, Unit& partner) = 0;
  virtual void act(UnitDeer& deer, Unit& partner) = 0;

 private:
  std::int32_t partner_task_, join_step_, act_step_;
};

// Mother's side of suckling: the fawn drinks as many loops as a tenth of
// its greater need.
class FeedChildTask : public DrivingPairTask {
 public:
  FeedChildTask() : DrivingPairTask("UNIT_TASK_DEER_FEED_CHILD", 330, UNIT_TASK_DEER_DRINK_MILK, 335, 336) {}

 protected:
  void link(UnitDeer& deer, Unit& fawn) override { deer.link_pair(fawn, 0, deer.size, 6, 0); }
  void act(UnitDeer& deer, Unit& fawn) override {
    UnitAnimal* young = fawn.as_animal();
    if (!young) {
      deer.step_done(0);
      return;
    }
    const auto loops = static_cast<std::int16_t>(std::max(young->thirsty_level, young->hungry_level) / 10.0f);
    order(deer, "ORDER_FEED_CHILD", 0, 0, 0, loops);
    order(fawn, "ORDER_DRINK_MILK", 0, 0, 0, loops, static_cast<std::int16_t>(deer.id));
  }
};

// Two deer play-fight, either one driving.
class FightTask : public DrivingPairTask {
 public:
  FightTask() : DrivingPairTask("UNIT_TASK_DEER_FIGHT", 338, UNIT_TASK_DEER_FIGHT, 339, 340) {}

 protected:
  void link(UnitDeer& deer, Unit& other) override { deer.link_pair(other, deer.size, 0, 4, 0); }
  void act(UnitDeer& deer, Unit& other) override {
    order(deer, "ORDER_PLAY_FIGHT1", 0, 0, 0, static_cast<std::int16_t>(other.id));
    order(other, "ORDER_PLAY_FIGHT2", 0, 0, 0, static_cast<std::int16_t>(deer.id));
  }
};

// Mother's side of licking; one subspecies licks from the fawn's side.
class LickChildrenTask : public DrivingPairTask {
 public:
  LickChildrenTask()
      : DrivingPairTask("UNIT_TASK_DEER_LICK_CHILDREN", 342, UNIT_TASK_DEER_BEING_LICKED, 347, 348) {}

 protected:
  void link(UnitDeer& deer, Unit& fawn) override {
    if (deer.subspecies() == UnitDeer::SIDE_LICKING_SUBSPECIES)
      deer.link_pair(fawn, 1, deer.size, 6, 0);
    else
      deer.link_pair(fawn, deer.size, 0, 4, 0);
  }
  void act(UnitDeer& deer, Unit& fawn) override {
    const auto argument = static_cast<std::int16_t>(deer.task.argument);
    order(deer, "ORDER_DEER_LICK_CHILD", 0, 0, 0, argument, static_cast<std::int16_t>(fawn.id));
    order(fawn, "ORDER_DEER_LICKED_BY_MOM", 0, 0, 0, argument, static_cast<std::int16_t>(deer.id));
  }
};

// The fawn's side: its partner checks, then it waits for the mother.
class FawnPairTask : public DeerPairTask {
 public:
  FawnPairTask(const char* name, std::int32_t first, std::int32_t mother_task, bool feeds)
      : DeerPairTask(name, first), mother_task_(mother_task), feeds_(feeds) {}

 protected:
  void on_update(UnitDeer& fawn) override {
    if (!species_step::pair_partner(fawn, mother_task_)) fawn.step_done(0);
  }
  void on_step_done(UnitDeer& fawn, std::int16_t result) override {
    if (feeds_ && result && fawn.task.step == first() + 2) {
      fawn.hungry_level = 0.0f;
      fawn.thirsty_level = 0.0f;
      fawn.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    species_step::standard_step_done(fawn, result, first(), last());
  }

 private:
  std::int32_t mother_task_;
  bool feeds_;
};

}  // namespace

void register_deer_pair_tasks() {
  task_types.replace(UNIT_TASK_DEER_FEED_CHILD, std::make_unique<FeedChildTask>());
  task_types.replace(
      UNIT_TASK_DEER_DRINK_MILK,
      std::make_unique<FawnPairTask>("UNIT_TASK_DEER_DRINK_MILK", 334, UNIT_TASK_DEER_FEED_CHILD, true));
  task_types.replace(UNIT_TASK_DEER_FIGHT, std::make_unique<FightTask>());
  task_types.replace(UNIT_TASK_DEER_LICK_CHILDREN, std::make_unique<LickChildrenTask>());
  task_types.replace(UNIT_TASK_DEER_BEING_LICKED,
                     std::make_unique<FawnPairTask>("UNIT_TASK_DEER_BEING_LICKED", 346,
                                                    UNIT_TASK_DEER_LICK_CHILDREN, false));
}
