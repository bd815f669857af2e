/*
 * Gives the names in scenario expressions their meaning and evaluates the resulting nodes. A name
 * is looked up first among the scenario's variables and functions, then among the named constants,
 * and last as an operator. The first match wins, so a name added to an earlier table hides the
 * same name in a later one. Evaluation hands every node to the shared operator code.
 */
#include "game/data/MXScenar.h"

#include "game/data/expression_names.h"
#include "game/data/expression_tokenizer.h"

namespace {

// clang-format off
// Code = position + 2.
constexpr const char* SCENARIO_NAMES[] = {
    "total_animal_count", "total_animal_type_count", "total_animal_died_count", "total_star_animal_count",
    "total_staff_count", "total_cage_count", "total_open_train_station_count", "total_open_boat_station_count",
    "current_visitor_count", "avg_animal_happiness", "avg_zoo_rating", "avg_manager_skill", "avg_worker_skill",
    "avg_zkeeper_skill", "avg_variety_rating", "so_far_visitor_satis", "avg_hygiene_level", "avg_awareness",
    "avg_visitor_spending", "facility_variety_rating", "total_loan", "monthly_revenue", "monthly_profit",
    "avg_animal_comfort", "min_animal_comfort", "avg_animal_reputation_by_advertising",
    "avg_animal_reputation_by_sale", "avg_animal_reputation_by_performance", "avg_animal_reputation_by_see_animal",
    "max_train_station_length", "max_boat_station_length", "visitor_count_this_month", "visitor_count_so_far",
    "boat_station_used_count_so_far", "train_station_used_count_so_far", "max_animal_health",
    "is_all_education_research_complete", "is_all_enrichment_research_complete",
    "is_all_avail_and_researchable_items_built", "researched_animal_count", "researched_cure_count",
    "researched_education_count", "researched_visitor_item_count", "animal_count_in_animal_show", "has_photo",
    "animal_count", "animal_born_count", "animal_sold_count", "animal_sold_price", "item_count", "staff_count",
    "exhibit_count", "total_monthly_itemsale_profit", "total_monthly_itemsale_revenue", "has_animal_in_animal_show",
    "research_progress", "exhibit_count_with_animals", "min_comfort_of_animals",
};
// clang-format on

constexpr ExpressionConstant PHOTO_SUBJECTS[] = {
    {"photo_1_african_elephant", 1},
    {"photo_1_giraffe_eating", 2},
    {"photo_2_hippo", 4},
    {"photo_1_red_kangaroo", 8},
    {"photo_1_gorilla_carrying_a_baby_on_its_back", 16},
    {"photo_1_african_lion_roaring", 32},
    {"photo_1_mandrill_scratching", 64},
    {"photo_1_ostrich_sleeping", 128},
    {"photo_12_emperor_penguins_with_1_running", 256},
    {"photo_1_white_rhino", 512},
    {"photo_1_cheetah_drinking_water", 1024},
    {"photo_1_polar_bear_standing_and_looking_around", 2048},
};

// The sexes (by their letters), the age types and the research kinds.
constexpr ExpressionConstant PREFIXED_CONSTANTS[] = {
    {"GENDER_MALE", 77},  {"GENDER_FEMALE", 70},     {"GENDER_ANY", 0},
    {"AGE_TYPE_BABY", 0}, {"AGE_TYPE_ADULT", 1},     {"RESEARCH_ANIMAL", 0},
    {"RESEARCH_CURE", 1}, {"RESEARCH_EDUCATION", 2}, {"RESEARCH_ITEM", 4},
};

}  // namespace

// The result tells a code from a constant, not success from failure: a constant that was found
// also returns false, so a caller must not read false as an unknown name.
bool MathExpressionScenario::resolve_name(ExpressionNode& node, const ExpressionToken& token) {
  // Codes start at 2, which leaves 0 free to mean "not in the list". For example, "total_loan"
  // stands at position 20 and gets code 22. A name inserted in the middle shifts the code of each
  // name after it.
  if (const std::uint16_t code = expression_name_code(SCENARIO_NAMES, token.text)) {
    node.set_code(code);
    return true;
  }
  // Named constants; ITEM_, SUBSPEC_, HUMAN_, EDUCATION_ and DISEASE_ names
  // join when their tables exist.
  if (resolve_constant(node, token.text, PHOTO_SUBJECTS) ||
      resolve_constant(node, token.text, PREFIXED_CONSTANTS) || resolve_health_constant(node, token.text))
    return false;
  // Reached only when neither the variables nor the constants know the name, so its answer is
  // passed on as it is.
  return resolve_operator(node, token);
}

// No scenario code has a branch of its own here, so a new figure needs its case before the call to
// apply_operator.
float MathExpressionScenario::evaluate_node(const ExpressionNode& node, const float* arguments) {
  // The company's figures are read once the zoos, groups and firms exist;
  // until then every variable and function gives 0.
  return apply_operator(node, arguments);
}
