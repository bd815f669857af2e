#pragma once
// The money constants of the settings archive: terrain editing and track
// laying costs, upkeep factors, and the weights of an animal's sale value.
struct EconomyConstants {
  float edit_terrain = 0;  // per unit of height change of a corner
  float edit_texture = 0;  // per corner repainted
  float add_path = 0;      // per road block
  float boat_track = 0;    // per boat-track block
  float item_upkeep = 0;   // factor on an item's own upkeep value
  float small_boat_upkeep = 0;
  float large_boat_upkeep = 0;
  float train_upkeep = 0;
  float value_weight = 0;       // of the animal's rating
  float health_weight = 0;      // of its health value
  float health_values[4] = {};  // excellent, good, sick, very sick (also dead)
  float sick_resell_factor = 0;

  // The health value of a health state 1 to 5.
  float health_value(int state) const;
  // What a sold animal brings: price and resell value of its subspecies,
  // its rating and health state.
  float animal_sale_value(float price, float resell, float rating, int health_state) const;
};

extern EconomyConstants economy;

// Reads the fifteen keys in their order.
void economy_constants_load();
