#include "game/zoo/zoo_draw_constants.h"

#include "game/data/game_play_res.h"

ZooDrawConstants zoo_draw_constants;

void zoo_draw_constants_load() {
  const GamePlayRes& g = game_play_res;
  zoo_draw_constants.out_plane_tile_size = g.get_float("ZOO", "OutTPSiz");
  zoo_draw_constants.out_tile_size = g.get_float("ZOO", "OutTSize");
  zoo_draw_constants.road_texture_size = static_cast<std::int16_t>(g.get_int("ZOO", "RoadTxSz"));
  zoo_draw_constants.border_size = static_cast<std::int16_t>(g.get_int("ZOO", "BorderSz"));
}
