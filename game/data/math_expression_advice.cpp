/*
 * Lets the game data's conditions ask about a unit. While a text compiles, resolve_name turns each
 * word into a variable or function code, or into the value of a named constant. While it is
 * evaluated, evaluate_node answers the variable codes from the current unit: variable handles
 * those common to all units itself, then passes the rest to the animal, visitor or staff reader by
 * the unit's class. A variable that does not apply to the unit reads 0, as does every variable
 * when no unit is set.
 */
#include "game/data/math_expression_advice.h"

#include <cstring>

#include "game/animals/unit_animal.h"
#include "game/data/expression_names.h"
#include "game/data/expression_tokenizer.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_settings.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

// clang-format off
// Code = position + 2.
constexpr const char* ADVICE_NAMES[] = {
    "this", "hungry_level", "thirsty_level", "injured_level", "mating_desire", "health", "cond_id", "is_in_cage",
    "comfort_by_cage_hygiene", "comfort_by_cage_size", "comfort_by_water_ratio", "comfort_by_isolation",
    "comfort_by_stiffness", "comfort", "preferred_stiffness_class", "cage_stiffness_class", "best_companion_count",
    "shyness", "cage_incompatible_count", "cage_same_subspecies_count", "cage_opposite_sex_count",
    "natural_call_level", "tired_level", "visitor_has_litter", "visitor_satis", "visiting_desire",
    "init_visiting_desire", "has_opinion_no_food", "has_opinion_no_drink", "has_opinion_no_seat",
    "has_opinion_no_restroom", "has_opinion_zoo_cleanness", "DIRTY_PATH_COUNT", "morale", "skill",
    "has_preferred_live_inside_office", "is_manager", "is_zookeeper", "is_tourguide", "is_maintenanceworker",
    "is_groundskeeper", "fmodf",
};
// clang-format on
static_assert(std::size(ADVICE_NAMES) + 1 == ADVICE_FMODF);

// The thresholds, read into the text when it compiles (after the settings).
struct Threshold {
  // Matched by strcmp, so case counts.
  const char* name;
  // An address rather than a value, because this table is set up before the settings are read; the
  // number is fetched when a text compiles.
  const float* value;
};
const Threshold THRESHOLDS[] = {
    {"TASK_START_DRINK_LEVEL", &task_start_drink_level},
    {"TASK_START_DRINK_LEVEL2", &task_start_drink_level2},
    {"TASK_START_DRINK_LEVEL3", &task_start_drink_level3},
    {"TASK_START_EAT_LEVEL", &task_start_eat_level},
    {"TASK_START_EAT_LEVEL2", &task_start_eat_level2},
    {"TASK_START_EAT_LEVEL3", &task_start_eat_level3},
    {"VISITOR_TASK_START_DRINK_LEVEL", &visitor_task_start_drink_level},
    {"VISITOR_TASK_START_DRINK_LEVEL2", &visitor_task_start_drink_level2},
    {"VISITOR_TASK_START_DRINK_LEVEL3", &visitor_task_start_drink_level3},
    {"VISITOR_TASK_START_EAT_LEVEL", &visitor_task_start_eat_level},
    {"VISITOR_TASK_START_EAT_LEVEL2", &visitor_task_start_eat_level2},
    {"VISITOR_TASK_START_EAT_LEVEL3", &visitor_task_start_eat_level3},
    {"VISITOR_TASK_START_GOTO_RESTROOM_LEVEL", &visitor_task_start_goto_restroom_level},
    {"VISITOR_TASK_START_GOTO_RESTROOM_LEVEL2", &visitor_task_start_goto_restroom_level2},
    {"VISITOR_TASK_START_GOTO_RESTROOM_LEVEL3", &visitor_task_start_goto_restroom_level3},
    {"VISITOR_TASK_START_REST_LEVEL", &visitor_task_start_rest_level},
    {"VISITOR_TASK_START_REST_LEVEL2", &visitor_task_start_rest_level2},
    {"VISITOR_TASK_START_REST_LEVEL3", &visitor_task_start_rest_level3},
    {"UNIT_ANIMAL_CONDITION_SICK_INJURED_LEVEL", &unit_constants.animal.condsick},
    {"UNIT_ANIMAL_CONDITION_SICK_INJURED_LEVEL2", &unit_constants.animal.condsic2},
    {"UNIT_ANIMAL_CONDITION_SICK_INJURED_LEVEL3", &unit_constants.animal.condsic3},
};

