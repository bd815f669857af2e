/*
 * Evaluates the condition under which one unit responds to another. Units travel through the
 * expression as numeric ids: "this" and "other" produce the ids of the bound pair, and the
 * functions turn an id argument back into a unit through the unit array. Functions are grouped by
 * how many units they take, and the evaluator picks the group by argument count and code range. An
 * id that leads to no unit gives 0.
 */
#include "game/data/math_expression_respond.h"

#include <cmath>

#include "game/animals/unit_animal.h"
#include "game/data/expression_names.h"
#include "game/data/expression_tokenizer.h"
#include "game/animals/species/unit_koala.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"

namespace {

// clang-format off
// Code = position + 2.
constexpr const char* RESPOND_NAMES[] = {
    "this", "other", "abs", "age", "fierceness", "is_staff", "is_visitor", "is_adult", "is_baby", "is_female",
    "can_mate", "can_chase", "can_supervise", "is_same_subspecies", "is_both_male", "is_both_adult",
    "is_both_child", "is_same_age_group", "is_mother", "is_compatible", "is_on_same_tree", "mating_desire",
};
// clang-format on

enum : std::uint16_t {
  // The order must match RESPOND_NAMES and also keep the groups together: evaluate_node() takes
  // AGE to IS_FEMALE as one-unit functions and CAN_MATE to IS_ON_SAME_TREE as two-unit ones.
  // MATING_DESIRE lies outside both ranges and is tested by itself.
  THIS = 2, OTHER, ABS, AGE, FIERCENESS, IS_STAFF, IS_VISITOR, IS_ADULT, IS_BABY, IS_FEMALE,
  CAN_MATE, CAN_CHASE, CAN_SUPERVISE, IS_SAME_SUBSPECIES, IS_BOTH_MALE, IS_BOTH_ADULT, IS_BOTH_CHILD,
  IS_SAME_AGE_GROUP, IS_MOTHER, IS_COMPATIBLE, IS_ON_SAME_TREE, MATING_DESIRE,
};

// The unit of an id argument; null for a free slot.
Unit* unit_of(float id) {
  // The fraction is dropped, so 5.9 means unit 5. NaN fails the range test and gives null, as does
  // the 0 that stands for an unbound unit.
  const float whole = std::trunc(id);
  if (!(whole >= 1.0f && whole <= 32767.0f)) return nullptr;
  return unit_array.get(static_cast<std::int32_t>(whole));
}

float truth(bool b) { return b ? 1.0f : 0.0f; }

// Two koalas, one a young riding an adult and the other an adult carrying a
// young, on the same tree (two koalas on no tree both hold tree 0). A rider
// is on its mother's tree: the one it was taken up on kept mothers that had
// moved trees from suckling their young.
float on_same_tree(Unit& u, Unit& v) {
  UnitKoala* a = u.as_koala();
  UnitKoala* b = v.as_koala();
  if (!a || !b) return 0.0f;
  UnitAnimal* a_rides = a->riding_adult();
  UnitAnimal* a_carries = a->riding_baby();
  UnitAnimal* b_rides = b->riding_adult();
  UnitAnimal* b_carries = b->riding_baby();
  if ((!a_rides && !a_carries) || (!b_rides && !b_carries)) return 0.0f;
  // The test works through nulls. If a only rides and b only carries, b_rides and a_carries are
  // both null and so equal, whichever adult a rides. Two koalas that only ride fail both
  // comparisons, since each compares an adult with null.
  const bool young_and_adult = a_rides == b_carries || b_rides == a_carries;
  return truth(young_and_adult && a->counted_tree_id() == b->counted_tree_id());
}

// The rows of one unit. A unit of the wrong kind reads 0.
float one_unit(std::uint16_t code, float id) {
  Unit* u = unit_of(id);
  if (!u) return 0.0f;
  UnitAnimal* a = u->as_animal();
  switch (code) {
    case AGE: return a ? a->age_in_years() : 0.0f;
    case FIERCENESS: return a ? a->fierceness : 0.0f;
    case IS_STAFF: return truth(u->as_staff() != nullptr);
    case IS_VISITOR: return truth(u->as_visitor() != nullptr);
    case IS_ADULT: return a ? truth(a->is_adult != 0) : 0.0f;
    case IS_BABY: return a ? truth(a->is_adult == 0) : 0.0f;
    // Sex is asked of the unit itself, so this also works for people. For a unit that is no
    // animal, is_adult and is_baby both read 0.
    case IS_FEMALE: return truth(u->sex() == 'F');
    case MATING_DESIRE: return a ? a->mating_desire : 0.0f;
    default: return 0.0f;
  }
}

// The rows of two units.
float two_units(std::uint16_t code, float id_a, float id_b) {
  Unit* u = unit_of(id_a);
  Unit* v = unit_of(id_b);
  if (!u || !v) return 0.0f;
  switch (code) {
    case IS_ON_SAME_TREE: return on_same_tree(*u, *v);
    case CAN_MATE: return truth(u->can_mate_with(*v));
    case CAN_CHASE: return truth(u->can_chase(*v));
    case CAN_SUPERVISE:
      // The order of arguments matters: the first unit is the one supervising.
      return u->as_human() && v->as_human() ? truth(HumanRes::can_supervise(u->type, v->type)) : 0.0f;
    default: break;
  }
  UnitAnimal* a = u->as_animal();
  UnitAnimal* b = v->as_animal();
  if (!a || !b) return 0.0f;
  switch (code) {
    case IS_SAME_SUBSPECIES: return truth(a->subspecies() == b->subspecies());
    case IS_BOTH_MALE: return truth(a->sex() == 'M' && b->sex() == 'M');
    case IS_BOTH_ADULT: return truth(a->is_adult != 0 && b->is_adult != 0);
    case IS_BOTH_CHILD: return truth(a->is_adult == 0 && b->is_adult == 0);
    case IS_SAME_AGE_GROUP: return truth(a->is_adult == b->is_adult);
    case IS_COMPATIBLE: {
      const int n = species_res.subspecies_count();
      const int sa = a->subspecies(), sb = b->subspecies();
      // Both subspecies are checked against 1 to n before the relation is looked up.
      return sa >= 1 && sa <= n && sb >= 1 && sb <= n ? truth(species_res.relation_of(sa, sb) == 1) : 0.0f;
    }
    // True when the first unit is the mother of the second.
    case IS_MOTHER: return truth(b->mother_id == a->id);
    default: return 0.0f;
  }
}

}  // namespace

