#pragma once
// An advice condition, evaluated for the animal, visitor or staff member an
// information screen shows.
#include <cstdint>

#include "game/data/math_expression.h"

class Unit;

class MathExpressionAdvice : public MathExpression {
 public:
  // Binds the context and evaluates.
  float evaluate_for(Unit* bound_unit) {
    unit = bound_unit;
    return evaluate();
  }

  bool resolve_name(ExpressionNode& node, const ExpressionToken& token) override;
  float evaluate_node(const ExpressionNode& node, const float* arguments) override;

  // The bound context: borrowed, kept until the next evaluation.
  Unit* unit = nullptr;
};
