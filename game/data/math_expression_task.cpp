/*
 * Supplies the variables and functions that task rule expressions can name. resolve_name turns a
 * name into a code or a fixed number stored in the node; evaluate_node later takes that code with
 * its computed arguments and reads the current value from the calendar, the bound unit or the
 * unit's zoo. Codes follow the order of TASK_NAMES, and both the switches here and the
 * TaskVariable enum repeat them as numbers, so a name inserted mid-table would shift the later
 * codes away from their cases. Names and nodes not handled here go on to resolve_operator and
 * apply_operator.
 */
#include "game/data/math_expression_task.h"

#include <algorithm>

#include "game/flow/firm.h"

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/expression_names.h"
#include "game/data/expression_tokenizer.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_settings.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"

namespace {

// clang-format off
// Code = position + 2.
constexpr const char* TASK_NAMES[] = {
    "info.game_minute", "TASK_START_DRINK_LEVEL", "TASK_START_EAT_LEVEL", "TASK_START_OR_C_LEVEL",
    "TASK_START_SLEEP_LEVEL", "TASK_START_MATE_LEVEL", "SEASON_SPRING", "SEASON_SUMMER", "SEASON_AUTUMN",
    "SEASON_WINTER", "is_night", "this", "existing_time", "existing_minute", "is_in_cage", "is_in_water",
    "is_on_road", "is_on_tree", "is_sitting", "is_raining", "is_snowing", "zoo_too_many_visitor", "firm_rating",
    "visiting_desire", "hungry_level", "thirsty_level", "natural_call_level", "tired_level", "shopping_desire",
    "exp_point", "total_needs_level", "max_needs_level", "visitor_has_litter", "visitor_has_umbrella",
    "mating_desire", "fierceness", "sleepy_level", "injured_level", "scared_level", "angry_level", "comfort", "age",
    "cond_id", "health", "is_adult", "is_female", "has_eat", "stamina", "comfort_by_cage_hygiene",
    "comfort_by_cage_size", "comfort_by_compatibility", "is_healthy", "max_age", "adult_age",
    "gorilla_riding_adult", "gorilla_carrying_baby", "gorilla_carrying_time", "gorilla_dist_from_leader",
    "last_eat_minute", "lion_rain_flag", "is_leader", "last_walk_minute", "hippo_is_riding_adult",
    "hippo_is_carrying_baby", "hippo_carrying_baby", "hippo_carrying_time", "last_bath_minute", "koala_is_on_tree",
    "koala_is_waiting_for_baby", "anteater_riding_adult", "anteater_carrying_baby", "anteater_carrying_time",
    "koala_is_riding_adult", "koala_is_carrying_baby", "koala_baby_cond_id", "koala_mother_is_on_tree",
    "info_duration", "random_range", "fmodf", "if_else",
};
// clang-format on

constexpr ExpressionConstant TASK_CONSTANTS[] = {{"LIVE_INSIDE_SHELTER_REASON_RAIN_OR_SNOW", -1}};

float flag(bool b) { return b ? 1.0f : 0.0f; }

// The clock, the season and the [TASK] levels (codes 2 to 12).
float clock_value(std::uint16_t code) {
  switch (code) {
    case 2: return calendar.minutes;
    case 3: return task_start_drink_level;
    case 4: return task_start_eat_level;
    case 5: return task_start_or_c_level;
    case 6: return task_start_sleep_level;
    case 7: return task_start_mate_level;
    // Codes 8 to 11 stand for seasons 0 to 3, so SEASON_AUTUMN (10) gives 1 while calendar.season
    // is 2.
    case 8: case 9: case 10: case 11: return flag(calendar.season == code - 8);
    // Night wraps past midnight, so the two tests are joined with or: 1201 and 119 count as night,
    // 1200 and 120 do not.
    case 12: return flag(calendar.minutes > 1200.0f || calendar.minutes < 120.0f);
    default: return 0.0f;
  }
}

// The unit and where it stands (codes 13 to 24).
float place_value(Unit& unit, std::uint16_t code) {
  // May be null, so the cases that read the zoo test it first and give 0 without one.
  Zoo* zoo = unit.zoo();
  switch (code) {
    case 13: return unit.id;
    case 14: return static_cast<float>(unit_hooks().game_clock() - unit.created_clock);
    case 15: return calendar.minutes_since(unit.created_time);
    case 16: return flag(unit.cage() != nullptr);
    // The highest corner decides: a single corner at -16 or above makes this 0.
    case 17: return flag(zoo && zoo->max_corner_z(unit.tile_x, unit.tile_z, unit.tile_x2(), unit.tile_z2()) < -16.0f);
    case 18: return flag(zoo && zoo->area_all_road(unit.tile_x, unit.tile_z, unit.tile_x2(), unit.tile_z2()));
    case 19: return flag(unit.as_animal() && unit.as_animal()->is_on_tree());
    case 20: return flag(unit.is_seated());
    case 21: return flag(zoo && zoo->raining());
    case 22: return flag(zoo && zoo->snowing());
    case 23: return zoo ? static_cast<float>(zoo->visitors_at_target()) : 0.0f;
    case 24: return zoo && zoo->firm() ? zoo->firm()->zoo_rating() : 0.0f;
    default: return 0.0f;
  }
}

// The animal's own values (codes 26, 27 and 36 to 55).
float animal_value(UnitAnimal& a, std::uint16_t code) {
  switch (code) {
    case 26: return a.hungry_level;
    case 27: return a.thirsty_level;
    case 36: return a.mating_desire;
    case 37: return a.fierceness;
    case 38: return a.sleepy_level;
    case 39: return a.injured_level;
    case 40: return a.scared_level;
    case 41: return a.angry_level;
    case 42: return a.comfort();
    case 43: return a.age_in_years();
    case 44: return a.animation_condition();
    case 45: return a.health;
    case 46: return a.is_adult;
    case 48: return flag((a.animal_flags & UnitAnimal::FLAG_HAS_EAT) != 0);
    case 49: return a.stamina;
    case 50: return a.comfort_factor_e();
    case 51: return a.comfort_factor_d();
    case 52: return a.comfort_factor_g();
    // Lower health numbers are better here: 2 gives 1, 3 gives 0.
    case 53: return flag(a.health < 3);
    case 54: case 55: {
      const std::int16_t s = a.subspecies();
      // Subspecies numbers start at 1, so 0 or a number above the count gives 0 instead of
      // reaching the table.
      if (s < 1 || s > species_res.subspecies_count()) return 0.0f;
      const Subspecies& record = species_res.subspecies(s);
      return code == 54 ? record.max_age : record.adult_age;
    }
    default: return 0.0f;
  }
}

// A visitor's own values (codes 25 to 35).
float visitor_value(UnitVisitor& v, std::uint16_t code) {
  switch (code) {
    case 25: return v.visiting_desire;
    case 26: return v.hungry_level;
    case 27: return v.thirsty_level;
    case 28: return v.natural_call_level;
    case 29: return v.tired_level;
    case 30: return v.shopping_desire;
    case 31: return v.exp_point;
    // With needs of 10, 40, 25 and 5 the total is 80, while the next case gives the largest, 40.
    case 32: return v.hungry_level + v.thirsty_level + v.natural_call_level + v.tired_level;
    case 33: return std::max(std::max(v.hungry_level, v.thirsty_level), std::max(v.natural_call_level, v.tired_level));
    case 34: return flag((v.visitor_flags & UnitVisitor::FLAG_HAS_LITTER) != 0);
    case 35: return static_cast<float>(v.carried_umbrella());
    default: return 0.0f;
  }
}

// A unit id given as an argument, read as an animal; null for none.
UnitAnimal* animal_of(float id) {
  // Written as a negated range test so that NaN is refused too, and done before the cast, which is
  // undefined for floats outside the integer range. A fraction is cut off: 7.9 looks up unit 7.
  if (!(id >= 1.0f && id <= static_cast<float>(UnitArray::MAX_UNITS))) return nullptr;
  Unit* u = unit_array.get(static_cast<std::int32_t>(id));
  return u ? u->as_animal() : nullptr;
}

}  // namespace

