// The five kinds of manager: the research screen's limit of each, what
// each trains in the workers, and the visitor service's choice of shops.
#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/people/unit_manager.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

// Gives each kind of manager its own figures, read from unit_constants at each call. A
// training_key is asked about one worker and one skill, and answers 0 for a pair this kind of
// manager does not train. can_inspect is the filter InspectItemTask runs over the zoo's items,
// first to gather shops to draw from and again on arrival.
float UnitFacilityManager::project_limit() const { return unit_constants.manager.mrsrchfm; }
float UnitCurator::project_limit() const { return unit_constants.manager.mrsrchzc; }
float UnitVet::project_limit() const { return unit_constants.manager.mrsrchve; }
float UnitVisitorService::project_limit() const { return unit_constants.manager.mrsrchvs; }
float UnitEducationDirector::project_limit() const { return unit_constants.manager.mrsrched; }

float UnitFacilityManager::training_key(Unit& worker, WorkerSkill skill) const {
  const WorkerSettings& w = unit_constants.worker;
  if (worker.as_grounds_keeper() && skill == WorkerSkill::CLEANING) return w.gktrancl;
  if (worker.as_maintenance() && skill == WorkerSkill::TECHNICAL) return w.mttrantn;
  return 0.0f;
}

float UnitCurator::training_key(Unit& worker, WorkerSkill skill) const {
  const WorkerSettings& w = unit_constants.worker;
  if (!worker.as_zoo_keeper()) return 0.0f;
  if (skill == WorkerSkill::SUBDUE) return w.zktransd;
  if (skill == WorkerSkill::CARE) return w.zktranac;
  return 0.0f;
}

float UnitVet::training_key(Unit& worker, WorkerSkill skill) const {
  const WorkerSettings& w = unit_constants.worker;
  if (!worker.as_zoo_keeper()) return 0.0f;
  if (skill == WorkerSkill::FEEDING) return w.zktranfd;
  if (skill == WorkerSkill::CURING) return w.zktrancr;
  return 0.0f;
}

float UnitVisitorService::training_key(Unit& worker, WorkerSkill skill) const {
  return worker.as_tour_guide() && skill == WorkerSkill::COMMUNICATION ? unit_constants.worker.tgtrancm : 0.0f;
}

float UnitEducationDirector::training_key(Unit& worker, WorkerSkill skill) const {
  const WorkerSettings& w = unit_constants.worker;
  // The skill is tested first because this one skill covers four kinds of worker, each with its
  // own value.
  if (skill != WorkerSkill::DILIGENCE) return 0.0f;
  if (worker.as_zoo_keeper()) return w.zktrandl;
  if (worker.as_grounds_keeper()) return w.gktrandl;
  if (worker.as_maintenance()) return w.mttrandl;
  if (worker.as_tour_guide()) return w.tgtrandl;
  return 0.0f;
}

bool UnitVisitorService::can_inspect(Item& item) {
  if (item.zoo_id != zoo_index || !item.as_shop()) return false;
  // An argument already set means this manager has made its choice, so colleagues no longer count
  // and just the zoo and shop tests above apply.
  if (task.argument != 0) return true;
  Zoo* map = zoo();
  // Staff are numbered from 1. A colleague in this task with argument 12 rules out item 12 and no
  // other; without a zoo the loop is skipped and the answer is true.
  for (std::int32_t n = 1; map && n <= map->staff_count(); ++n) {
    const UnitStaff* other = map->staff(n);
    if (other && other != this && other->task.code == UNIT_TASK_VISSERV_INSPECT_ITEM &&
        other->task.argument == item.item_id)
      return false;
  }
  return true;
}
