#include "game/data/advice_res.h"

#include <strings.h>

#include <string>

#include "engine/core/error_reporter.h"
#include "game/data/data_table.h"
#include "game/data/thought_bubble_res.h"

AdviceRes advice_res;

namespace {

constexpr const char* KEYS[] = {"LikeItem", "LikeTxtu", "LikeLand", "ShelRain", "ShelSnow",
                                "ShelSlep", "VHungry",  "VThirsty", "VNeedRes", "VTired"};
constexpr const char* TARGETS[] = {"ANIMAL", "VISITOR", "STAFF"};
constexpr int CONDITION_AT = 534, CONDITION_WIDTH = 100;

std::int32_t target_code(const std::string& text) {
  for (int i = 0; i < 3; ++i)
    if (strcasecmp(text.c_str(), TARGETS[i]) == 0) return i + 1;
  return 0;
}

void read_record(const TableRecord& row, AdviceRecord& r, int n) {
  r.number = static_cast<std::int16_t>(n);
  r.target = target_code(row.long_text(0, 8));
  r.key = AdviceRes::key_code(row.long_text(8, 8).c_str());
  r.priority = static_cast<std::int8_t>(row.integer(16, 2));
  const std::string bubble = row.long_text(18, 16);
  r.bubble = bubble.empty() ? 0 : thought_bubble_res.find(bubble.c_str());
  for (int c = 0; c < AdviceRecord::MAX_CONDITIONS; ++c) {
    const std::string text = row.long_text(CONDITION_AT + c * CONDITION_WIDTH, CONDITION_WIDTH);
    if (text.empty()) break;
    auto condition = std::make_unique<MathExpressionAdvice>();
    // A condition that does not compile reads 0, and the data author is told.
    if (!condition->compile(text.c_str()))
      error_reporter.warning("ADVICE record %d: %s", n, condition->compile_message().c_str());
    r.conditions[r.condition_count++] = std::move(condition);
  }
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
  for (int c = AdviceRecord::MAX_CONDITIONS - 1; c >= 0; --c)
    if (record.conditions[c] && record.conditions[c]->evaluate_for(unit) != 0.0f) return c;
  return -1;
}

std::int32_t AdviceRes::key_code(const char* name) {
  if (!name) return 0;
  for (int i = 0; i < 10; ++i)
    if (strcasecmp(name, KEYS[i]) == 0) return i + 1;
  return 0;
}