float MathExpressionTask::variable(Unit& unit, std::uint16_t code) {
  if (code <= 12) return clock_value(code);
  if (code <= 24) return place_value(unit, code);
  // Answered for a unit of any kind, ahead of the animal branch; animal_value has no case for 47.
  if (code == 47) return flag(unit.sex() == 'F');
  // Codes 26 and 27 are shared between visitors and animals. A visitor is answered here, while an
  // animal falls through to animal_value at the end, where the other codes of this range give 0.
  if (code >= TASK_VAR_VISITING_DESIRE && code <= TASK_VAR_VISITOR_HAS_UMBRELLA)
    if (UnitVisitor* v = unit.as_visitor()) return visitor_value(*v, code);
  // Must come before the general animal branch, since animal_value knows none of these codes and
  // would give 0.
  if (code >= TASK_VAR_GORILLA_RIDING_ADULT && code <= TASK_VAR_KOALA_MOTHER_IS_ON_TREE) {
    UnitAnimal* a = unit.as_animal();
    return a ? a->species_value(code) : 0.0f;
  }
  if (UnitAnimal* a = unit.as_animal()) return animal_value(*a, code);
  return 0.0f;
}

bool MathExpressionTask::resolve_name(ExpressionNode& node, const ExpressionToken& token) {
  // The table is searched first, so a variable wins over a constant or task of the same name. True
  // is returned for a code, false for a name already reduced to a number.
  if (const std::uint16_t code = expression_name_code(TASK_NAMES, token.text)) {
    node.set_code(code);
    return true;
  }
  // Named constants, the task names among them (a task's code).
  if (resolve_condition_constant(node, token.text, 0) || resolve_health_constant(node, token.text) ||
      resolve_constant(node, token.text, TASK_CONSTANTS))
    return false;
  // A task name becomes its code as a plain number, so a rule can compare against it; 0 means no
  // such task.
  if (const std::int16_t task = task_code_by_name(token.text)) {
    node.set_value(task);
    return false;
  }
  return resolve_operator(node, token);
}

