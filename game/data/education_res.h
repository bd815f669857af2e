#pragma once
// The education programmes a zoo offers its visitors, grouped by education
// type. Tables EDUCATYP and EDUCATE of the game-data set.
#include <cstdint>

#include "game/data/data_table.h"

struct EducationType {
  std::uint8_t number;
  char code[9];
  char name[25];
};

struct EducationProgramme {
  std::int16_t number;
  std::uint8_t type;
  char code[9];
  char name[41];
  char description[161];
  std::int16_t duration;
  std::int16_t education_value;  // the programme's weight and visitor value in a centre's score
  float research_speed;
  float research_cost_min, research_cost_max;
};

class EducationRes {
 public:
  static constexpr int TYPE_LENGTH = 32;
  static constexpr int RECORD_LENGTH = 257;

  EducationRes() = default;
  ~EducationRes() { release(); }

  void init();
  void release();
  void load_types(DbfTable& table);
  void load(DbfTable& table);

  int type_count() const { return types_.count(); }
  int count() const { return rows_.count(); }
  const EducationType& type(std::uint8_t i) const { return types_.record(i); }
  const EducationProgramme& record(std::int16_t i) const { return rows_.record(i); }
  std::uint8_t find_type(const char* code) const {
    return static_cast<std::uint8_t>(types_.find(&EducationType::code, code));
  }
  std::int16_t find(const char* code) const {
    return static_cast<std::int16_t>(rows_.find(&EducationProgramme::code, code));
  }
  bool has_value(std::int16_t i) const { return record(i).research_speed > 0; }

 private:
  DataTable<EducationType> types_;
  DataTable<EducationProgramme> rows_;
};

extern EducationRes education_res;
