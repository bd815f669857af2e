#pragma once
// A visitor opinion's condition, evaluated for a visitor and the object it looks at.
#include <cstdint>

#include "game/data/math_expression.h"

class UnitVisitor;
class GameObject;

class MathExpressionOpinion : public MathExpression {
 public:
  // Binds the context and evaluates.
  float evaluate_for(UnitVisitor* bound_visitor, GameObject* bound_subject) {
    visitor = bound_visitor;
    subject = bound_subject;
    return evaluate();
  }

  bool resolve_name(ExpressionNode& node, const ExpressionToken& token) override;
  float evaluate_node(const ExpressionNode& node, const float* arguments) override;

  // The bound context: borrowed, kept until the next evaluation.
  UnitVisitor* visitor = nullptr;
  GameObject* subject = nullptr;
};
