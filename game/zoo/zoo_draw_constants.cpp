/*
 * Holds the shared drawing constants and fills them from game_play_res; they are all zero until
 * the load has run, so it must follow the reading of the settings.
 */
#include "game/zoo/zoo_draw_constants.h"

#include "game/data/game_play_res.h"

ZooDrawConstants zoo_draw_constants;

void zoo_draw_constants_load() {
  const GamePlayRes& g = game_play_res;
  zoo_draw_constants.out_plane_tile_size = g.get_float("ZOO", "OutTPSiz");
  zoo_draw_constants.out_tile_size = g.get_float("ZOO", "OutTSize");
  // Narrowed to 16 bits, as is the border size, so both settings must stay within 32767.
  zoo_draw_constants.road_texture_size = static_cast<std::int16_t>(g.get_int("ZOO", "RoadTxSz"));
  zoo_draw_constants.border_size = static_cast<std::int16_t>(g.get_int("ZOO", "BorderSz"));
  zoo_draw_constants.track_width = g.get_float("TRAIN", "TrackWid");
  zoo_draw_constants.track_foot_width = g.get_float("TRAIN", "TrackLWd");
  zoo_draw_constants.track_depth = g.get_float("TRAIN", "TrackHei");
  zoo_draw_constants.track_width_per_height = g.get_float("TRAIN", "TrackW/H");
  zoo_draw_constants.track_repeats = g.get_int("TRAIN", "TrackUPS");
}
