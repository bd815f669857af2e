// An idle animal's choice of its next task from its subspecies' rules, the
// rule test that also guards every other start of an animal task, and the
// animal's way out of a transport container.
#include "game/animals/animal_task_choice.h"

#include <algorithm>
#include <array>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/data_table.h"
#include "game/data/order_res.h"
#include "game/flow/game.h"
#include "game/screens/setup/demo_screen.h"
#include "game/screens/main_menu.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/win_lose_screen.h"
#include "game/units/built_in_order_table.h"
#include "game/view/zoo_view.h"
#include "game/units/task_res.h"
#include "game/units/task_type.h"

namespace {

constexpr float UNDER_WATER = -16.0f;
constexpr std::int32_t COND_PBEAR_LIE = 9, COND_PENGUIN_SLIDE = 17;

bool is_death_task(std::int32_t code) { return code >= FIRST_DEATH_TASK && code <= LAST_DEATH_TASK; }

bool scenario_one() { return game.scenario_number == 1; }

// Tests 2 and 3 of the rule test, shared with the start check.
bool barred_by_game(std::int32_t code) {
  if (is_death_task(code) && !UnitAnimal::death_allowed()) return true;
  return scenario_one() && code == UNIT_TASK_ANIMAL_ATTACK_FENCE;
}

// A category against a number drawn from 0 to 100.
bool category_passes(std::int32_t category, std::int32_t n, const UnitAnimal& a) {
  switch (category) {
    case CATEGORY_ACTIVE: return a.activeness >= n;
    case CATEGORY_INACTIVE: return a.activeness < n;
    case CATEGORY_PLAYFUL: return a.playfulness >= n;
    case CATEGORY_NOT_PLAYFUL: return a.playfulness < n;
    default: return true;
  }
}

bool head_order_interruptible(const Unit& unit) {
  if (unit.order_count <= 0) return true;
  const OrderRecord& head = unit.orders[0];
  if (head.kind == OrderRecord::BUILT_IN) return built_in_order_flag_8(head.built_in);
  return head.run.definition && (head.run.definition->flags & OrderDefinition::INTERRUPTIBLE) != 0;
}

// The main menu, the demo screen, the win-or-lose screen or the scenario
// path screen is open over its background zoo.
bool background_screen_open() {
  return main_menu.is_open() || demo_screen.is_open() || win_lose_screen.is_open() || scenario_path_panel.is_open();
}

}  // namespace

const TaskCandidate& pick_task_candidate(std::span<const TaskCandidate> candidates, float total, float x) {
  for (const TaskCandidate& c : candidates) {
    total -= c.frequency;
    if (x >= total) return c;
  }
  return candidates.back();
}

bool UnitAnimal::death_allowed() {
  return !zoo_view.animals_immortal() && !scenario_one() &&
         !background_screen_open();
}

bool UnitAnimal::rule_allows(const AnimalTaskRule& rule) {
  const std::int32_t code = rule.task_code;
  if (is_inside_item() || barred_by_game(code)) return false;
  TaskType* kind = task_types.find(code);
  if (!kind) return false;  // no kind for the code: never started
  if (kind->forced()) return true;
  if (!kind->applies_to(*this)) return false;
  // Both numbers are drawn, whatever the categories, from a generator of
  // the frame and the animal: the same animal draws the same in one frame.
  static Util draw;
  const std::uint32_t seed = static_cast<std::uint32_t>(app.tick_count) + static_cast<std::uint32_t>(id);
  draw.set_seed(static_cast<std::int32_t>(seed));
  for (const std::int32_t category : rule.category)
    if (!category_passes(category, draw.random_range(0, 100), *this)) return false;
  const int k = std::min<int>(rule.min_skip_count, history_count);
  for (int i = 0; i < k; ++i)
    if (history[history_count - 1 - i].code == code) return false;
  if (rule.can_under_water == 0 && y <= UNDER_WATER) return false;
  if (const AnimalTaskRuleList* list = task_res.species_rules(subspecies())) {
    // Running work is interrupted only by a strictly higher priority.
    // (Records above the suspended count are left over from resumed tasks.)
    for (int i = -1; i < std::min<int>(suspended_count, MAX_SUSPENDED); ++i) {
      const std::int32_t running = i < 0 ? task.code : suspended[i].code;
      if (running == 0) break;
      if (running == code) return false;
      if (const TaskType* r = task_types.find(running); r && r->forced()) return false;
      if (const AnimalTaskRule* own = list->find_rule(running); own && own->priority >= rule.priority) return false;
    }
  }
  return !rule.condition || rule.condition->evaluate_for(this) != 0.0f;
}

bool UnitAnimal::can_start_task(std::int32_t code) { return start_allowed(code, true); }

bool UnitAnimal::start_allowed(std::int32_t code, bool mind_head_order) {
  if (is_inside_item() || barred_by_game(code)) return false;
  if (mind_head_order && !head_order_interruptible(*this)) return false;
  const std::int32_t condition = animation_condition();
  if (condition == COND_PENGUIN_SLIDE || condition == COND_PBEAR_LIE) return false;
  TaskType* kind = task_types.find(code);
  if (!kind) return false;
  if (kind->forced()) return true;
  if (!kind->applies_to(*this)) return false;
  const AnimalTaskRuleList* list = task_res.species_rules(subspecies());
  if (!list) return true;
  const AnimalTaskRule* rule = list->find_rule(code);
  return rule && rule_allows(*rule);
}

void UnitAnimal::choose_task() {
  // The hold switch: bit 0 of the units' freeze.
  if ((task_choice_frozen & 1) || task.code != 0) return;
  // The check clears its own mark; an animal that has just died chooses nothing.
  if ((animal_flags & FLAG_SICKNESS_CHECK_DUE) && !check_sickness()) return;
  if (is_inside_item()) {
    if ((app.tick_count & 15) == (id & 15)) try_leave_item();
    return;
  }
  const AnimalTaskRuleList* list = task_res.species_rules(subspecies());
  if (!list) return;
  std::array<TaskCandidate, MAX_TASK_RULES> candidates;
  int count = 0;
  float total = 0.0f;
  for (const AnimalTaskRule& rule : list->rules) {
    if (count > 0 && rule.priority < candidates[0].rule->priority) continue;
    const float f = rule.frequency ? rule.frequency->evaluate_for(this) : 0.0f;
    if (!(f > 0.0f) || !rule_allows(rule)) continue;
    if (count > 0 && rule.priority > candidates[0].rule->priority) {
      count = 0;
      total = 0.0f;
    }
    if (count < MAX_TASK_RULES) candidates[static_cast<std::size_t>(count++)] = {&rule, f};
    total += f;
  }
  if (count == 0) return;
  const float x = util.random_float_range(0.0f, total);
  const TaskCandidate& winner =
      pick_task_candidate(std::span<const TaskCandidate>(candidates.data(), static_cast<std::size_t>(count)), total, x);
  const AnimalTaskRule& rule = *winner.rule;
  const std::int32_t argument = rule.task_para ? script_int(rule.task_para->evaluate_for(this)) : 0;
  start_task(rule.task_code, argument);
}
