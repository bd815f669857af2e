/*
 * Turns the rows of the advice table into records and answers look-ups on them. Loading drops the
 * old records, sizes the list once and fills it in row order, so a record's number is its index
 * plus one. Names of targets, keys and bubbles become codes at that point, and condition texts are
 * compiled then too. Later queries therefore compare numbers and evaluate ready expressions
 * without touching the table again.
 */
#include "game/data/advice_res.h"

#include <strings.h>

#include <string>

#include "engine/core/error_reporter.h"
#include "engine/core/text_format.h"
#include "game/data/data_table.h"
#include "game/data/thought_bubble_res.h"

AdviceRes advice_res;

namespace {

// The position gives the code, so the order must match the key constants of AdviceRes: "ShelRain"
// at index 3 becomes 4, which is SHELTER_RAIN.
constexpr const char* KEYS[AdviceRes::KEY_COUNT] = {"LikeItem", "LikeTxtu", "LikeLand", "ShelRain",
                                                    "ShelSnow", "ShelSlep", "VHungry",  "VThirsty",
                                                    "VNeedRes", "VTired"};
constexpr const char* TARGETS[] = {"ANIMAL", "VISITOR", "STAFF"};
// Field positions and widths of a record, after its deletion flag.
constexpr int TARGET_AT = 0, TARGET_WIDTH = 8, KEY_AT = 8, KEY_WIDTH = 8, PRIORITY_AT = 16,
              PRIORITY_WIDTH = 2;
constexpr int BUBBLE_AT = 18, BUBBLE_WIDTH = 16, TEXT_AT = 34, TEXT_WIDTH = 250;
// The text takes two fields of 250 from 34, so conditions start at 534; three of 100 end at 834,
// the record length.
constexpr int CONDITION_AT = 534, CONDITION_WIDTH = 100;

std::int32_t target_code(const std::string& text) {
  for (int i = 0; i < 3; ++i)
    if (strcasecmp(text.c_str(), TARGETS[i]) == 0) return i + 1;
  return 0;
}

void read_conditions(const TableRecord& row, AdviceRecord& r, int n) {
  for (int c = 0; c < AdviceRecord::MAX_CONDITIONS; ++c) {
    const std::string text = row.long_text(CONDITION_AT + c * CONDITION_WIDTH, CONDITION_WIDTH);
    // The first empty field ends the list, so the filled slots stay packed at the front and
    // condition_count describes them fully.
    if (text.empty()) break;
    auto condition = std::make_unique<MathExpressionAdvice>();
    // A condition that does not compile reads 0, and the data author is told;
    // so is a name no table knows (it reads 0 too).
    condition->compile(text.c_str());
    if (!condition->compile_message().empty())
      error_reporter.warning("ADVICE record %d: %s", n, condition->compile_message().c_str());
    r.conditions[r.condition_count++] = std::move(condition);
  }
}

void read_record(const TableRecord& row, AdviceRecord& r, int n) {
  r.number = static_cast<std::int16_t>(n);
  r.target = target_code(row.long_text(TARGET_AT, TARGET_WIDTH));
  r.key = AdviceRes::key_code(row.long_text(KEY_AT, KEY_WIDTH).c_str());
  r.priority = static_cast<std::int8_t>(row.integer(PRIORITY_AT, PRIORITY_WIDTH));
  const std::string bubble = row.long_text(BUBBLE_AT, BUBBLE_WIDTH);
  r.bubble = bubble.empty() ? 0 : thought_bubble_res.find(bubble.c_str());
  r.text = row.long_text(TEXT_AT, TEXT_WIDTH) + row.long_text(TEXT_AT + TEXT_WIDTH, TEXT_WIDTH);
  if (r.text.size() > AdviceRecord::TEXT_SIZE) r.text.resize(AdviceRecord::TEXT_SIZE);
  read_conditions(row, r, n);
}

}  // namespace

void AdviceRes::init() { load(open_data_table("ADVICE", RECORD_LENGTH, CountWidth::bits16)); }

void AdviceRes::load(DbfTable& table) {
  release();
  const int n = table_record_count(table);
  records_.resize(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) read_record(TableRecord(table_record_data(table, i)), record(i), i);
}

AdviceRecord* AdviceRes::find(std::int32_t key) {
  for (AdviceRecord& r : records_)
    if (r.key == key) return &r;
  return nullptr;
}

int AdviceRes::condition_level(AdviceRecord& record, Unit* unit) {
  // Counting down lets the highest index win: when conditions 0 and 2 both hold, the level is 2.
  // Empty slots are skipped.
  for (int c = AdviceRecord::MAX_CONDITIONS - 1; c >= 0; --c)
    if (record.conditions[c] && record.conditions[c]->evaluate_for(unit) != 0.0f) return c;
  return -1;
}

std::int32_t AdviceRes::key_code(const char* name) {
  if (!name) return 0;
  for (int i = 0; i < KEY_COUNT; ++i)
    if (strcasecmp(name, KEYS[i]) == 0) return i + 1;
  return 0;
}

const char* AdviceRes::format_text(int advice, std::span<const TextArg> args) {
  // The number is checked here because record() indexes without a check.
  if (advice < 1 || advice > count()) return "";
  return format_text_v(record(advice).text.c_str(), args);
}
