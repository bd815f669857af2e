/*
 * Draws a random applicant for one staff kind, then names it, rates it and copies it into the
 * fields of a hired unit. generate does the drawing: look, country and name come first, then the
 * skills, the research list and the salary, which is worked out from the skills just drawn.
 * apply_to_person and rating pick the relevant skills by staff kind, so both must be extended
 * together when a kind is added. The drawing reads the game's data tables and the shared random
 * generator, so the tables must be loaded before it runs.
 */
#include "game/data/job_applicant.h"

#include <cstdio>

#include "engine/core/util.h"
#include "game/data/country_res.h"
#include "game/data/disease_res.h"
#include "game/data/education_res.h"
#include "game/data/goods_res.h"
#include "game/data/model_human_res.h"
#include "game/data/species_res.h"
#include "game/flow/scenario_res.h"
#include "game/flow/game.h"
#include "game/objects/item_res.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_name_res.h"

// The base of 100 times salary_100_factor is inside the sum, so the spread scales it along with
// the skills. With salary_100_factor 2, one skill of 50 at factor 3, the others 0 and a spread of
// 1.1, the result is (200 + 150) * 1.1 = 385.
float JobApplicant::salary_of(const PersonType& type, const float (&skills)[SKILL_COUNT], float spread) {
  float sum = 100.0f * type.salary_100_factor;
  for (int i = 0; i < SKILL_COUNT; ++i) sum += skills[i] * type.salary_factors[i];
  return sum * spread;
}

std::vector<ResearchEntry> JobApplicant::research_list(int kind) {
  std::vector<ResearchEntry> list;
  // True takes the fence items and false takes the rest, so the facility manager's and the service
  // manager's item subjects never overlap.
  const auto add_items = [&](bool facility_class) {
    for (int i = 1; i <= item_res.count(); ++i)
      if ((item_res[i].item_class == ITEM_CLASS_FENCE) == facility_class &&
          item_needs_research(static_cast<std::int16_t>(i), item_res.is_researchable(i)))
        list.push_back({RESEARCH_ITEM, i});
  };
  switch (kind) {
    case PERSON_FACILITY_MANAGER:
      add_items(true);
      break;
    case PERSON_CURATOR:
      for (int i = 1; i <= species_res.subspecies_count(); ++i)
        if (subspecies_needs_research(static_cast<std::int16_t>(i), species_res.is_researchable(i)))
          list.push_back({RESEARCH_SUBSPECIES, i});
      break;
    case PERSON_VETERINARIAN:
      for (int i = 1; i <= disease_res.count(); ++i)
        if (disease_res.has_value(static_cast<std::uint8_t>(i))) list.push_back({RESEARCH_DISEASE, i});
      break;
    case PERSON_SERVICE_MANAGER: {
      add_items(false);
      // The level limit on goods applies only inside a scenario; otherwise the first half of the
      // test settles it and running_scenario_level is not called.
      const bool scenario = game.scenario_number != 0;
      for (int i = 1; i <= goods_res.count(); ++i) {
        const GoodsType& g = goods_res.record(static_cast<std::int16_t>(i));
        if (g.research_speed > 0 && (!scenario || g.level <= running_scenario_level()))
          list.push_back({RESEARCH_GOODS, i});
      }
      break;
    }
    case PERSON_EDUCATION_DIRECTOR:
      for (int i = 1; i <= education_res.count(); ++i)
        if (education_res.has_value(static_cast<std::int16_t>(i))) list.push_back({RESEARCH_EDUCATION, i});
      break;
    // Kinds without a case do no research and get an empty list.
    default:
      break;
  }
  list.shrink_to_fit();
  return list;
}

