#pragma once
// A task rule's frequency, condition or task parameter (the animal and person
// task rules), evaluated for one unit choosing or running a task. The names
// are the clock and the season, the [TASK] levels, the unit and where it
// stands, a visitor's needs, an animal's life values and the states of the
// species that carry young, lead herds or climb trees; their code is their
// place in the name table plus 2.
#include <cstdint>

#include "game/data/math_expression.h"

class Unit;

// Codes of the task variables the game reads by number.
enum TaskVariable : std::uint16_t {
  TASK_VAR_GAME_MINUTE = 2,
  TASK_VAR_IS_NIGHT = 12,
  TASK_VAR_IS_IN_WATER = 17,
  TASK_VAR_IS_ON_ROAD = 18,
  TASK_VAR_VISITING_DESIRE = 25,
  TASK_VAR_HUNGRY_LEVEL = 26,
  TASK_VAR_THIRSTY_LEVEL = 27,
  TASK_VAR_TOTAL_NEEDS_LEVEL = 32,
  TASK_VAR_MAX_NEEDS_LEVEL = 33,
  TASK_VAR_VISITOR_HAS_UMBRELLA = 35,
  TASK_VAR_GORILLA_RIDING_ADULT = 56,
  TASK_VAR_KOALA_MOTHER_IS_ON_TREE = 77,
  TASK_VAR_INFO_DURATION = 78,
  TASK_VAR_RANDOM_RANGE = 79,
  TASK_VAR_FMODF = 80,
  TASK_VAR_IF_ELSE = 81,
};

class MathExpressionTask : public MathExpression {
 public:
  // Binds the context and evaluates.
  float evaluate_for(Unit* bound_unit) {
    unit = bound_unit;
    return evaluate();
  }

  bool resolve_name(ExpressionNode& node, const ExpressionToken& token) override;
  float evaluate_node(const ExpressionNode& node, const float* arguments) override;

  // The value of a variable without arguments for the unit; 0 for a row
  // read for a unit of another kind.
  static float variable(Unit& unit, std::uint16_t code);

  // The bound context: borrowed, kept until the next evaluation.
  Unit* unit = nullptr;
};
