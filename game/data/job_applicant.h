#pragma once
// A job applicant of one staff kind, drawn from the kind's person record, and
// what hiring one copies into the new staff unit.
#include <cstdint>
#include <vector>

#include "game/data/human_res.h"

// Research subject kinds.
enum ResearchKind : std::int32_t {
  RESEARCH_SUBSPECIES = 0,
  RESEARCH_DISEASE = 1,
  RESEARCH_EDUCATION = 2,
  RESEARCH_GOODS = 3,
  RESEARCH_ITEM = 4,
};

struct ResearchEntry {
  std::int32_t kind;
  std::int32_t number;
};

// What a hired staff unit keeps of an applicant; the staff classes read it
// into their own fields.
struct StaffFields {
  std::int16_t staff_kind = 0;
  std::int16_t first_name = 0, last_name = 0, country = 0;
  float skills[SKILL_COUNT] = {};
  float salary = 0;
  std::vector<ResearchEntry> research;
};

struct JobApplicant {
  std::int16_t model = 0;
  std::int16_t head_variant = 0, body_variant = 0;
  std::int16_t staff_kind = 0;
  std::uint8_t gender = 0;
  std::int16_t first_name = 0, last_name = 0;
  std::int16_t country = 0;
  float skills[SKILL_COUNT] = {};
  float salary = 0;
  std::vector<ResearchEntry> research;

  // Fills this (fresh) applicant for staff kind 2 to 10.
  void generate(int kind);
  void apply_to_person(StaffFields& unit) const;
  // "First Last", valid until the next call.
  const char* full_name() const;
  float rating() const;

  static bool is_manager(int kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 9 || kind == 10; }
  // The salary from the skills and the kind's factors, `spread` drawn in the kind's range.
  static float salary_of(const PersonType& type, const float (&skills)[SKILL_COUNT], float spread);
  // The research subjects a manager of the kind starts with.
  static std::vector<ResearchEntry> research_list(int kind);
};
