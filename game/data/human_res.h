#pragma once
// One record per kind of person (the visitor, the staff kinds and the
// player's character): the ranges new staff skills are drawn from and the
// salary factors, from RESOURCE\HUMAN.RES, and a description from
// RESOURCE\HUMAINFO.RES. Table HUMAN of the game-data set.
#include <cstdint>

#include "game/data/data_table.h"

class ResArchive;

// The ten skills, in this order everywhere.
enum Skill : int {
  SKILL_DILIGENCE,
  SKILL_MANAGEMENT,
  SKILL_KNOWLEDGE,
  SKILL_SUBDUE,
  SKILL_ANIMAL_CARE,
  SKILL_FEED,
  SKILL_CURE,
  SKILL_COMMUNICATION,
  SKILL_TECHNICAL,
  SKILL_CLEANING,
  SKILL_COUNT
};

// Person kinds (a record's number).
enum PersonKind : int {
  PERSON_VISITOR = 1,
  PERSON_ZOO_KEEPER,
  PERSON_GROUNDS_KEEPER,
  PERSON_MAINTENANCE,
  PERSON_FACILITY_MANAGER,
  PERSON_CURATOR,
  PERSON_VETERINARIAN,
  PERSON_TOUR_GUIDE,
  PERSON_SERVICE_MANAGER,
  PERSON_EDUCATION_DIRECTOR,
  PERSON_PLAYER,
};

struct SkillRange {
  float min;
  float max;
};

struct PersonType {
  static constexpr int DESCRIPTION_SIZE = 3072;

  std::int16_t number;
  char code[9];
  char name[33];
  std::int16_t footprint_size;      // handed to each new person unit of the kind
  std::int16_t applicants_offered;  // applicants the hire screen offers of the kind
  SkillRange skills[SKILL_COUNT];
  float salary_factors[SKILL_COUNT];
  float salary_100_factor;
  float salary_min_factor, salary_max_factor;
  char description[DESCRIPTION_SIZE + 1];
};

class HumanRes {
 public:
  static constexpr int RECORD_LENGTH = 44;

  HumanRes() = default;
  ~HumanRes() { release(); }

  void init();
  void release();
  // Reads the rows of a table that fits; archives may be null.
  void load(DbfTable& table, ResArchive* scripts, ResArchive* descriptions);
  // Reads one person script into a record (the fields it names only).
  static void read_script(PersonType& p, const char* text, std::size_t length);

  int count() const { return rows_.count(); }
  const PersonType& record(int i) const { return rows_.record(i); }
  std::int32_t find(const char* code) const { return rows_.find(&PersonType::code, code); }

  // Whether staff of kind a may supervise staff of kind b (the player's
  // character counts as a zoo keeper on either side).
  static bool can_supervise(int a, int b);

 private:
  DataTable<PersonType> rows_;
};

extern HumanRes human_res;
