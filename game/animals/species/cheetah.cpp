// The cheetah: its snow reaction and its twelve tasks.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_cheetah.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/objects/game_object.h"
#include "game/units/task_type.h"

using namespace species_step;

// Sends a cheetah to shelter when snow starts and defines the tasks it runs alone, with a cub or
// with another adult or item. In a mother and cub pair each runs her or his own task: the cub's
// only checks the partner, while the mother's waits for fixed step numbers of the cub, links the
// two and then gives both their orders. Those numbers tie the two tasks together, so a cub task's
// first step and its mother's plan must change together. The solo tasks issue one order, by itself
// or at an item of the cage.
std::int32_t UnitCheetah::handle_event(std::int32_t code, std::va_list args) {
  if (code != GO_EVENT_START_SNOW) return UnitAnimal::handle_event(code, args);
  if (!can_start_task(UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER)) return 0;
  start_task(UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_WHILE_RAIN_OR_SNOW);
  return 1;
}

namespace {

using CheetahTask = SpeciesTask<UnitCheetah, &Unit::as_cheetah>;

// The mother's side of a pair task with a cub: she walks the pair into
// position when the cub stands at its join step, then plays both orders
// when it stands at its act step.
struct MotherPlan {
  const char* name;
  // The task covers four steps from here: with 256 it runs to 259, links at 257 and gives the
  // orders at 258.
  std::int32_t first;
  std::int32_t cub_join, cub_act;  // the cub's steps she waits for
  std::uint8_t kind;               // the relation kind of the link
  const char* mother_order;
  const char* cub_order;
};

// Holds the order of events for the mothers' tasks; a subclass supplies only the plan, the link
// offsets and the count.
class MotherTask : public CheetahTask {
 public:
  explicit MotherTask(const MotherPlan& plan) : CheetahTask(plan.name, plan.first, plan.first + 3), plan_(plan) {}
  void on_update(UnitCheetah& m) override {
    const std::int32_t step = m.task.step;
    if (step == first() + 1) link(m);
    else if (step == first() + 2) act(m);
  }

 protected:
  // The link offsets of the pair.
  virtual void offsets(UnitCheetah& m, Unit& cub, std::int16_t& dx, std::int16_t& dz) const = 0;
  // The orders' parameter.
  virtual std::int16_t count(Unit& cub) const = 0;

 private:
  void link(UnitCheetah& m) {
    Unit* cub = partner_at(m, plan_.cub_join);
    // Until partner_at returns the cub, this update links nothing.
    if (!cub) return;
    std::int16_t dx = 0, dz = 0;
    offsets(m, *cub, dx, dz);
    m.link_pair(*cub, dx, dz, plan_.kind, 0);
  }
  void act(UnitCheetah& m) {
    Unit* cub = partner_at(m, plan_.cub_act);
    if (!cub) return;
    // Taken once and given to both orders, because count may draw at random: two calls could give
    // the mother 5 loops and the cub 7.
    const std::int16_t n = count(*cub);
    order(m, plan_.mother_order, 0, 0, 0, n);
    // The cub's order also carries the mother's id, which her own order doesn't need.
    cub->issue_order(plan_.cub_order, 0, 0, 0, n, static_cast<std::int16_t>(m.id));
  }
  // A copy, since the subclasses build their plan as a temporary that is gone after construction.
  // The names in it are string literals and outlive it.
  MotherPlan plan_;
};

class FeedChild : public MotherTask {
 public:
  FeedChild()
      : MotherTask({"UNIT_TASK_CHEETAH_FEED_CHILD", 256, 261, 262, 2, "ORDER_FEED_CHILD", "ORDER_DRINK_MILK"}) {}

 protected:
  void offsets(UnitCheetah&, Unit& cub, std::int16_t& dx, std::int16_t& dz) const override {
    // The offset depends on the cub's size, not the mother's: a cub of size 2 gives 1 and -2.
    dx = 1;
    dz = static_cast<std::int16_t>(-cub.size);
  }
  // A cub below hunger 10 drinks with 0.
  std::int16_t count(Unit& cub) const override {
    const UnitAnimal* a = cub.as_animal();
    // The fraction is cut off, so hunger 47 gives 4 and 9.9 gives 0. A partner that is no animal
    // also gives 0.
    return a ? static_cast<std::int16_t>(a->hungry_level / 10.0f) : 0;
  }
};

class LickChildren : public MotherTask {
 public:
  // She runs 264 to 267 and waits for 269 and 270, the middle steps of the cub's task that starts
  // at 268.
  LickChildren()
      : MotherTask({"UNIT_TASK_CHEETAH_LICK_CHILDREN", 264, 269, 270, 4, "ORDER_CHEETAH_LICK_CHILDREN",
                    "ORDER_CHEETAH_BEING_LICKED"}) {}

