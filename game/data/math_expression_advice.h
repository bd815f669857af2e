#pragma once
// An advice condition, evaluated for the animal, visitor or staff member an
// information screen shows: the unit's needs, an animal's comfort factors
// and cage company, a visitor's complaints, a staff member's morale, skill
// and kind. A variable of another kind of unit than the bound one reads 0.
#include <cstdint>

#include "game/data/math_expression.h"

class Unit;

// Codes of the advice variables (their place in the name table plus 2).
enum AdviceVariable : std::uint16_t {
  ADVICE_THIS = 2,
  ADVICE_HUNGRY_LEVEL,
  ADVICE_THIRSTY_LEVEL,
  ADVICE_INJURED_LEVEL,
  ADVICE_MATING_DESIRE,
  ADVICE_HEALTH,
  ADVICE_COND_ID,
  ADVICE_IS_IN_CAGE,
  ADVICE_COMFORT_BY_CAGE_HYGIENE,
  ADVICE_COMFORT_BY_CAGE_SIZE,
  ADVICE_COMFORT_BY_WATER_RATIO,
  ADVICE_COMFORT_BY_ISOLATION,
  ADVICE_COMFORT_BY_STIFFNESS,
  ADVICE_COMFORT,
  ADVICE_PREFERRED_STIFFNESS_CLASS,
  ADVICE_CAGE_STIFFNESS_CLASS,
  ADVICE_BEST_COMPANION_COUNT,
  ADVICE_SHYNESS,
  ADVICE_CAGE_INCOMPATIBLE_COUNT,
  ADVICE_CAGE_SAME_SUBSPECIES_COUNT,
  ADVICE_CAGE_OPPOSITE_SEX_COUNT,
  ADVICE_NATURAL_CALL_LEVEL,
  ADVICE_TIRED_LEVEL,
  ADVICE_VISITOR_HAS_LITTER,
  ADVICE_VISITOR_SATIS,
  ADVICE_VISITING_DESIRE,
  ADVICE_INIT_VISITING_DESIRE,
  ADVICE_HAS_OPINION_NO_FOOD,
  ADVICE_HAS_OPINION_NO_DRINK,
  ADVICE_HAS_OPINION_NO_SEAT,
  ADVICE_HAS_OPINION_NO_RESTROOM,
  ADVICE_HAS_OPINION_ZOO_CLEANNESS,
  ADVICE_DIRTY_PATH_COUNT,
  ADVICE_MORALE,
  ADVICE_SKILL,
  ADVICE_HAS_PREFERRED_LIVE_INSIDE_OFFICE,
  ADVICE_IS_MANAGER,
  ADVICE_IS_ZOOKEEPER,
  ADVICE_IS_TOURGUIDE,
  ADVICE_IS_MAINTENANCEWORKER,
  ADVICE_IS_GROUNDSKEEPER,
  ADVICE_FMODF,
};

class MathExpressionAdvice : public MathExpression {
 public:
  // Binds the context and evaluates.
  float evaluate_for(Unit* bound_unit) {
    unit = bound_unit;
    return evaluate();
  }

  bool resolve_name(ExpressionNode& node, const ExpressionToken& token) override;
  float evaluate_node(const ExpressionNode& node, const float* arguments) override;

  // The value of variable `code` (ADVICE_THIS to ADVICE_IS_GROUNDSKEEPER)
  // for the unit; 0 for a variable of another kind of unit.
  static float variable(Unit& unit, std::uint16_t code);

  // The bound context: borrowed, kept until the next evaluation.
  Unit* unit = nullptr;
};