// The node gets a copy of the present value, so a setting changed later does not reach texts
// already compiled. A word not in the table leaves the node untouched, so the next resolver can
// try it.
bool resolve_threshold(ExpressionNode& node, const char* word) {
  for (const Threshold& t : THRESHOLDS)
    if (std::strcmp(t.name, word) == 0) {
      node.set_value(*t.value);
      return true;
    }
  return false;
}

float flag(bool b) { return b ? 1.0f : 0.0f; }

// 1 at most [UANIMAL] StifLvlL, 2 at most StifLvlH, else 3.
float stiffness_class(float value) {
  const AnimalSettings& k = unit_constants.animal;
  // Both limits belong to the lower class. With limits 20 and 60, a value of 20 is class 1, 60 is
  // class 2 and 61 is class 3.
  return value <= k.stiflvll ? 1.0f : value <= k.stiflvlh ? 2.0f : 3.0f;
}

// The other animals of its cage not in an animal theater, by their relation
// to its subspecies and their sex; the animal itself counts as one of its
// subspecies. All 0 outside a cage.
struct CageCompany {
  int incompatible = 0, same_subspecies = 0, opposite_sex = 0;
};

// Counted anew on each call, so a condition that uses several of the cage counts walks the cage
// once for each. Take a cage with the animal itself, two more of its subspecies, one of them of
// the other sex, and one animal that would kill it: that gives 1 incompatible, 3 of the same
// subspecies and 1 of the opposite sex.
CageCompany cage_company(UnitAnimal& a) {
  CageCompany c;
  Cage* cage = a.cage();
  if (!cage) return c;
  // The loop skips the animal itself, so it is counted here; alone in a cage it reads 1.
  c.same_subspecies = 1;
  // relation_of is asked only when both animals have a subspecies record; without one, the pair
  // does not count as incompatible.
  const bool related = subspecies_of(a.subspecies()) != nullptr;
  for (std::int32_t n = 1; n <= cage->animal_count(); ++n) {
    UnitAnimal* other = cage->animal(n);
    // Also passes over empty places in the cage's list.
    if (!other || other == &a || other->animal_theater()) continue;
    if (related && subspecies_of(other->subspecies())) {
      const std::int32_t r = species_res.relation_of(other->subspecies(), a.subspecies());
      // Adds 1 when the relation is any of the three, so an animal counts at most once.
      c.incompatible += r == RELATION_DONT_LIKE || r == RELATION_KILL || r == RELATION_KILL_BY;
    }
    // The sex is compared only within the subspecies, so opposite_sex never exceeds
    // same_subspecies - 1.
    if (other->subspecies() == a.subspecies()) {
      ++c.same_subspecies;
      c.opposite_sex += other->sex_letter != a.sex_letter;
    }
  }
  return c;
}

