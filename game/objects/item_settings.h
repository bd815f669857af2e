#pragma once
// The [ITEM] section of the game-play settings: the tuning numbers of items,
// read once at start-up by ItemArray::load_settings.
#include <cstdint>

struct ItemSettings {
  float broke_air = 0.0f;   // "BrokeAir"
  float broke_h2o = 0.0f;   // "BrokeH2O"
  float broke_phy = 0.0f;   // "BrokePhy"
  float dark_min_bl = 0.0f;  // "DrkMinBL": damage from which a worn item pulses
  float dark_min_cv = 0.0f;  // "DrkMinCV"
  float dark_max_cv = 0.0f;  // "DrkMaxCV"
  float dark_min_sc = 0.0f;  // "DrkMinSC"
  float dark_max_sc = 0.0f;  // "DrkMaxSC"
  std::int32_t max_display_name = 0;  // "MaxDName"
  std::int16_t fence_door_space = 0;  // "FDFSpace"
  float write_off = 0.0f;             // "FBWritO%"
  std::uint8_t food_portions = 0;     // "FoodEatC"
  float theater_number_weight = 0.0f;  // "AThNumAE"
  float theater_average_weight = 0.0f;  // "AThAvgAR"
  float education_number_weight = 0.0f;  // "EdCNumAE"
  float education_average_weight = 0.0f;  // "EdCAvgAR"
  float living_cost = 0.0f;               // "LiviCost"
  float boat_track_max_z = 0.0f;          // "BTMaxZ"
  float boat_track_min_z = 0.0f;          // "BTMinZ"
};

extern ItemSettings item_settings;
