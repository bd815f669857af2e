#pragma once
// The settings of the zoo's visitor target that are no unit constants: how
// the roads and the firm's ratings weigh. How often it is worked out, the
// area a party needs, the weather and the party sizes are [UVISITOR] unit
// constants (TVNUMMOD, ZLocPVis, ADDVDURA, ADDVDURB, ADDVRain, ADDVSnow,
// PARTYn-%).
#include <cstdint>

struct VisitorTargetSettings {
  static constexpr int PARTY_SIZES = 4;

  float road_ratio_max = 0.0f;     // UVISITOR MaRoadRa
  float road_ratio_min = 0.0f;     // MiRoadRa
  float fee_weight = 0.0f;         // FIRMRATI MaxMADFr
  float opinion_weight = 0.0f;     // FIRMRATI MaxMVCis
};

extern VisitorTargetSettings visitor_target_settings;
// Reads the settings above once at start-up.
void visitor_target_settings_load();

// The size of an arriving party from a draw r in 0 to 100: the chances of
// 4, 3, 2 and 1 visitors (chance[3] to chance[0]) are taken off in turn; 1
// when none is reached.
int party_size_for(float r, const float* chance);
