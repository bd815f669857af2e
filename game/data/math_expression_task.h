#pragma once
// A task rule's frequency, condition or task parameter (the animal and person
// task rules), evaluated for one unit choosing or running a task.
#include <cstdint>

#include "game/data/math_expression.h"

class Unit;

class MathExpressionTask : public MathExpression {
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
