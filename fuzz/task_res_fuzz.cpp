// RESOURCE\ATASK.RES and RESOURCE\HTASK.RES from arbitrary bytes: every
// entry is read as an animal list and as a person list. Whatever the text,
// a list holds at most 385 rules, each naming a task from 1 to 385, numbered
// in order, with categories from 0 to 4; every compiled expression evaluates.
// The seeds are single rules; inputs over 32 KB are passed over, so each run
// stays short (the shipped archive is 234 KB).
#include <cstddef>
#include <cstdint>

#include "game/units/task_res.h"
#include "game/units/task_type.h"

namespace {

constexpr std::size_t LARGEST_INPUT = 32 * 1024;

template <class Rule>
void check_rule(const Rule& rule, int index) {
  if (rule.index != index || rule.task_code < 1 || rule.task_code > TASK_TYPE_COUNT) __builtin_trap();
  for (const auto* e : {rule.frequency.get(), rule.condition.get(), rule.task_para.get()})
    if (e) e->node_count();
}

template <class List>
void check_lists(const std::vector<List>& lists, std::int16_t count) {
  if (static_cast<std::size_t>(count) != lists.size()) __builtin_trap();
  for (const List& list : lists) {
    if (list.count != static_cast<std::int16_t>(list.rules.size()) || list.count > MAX_TASK_RULES) __builtin_trap();
    for (int i = 1; i <= list.count; ++i) check_rule(list.rule(i), i);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > LARGEST_INPUT) return 0;
  TaskRes rules;
  rules.load_animal_archive(data, size);
  rules.load_human_archive(data, size);
  check_lists(rules.species_lists, rules.species_list_count);
  check_lists(rules.human_lists, rules.human_list_count);
  for (const AnimalTaskRuleList& list : rules.species_lists)
    for (const AnimalTaskRule& rule : list.rules) {
      if (rule.category[0] < 0 || rule.category[0] > 4 || rule.category[1] < 0 || rule.category[1] > 4)
        __builtin_trap();
      if (rule.frequency) rule.frequency->evaluate_for(nullptr);
      if (rule.condition) rule.condition->evaluate_for(nullptr);
    }
  return 0;
}
