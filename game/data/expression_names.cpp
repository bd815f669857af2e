/*
 * Turns words of an expression into name codes or into constants stored in a node. Each resolver
 * writes the node only when it accepts the word, so a caller can try one after another.
 */
#include "game/data/expression_names.h"

#include <cmath>
#include <cstring>

#include "game/animals/health_states.h"
#include "game/data/animation_names.h"
#include "game/data/math_expression.h"

std::uint16_t expression_name_code(std::span<const char* const> names, const char* word) {
  // The first match wins; position 0 gives 2, which keeps 0 free for "absent".
  for (std::size_t i = 0; i < names.size(); ++i)
    if (std::strcmp(names[i], word) == 0) return static_cast<std::uint16_t>(i + 2);
  return 0;
}

bool resolve_condition_constant(ExpressionNode& node, const char* word, int lowest) {
  const int index = condition_code(word);
  // Also refuses known conditions below the limit: with `lowest` 3, index 2 fails.
  if (index < lowest) return false;
  node.set_value(static_cast<float>(index));
  return true;
}

bool resolve_health_constant(ExpressionNode& node, const char* word) {
  const int state = health_state_from_name(word);
  if (state == 0) return false;
  node.set_value(static_cast<float>(state));
  return true;
}

bool resolve_constant(ExpressionNode& node, const char* word, std::span<const ExpressionConstant> constants) {
  for (const ExpressionConstant& constant : constants)
    if (std::strcmp(constant.name, word) == 0) {
      node.set_value(constant.value);
      return true;
    }
  return false;
}

// std::fmod would give NaN for a zero divisor. The sign follows a: -7 by 3 gives -1.
float expression_fmod(float a, float b) { return b != 0 ? std::fmod(a, b) : 0.0f; }
