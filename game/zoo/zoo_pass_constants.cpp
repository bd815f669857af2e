/*
 * Copies four walking limits out of the game-play settings into one global, which holds zeros
 * until the load function has run.
 */
#include "game/zoo/zoo_pass_constants.h"

#include "game/data/game_play_res.h"

ZooPassConstants zoo_pass_constants;

void zoo_pass_constants_load() {
  const GamePlayRes& g = game_play_res;
  zoo_pass_constants.human_slope_limit = g.get_float("UHUMAN", "SLOPLIM");
  zoo_pass_constants.animal_slope_limit = g.get_float("UANIMAL", "SLOPLIM");
  zoo_pass_constants.animal_min_z = g.get_float("UANIMAL", "MIN_Z");
  zoo_pass_constants.swimmer_min_z = g.get_float("UANIMAL", "MIN_Z_S");
}
