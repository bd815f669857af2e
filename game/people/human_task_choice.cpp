// A person's task choice from its type's rules of HTASK.RES, and the test
// that guards the choice and every other start of a person's task.
#include <algorithm>
#include <array>

#include "engine/core/util.h"
#include "game/data/data_table.h"
#include "game/data/order_res.h"
#include "game/people/unit_human.h"
#include "game/units/built_in_order_table.h"
#include "game/units/task_res.h"
#include "game/units/task_type.h"

namespace {

// A rule taking part in one choice, with its frequency value.
struct HumanCandidate {
  const HumanTaskRule* rule;
  float weight;
};

bool head_order_interruptible(const Unit& unit) {
  if (unit.order_count <= 0) return true;
  const OrderRecord& head = unit.orders[0];
  if (head.kind == OrderRecord::BUILT_IN) return built_in_order_flag_8(head.built_in);
  return head.run.definition && (head.run.definition->flags & OrderDefinition::INTERRUPTIBLE) != 0;
}

// The code among the newest `count` history entries (at most those held).
bool recently_run(const Unit& unit, std::int32_t code, int count) {
  const int k = std::min<int>(count, std::min<int>(unit.history_count, Unit::MAX_HISTORY));
  for (int i = 0; i < k; ++i)
    if (unit.history[unit.history_count - 1 - i].code == code) return true;
  return false;
}

}  // namespace

bool UnitHuman::rule_allows(const HumanTaskRule& rule) {
  const std::int32_t code = rule.task_code;
  if (inside_item != 0) return false;
  TaskType* kind = task_types.find(code);
  if (!kind) return false;  // no kind for the code: never started
  if (kind->forced()) return true;
  if (!kind->applies_to(*this)) return false;
  if (recently_run(*this, code, rule.min_skip_count)) return false;
  // The current task, then the suspended ones, up to the first empty one:
  // work of equal or higher priority is never displaced.
  const HumanTaskRuleList* list = task_res.human_rules(human_type());
  for (int i = -1; i < std::min<int>(suspended_count, MAX_SUSPENDED); ++i) {
    const std::int32_t running = i < 0 ? task.code : suspended[i].code;
    if (running == 0) break;
    if (running == code) return false;
    if (const TaskType* r = task_types.find(running); r && r->forced()) return false;
    const HumanTaskRule* own = list ? list->find_rule(running) : nullptr;
    if (own && own->priority >= rule.priority) return false;
  }
  return !rule.condition || rule.condition->evaluate_for(this) != 0.0f;
}

bool UnitHuman::can_start_task(std::int32_t code) {
  if (inside_item != 0 || !head_order_interruptible(*this)) return false;
  TaskType* kind = task_types.find(code);
  if (!kind) return false;
  if (kind->forced()) return true;
  if (!kind->applies_to(*this)) return false;
  const HumanTaskRuleList* list = task_res.human_rules(human_type());
  if (!list) return true;
  const HumanTaskRule* rule = list->find_rule(code);
  return rule && rule_allows(*rule);
}

void UnitHuman::select_task() {
  if ((task_choice_frozen & 1) || task.code != 0) return;
  const HumanTaskRuleList* list = task_res.human_rules(human_type());
  if (!list) return;
  std::array<HumanCandidate, MAX_TASK_RULES> candidates;
  int count = 0;
  float total = 0.0f;
  for (const HumanTaskRule& rule : list->rules) {
    // A lower priority is passed over before its frequency is worked out.
    if (count > 0 && rule.priority < candidates[0].rule->priority) continue;
    const float weight = rule.frequency ? rule.frequency->evaluate_for(this) : 0.0f;
    if (!(weight > 0.0f) || !rule_allows(rule)) continue;
    if (count > 0 && rule.priority > candidates[0].rule->priority) {
      count = 0;
      total = 0.0f;
    }
    if (count < MAX_TASK_RULES) candidates[static_cast<std::size_t>(count++)] = {&rule, weight};
    total += weight;
  }
  if (count == 0) return;
  // The first candidate for which the draw is at or above what is left of
  // the total once its own weight is taken off; the last when rounding
  // leaves none.
  const float drawn = util.random_float_range(0.0f, total);
  const HumanCandidate* chosen = &candidates[static_cast<std::size_t>(count - 1)];
  for (int i = 0; i < count; ++i) {
    total -= candidates[static_cast<std::size_t>(i)].weight;
    if (drawn >= total) {
      chosen = &candidates[static_cast<std::size_t>(i)];
      break;
    }
  }
  const HumanTaskRule& rule = *chosen->rule;
  const std::int32_t argument = rule.task_para ? script_int(rule.task_para->evaluate_for(this)) : 0;
  start_task(rule.task_code, argument);
}
