#pragma once
// A scenario goal's value or an award's condition, evaluated for the player's
// company; the mode byte picks live (0) or last month's figures.
#include <cstdint>

#include "game/data/math_expression.h"

class MathExpressionScenario : public MathExpression {
 public:
  // Binds the context and evaluates.
  float evaluate_for(std::uint8_t bound_mode) {
    mode = bound_mode;
    return evaluate();
  }

  bool resolve_name(ExpressionNode& node, const ExpressionToken& token) override;
  float evaluate_node(const ExpressionNode& node, const float* arguments) override;

  // The bound context: borrowed, kept until the next evaluation.
  std::uint8_t mode = 0;
};
