/*
 * Gives values to the variables in a visitor opinion's condition. Names become numeric codes, and
 * evaluation passes a code down a chain: values that need no visitor come first, then the
 * visitor's needs and ride, then counts from the visitor's zoo and its firm. A few facility counts
 * also accept a distance and take a separate route that searches around the visitor. The visitor
 * and subject must be bound before evaluation, because the lookups read them from the object.
 * Whatever is missing along the chain gives 0.
 */
#include "game/flow/scenario_res.h"
#include "game/data/math_expression_opinion.h"

#include <cmath>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/data/education_res.h"
#include "game/data/expression_names.h"
#include "game/data/expression_tokenizer.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/job_applicant.h"
#include "game/data/math_expression_task.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/objects/item_train_station.h"
#include "game/people/unit_visitor.h"
#include "game/zoo/zoo.h"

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

enum : std::uint16_t {
  // The order must match OPINION_NAMES entry by entry: hungry_level stands at position 19 counting
  // from 0, so HUNGRY_LEVEL is 21. HUNGRY_LEVEL to EXP_POINT must stay together, as variable()
  // tests them as one range.
  TOTAL_FOOD_TYPE_COUNT = 2, TOTAL_DRINK_TYPE_COUNT, TOTAL_GIFT_TYPE_COUNT, TOTAL_EDUCATION_COUNT,
  AVAIL_FOOD_TYPE_COUNT, AVAIL_DRINK_TYPE_COUNT, AVAIL_GIFT_TYPE_COUNT, AVAIL_EDUCATION_COUNT,
  FOOD_ITEM_COUNT, DRINK_ITEM_COUNT, RESTROOM_ITEM_COUNT, SEAT_ITEM_COUNT, UNIT_VISITOR_COUNT,
  ZOO_VARIETIES, ADMISSION_FEE, ZOO_RATING, RUBBISH_COUNT, DIRTY_PATH_COUNT, ANIMAL_CONTAINER_COUNT,
  HUNGRY_LEVEL, THIRSTY_LEVEL, NATURAL_CALL_LEVEL, TIRED_LEVEL, EXP_POINT,
  RIDING_TRAIN_TRACK_LENGTH, RIDING_BOAT_TRACK_LENGTH, ANIMAL_HAPPINESS, CAGE_COUNT, RUBBISH_BIN_COUNT,
  TELEPHONE_COUNT, BOAT_TRACK_COUNT, BRIDGE_COUNT, SNACK_VENDING_MACHINE_COUNT, ATM_COUNT,
  STREET_LAMP_COUNT, EXHIBIT_SIGN_COUNT, ZOO_MAP_COUNT, FIRST_AID_STATION_COUNT, LOST_AND_FOUND_COUNT,
  SECURITY_STATION_COUNT, INFO_CENTER_COUNT, DRINK_VENDING_MACHINE_COUNT, ROAD_COUNT, ZOO_AREA,
};

// The item kind of each facility count; 0 for the other codes.
std::int16_t facility_kind(std::uint16_t code) {
  // The codes that counts_nearby() accepts must all have a case here, because nearby_count()
  // passes the kind on without testing it for 0.
  switch (code) {
    case RUBBISH_BIN_COUNT: return 67;
    case TELEPHONE_COUNT: return 109;
    case SNACK_VENDING_MACHINE_COUNT: return 57;
    case ATM_COUNT: return 59;
    case STREET_LAMP_COUNT: return 110;
    case EXHIBIT_SIGN_COUNT: return 123;
    case ZOO_MAP_COUNT: return 111;
    case FIRST_AID_STATION_COUNT: return 105;
    case LOST_AND_FOUND_COUNT: return 102;
    case SECURITY_STATION_COUNT: return 107;
    case INFO_CENTER_COUNT: return 101;
    case DRINK_VENDING_MACHINE_COUNT: return 58;
    default: return 0;
  }
}

// The six counts that may be asked within a distance of the visitor.
bool counts_nearby(std::uint16_t code) {
  return code == TELEPHONE_COUNT || code == SNACK_VENDING_MACHINE_COUNT || code == ATM_COUNT ||
         code == STREET_LAMP_COUNT || code == ZOO_MAP_COUNT || code == DRINK_VENDING_MACHINE_COUNT;
}

// Goods of the kind this game offers: those with no research, all of them
// in a free game, and in a scenario those not above its level.
float total_goods(std::uint8_t kind) {
  const bool free_game = game.scenario_number == 0;
  int n = 0;
  for (int i = 1; i <= goods_res.count(); ++i) {
    const GoodsType& g = goods_res.record(static_cast<std::int16_t>(i));
    if (g.kind != kind) continue;
    // The level is asked for last, so a free game does not read it. A researchable good of level 3
    // counts in a scenario running at level 3 or higher and is left out at level 2.
    if (!goods_res.has_value(static_cast<std::int16_t>(i)) || free_game ||
        running_scenario_level() >= g.level)
      ++n;
  }
  return static_cast<float>(n);
}

