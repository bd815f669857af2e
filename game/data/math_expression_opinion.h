#pragma once
// A visitor opinion's condition, evaluated for a visitor and the object it
// looks at: what the visitor's zoo offers (goods, facilities by kind, its
// firm's ratings), the visitor's needs and ride, and the happiness of the
// animal looked at. Six facility counts also take a distance.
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

  // The value of variable `code` for the bound visitor and subject; 0 for
  // a row that needs what is not bound (no visitor, no zoo, a subject that
  // is no animal, a visitor on no ride of that kind).
  float variable(std::uint16_t code);
  // A facility count of the items whose footprint lies within `distance`
  // cells (truncated) of the visitor's.
  float nearby_count(std::uint16_t code, float distance);

  // The bound context: borrowed, kept until the next evaluation.
  UnitVisitor* visitor = nullptr;
  GameObject* subject = nullptr;
};
