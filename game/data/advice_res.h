#pragma once
// The advice table ADVICE: remarks about an animal, a visitor or a staff
// member, each with a target kind, a condition key, a priority, a thought
// bubble and up to three conditions. The units' thought bubbles choose among
// its records; the information screens' texts join it with those screens.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/math_expression_advice.h"

class DbfTable;
class Unit;

struct AdviceRecord {
  static constexpr int MAX_CONDITIONS = 3;
  std::int32_t target = 0;  // 1 animal, 2 visitor, 3 staff, 0 any other text
  std::int32_t key = 0;     // condition key code 1 ("LikeItem") to 10 ("VTired"); 0 unknown
  std::int16_t number = 0;  // 1-based position in the table
  std::int8_t priority = 0;
  std::uint8_t bubble = 0;  // thought bubble type; 0 none
  std::unique_ptr<MathExpressionAdvice> conditions[MAX_CONDITIONS];
  std::uint8_t condition_count = 0;  // the first ones are present
};

class AdviceRes {
 public:
  static constexpr int RECORD_LENGTH = 834;
  enum Target : std::int32_t { ANIMAL = 1, VISITOR = 2, STAFF = 3 };
  // Condition keys the unit code asks for by code.
  static constexpr std::int32_t SHELTER_RAIN = 4, SHELTER_SNOW = 5, SHELTER_SLEEP = 6;

  // Loads the table "ADVICE" of the selected resource set, after the
  // settings and the thought-bubble types.
  void init();
  void release() { records_.clear(); }
  // Reads the records of a table that fits.
  void load(DbfTable& table);

  int count() const { return static_cast<int>(records_.size()); }
  // Record i, 1-based; callers keep to 1 .. count.
  AdviceRecord& record(int i) { return records_[static_cast<std::size_t>(i - 1)]; }
  // The first record of the condition key; null when none.
  AdviceRecord* find(std::int32_t key);
  // The highest condition index (0 to 2) that holds for the unit; -1 when none.
  static int condition_level(AdviceRecord& record, Unit* unit);
  // The condition key code of a name, without regard to case; 0 for none.
  static std::int32_t key_code(const char* name);

 private:
  std::vector<AdviceRecord> records_;
};

extern AdviceRes advice_res;
