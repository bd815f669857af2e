// The bear's pair tasks, run by two bears the response table started
// together: touching heads, an adult playing with a young one, a mother
// suckling her young, a play fight. Each settles, both walk into position,
// then one of the two orders both acts at once.
#include <algorithm>
#include <memory>

#include "game/animals/species/bear_task.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

std::int16_t unit_id(const Unit& unit) { return unit.id; }
std::int16_t argument_of(const Unit& unit) { return static_cast<std::int16_t>(unit.task.argument); }

// "UNIT_TASK_BEAR_TOUCH_OTHER_WITH_HEAD", 152-156.
class TouchWithHeadTask : public BearTask {
 public:
  TouchWithHeadTask() : BearTask("UNIT_TASK_BEAR_TOUCH_OTHER_WITH_HEAD", 152, 156) {}

 protected:
  void on_update(UnitBear& bear) override {
    switch (bear.task.step) {
      case 153: settle(bear); break;
      case 154: join(bear, 154, bear.size, 0); break;
      case 155:
        if (Unit* partner = partner_at(bear, 155)) {
          order(bear, "ORDER_BEAR_TOUCH_HEAD1", 0, 0, 0, argument_of(bear), unit_id(*partner));
          order(*partner, "ORDER_BEAR_TOUCH_HEAD2", 0, 0, 0, argument_of(bear), unit_id(bear));
        }
        break;
      default: break;
    }
  }
};

// "UNIT_TASK_BEAR_PLAY_WITH_OTHER", 157-161: the adult plays with the
// young one, the young one with the adult, whichever orders it.
class PlayWithOtherTask : public BearTask {
 public:
  PlayWithOtherTask() : BearTask("UNIT_TASK_BEAR_PLAY_WITH_OTHER", 157, 161) {}

 protected:
  void on_update(UnitBear& bear) override {
    switch (bear.task.step) {
      case 158: settle(bear); break;
      case 159: join(bear, 159, bear.size, static_cast<std::int16_t>(bear.is_adult ? 1 : -1)); break;
      case 160:
        if (Unit* partner = partner_at(bear, 160)) {
          play(bear, *partner);
          play(*partner, bear);
        }
        break;
      default: break;
    }
  }

 private:
  static void play(Unit& unit, Unit& other) {
    UnitAnimal* animal = unit.as_animal();
    if (animal && animal->is_adult) order(unit, "ORDER_BEAR_PLAY_WITH_CHILD");
    else order(unit, "ORDER_BEAR_PLAY_WITH_ADULT", 0, 0, 0, unit_id(other));
  }
};

// "UNIT_TASK_BEAR_PLAY_FIGHT", 186-189: no settling.
class PlayFightTask : public BearTask {
 public:
  PlayFightTask() : BearTask("UNIT_TASK_BEAR_PLAY_FIGHT", 186, 189) {}

 protected:
  void on_update(UnitBear& bear) override {
    if (bear.task.step == 187) {
      join(bear, 187, static_cast<std::int16_t>(bear.size + 1), 0);
    } else if (Unit* partner = partner_at(bear, 188)) {
      order(bear, "ORDER_BEAR_PLAY_FIGHT1", 0, 0, 0, unit_id(*partner));
      order(*partner, "ORDER_BEAR_PLAY_FIGHT2", 0, 0, 0, unit_id(bear));
    }
  }
};

// Steps of the young one's side that the mother waits for.
constexpr std::int32_t STEP_MILK_JOIN = 169, STEP_MILK_DRINK = 170;

// "UNIT_TASK_BEAR_FEED_CHILD", 162-166: the mother leads.
class FeedChildTask : public BearTask {
 public:
  FeedChildTask() : BearTask("UNIT_TASK_BEAR_FEED_CHILD", 162, 166) {}

 protected:
  void on_update(UnitBear& mother) override {
    switch (mother.task.step) {
      case 163: settle(mother); break;
      case 164: join(mother, STEP_MILK_JOIN, mother.size, 1); break;
      case 165:
        if (Unit* baby = partner_at(mother, STEP_MILK_DRINK)) {
          UnitAnimal* young = baby->as_animal();
          const auto n = static_cast<std::int16_t>(std::max(1, young ? static_cast<int>(young->hungry_level) / 5 : 0));
          order(mother, "ORDER_FEED_CHILD", 0, 0, 0, n);
          order(*baby, "ORDER_BEAR_DRINK_MILK", 0, 0, 0, n, unit_id(mother));
        }
        break;
      default: break;
    }
  }
};

// "UNIT_TASK_BEAR_DRINK_MILK", 167-171: the young one waits for its mother
// and is fed and watered by the milk.
class DrinkMilkTask : public BearTask {
 public:
  DrinkMilkTask() : BearTask("UNIT_TASK_BEAR_DRINK_MILK", 167, 171) {}

 protected:
  void on_update(UnitBear& baby) override {
    if (baby.task.step == 168) settle(baby);
    else if (!valid_partner(baby)) baby.step_done(0);
  }
  void on_step_done(UnitBear& baby, std::int16_t result) override {
    if (result && baby.task.step == STEP_MILK_DRINK) {
      baby.thirsty_level = 0.0f;
      baby.hungry_level = 0.0f;
      baby.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    BearTask::on_step_done(baby, result);
  }
};

}  // namespace

void register_bear_pair_tasks() {
  task_types.replace(UNIT_TASK_BEAR_TOUCH_OTHER_WITH_HEAD, std::make_unique<TouchWithHeadTask>());
  task_types.replace(UNIT_TASK_BEAR_PLAY_WITH_OTHER, std::make_unique<PlayWithOtherTask>());
  task_types.replace(UNIT_TASK_BEAR_PLAY_FIGHT, std::make_unique<PlayFightTask>());
  task_types.replace(UNIT_TASK_BEAR_FEED_CHILD, std::make_unique<FeedChildTask>());
  task_types.replace(UNIT_TASK_BEAR_DRINK_MILK, std::make_unique<DrinkMilkTask>());
}
