#pragma once
// The drawing constants of the zoo settings, read once at start-up.
#include <cstdint>

struct ZooDrawConstants {
  float out_plane_tile_size = 0;   // tile size of the border-ground planes
  float out_tile_size = 0;         // used when building the terrain sectors
  std::int16_t road_texture_size = 0;
  std::int16_t border_size = 0;    // unusable margin of a map, in cells
};

extern ZooDrawConstants zoo_draw_constants;

// Reads "OutTPSiz", "OutTSize", "RoadTxSz" and "BorderSz" of section "ZOO".
void zoo_draw_constants_load();