bool MathExpressionRespond::resolve_name(ExpressionNode& node, const ExpressionToken& token) {
  if (const std::uint16_t code = expression_name_code(RESPOND_NAMES, token.text)) {
    node.set_code(code);
    return true;
  }
  // A task name stands for its code.
  if (const std::int16_t task = task_code_by_name(token.text)) {
    // The node now holds a plain number instead of a code, hence the false result, unlike the
    // variable branch above.
    node.set_value(task);
    return false;
  }
  return resolve_operator(node, token);
}

float MathExpressionRespond::evaluate_node(const ExpressionNode& node, const float* arguments) {
  if (node.kind != NODE_CODE) return apply_operator(node, arguments);
  const std::uint16_t code = node.code();
  // A known code with the wrong number of arguments leaves the switch and is handed to the
  // operators.
  switch (node.argument_count) {
    case 0:
      if (code == THIS) return this_unit ? this_unit->id : 0.0f;
      if (code == OTHER) return other ? other->id : 0.0f;
      break;
    case 1:
      if (code == ABS) return std::fabs(arguments[0]);
      if ((code >= AGE && code <= IS_FEMALE) || code == MATING_DESIRE) return one_unit(code, arguments[0]);
      break;
    case 2:
      if (code >= CAN_MATE && code <= IS_ON_SAME_TREE) return two_units(code, arguments[0], arguments[1]);
      break;
    default: break;
  }
  return apply_operator(node, arguments);
}