 protected:
  void offsets(UnitCheetah& m, Unit&, std::int16_t& dx, std::int16_t& dz) const override {
    dx = m.size;
    dz = 0;
  }
  std::int16_t count(Unit&) const override { return static_cast<std::int16_t>(util.random_range(4, 8)); }
};

class RubChildHead : public MotherTask {
 public:
  // Here the mother's steps come after the cub's: she starts at 276 and waits for 273 and 274 of
  // the task starting at 272.
  RubChildHead()
      : MotherTask({"UNIT_TASK_CHEETAH_RUB_CHILD_HEAD", 276, 273, 274, 0, "ORDER_CHEETAH_RUB_CHILD_HEAD",
                    "ORDER_CHEETAH_RUB_MOM_HEAD"}) {}

 protected:
  void offsets(UnitCheetah& m, Unit&, std::int16_t& dx, std::int16_t& dz) const override {
    dx = 1;
    dz = m.size;
  }
  std::int16_t count(Unit&) const override { return static_cast<std::int16_t>(util.random_range(2, 4)); }
};

// The cub's side: its two middle steps only check the mother and wait.
class CubTask : public CheetahTask {
 public:
  CubTask(const char* name, std::int32_t first) : CheetahTask(name, first, first + 3) {}
  void on_update(UnitCheetah& c) override {
    // With a valid partner nothing happens here; the mother's link and order move the pair on. A
    // lost partner fails the step, so the cub doesn't wait for a mother who is gone.
    if (!valid_partner(c)) c.step_done(0);
  }
};

// 72: a drink at 262 leaves the cub fed.
class DrinkMilk : public CubTask {
 public:
  DrinkMilk() : CubTask("UNIT_TASK_CHEETAH_DRINK_MILK", 260) {}
  void on_step_done(UnitCheetah& c, std::int16_t result) override {
    // Tested before the base handler runs, as that may change the step. A failed drink leaves
    // hunger and thirst as they were.
    if (c.task.step == 262 && result) {
      c.hungry_level = 0.0f;
      c.thirsty_level = 0.0f;
      c.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    CubTask::on_step_done(c, result);
  }
};

// 77: both run it; the one whose update finds both at 282 plays first.
class PlayFight : public CheetahTask {
 public:
  PlayFight() : CheetahTask("UNIT_TASK_CHEETAH_PLAY_FIGHT", 280, 283, true) {}
  void on_update(UnitCheetah& c) override {
    const std::int32_t step = c.task.step;
    // Both cheetahs run the same task, so each waits for the other at its own step number.
    if (step == 281) join(c, 281, c.size, 0);
    else if (step == 282)
      if (Unit* other = partner_at(c, 282)) {
        // One update gives both orders, each with the other's id, so the two halves of the fight
        // start together.
        order(c, "ORDER_PLAY_FIGHT1", 0, 0, 0, static_cast<std::int16_t>(other->id));
        other->issue_order("ORDER_PLAY_FIGHT2", 0, 0, 0, static_cast<std::int16_t>(c.id));
      }
  }
};

// One order between a first and a last step.
class OrderTask : public CheetahTask {
 public:
  OrderTask(const char* name, std::int32_t first, const char* order_name, bool random_length)
      : CheetahTask(name, first, first + 2), order_(order_name), random_length_(random_length) {}
  void on_update(UnitCheetah& c) override {
    // The order belongs to the middle step: a task starting at 284 issues it at 285 and ends at
    // 286.
    if (c.task.step != first() + 1) return;
    order(c, order_, 0, 0, 0, random_length_ ? static_cast<std::int16_t>(util.random_range(5, 10)) : 0);
  }

