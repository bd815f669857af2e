// The activity choices a zoo map gives a visitor, with the times they were
// last chosen and their total score.
#include <cstring>

#include "engine/core/util.h"
#include "game/people/unit_visitor.h"

namespace {

// Also the time given to a choice that would otherwise fall before the month's start.
constexpr float MINUTES_PER_MONTH = 1440.0f;
constexpr std::int32_t LEAST_GAP = 15, MOST_GAP = 30;

}  // namespace

std::int32_t UnitVisitor::add_choice(std::int32_t task_code, std::int16_t subspecies, const char* text,
                                     std::int32_t second_task, float score) {
  ActivityChoice c;
  c.task_code = task_code;
  c.subspecies = subspecies;
  std::strncpy(c.text, text ? text : "", ActivityChoice::TEXT_SIZE - 1);
  c.second_task = second_task;
  c.score = score;
  choices.push_back(c);
  // The new count is also the new entry's number for choice_entry, which counts from 1.
  return choice_count();
}

const ActivityChoice* UnitVisitor::choice_entry(std::int32_t i) const {
  return i >= 1 && i <= choice_count() ? &choices[static_cast<std::size_t>(i - 1)] : nullptr;
}

void UnitVisitor::date_choices(float now) {
  float t = now;
  total_score = 0.0f;
  // Walks from the last entry to the first, so later entries get later times: at 100 with gaps of
  // 20 and 30, the last gets 80 and the one before it 50.
  for (auto c = choices.rbegin(); c != choices.rend(); ++c) {
    t -= static_cast<float>(util.random_range(LEAST_GAP, MOST_GAP));
    // The shortfall is not carried over: 10 minus a gap of 20 gives 1440.
    if (t < 0.0f) t = MINUTES_PER_MONTH;
    c->last_chosen = t;
  }
  for (const ActivityChoice& c : choices) total_score += c.score;
  last_choice_time = t;
}