// Different goods of the kind on sale and researched in the zoo's shops.
float goods_on_sale(const Zoo& zoo, std::uint8_t kind) {
  // Goods numbers start at 1, so index 0 is a spare entry. The flags keep a good sold by two shops
  // from being counted twice.
  std::vector<bool> counted(static_cast<std::size_t>(goods_res.count()) + 1, false);
  int n = 0;
  for (std::int32_t s = zoo.standard_server_count(); s >= 1; --s) {
    const ItemShop* shop = zoo.shop(s);
    if (!shop) continue;
    for (std::int32_t k = shop->sale_count(); k >= 1; --k) {
      const GoodsSale* sale = shop->sale(k);
      if (!sale || !sale->offered || sale->kind() != kind || sale->research_progress() < 100.0f) continue;
      const std::int16_t goods = sale->goods_number();
      if (goods < 1 || goods > goods_res.count() || counted[static_cast<std::size_t>(goods)]) continue;
      counted[static_cast<std::size_t>(goods)] = true;
      ++n;
    }
  }
  return static_cast<float>(n);
}

// The arrays are numbered from 1 and may hold free slots, so size() alone would count too many.
template <class Array>
float used_slots(const Array& array) {
  int n = 0;
  for (std::int32_t i = 1; i <= array.size(); ++i) n += !array.is_free(i);
  return static_cast<float>(n);
}

// Counts animals whose enclosing item is of kind 85. An inside_item of 0 means no item, and an
// empty animal slot or an item that is not found adds nothing.
float animals_in_containers(const Zoo& zoo) {
  int n = 0;
  for (std::int32_t i = 1; i <= zoo.animal_count(); ++i) {
    const UnitAnimal* a = zoo.animal(i);
    const Item* inside = a && a->inside_item ? item_array.get(a->inside_item) : nullptr;
    n += inside && inside->item_type().kind == 85;
  }
  return static_cast<float>(n);
}

// Pieces and bridges of the zoo's boat rides whose track is a closed loop.
float closed_boat_rides(const Zoo& zoo, bool bridges) {
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= zoo.boat_station_count(); ++i)
    if (ItemBoatRide* ride = zoo.boat_ride(i); ride && ride->is_closed_loop())
      n += bridges ? ride->bridge_count() : ride->piece_count(true);
  return static_cast<float>(n);
}

// The ride the visitor is inside; 0 outside one of that kind.
float riding_length(UnitVisitor& v, bool boat) {
  // The two kinds of ride are measured differently: a boat ride by its number of pieces, a train
  // station by its path_length.
  Item* inside = v.inside_item ? item_array.get(v.inside_item) : nullptr;
  if (!inside) return 0.0f;
  if (boat) {
    const ItemBoatRide* ride = inside->as_boat_ride();
    return ride ? static_cast<float>(ride->piece_count(true)) : 0.0f;
  }
  const ItemTrainStation* station = inside->as_train_station();
  return station ? station->path_length : 0.0f;
}

// The needs rows are the visitor's task variables of the same names
// (hungry_level 26 to tired_level 29, then exp_point 31).
float need(UnitVisitor& v, std::uint16_t code) {
  // The task codes skip a number before exp_point, while the codes here do not. tired_level is 24
  // - 21 = 3 past 26, giving 29; the same sum would give 30 for exp_point, so it is set to 26 + 5
  // = 31.
  const int task_code = code == EXP_POINT ? TASK_VAR_HUNGRY_LEVEL + 5 : TASK_VAR_HUNGRY_LEVEL + (code - HUNGRY_LEVEL);
  return MathExpressionTask::variable(v, static_cast<std::uint16_t>(task_code));
}

