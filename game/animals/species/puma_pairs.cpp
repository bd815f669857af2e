// The puma's pairs, each started on both units by the encounter responses:
// a mother suckling her cub, and a chase that turns into a fight of bouts
// that goes on only against another puma.
#include <memory>

#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_puma.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

// The cub walks in beside her flank, one cell along and its own size back.
void at_the_teats(Unit&, Unit& cub, std::int16_t& dx, std::int16_t& dz) {
  dx = 1;
  dz = static_cast<std::int16_t>(-cub.size);
}

// 281 (steps 914-917) the mother and 282 (918-921) the cub: she walks the
// pair together once the cub waits at 919, then both play their orders, a
// tenth of the cub's hunger long, once it waits at 920.
constexpr PairPlan FEED = {UNIT_TASK_PUMA_FEED_CHILD,
                           UNIT_TASK_PUMA_DRINK_MILK,
                           914,
                           918,
                           false,
                           2,
                           at_the_teats,
                           "ORDER_FEED_CHILD",
                           "ORDER_DRINK_MILK",
                           follower_hunger_loops};

// A drink that ends well leaves the cub fed, neither hungry nor thirsty.
class DrinkMilk : public PairFollowerTask<UnitPuma, &Unit::as_puma> {
 public:
  DrinkMilk() : PairFollowerTask("UNIT_TASK_PUMA_DRINK_MILK", FEED) {}

 protected:
  void on_step_done(UnitPuma& cub, std::int16_t result) override {
    if (result && cub.task.step == FEED.s3(FEED.follower_first)) {
      cub.hungry_level = 0.0f;
      cub.thirsty_level = 0.0f;
      cub.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    PairFollowerTask::on_step_done(cub, result);
  }
};

// 285 (steps 928-931) the chaser and 286 (932-935) the chased one.
using Chase = FightTask<UnitPuma, &Unit::as_puma>;

}  // namespace

void register_puma_pair_tasks() {
  task_types.replace(UNIT_TASK_PUMA_FEED_CHILD, std::make_unique<PairLeaderTask<UnitPuma, &Unit::as_puma>>(
                                                    "UNIT_TASK_PUMA_FEED_CHILD", FEED));
  task_types.replace(UNIT_TASK_PUMA_DRINK_MILK, std::make_unique<DrinkMilk>());
  task_types.replace(UNIT_TASK_PUMA_CHASING,
                     std::make_unique<Chase>("UNIT_TASK_PUMA_CHASING", 928, "UNIT_ORDER_CHASING"));
  task_types.replace(UNIT_TASK_PUMA_CHASED,
                     std::make_unique<Chase>("UNIT_TASK_PUMA_CHASED", 932, "UNIT_ORDER_CHASED"));
}
