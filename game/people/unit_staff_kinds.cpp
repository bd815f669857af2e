// What differs by staff kind: the overall ability, which morale, hiring
// and firing weigh, and the skills a hired applicant brings.
#include "game/data/job_applicant.h"
#include "game/people/staff_kinds.h"
#include "game/units/unit_constants.h"

// A weighted sum without a clamp: it stays within 0 to 100 only while the four weights are not
// negative and add up to at most 1.
float UnitZooKeeper::ability() {
  const WorkerSettings& w = unit_constants.worker;
  return w.zkskilca * subdue + w.zkskilcb * care + w.zkskilcc * feeding + w.zkskilcd * curing;
}

void UnitStaff::apply_applicant(const JobApplicant& applicant) {
  StaffFields fields;
  // The kind goes in before the applicant fills the record, so the unit's type must already be set
  // when this runs.
  fields.staff_kind = type;
  applicant.apply_to_person(fields);
  first_name = fields.first_name;
  last_name = fields.last_name;
  country = fields.country;
  diligence = fields.skills[SKILL_DILIGENCE];
  salary = fields.salary;
  const float(&s)[SKILL_COUNT] = fields.skills;
  // The as_ calls pick the kind: a null result skips its block, so skills of other kinds are
  // dropped.
  if (UnitManager* m = as_manager()) {
    m->management = s[SKILL_MANAGEMENT];
    m->knowledge = s[SKILL_KNOWLEDGE];
    // The applicant's research replaces the old list. Its order gives the project numbers, which
    // count from 1; the fields not set here keep their defaults.
    m->projects.clear();
    for (const ResearchEntry& e : fields.research) {
      ResearchProject p;
      p.subject_kind = static_cast<std::uint8_t>(e.kind);
      p.subject_id = static_cast<std::int16_t>(e.number);
      m->projects.push_back(p);
    }
  }
  if (UnitZooKeeper* k = as_zoo_keeper()) {
    k->subdue = s[SKILL_SUBDUE];
    k->care = s[SKILL_ANIMAL_CARE];
    k->feeding = s[SKILL_FEED];
    k->curing = s[SKILL_CURE];
  }
  if (UnitTourGuide* g = as_tour_guide()) g->communication = s[SKILL_COMMUNICATION];
  if (UnitMaintenance* w = as_maintenance()) w->technical = s[SKILL_TECHNICAL];
  if (UnitGroundsKeeper* w = as_grounds_keeper()) w->cleaning = s[SKILL_CLEANING];
}
