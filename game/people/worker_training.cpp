// What every worker shares: the hourly training by the managers and paid
// training, the idle step between jobs, and the walk to a free tile nearby.
#include <vector>

#include "engine/core/util.h"
#include "game/flow/booking.h"
#include "game/people/human_tasks.h"
#include "game/people/staff_kinds.h"
#include "game/units/tile_search.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo.h"

// Manager training comes first and costs nothing here, so the paid step builds on the values it
// leaves. Each TrainedSkill refers to the worker's own field, which is therefore changed in place.
void UnitWorker::train_hour(std::initializer_list<TrainedSkill> job_skills) {
  for (const TrainedSkill& s : job_skills) train_from_managers(*this, s.value, s.which);
  train_from_managers(*this, diligence, WorkerSkill::DILIGENCE);

  const StaffSettings& settings = unit_constants.staff;
  float cost = 0.0f;
  // Results wait here while train_skill adds up the cost, because payment is all or nothing: with
  // a cost of 60 and cash of 50, no paid gain is applied, not even a part.
  std::vector<float> trained;
  trained.reserve(job_skills.size());
  for (const TrainedSkill& s : job_skills)
    trained.push_back(train_skill(s.value, training_level, settings.traincon, cost));
  const float trained_diligence = train_skill(diligence, training_level, settings.traidcon, cost);
  Zoo* map = zoo();
  Group* group = map ? map->group() : nullptr;
  // Without the group's cash nothing is trained and nothing paid.
  if (!(cost > 0.0f) || !group || group->cash() < cost) return;
  book_in_firm_and_group(map->firm(), group,
                         [cost](auto& books) { books.add_expense(MONEY_TRAINING, cost); });
  // The results were pushed in the order of job_skills, so the same walk pairs them up again.
  std::size_t i = 0;
  for (const TrainedSkill& s : job_skills) s.value = trained[i++];
  diligence = trained_diligence;
}

// With walking allowed and no special idle last, the odds are 10% walk, 30% special idle and 60%
// plain idle.
void UnitWorker::start_idle(bool may_walk) {
  suspend_task();
  if (may_walk && util.random_range(1, 10) == 1) {
    start_task(UNIT_TASK_HUMAN_WALK_AROUND, 0);
  } else if (last_task.code != UNIT_TASK_HUMAN_IDLE_SPECIAL && util.random_range(1, 3) == 1) {
    start_task(UNIT_TASK_HUMAN_IDLE_SPECIAL, 0);
  } else {
    start_task(UNIT_TASK_IDLE, util.random_range(2, 4));
  }
}

// Tries road tiles first, then the rest. Only the first tile found gets an order; if that is
// refused, the result is false without a second search.
bool UnitWorker::walk_near(std::int16_t at_x, std::int16_t at_z, std::int16_t radius, std::int16_t area) {
  for (const std::uint8_t on_road : {1, 0}) {
    TileSearch search;
    search.from_unit(*this);
    // Must precede the assignments below, which replace the unit's own position with the given
    // centre.
    search.x = at_x;
    search.z = at_z;
    search.area = area;
    search.radius = radius;
    search.on_road = on_road;
    std::int16_t x = 0, z = 0;
    if (find_free_tile(x, z, &search)) return issue_order("UNIT_ORDER_MOVE", x, z) != 0;
  }
  return false;
}

void UnitTourGuide::process_role() { train_hour({{communication, WorkerSkill::COMMUNICATION}}); }
void UnitMaintenance::process_role() { train_hour({{technical, WorkerSkill::TECHNICAL}}); }
void UnitGroundsKeeper::process_role() { train_hour({{cleaning, WorkerSkill::CLEANING}}); }
