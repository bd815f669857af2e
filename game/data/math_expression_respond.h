#pragma once
// A response's condition, evaluated for a unit meeting another unit.
#include <cstdint>

#include "game/data/math_expression.h"

class Unit;

class MathExpressionRespond : public MathExpression {
 public:
  // Binds the context and evaluates.
  float evaluate_for(Unit* bound_this, Unit* bound_other) {
    this_unit = bound_this;
    other = bound_other;
    return evaluate();
  }

  bool resolve_name(ExpressionNode& node, const ExpressionToken& token) override;
  float evaluate_node(const ExpressionNode& node, const float* arguments) override;

  // The bound context: borrowed, kept until the next evaluation.
  Unit* this_unit = nullptr;
  Unit* other = nullptr;
};
