#include "game/data/math_expression_opinion.h"

#include "game/data/expression_names.h"
#include "game/data/expression_tokenizer.h"

namespace {

// clang-format off
// Code = position + 2.
constexpr const char* OPINION_NAMES[] = {
    "TOTAL_FOOD_TYPE_COUNT", "TOTAL_DRINK_TYPE_COUNT", "TOTAL_GIFT_TYPE_COUNT", "TOTAL_EDUCATION_COUNT",
    "AVAIL_FOOD_TYPE_COUNT", "AVAIL_DRINK_TYPE_COUNT", "AVAIL_GIFT_TYPE_COUNT", "AVAIL_EDUCATION_COUNT",
    "FOOD_ITEM_COUNT", "DRINK_ITEM_COUNT", "RESTROOM_ITEM_COUNT", "SEAT_ITEM_COUNT", "UNIT_VISITOR_COUNT",
    "ZOO_VARIETIES_OF_EXHIBITS_AND_ANIMALS", "ADMISSION_FEE", "ZOO_RATING", "RUBBISH_COUNT", "DIRTY_PATH_COUNT",
    "ANIMAL_CONTAINER_COUNT", "hungry_level", "thirsty_level", "natural_call_level", "tired_level", "exp_point",
    "RIDING_TRAIN_TRACK_LENGTH", "RIDING_BOAT_TRACK_LENGTH", "ANIMAL_HAPPINESS", "CAGE_COUNT", "RUBBISH_BIN_COUNT",
    "TELEPHONE_COUNT", "BOAT_TRACK_COUNT", "BRIDGE_COUNT", "SNACK_VENDING_MACHINE_COUNT", "ATM_COUNT",
    "STREET_LAMP_COUNT", "EXHIBIT_SIGN_COUNT", "ZOO_MAP_COUNT", "FIRST_AID_STATION_COUNT", "LOST_AND_FOUND_COUNT",
    "SECURITY_STATION_COUNT", "INFO_CENTER_COUNT", "DRINK_VENDING_MACHINE_COUNT", "ROAD_COUNT", "ZOO_AREA",
};
// clang-format on

}  // namespace

bool MathExpressionOpinion::resolve_name(ExpressionNode& node, const ExpressionToken& token) {
  if (const std::uint16_t code = expression_name_code(OPINION_NAMES, token.text)) {
    node.set_code(code);
    return true;
  }
  return resolve_operator(node, token);
}

float MathExpressionOpinion::evaluate_node(const ExpressionNode& node, const float* arguments) {
  // The zoo's and the visitor's figures are read once zoos, items and
  // visitors exist; until then every variable gives 0.
  return apply_operator(node, arguments);
}