float animal_variable(UnitAnimal& a, std::uint16_t code) {
  // May be null; the variables taken from the record then read 0.
  const Subspecies* s = a.subspecies_record();
  switch (code) {
    case ADVICE_HUNGRY_LEVEL:
      return a.hungry_level;
    case ADVICE_THIRSTY_LEVEL:
      return a.thirsty_level;
    case ADVICE_INJURED_LEVEL:
      return a.injured_level;
    case ADVICE_MATING_DESIRE:
      return a.mating_desire;
    case ADVICE_HEALTH:
      return a.health;
    case ADVICE_COMFORT_BY_CAGE_HYGIENE:
      return a.comfort_factor_e();
    case ADVICE_COMFORT_BY_CAGE_SIZE:
      return a.comfort_factor_d();
    case ADVICE_COMFORT_BY_WATER_RATIO:
      return a.comfort_factor_f();
    case ADVICE_COMFORT_BY_ISOLATION:
      return a.comfort_factor_h();
    case ADVICE_COMFORT_BY_STIFFNESS:
      return a.comfort_factor_c();
    case ADVICE_COMFORT:
      return a.comfort();
    case ADVICE_PREFERRED_STIFFNESS_CLASS:
      // Uses the same limits as the cage's stiffness class, so a condition can compare the two
      // directly. The 0 for a missing record is a value stiffness_class never returns.
      return s ? stiffness_class(s->best_stiffness) : 0.0f;
    case ADVICE_BEST_COMPANION_COUNT:
      return s ? s->best_companion : 0.0f;
    case ADVICE_SHYNESS:
      return s ? s->shyness : 0.0f;
    case ADVICE_CAGE_INCOMPATIBLE_COUNT:
      return static_cast<float>(cage_company(a).incompatible);
    case ADVICE_CAGE_SAME_SUBSPECIES_COUNT:
      return static_cast<float>(cage_company(a).same_subspecies);
    case ADVICE_CAGE_OPPOSITE_SEX_COUNT:
      return static_cast<float>(cage_company(a).opposite_sex);
    // Visitor and staff words end here and read 0 for an animal.
    default:
      return 0.0f;
  }
}

// The complaint list, from its last opinion, holds one of this opinion code.
bool complains_of(UnitVisitor& v, std::int16_t opinion_code) {
  // The search order does not change the answer; it ends at the first match.
  for (std::int32_t n = v.opinion_count(OPINION_LIST_COMPLAINTS); n >= 1; --n)
    if (const VisitorOpinion* o = v.opinion(n, OPINION_LIST_COMPLAINTS); o && o->code == opinion_code)
      return true;
  return false;
}

float visitor_variable(UnitVisitor& v, std::uint16_t code) {
  switch (code) {
    case ADVICE_HUNGRY_LEVEL:
      return v.hungry_level;
    case ADVICE_THIRSTY_LEVEL:
      return v.thirsty_level;
    case ADVICE_NATURAL_CALL_LEVEL:
      return v.natural_call_level;
    case ADVICE_TIRED_LEVEL:
      return v.tired_level;
    case ADVICE_VISITOR_HAS_LITTER:
      return flag((v.visitor_flags & UnitVisitor::FLAG_HAS_LITTER) != 0);
    case ADVICE_VISITOR_SATIS:
      return v.satisfaction();
    case ADVICE_VISITING_DESIRE:
      return v.visiting_desire;
    case ADVICE_INIT_VISITING_DESIRE:
      return v.init_visiting_desire;
    case ADVICE_HAS_OPINION_NO_FOOD:
      // The numbers in this and the next four cases are opinion codes, compared with the code of
      // each entry in the complaint list.
      return flag(complains_of(v, 1));
    case ADVICE_HAS_OPINION_NO_DRINK:
      return flag(complains_of(v, 2));
    case ADVICE_HAS_OPINION_NO_SEAT:
      return flag(complains_of(v, 6));
    case ADVICE_HAS_OPINION_NO_RESTROOM:
      return flag(complains_of(v, 7));
    case ADVICE_HAS_OPINION_ZOO_CLEANNESS:
      return flag(complains_of(v, 11));
    default:
      return 0.0f;
  }
}

