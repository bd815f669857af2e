#include "game/data/math_expression_task.h"

#include "engine/core/util.h"
#include "game/data/expression_names.h"
#include "game/data/expression_tokenizer.h"
#include "game/units/task_type.h"

namespace {

// clang-format off
// Code = position + 2.
constexpr const char* TASK_NAMES[] = {
    "info.game_minute", "TASK_START_DRINK_LEVEL", "TASK_START_EAT_LEVEL", "TASK_START_OR_C_LEVEL",
    "TASK_START_SLEEP_LEVEL", "TASK_START_MATE_LEVEL", "SEASON_SPRING", "SEASON_SUMMER", "SEASON_AUTUMN",
    "SEASON_WINTER", "is_night", "this", "existing_time", "existing_minute", "is_in_cage", "is_in_water",
    "is_on_road", "is_on_tree", "is_sitting", "is_raining", "is_snowing", "zoo_too_many_visitor", "firm_rating",
    "visiting_desire", "hungry_level", "thirsty_level", "natural_call_level", "tired_level", "shopping_desire",
    "exp_point", "total_needs_level", "max_needs_level", "visitor_has_litter", "visitor_has_umbrella",
    "mating_desire", "fierceness", "sleepy_level", "injured_level", "scared_level", "angry_level", "comfort", "age",
    "cond_id", "health", "is_adult", "is_female", "has_eat", "stamina", "comfort_by_cage_hygiene",
    "comfort_by_cage_size", "comfort_by_compatibility", "is_healthy", "max_age", "adult_age",
    "gorilla_riding_adult", "gorilla_carrying_baby", "gorilla_carrying_time", "gorilla_dist_from_leader",
    "last_eat_minute", "lion_rain_flag", "is_leader", "last_walk_minute", "hippo_is_riding_adult",
    "hippo_is_carrying_baby", "hippo_carrying_baby", "hippo_carrying_time", "last_bath_minute", "koala_is_on_tree",
    "koala_is_waiting_for_baby", "anteater_riding_adult", "anteater_carrying_baby", "anteater_carrying_time",
    "koala_is_riding_adult", "koala_is_carrying_baby", "koala_baby_cond_id", "koala_mother_is_on_tree",
    "info_duration", "random_range", "fmodf", "if_else",
};
// clang-format on

constexpr std::uint16_t RANDOM_RANGE = 79;
constexpr std::uint16_t FMODF = 80;
constexpr std::uint16_t IF_ELSE = 81;

constexpr ExpressionConstant TASK_CONSTANTS[] = {{"LIVE_INSIDE_SHELTER_REASON_RAIN_OR_SNOW", -1}};

}  // namespace

bool MathExpressionTask::resolve_name(ExpressionNode& node, const ExpressionToken& token) {
  if (const std::uint16_t code = expression_name_code(TASK_NAMES, token.text)) {
    node.set_code(code);
    return true;
  }
  // Named constants, the task names among them (a task's code).
  if (resolve_condition_constant(node, token.text, 0) || resolve_health_constant(node, token.text) ||
      resolve_constant(node, token.text, TASK_CONSTANTS))
    return false;
  if (const std::int16_t task = task_code_by_name(token.text)) {
    node.set_value(task);
    return false;
  }
  return resolve_operator(node, token);
}

float MathExpressionTask::evaluate_node(const ExpressionNode& node, const float* arguments) {
  if (node.kind != NODE_CODE) return apply_operator(node, arguments);
  const std::uint16_t code = node.code();
  if (node.argument_count == 2 && code == RANDOM_RANGE)
    return util.random_float_range(arguments[0], arguments[1]);
  if (node.argument_count == 2 && code == FMODF) return expression_fmod(arguments[0], arguments[1]);
  if (node.argument_count == 3 && code == IF_ELSE) return arguments[0] != 0 ? arguments[1] : arguments[2];
  // The clock, the settings and the unit's own values (no arguments, or a
  // unit id for the two need levels, and info_duration's time of day) are
  // read once the calendar and the unit classes exist; until then they give 0.
  return apply_operator(node, arguments);
}
