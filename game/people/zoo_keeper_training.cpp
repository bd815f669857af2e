// The zoo keeper's hourly training: the managers of its zoo (the curator,
// the vet, the education director) train its skills, then the paid
// training at the keeper's training level, booked only when the group's
// cash covers the hour.
#include "game/flow/booking.h"
#include "game/flow/monthly_series.h"
#include "game/people/unit_manager.h"
#include "game/people/unit_zoo_keeper.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace {

// Stand-in until UnitWorker keeps its training level (the workers' side):
// no paid training.
float worker_training_level(const UnitWorker&) { return 0.0f; }

void train_by_managers(UnitZooKeeper& keeper) {
  Zoo* map = keeper.zoo();
  if (!map) return;
  struct Trained {
    float* skill;
    WorkerSkill which;
  } const skills[] = {{&keeper.subdue, WorkerSkill::SUBDUE},
                      {&keeper.care, WorkerSkill::CARE},
                      {&keeper.feeding, WorkerSkill::FEEDING},
                      {&keeper.curing, WorkerSkill::CURING},
                      {&keeper.diligence, WorkerSkill::DILIGENCE}};
  for (std::int32_t n = map->staff_count(); n >= 1; --n) {
    UnitStaff* staff = map->staff(n);
    UnitManager* manager = staff ? staff->as_manager() : nullptr;
    if (!manager) continue;
    for (const Trained& t : skills) {
      const float key = manager->training_key(keeper, t.which);
      if (key > 0.0f) manager->train_worker(*t.skill, keeper, key / 100.0f * 60.0f);
    }
  }
}

void paid_training(UnitZooKeeper& keeper) {
  const float level = worker_training_level(keeper);
  const StaffSettings& s = unit_constants.staff;
  float cost = 0.0f;
  const float subdue = keeper.train_skill(keeper.subdue, level, s.traincon, cost);
  const float care = keeper.train_skill(keeper.care, level, s.traincon, cost);
  const float feeding = keeper.train_skill(keeper.feeding, level, s.traincon, cost);
  const float curing = keeper.train_skill(keeper.curing, level, s.traincon, cost);
  const float diligence = keeper.train_skill(keeper.diligence, level, s.traidcon, cost);
  Zoo* map = keeper.zoo();
  Group* group = map ? map->group() : nullptr;
  if (!(cost > 0.0f) || !group || group->cash() < cost) return;
  book_in_firm_and_group(map->firm(), group, [cost](auto& books) { books.add_expense(MONEY_TRAINING, cost); });
  keeper.subdue = subdue, keeper.care = care, keeper.feeding = feeding, keeper.curing = curing;
  keeper.diligence = diligence;
}

}  // namespace

void UnitZooKeeper::process_role() {
  if (as_player_character()) return;
  train_by_managers(*this);
  paid_training(*this);
}