 private:
  const char* order_;
  bool random_length_;
};

// 80-82: an item of the cage; the one-step cat rock finishes with the
// order's result, so a failed search finishes it with failure.
class CageItemTask : public CheetahTask {
 public:
  CageItemTask(const char* name, std::int32_t first, std::int32_t last, std::int16_t kind, const char* point,
               const char* order_name)
      : CheetahTask(name, first, last, first != last), kind_(kind), point_(point), order_(order_name) {}
  void on_update(UnitCheetah& c) override {
    // A one-step task searches at its only step, 290 for the cat rock; a three-step one at the
    // middle, 292 for a task running 291 to 293.
    if (c.task.step != (first() == last() ? first() : first() + 1)) return;
    // The search covers only the cage, so a cheetah without one fails the step at once.
    if (!c.cage()) c.step_done(0);
    else use_random_item(c, cage_items_of_listed_kind(c, kind_), point_, order_);
  }
  void on_step_done(UnitCheetah& c, std::int16_t result) override {
    if (first() == last()) c.finish_task(result ? 1 : 0);
    else CheetahTask::on_step_done(c, result);
  }
  // Gives back the use points it holds however the task ended, so the item's place doesn't stay
  // taken.
  void on_end(UnitCheetah& c) override { c.release_use_points(); }

 private:
  std::int16_t kind_;
  const char* point_;
  const char* order_;
};

}  // namespace

void register_cheetah_tasks() {
  task_types.replace(UNIT_TASK_CHEETAH_FEED_CHILD, std::make_unique<FeedChild>());
  task_types.replace(UNIT_TASK_CHEETAH_DRINK_MILK, std::make_unique<DrinkMilk>());
  task_types.replace(UNIT_TASK_CHEETAH_LICK_CHILDREN, std::make_unique<LickChildren>());
  // Starting at 268 puts the cub's middle steps at 269 and 270, the numbers in the licking
  // mother's plan.
  task_types.replace(UNIT_TASK_CHEETAH_BEING_LICKED, std::make_unique<CubTask>("UNIT_TASK_CHEETAH_BEING_LICKED", 268));
  task_types.replace(UNIT_TASK_CHEETAH_RUB_MOM_HEAD, std::make_unique<CubTask>("UNIT_TASK_CHEETAH_RUB_MOM_HEAD", 272));
  task_types.replace(UNIT_TASK_CHEETAH_RUB_CHILD_HEAD, std::make_unique<RubChildHead>());
  task_types.replace(UNIT_TASK_CHEETAH_PLAY_FIGHT, std::make_unique<PlayFight>());
  task_types.replace(UNIT_TASK_CHEETAH_STRETCH_BODY,
                     std::make_unique<OrderTask>("UNIT_TASK_CHEETAH_STRETCH_BODY", 284, "ORDER_STRETCH_BODY", false));
  task_types.replace(UNIT_TASK_CHEETAH_IDLE_LIE,
                     std::make_unique<OrderTask>("UNIT_TASK_CHEETAH_IDLE_LIE", 287, "ORDER_CHEETAH_IDLE_LIE", true));
  // Equal first and last steps select the one-step behaviour of CageItemTask.
  task_types.replace(UNIT_TASK_CHEETAH_LIE_ON_CAT_ROCK,
                     std::make_unique<CageItemTask>("UNIT_TASK_CHEETAH_LIE_ON_CAT_ROCK", 290, 290, 87,
                                                    "USE_CATROCK_LEOPARD", "UNIT_ORDER_CHEETAH_LIE_ON_CAT_ROCK"));
  task_types.replace(UNIT_TASK_CHEETAH_PLAY_WITH_SCRATCHING_POST,
                     std::make_unique<CageItemTask>("UNIT_TASK_CHEETAH_PLAY_WITH_SCRATCHING_POST", 291, 293, 140,
                                                    "USE_SCRATCHP_LEOPARD", "ORDER_CHEETAH_PLAY_SCRAT_PO"));
  task_types.replace(UNIT_TASK_CHEETAH_PLAY_WITH_ARTIFICIAL_ANIMAL,
                     std::make_unique<CageItemTask>("UNIT_TASK_CHEETAH_PLAY_WITH_ARTIFICIAL_ANIMAL", 294, 296, 134,
                                                    "USE_ARTIFIAN_CHEETAH", "ORDER_CHEETAH_PLAY_AI_ANIMAL"));
}
