/*
 * Copies the "ITEM" section of the game-play settings into the global item_settings, which other
 * code reads through the header's extern declaration. Until load_settings has run, every field
 * holds the zero from its initialiser.
 */
#include "game/objects/item_settings.h"

#include "game/data/game_play_res.h"
#include "game/objects/item_array.h"

ItemSettings item_settings;

void ItemArray::load_settings() {
  const GamePlayRes& g = game_play_res;
  ItemSettings& s = item_settings;
  s.broke_air = g.get_float("ITEM", "BrokeAir");
  s.broke_h2o = g.get_float("ITEM", "BrokeH2O");
  s.broke_phy = g.get_float("ITEM", "BrokePhy");
  s.dark_min_bl = g.get_float("ITEM", "DrkMinBL");
  s.dark_min_cv = g.get_float("ITEM", "DrkMinCV");
  s.dark_max_cv = g.get_float("ITEM", "DrkMaxCV");
  s.dark_min_sc = g.get_float("ITEM", "DrkMinSC");
  s.dark_max_sc = g.get_float("ITEM", "DrkMaxSC");
  s.max_display_name = g.get_int("ITEM", "MaxDName");
  // Narrowed to 16 signed bits, so the setting has to stay within -32768 to 32767.
  s.fence_door_space = static_cast<std::int16_t>(g.get_int("ITEM", "FDFSpace"));
  s.write_off = g.get_float("ITEM", "FBWritO%");
  // Only eight bits are kept, so the setting has to lie in 0 to 255; 300 would be stored as 44.
  s.food_portions = static_cast<std::uint8_t>(g.get_int("ITEM", "FoodEatC"));
  s.theater_number_weight = g.get_float("ITEM", "AThNumAE");
  s.theater_average_weight = g.get_float("ITEM", "AThAvgAR");
  s.education_number_weight = g.get_float("ITEM", "EdCNumAE");
  s.education_average_weight = g.get_float("ITEM", "EdCAvgAR");
  s.living_cost = g.get_float("ITEM", "LiviCost");
  s.boat_track_max_z = g.get_float("ITEM", "BTMaxZ");
  s.boat_track_min_z = g.get_float("ITEM", "BTMinZ");
}
