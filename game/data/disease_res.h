#pragma once
// The illnesses, nutrition problems and poor-environment problems animals can
// catch, each for some species types and subspecies. Table DISEASE of the
// game-data set.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/data/data_table.h"

enum DiseaseCategory : std::int32_t {
  DISEASE_ILLNESS = 0,
  DISEASE_NUTRITION = 1,
  DISEASE_POOR_ENVIRONMENT = 2
};

struct DiseaseEntry {
  static constexpr std::uint8_t FATAL = 1;
  static constexpr std::uint8_t CONTAGIOUS = 2;

  std::uint8_t number;
  std::int32_t category;
  char code[9];
  char name[65];
  std::uint8_t weight;
  std::uint8_t flags;
  float research_speed;
  float research_cost_min, research_cost_max;
  std::vector<std::int16_t> species_types;
  std::vector<std::int16_t> subspecies;
  std::string text;  // empty when none

  bool affects_species(int subspecies_number) const;
};

class DiseaseRes {
 public:
  static constexpr int RECORD_LENGTH = 526;

  DiseaseRes() = default;
  ~DiseaseRes() { release(); }

  void init();
  void release();
  void load(DbfTable& table);

  int count() const { return rows_.count(); }
  const DiseaseEntry& record(std::uint8_t i) const { return rows_.record(i); }
  std::uint8_t find(const char* code) const {
    return static_cast<std::uint8_t>(rows_.find(&DiseaseEntry::code, code));
  }
  bool has_value(std::uint8_t i) const { return record(i).research_speed > 0; }
  // A random disease of the category that suits the subspecies, by weight; 0 for none.
  std::uint8_t pick(int subspecies, int category) const;
  // The same with the draw given: draw(T) returns 1..T.
  std::uint8_t choose(int subspecies, int category, const std::function<int(int)>& draw) const;

 private:
  DataTable<DiseaseEntry> rows_;
};

extern DiseaseRes disease_res;
