/*
 * Copies money constants from game_play_res into the shared economy object and works out the price
 * of a sold animal from them. game_play_res has to be filled before economy_constants_load runs;
 * until that call the constants are 0.
 */
#include "game/data/economy_constants.h"

#include "game/data/game_play_res.h"

EconomyConstants economy;

float EconomyConstants::health_value(int state) const {
  // A state outside 1 to 5 (an animal before its life record) is worth nothing.
  if (state < 1 || state > 5) return 0.0f;
  return health_values[state >= 4 ? 3 : state - 1];
}

float EconomyConstants::animal_sale_value(float price, float resell, float rating, int health_state) const {
  const float x = rating * value_weight + health_value(health_state) * health_weight;
  // x acts as a percentage between two prices. With price 1000, resell 200, factor 2 and x 75 the
  // result is 800 * 0.75 + 600 * 0.25 = 750.
  return (price - resell) * x / 100.0f + (price - resell * sick_resell_factor) * (100.0f - x) / 100.0f;
}

void economy_constants_load() {
  const GamePlayRes& g = game_play_res;
  economy.edit_terrain = g.get_float("ECONCOST", "EDTERR");
  economy.edit_texture = g.get_float("ECONCOST", "EDTEXT");
  economy.add_path = g.get_float("ECONCOST", "ADDPATH");
  economy.boat_track = g.get_float("ECONCOST", "BOATTRAC");
  economy.item_upkeep = g.get_float("ECONMAIN", "MAITEM");
  economy.small_boat_upkeep = g.get_float("ECONMAIN", "MASBOAT");
  economy.large_boat_upkeep = g.get_float("ECONMAIN", "MALBOAT");
  economy.train_upkeep = g.get_float("ECONMAIN", "MATRAIN");
  economy.value_weight = g.get_float("DELANIM", "aValueWe");
  economy.health_weight = g.get_float("DELANIM", "aHealtWe");
  const char* health[] = {"aHExecel", "aHGood", "aHSick", "aHVSick"};
  // The order of the keys fixes the indices that health_value reads.
  for (int i = 0; i < 4; ++i) economy.health_values[i] = static_cast<float>(g.get_int("DELANIM", health[i]));
  economy.sick_resell_factor = g.get_float("DELANIM", "VSickRes");
}
