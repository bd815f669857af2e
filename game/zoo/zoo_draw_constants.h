#pragma once
// The drawing constants of the zoo settings, read once at start-up.
#include <cstdint>

struct ZooDrawConstants {
  float out_plane_tile_size = 0;   // tile size of the border-ground planes
  float out_tile_size = 0;         // used when building the terrain sectors
  std::int16_t road_texture_size = 0;
  std::int16_t border_size = 0;    // unusable margin of a map, in cells
  // The drawn train track's bed, from section "TRAIN": width at the rails,
  // width at the foot, depth, width over height, and texture repeats a slice.
  float track_width = 0;
  float track_foot_width = 0;
  float track_depth = 0;
  float track_width_per_height = 0;
  std::int32_t track_repeats = 0;
};

extern ZooDrawConstants zoo_draw_constants;

// Reads "OutTPSiz", "OutTSize", "RoadTxSz" and "BorderSz" of section "ZOO",
// and "TrackWid", "TrackLWd", "TrackHei", "TrackW/H" and "TrackUPS" of "TRAIN".
void zoo_draw_constants_load();