void JobApplicant::generate(int kind) {
  staff_kind = static_cast<std::int16_t>(kind);
  // Any gender and age group, drawn among every model of the kind.
  const HumanModelRecord* m = model_human_res.pick(static_cast<std::int16_t>(kind), 0, 0, true, 1, 1);
  // pick may find no model; model, gender and both variants then stay 0, which the saved-game
  // rules accept as "none".
  const int heads = m ? m->head_count() : 0, bodies = m ? m->body_count() : 0;
  model = m ? m->number : 0;
  gender = static_cast<std::uint8_t>(m ? m->gender : 0);
  // Variants count from 1. The test keeps random_range from being asked for a range of 1 to 0.
  head_variant = static_cast<std::int16_t>(heads > 0 ? util.random_range(1, heads) : 0);
  body_variant = static_cast<std::int16_t>(bodies > 0 ? util.random_range(1, bodies) : 0);
  // An empty country table leaves country 0 (none) rather than drawing past it.
  const int countries = country_res.count();
  country =
      static_cast<std::int16_t>(countries > 0 ? 1 + util.random(static_cast<std::uint32_t>(countries)) : 0);
  // The name is picked for a country and a gender, so both must be set before this call.
  unit_name_res.pick(country, gender, first_name, last_name);
  // A kind without a person record draws zero skills and salary.
  if (kind < 1 || kind > human_res.count()) return;
  const PersonType& type = human_res.record(kind);
  // The skills must be drawn before the salary below, which is computed from them.
  for (int i = 0; i < SKILL_COUNT; ++i)
    skills[i] = util.random_float_range(type.skills[i].min, type.skills[i].max);
  research = research_list(kind);
  salary = salary_of(type, skills, util.random_float_range(type.salary_min_factor, type.salary_max_factor));
}

void JobApplicant::apply_to_person(StaffFields& unit) const {
  unit.first_name = first_name;
  unit.last_name = last_name;
  unit.country = country;
  // Diligence and salary go to every kind. The other skills are copied by kind, and those not
  // copied keep the value the unit already had.
  unit.skills[SKILL_DILIGENCE] = skills[SKILL_DILIGENCE];
  unit.salary = salary;
  const auto keep = [&](Skill s) { unit.skills[s] = skills[s]; };
  // The choice follows the unit's own staff_kind, not the applicant's, so the caller must set it
  // before this call.
  switch (unit.staff_kind) {
    case PERSON_ZOO_KEEPER:
      for (Skill s : {SKILL_SUBDUE, SKILL_ANIMAL_CARE, SKILL_FEED, SKILL_CURE}) keep(s);
      break;
    case PERSON_TOUR_GUIDE:
      keep(SKILL_COMMUNICATION);
      break;
    case PERSON_MAINTENANCE:
      keep(SKILL_TECHNICAL);
      break;
    case PERSON_GROUNDS_KEEPER:
      keep(SKILL_CLEANING);
      break;
    default:
      if (is_manager(unit.staff_kind)) {
        keep(SKILL_MANAGEMENT);
        keep(SKILL_KNOWLEDGE);
        unit.research = research;
      }
      break;
  }
}

const char* JobApplicant::full_name() const {
  // One buffer serves all applicants, so a second call overwrites the first name even for another
  // applicant. Longer names are cut to 79 characters.
  static char text[80];
  std::snprintf(text, sizeof text, "%s %s", unit_name_res.name_text(first_name),
                unit_name_res.name_text(last_name));
  return text;
}

float JobApplicant::rating() const {
  // The weights are the unit constants [UWORKER] ZKSkilCA-D and [UMANAGER] SkillCnA-B.
  const WorkerSettings& w = unit_constants.worker;
  const ManagerSettings& m = unit_constants.manager;
  // Diligence does not count here. For a zoo keeper with four weights of 0.25 and skills 40, 60,
  // 80 and 20, the rating is 50.
  switch (staff_kind) {
    case PERSON_ZOO_KEEPER:
      return w.zkskilca * skills[SKILL_SUBDUE] + w.zkskilcb * skills[SKILL_ANIMAL_CARE] +
             w.zkskilcc * skills[SKILL_FEED] + w.zkskilcd * skills[SKILL_CURE];
    case PERSON_GROUNDS_KEEPER:
      return skills[SKILL_CLEANING];
    case PERSON_MAINTENANCE:
      return skills[SKILL_TECHNICAL];
    case PERSON_TOUR_GUIDE:
      return skills[SKILL_COMMUNICATION];
    default:
      return is_manager(staff_kind)
                 ? m.skillcna * skills[SKILL_MANAGEMENT] + m.skillcnb * skills[SKILL_KNOWLEDGE]
                 : 0.0f;
  }
}
