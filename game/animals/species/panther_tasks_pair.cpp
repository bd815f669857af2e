// The panther's pairs, each started on both units by the encounter
// responses: a mother suckling her cub, and a chase that turns into a fight
// of bouts. A side reads its partner only while the partner is engaged
// (alive and naming this unit as its own partner).
#include <memory>

#include "game/animals/species/panther_task.h"
#include "game/animals/species/species_machine.h"
#include "game/units/task_type.h"
#include "game/units/unit_tasks.h"

using namespace species_step;

namespace {

// 258, steps 844-847, the mother: she walks the pair together once the cub
// waits at 849, then both play their orders once it waits at 850.
class FeedChild : public PantherTask {
 public:
  FeedChild() : PantherTask("UNIT_TASK_PANTHER_FEED_CHILD", 844, 847) {}
  void on_update(UnitPanther& m) override {
    if (m.task.step == 845) {
      if (Unit* cub = partner_at(m, 849)) m.link_pair(*cub, 1, static_cast<std::int16_t>(-cub->size), 2, 0);
    } else if (m.task.step == 846) {
      if (Unit* cub = partner_at(m, 850)) suckle(m, *cub);
    }
  }

 private:
  static void suckle(UnitPanther& m, Unit& cub) {
    const std::int16_t n = milk_count(cub);
    order(m, "ORDER_FEED_CHILD", 0, 0, 0, n);
    cub.issue_order("ORDER_DRINK_MILK", 0, 0, 0, n, static_cast<std::int16_t>(m.id));
  }
  // A tenth of the cub's hunger, truncated: 0 below 10.
  static std::int16_t milk_count(Unit& cub) {
    const UnitAnimal* a = cub.as_animal();
    return a ? static_cast<std::int16_t>(a->hungry_level / 10.0f) : 0;
  }
};

// 259, steps 848-851, the cub: it waits while its mother is engaged, and a
// drink that ends well leaves it fed.
class DrinkMilk : public PantherTask {
 public:
  DrinkMilk() : PantherTask("UNIT_TASK_PANTHER_DRINK_MILK", 848, 851) {}
  void on_update(UnitPanther& c) override {
    if (!valid_partner(c)) c.step_done(0);
  }
  void on_step_done(UnitPanther& c, std::int16_t result) override {
    if (c.task.step == 850 && result) {
      c.hungry_level = 0.0f;
      c.thirsty_level = 0.0f;
      c.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    PantherTask::on_step_done(c, result);
  }
};

// 262 (steps 858-861) the chaser and 263 (862-865) the chased one: the
// shared fight pair, whose bouts go on against a panther or a jaguar.
using ChaseTask = species_step::FightTask<UnitPanther, &Unit::as_panther>;

}  // namespace

void register_panther_pair_tasks() {
  task_types.replace(UNIT_TASK_PANTHER_FEED_CHILD, std::make_unique<FeedChild>());
  task_types.replace(UNIT_TASK_PANTHER_DRINK_MILK, std::make_unique<DrinkMilk>());
  task_types.replace(UNIT_TASK_PANTHER_CHASING,
                     std::make_unique<ChaseTask>("UNIT_TASK_PANTHER_CHASING", 858, "UNIT_ORDER_CHASING"));
  task_types.replace(UNIT_TASK_PANTHER_CHASED,
                     std::make_unique<ChaseTask>("UNIT_TASK_PANTHER_CHASED", 862, "UNIT_ORDER_CHASED"));
}
