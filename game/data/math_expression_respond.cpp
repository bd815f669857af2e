#include "game/data/math_expression_respond.h"

#include <cmath>

#include "game/data/expression_names.h"
#include "game/data/expression_tokenizer.h"
#include "game/units/task_type.h"

namespace {

// clang-format off
// Code = position + 2.
constexpr const char* RESPOND_NAMES[] = {
    "this", "other", "abs", "age", "fierceness", "is_staff", "is_visitor", "is_adult", "is_baby", "is_female",
    "can_mate", "can_chase", "can_supervise", "is_same_subspecies", "is_both_male", "is_both_adult",
    "is_both_child", "is_same_age_group", "is_mother", "is_compatible", "is_on_same_tree",
};
// clang-format on

constexpr std::uint16_t ABS = 4;

}  // namespace

bool MathExpressionRespond::resolve_name(ExpressionNode& node, const ExpressionToken& token) {
  if (const std::uint16_t code = expression_name_code(RESPOND_NAMES, token.text)) {
    node.set_code(code);
    return true;
  }
  // A task name stands for its code.
  if (const std::int16_t task = task_code_by_name(token.text)) {
    node.set_value(task);
    return false;
  }
  return resolve_operator(node, token);
}

float MathExpressionRespond::evaluate_node(const ExpressionNode& node, const float* arguments) {
  if (node.kind == NODE_CODE && node.argument_count == 1 && node.code() == ABS)
    return std::fabs(arguments[0]);
  // The questions about units are answered once the unit classes exist;
  // until then they give 0.
  return apply_operator(node, arguments);
}
