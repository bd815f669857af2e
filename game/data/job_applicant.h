#pragma once
// A job applicant of one staff kind, drawn from the kind's person record, and
// what hiring one copies into the new staff unit.
#include <cstdint>
#include <vector>

#include "game/data/human_res.h"
#include "game/flow/saved_parts.h"

class File;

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

  // Saved games: the 65-byte record, then, when it has research projects,
  // one block of their 21-byte project records. An applicant's project is
  // always fresh, so only its kind and subject are kept; its progress,
  // funding, last advance and active flag are stored as zero.
  static constexpr int SAVED_SIZE = 65;
  static constexpr int PROJECT_SIZE = 21;
  template <class Io>
  void image_fields(Io& io) {
    io.i16(model).i16(head_variant).i16(body_variant).i16(staff_kind).u8(gender);
    io.i16(first_name).i16(last_name).i16(country);
    for (float& skill : skills) io.f32(skill);
    io.f32(salary);
    derived(io, research.empty() ? 0 : 1, saved.research);
    derived(io, static_cast<std::int16_t>(research.size()), saved.research_count);
  }
  // False when the list is longer than the record can count.
  bool write(File& file);
  // Into a fresh applicant; false for a failed block, a person type outside
  // the pools' 0 to 11, a model, name or country outside its table, or a
  // project count the file cannot hold. The look's variants are clamped to
  // 1 to the model's counts.
  bool read(File& file);
  // What the last image read held for the research list.
  struct Saved {
    std::uint32_t research = 0;
    std::int16_t research_count = 0;
  } saved;

  static bool is_manager(int kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 9 || kind == 10; }
  // The salary from the skills and the kind's factors, `spread` drawn in the kind's range.
  static float salary_of(const PersonType& type, const float (&skills)[SKILL_COUNT], float spread);
  // The research subjects a manager of the kind starts with.
  static std::vector<ResearchEntry> research_list(int kind);
};
