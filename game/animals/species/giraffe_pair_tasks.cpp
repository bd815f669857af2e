// The giraffe's pair tasks, started on both by the response table: two
// giraffes fight with their necks, a mother suckles her calf.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_giraffe.h"
#include "game/units/task_type.h"

using species_step::order;
using species_step::partner_at;

namespace {

using GiraffePairTask = SpeciesTask<UnitGiraffe, &Unit::as_giraffe>;

// Both giraffes run it; whichever comes first links the pair, then gives
// both their orders.
class NeckFightTask : public GiraffePairTask {
 public:
  NeckFightTask() : GiraffePairTask("UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK", 430, 433) {}

 protected:
  void on_update(UnitGiraffe& giraffe) override {
    if (giraffe.task.step == 431) {
      if (Unit* other = partner_at(giraffe, 431, UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK))
        giraffe.link_pair(*other, 0, static_cast<std::int16_t>(-giraffe.size), 0, 0);
    } else if (giraffe.task.step == 432) {
      if (Unit* other = partner_at(giraffe, 432, UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK)) fight(giraffe, *other);
    }
  }

 private:
  static void fight(UnitGiraffe& giraffe, Unit& other) {
    const auto rounds = static_cast<std::int16_t>(util.random_range(2, 4));
    const int own = giraffe_fight_order(giraffe.facing.direction8(), giraffe, other);
    // A diagonal facing has no order: the pair ends rather than wait for ever.
    if (own == 0) {
      giraffe.step_done(0);
      return;
    }
    static const char* const ORDERS[] = {"ORDER_GIRAFFE_FIGHT_WITH_NECK1", "ORDER_GIRAFFE_FIGHT_WITH_NECK2"};
    order(giraffe, ORDERS[own - 1], 0, 0, 0, rounds, static_cast<std::int16_t>(other.id));
    order(other, ORDERS[2 - own], 0, 0, 0, rounds, static_cast<std::int16_t>(giraffe.id));
  }
};

// Mother's side of suckling: the calf drinks a tenth of its hunger.
class FeedChildTask : public GiraffePairTask {
 public:
  FeedChildTask() : GiraffePairTask("UNIT_TASK_GIRAFFE_FEED_CHILD", 434, 437) {}

 protected:
  void on_update(UnitGiraffe& mother) override {
    if (mother.task.step == 435) {
      if (Unit* calf = partner_at(mother, 439, UNIT_TASK_GIRAFFE_DRINK_MILK))
        mother.link_pair(*calf, 0, mother.size, 6, 0);
    } else if (mother.task.step == 436) {
      feed(mother);
    }
  }

 private:
  static void feed(UnitGiraffe& mother) {
    Unit* partner = species_step::pair_partner(mother, UNIT_TASK_GIRAFFE_DRINK_MILK);
    UnitAnimal* calf = partner ? partner->as_animal() : nullptr;
    if (!calf) {
      mother.step_done(0);
      return;
    }
    if (calf->task.step != 440) return;
    const auto loops = static_cast<std::int16_t>(calf->hungry_level / 10.0f);
    order(mother, "ORDER_GIRAFFE_FEED_CHILD", 0, 0, 0, loops);
    order(*calf, "ORDER_GIRAFFE_DRINK_MILK", 0, 0, 0, loops, static_cast<std::int16_t>(mother.id));
  }
};

// The calf's side: its partner checks, then it waits for the mother.
class DrinkMilkTask : public GiraffePairTask {
 public:
  DrinkMilkTask() : GiraffePairTask("UNIT_TASK_GIRAFFE_DRINK_MILK", 438, 441) {}

 protected:
  void on_update(UnitGiraffe& calf) override {
    if (!species_step::pair_partner(calf, UNIT_TASK_GIRAFFE_FEED_CHILD)) calf.step_done(0);
  }
  void on_step_done(UnitGiraffe& calf, std::int16_t result) override {
    if (result && calf.task.step == 440) {
      calf.hungry_level = 0.0f;
      calf.thirsty_level = 0.0f;
      calf.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    GiraffePairTask::on_step_done(calf, result);
  }
};

}  // namespace

int giraffe_fight_order(std::int32_t direction, const Unit& giraffe, const Unit& partner) {
  const bool below = giraffe.tile_z > partner.tile_z, right = giraffe.tile_x > partner.tile_x;
  switch (direction) {
    case 0:
      return below ? 2 : 1;
    case 2:
      return right ? 1 : 2;
    case 4:
      return below ? 1 : 2;
    case 6:
      return right ? 2 : 1;
    default:
      return 0;
  }
}

void register_giraffe_pair_tasks() {
  task_types.replace(UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK, std::make_unique<NeckFightTask>());
  task_types.replace(UNIT_TASK_GIRAFFE_FEED_CHILD, std::make_unique<FeedChildTask>());
  task_types.replace(UNIT_TASK_GIRAFFE_DRINK_MILK, std::make_unique<DrinkMilkTask>());
}