// A zoo without a firm gives 0 for values the firm holds, while counts taken from the zoo itself
// still work.
float count_value(Zoo& zoo, std::uint16_t code) {
  Firm* firm = zoo.firm();
  switch (code) {
    case AVAIL_FOOD_TYPE_COUNT: return goods_on_sale(zoo, GOODS_FOOD);
    case AVAIL_DRINK_TYPE_COUNT: return goods_on_sale(zoo, GOODS_DRINK);
    case AVAIL_GIFT_TYPE_COUNT: return goods_on_sale(zoo, GOODS_GIFT);
    case AVAIL_EDUCATION_COUNT: return firm ? static_cast<float>(firm->education_research_count(true)) : 0.0f;
    // Entries of the shared food and drink list are added to both counts. With 2 shops selling
    // food and 3 list entries, FOOD_ITEM_COUNT is 5.
    case FOOD_ITEM_COUNT:
    case DRINK_ITEM_COUNT:
      return static_cast<float>(zoo.count_shops_selling(code == FOOD_ITEM_COUNT ? GOODS_FOOD : GOODS_DRINK) +
                                zoo.list_count(ZOO_LIST_FOOD_DRINK));
    case RESTROOM_ITEM_COUNT: return static_cast<float>(zoo.list_count(ZOO_LIST_RESTROOMS));
    case SEAT_ITEM_COUNT:
      return static_cast<float>(zoo.list_count(ZOO_LIST_SEATS_65) + zoo.list_count(ZOO_LIST_SEATS_112));
    case UNIT_VISITOR_COUNT: return static_cast<float>(zoo.visitor_count());
    case ZOO_VARIETIES: return firm ? firm->variety_rating() : 0.0f;
    case ADMISSION_FEE: return firm ? firm->admission_fee() : 0.0f;
    case ZOO_RATING: return firm ? firm->zoo_rating() : 0.0f;
    case RUBBISH_COUNT: return firm ? static_cast<float>(firm->rubbish_count()) : 0.0f;
    case DIRTY_PATH_COUNT: return firm ? static_cast<float>(firm->dirty_path_count()) : 0.0f;
    case ANIMAL_CONTAINER_COUNT: return animals_in_containers(zoo);
    case CAGE_COUNT: return used_slots(zoo.cage_array);
    case BOAT_TRACK_COUNT: return closed_boat_rides(zoo, false);
    case BRIDGE_COUNT: return closed_boat_rides(zoo, true);
    case ROAD_COUNT: return used_slots(zoo.road_piece_array);
    case ZOO_AREA: return static_cast<float>(zoo.width) * static_cast<float>(zoo.height);
    default: break;
  }
  // Facility counts without a case above end here; a kind of 0 marks a code that is no facility.
  if (const std::int16_t kind = facility_kind(code)) return static_cast<float>(zoo.count_items_of_type(0, kind, 0, true));
  return 0.0f;
}

}  // namespace

bool MathExpressionOpinion::resolve_name(ExpressionNode& node, const ExpressionToken& token) {
  if (const std::uint16_t code = expression_name_code(OPINION_NAMES, token.text)) {
    node.set_code(code);
    return true;
  }
  return resolve_operator(node, token);
}

float MathExpressionOpinion::variable(std::uint16_t code) {
  switch (code) {
    case TOTAL_FOOD_TYPE_COUNT: return total_goods(GOODS_FOOD);
    case TOTAL_DRINK_TYPE_COUNT: return total_goods(GOODS_DRINK);
    case TOTAL_GIFT_TYPE_COUNT: return total_goods(GOODS_GIFT);
    case TOTAL_EDUCATION_COUNT: return static_cast<float>(education_res.count());
    // The subject may be no unit, or a unit that is no animal, so both casts are tested. This
    // value works with no visitor bound.
    case ANIMAL_HAPPINESS: {
      Unit* u = subject ? subject->as_unit() : nullptr;
      UnitAnimal* a = u ? u->as_animal() : nullptr;
      return a ? a->happiness() : 0.0f;
    }
    default: break;
  }
  if (!visitor) return 0.0f;
  if (code >= HUNGRY_LEVEL && code <= EXP_POINT) return need(*visitor, code);
  if (code == RIDING_TRAIN_TRACK_LENGTH || code == RIDING_BOAT_TRACK_LENGTH)
    return riding_length(*visitor, code == RIDING_BOAT_TRACK_LENGTH);
  Zoo* zoo = visitor->zoo();
  return zoo ? count_value(*zoo, code) : 0.0f;
}

float MathExpressionOpinion::nearby_count(std::uint16_t code, float distance) {
  Zoo* zoo = visitor ? visitor->zoo() : nullptr;
  // The negated comparison refuses NaN as well as negative distances. A plain test for less than 0
  // would let NaN through, and it would then be treated as the largest distance.
  if (!zoo || !(distance >= 0.0f)) return 0.0f;
  // Beyond the map's span every item is near.
  const int d = distance < 65536.0f ? static_cast<int>(distance) : 65536;
  const Unit& v = *visitor;
  // A distance of 3.7 searches 3 cells around the visitor's footprint, which is given by its two
  // corners.
  return static_cast<float>(
      zoo->count_items_in_area(0, facility_kind(code), 0, true, v.tile_x, v.tile_z, v.tile_x2(), v.tile_z2(), d));
}

float MathExpressionOpinion::evaluate_node(const ExpressionNode& node, const float* arguments) {
  if (node.kind != NODE_CODE) return apply_operator(node, arguments);
  const std::uint16_t code = node.code();
  if (code >= TOTAL_FOOD_TYPE_COUNT && code <= ZOO_AREA) {
    // A variable with an argument count it does not accept reads 0 and does not fall through to
    // the operators: CAGE_COUNT with one argument gives 0.
    if (node.argument_count == 0) return variable(code);
    if (node.argument_count == 1 && counts_nearby(code)) return nearby_count(code, arguments[0]);
    return 0.0f;
  }
  return apply_operator(node, arguments);
}
