#pragma once
// The advice table ADVICE: remarks about an animal, a visitor or a staff
// member, each with a target kind, a condition key, a priority, a thought
// bubble, a text with placeholders and up to three conditions. The units'
// thought bubbles choose among its records; the information screens list
// the remarks that apply to one unit (collect_advice).
//
// advice_res.cpp: loading and look-ups; advice_collect.cpp: the list of one
// unit's remarks with their texts filled in.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/math_expression_advice.h"

class DbfTable;
class DynArray;
class Unit;
struct TextArg;

struct AdviceRecord {
  static constexpr int MAX_CONDITIONS = 3;
  static constexpr std::size_t TEXT_SIZE = 500;
  std::int32_t target = 0;  // 1 animal, 2 visitor, 3 staff, 0 any other text
  std::int32_t key = 0;     // condition key code 1 ("LikeItem") to 10 ("VTired"); 0 unknown
  std::int16_t number = 0;  // 1-based position in the table
  std::int8_t priority = 0;
  std::uint8_t bubble = 0;  // thought bubble type; 0 none
  std::string text;         // both text fields, at most TEXT_SIZE bytes, code page converted
  std::unique_ptr<MathExpressionAdvice> conditions[MAX_CONDITIONS];
  std::uint8_t condition_count = 0;  // the first ones are present
};

// One remark that applies to a unit: an element of the caller's DynArray.
struct AdviceEntry {
  static constexpr std::size_t TEXT_SIZE = 512;
  std::int16_t advice = 0;  // the record's number
  std::int8_t level = 0;    // the condition that held (0 to 2); 0 for LikeItem and LikeTxtu
  char text[TEXT_SIZE + 1] = {};
};

class AdviceRes {
 public:
  static constexpr int RECORD_LENGTH = 834;
  enum Target : std::int32_t { ANIMAL = 1, VISITOR = 2, STAFF = 3 };
  // Condition keys. LikeItem and LikeTxtu build their remarks in code; the
  // others apply through their conditions.
  static constexpr std::int32_t LIKE_ITEM = 1, LIKE_TERRAIN = 2, LIKE_LAND = 3;
  static constexpr std::int32_t SHELTER_RAIN = 4, SHELTER_SNOW = 5, SHELTER_SLEEP = 6;
  static constexpr std::int32_t VISITOR_HUNGRY = 7, VISITOR_THIRSTY = 8, VISITOR_NEEDS_RESTROOM = 9;
  static constexpr std::int32_t VISITOR_TIRED = 10, KEY_COUNT = 10;
  // A LikeTxtu remark applies while the terrain comfort is at most this.
  static constexpr float TERRAIN_REMARK_LIMIT = 80.0f;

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

  // Record `advice`'s text through the interface formatter with `args`
  // (a formatter buffer); "" for a number outside the table.
  const char* format_text(int advice, std::span<const TextArg> args);
  // Appends to `list` (elements AdviceEntry) the remarks of the table that
  // apply to the unit, only those of thought bubble `bubble` when it is not
  // 0, with empty texts when `no_text` is set; then sorts the list (compare).
  void collect_advice(DynArray& list, Unit* unit, std::uint8_t bubble, bool no_text);
  // The list's order: the higher priority first, then the texts without
  // regard to case, ascending.
  static int compare(const void* a, const void* b);

 private:
  std::vector<AdviceRecord> records_;
};

extern AdviceRes advice_res;