float MathExpressionTask::evaluate_node(const ExpressionNode& node, const float* arguments) {
  if (node.kind != NODE_CODE) return apply_operator(node, arguments);
  const std::uint16_t code = node.code();
  // The argument count is part of the choice: hungry_level alone reads the bound unit, but with
  // one argument it reads the animal whose id is given.
  switch (node.argument_count) {
    case 0:
      // Handled before the unit is tested, so clock, season and level names still work when
      // evaluate_for was given null.
      if (code <= 12) return clock_value(code);  // no unit needed
      if (code <= TASK_VAR_KOALA_MOTHER_IS_ON_TREE) return unit ? variable(*unit, code) : 0.0f;
      break;
    case 1:
      if (code == TASK_VAR_HUNGRY_LEVEL || code == TASK_VAR_THIRSTY_LEVEL) {
        UnitAnimal* a = animal_of(arguments[0]);
        return a ? (code == TASK_VAR_HUNGRY_LEVEL ? a->hungry_level : a->thirsty_level) : 0.0f;
      }
      if (code == TASK_VAR_INFO_DURATION) return calendar.minutes_since(arguments[0]);
      break;
    case 2:
      if (code == TASK_VAR_RANDOM_RANGE) return util.random_float_range(arguments[0], arguments[1]);
      if (code == TASK_VAR_FMODF) return expression_fmod(arguments[0], arguments[1]);
      break;
    case 3:
      // Both branches arrive as computed numbers, so this only picks one; any nonzero condition
      // takes the first.
      if (code == TASK_VAR_IF_ELSE) return arguments[0] != 0 ? arguments[1] : arguments[2];
      break;
  }
  // Reached by codes whose argument count matches no case above.
  return apply_operator(node, arguments);
}
