#pragma once
// The settings of the zoo's visitor target: how often it is worked out, the
// area a party needs, how the roads, the firm's ratings and the weather
// weigh, and the chances of each party size.
#include <cstdint>

struct VisitorTargetSettings {
  static constexpr int PARTY_SIZES = 4;

  float recompute_minutes = 0.0f;  // UVISITOR TVNUMMOD
  float area_per_party = 0.0f;     // ZLocPVis, cells
  float road_ratio_max = 0.0f;     // MaRoadRa
  float road_ratio_min = 0.0f;     // MiRoadRa
  float rating_weight = 0.0f;      // ADDVDURA
  float awareness_weight = 0.0f;   // ADDVDURB
  float fee_weight = 0.0f;         // FIRMRATI MaxMADFr
  float opinion_weight = 0.0f;     // FIRMRATI MaxMVCis
  float rain_factor = 0.0f;        // ADDVRain
  float snow_factor = 0.0f;        // ADDVSnow
  float party_chance[PARTY_SIZES] = {};  // PARTYn-%, percent for n = 1 to 4
};

extern VisitorTargetSettings visitor_target_settings;
// Reads the settings above once at start-up.
void visitor_target_settings_load();

// The size of an arriving party from a draw r in 0 to 100: the chances of
// 4, 3, 2 and 1 visitors are taken off in turn; 1 when none is reached.
int party_size_for(float r, const float (&chance)[VisitorTargetSettings::PARTY_SIZES]);
