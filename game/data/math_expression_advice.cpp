#include "game/data/math_expression_advice.h"

#include <cstring>

#include "game/data/expression_names.h"
#include "game/data/expression_tokenizer.h"
#include "game/units/task_settings.h"

namespace {

// clang-format off
// Code = position + 2.
constexpr const char* ADVICE_NAMES[] = {
    "this", "hungry_level", "thirsty_level", "injured_level", "mating_desire", "health", "cond_id", "is_in_cage",
    "comfort_by_cage_hygiene", "comfort_by_cage_size", "comfort_by_water_ratio", "comfort_by_isolation",
    "comfort_by_stiffness", "comfort", "preferred_stiffness_class", "cage_stiffness_class", "best_companion_count",
    "shyness", "cage_incompatible_count", "cage_same_subspecies_count", "cage_opposite_sex_count",
    "natural_call_level", "tired_level", "visitor_has_litter", "visitor_satis", "visiting_desire",
    "init_visiting_desire", "has_opinion_no_food", "has_opinion_no_drink", "has_opinion_no_seat",
    "has_opinion_no_restroom", "has_opinion_zoo_cleanness", "DIRTY_PATH_COUNT", "morale", "skill",
    "has_preferred_live_inside_office", "is_manager", "is_zookeeper", "is_tourguide", "is_maintenanceworker",
    "is_groundskeeper", "fmodf",
};
// clang-format on

constexpr std::uint16_t FMODF = 43;

// The [TASK] levels, read into the text when it compiles (after the settings).
struct LevelConstant {
  const char* name;
  const float* value;
};
const LevelConstant TASK_LEVELS[] = {
    {"TASK_START_DRINK_LEVEL", &task_start_drink_level},
    {"TASK_START_DRINK_LEVEL2", &task_start_drink_level2},
    {"TASK_START_DRINK_LEVEL3", &task_start_drink_level3},
    {"TASK_START_EAT_LEVEL", &task_start_eat_level},
    {"TASK_START_EAT_LEVEL2", &task_start_eat_level2},
    {"TASK_START_EAT_LEVEL3", &task_start_eat_level3},
    {"VISITOR_TASK_START_DRINK_LEVEL", &visitor_task_start_drink_level},
    {"VISITOR_TASK_START_DRINK_LEVEL2", &visitor_task_start_drink_level2},
    {"VISITOR_TASK_START_DRINK_LEVEL3", &visitor_task_start_drink_level3},
    {"VISITOR_TASK_START_EAT_LEVEL", &visitor_task_start_eat_level},
    {"VISITOR_TASK_START_EAT_LEVEL2", &visitor_task_start_eat_level2},
    {"VISITOR_TASK_START_EAT_LEVEL3", &visitor_task_start_eat_level3},
    {"VISITOR_TASK_START_GOTO_RESTROOM_LEVEL", &visitor_task_start_goto_restroom_level},
    {"VISITOR_TASK_START_GOTO_RESTROOM_LEVEL2", &visitor_task_start_goto_restroom_level2},
    {"VISITOR_TASK_START_GOTO_RESTROOM_LEVEL3", &visitor_task_start_goto_restroom_level3},
    {"VISITOR_TASK_START_REST_LEVEL", &visitor_task_start_rest_level},
    {"VISITOR_TASK_START_REST_LEVEL2", &visitor_task_start_rest_level2},
    {"VISITOR_TASK_START_REST_LEVEL3", &visitor_task_start_rest_level3},
};

bool resolve_task_level(ExpressionNode& node, const char* word) {
  for (const LevelConstant& level : TASK_LEVELS)
    if (std::strcmp(level.name, word) == 0) {
      node.set_value(*level.value);
      return true;
    }
  return false;
}

}  // namespace

bool MathExpressionAdvice::resolve_name(ExpressionNode& node, const ExpressionToken& token) {
  if (const std::uint16_t code = expression_name_code(ADVICE_NAMES, token.text)) {
    node.set_code(code);
    return true;
  }
  // Named constants; the [UANIMAL] thresholds join with the animals'
  // settings. "COND_DEFAULT" (0) is no constant here.
  if (resolve_health_constant(node, token.text) || resolve_condition_constant(node, token.text, 1) ||
      resolve_task_level(node, token.text))
    return false;
  return resolve_operator(node, token);
}

float MathExpressionAdvice::evaluate_node(const ExpressionNode& node, const float* arguments) {
  if (node.kind == NODE_CODE && node.argument_count == 2 && node.code() == FMODF)
    return expression_fmod(arguments[0], arguments[1]);
  // The unit's values are read once the unit classes exist; until then they give 0.
  return apply_operator(node, arguments);
}