float staff_variable(UnitStaff& s, std::uint16_t code) {
  switch (code) {
    case ADVICE_MORALE:
      return s.morale;
    case ADVICE_SKILL:
      return s.ability();
    case ADVICE_HAS_PREFERRED_LIVE_INSIDE_OFFICE:
      // The first test guards the second: staff who are not managers have no manager view to ask,
      // and read 0.
      return flag(s.as_manager() && s.as_manager()->has_office());
    case ADVICE_IS_MANAGER:
      // Each of the as_ calls gives null when the unit is not of that kind, so the flag is simply
      // whether a pointer came back.
      return flag(s.as_manager() != nullptr);
    case ADVICE_IS_ZOOKEEPER:
      return flag(s.as_zoo_keeper() != nullptr);
    case ADVICE_IS_TOURGUIDE:
      return flag(s.as_tour_guide() != nullptr);
    case ADVICE_IS_MAINTENANCEWORKER:
      return flag(s.as_maintenance() != nullptr);
    case ADVICE_IS_GROUNDSKEEPER:
      return flag(s.as_grounds_keeper() != nullptr);
    default:
      return 0.0f;
  }
}

}  // namespace

bool MathExpressionAdvice::resolve_name(ExpressionNode& node, const ExpressionToken& token) {
  // Codes start at 2, so 0 is free to mean that the word is not in the list. These names are tried
  // first and win over a constant or operator of the same spelling.
  if (const std::uint16_t code = expression_name_code(ADVICE_NAMES, token.text)) {
    node.set_code(code);
    return true;
  }
  // Named constants: the thresholds, the health states, then the animation
  // conditions from 1 ("COND_DEFAULT", 0, is no constant here).
  if (resolve_threshold(node, token.text) || resolve_health_constant(node, token.text) ||
      resolve_condition_constant(node, token.text, 1))
    return false;
  // Operators come last. If this fails too, the node's kind is still unset, and the compiler takes
  // the word as 0 and reports it.
  return resolve_operator(node, token);
}

float MathExpressionAdvice::evaluate_node(const ExpressionNode& node, const float* arguments) {
  // The codes from ADVICE_THIS up to, but not including, ADVICE_FMODF are the variables, so a new
  // variable must be placed before fmodf in both the enum and the name list. The operand count is
  // tested too, since variables take none.
  if (node.kind == NODE_CODE && node.argument_count == 0 && node.code() >= ADVICE_THIS &&
      node.code() < ADVICE_FMODF)
    return unit ? variable(*unit, node.code()) : 0.0f;
  if (node.kind == NODE_CODE && node.argument_count == 2 && node.code() == ADVICE_FMODF)
    return expression_fmod(arguments[0], arguments[1]);
  // Numbers, named constants and operators are left to the base class.
  return apply_operator(node, arguments);
}

// The cases here need nothing beyond the general unit. A code they do not take falls through to
// the class readers below.
float MathExpressionAdvice::variable(Unit& u, std::uint16_t code) {
  switch (code) {
    case ADVICE_THIS:
      // A float holds whole numbers exactly only up to 16,777,216, so larger ids could be rounded.
      return static_cast<float>(u.id);
    case ADVICE_COND_ID:
      return static_cast<float>(u.animation_condition());
    case ADVICE_IS_IN_CAGE:
      return flag(u.cage() != nullptr);
    case ADVICE_CAGE_STIFFNESS_CLASS: {
      const Cage* cage = u.cage();
      // Outside a cage this is 0, which no real class uses, so a condition can tell "no cage" from
      // the lowest class.
      return cage ? stiffness_class(cage->value_gap()) : 0.0f;
    }
    case ADVICE_DIRTY_PATH_COUNT: {
      Zoo* zoo = u.zoo();
      // The zoo and the firm may each be missing; the count then reads 0.
      const Firm* firm = zoo ? zoo->firm() : nullptr;
      return firm ? static_cast<float>(firm->dirty_path_count()) : 0.0f;
    }
    default:
      break;
  }
  // Words such as hungry_level exist for both animals and visitors, and the unit's class decides
  // whose field is read. The first view that is not null answers alone, even when its answer is
  // the default 0.
  if (UnitAnimal* a = u.as_animal()) return animal_variable(*a, code);
  if (UnitVisitor* v = u.as_visitor()) return visitor_variable(*v, code);
  if (UnitStaff* s = u.as_staff()) return staff_variable(*s, code);
  return 0.0f;
}
