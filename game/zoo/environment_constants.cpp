/*
 * Fills the one global set of light, cloud and lightning constants that the environment code reads
 * when it places lights, clouds and bolts.
 */
#include "game/zoo/environment_constants.h"

#include "game/data/game_play_res.h"

EnvironmentConstants environment_constants;

// Overwrites each field, defaults included, so game_play_res must hold its values before this
// call. Clouds and lights already built keep the old ones.
void environment_constants_load() {
  const GamePlayRes& g = game_play_res;
  EnvironmentConstants& c = environment_constants;
  c.directional_brightness = g.get_float("LIGHT", "D_BRIGHT");
  c.cloud_layer_1_height = g.get_float("CLOUD", "CL_LAY1Z");
  c.cloud_layer_2_height = g.get_float("CLOUD", "CL_LAY2Z");
  c.bolt_distance = g.get_int("LIGHTN", "LG_MND");
  c.bolt_range = g.get_int("LIGHTN", "LG_R");
  c.bolt_min_height = g.get_int("LIGHTN", "LG_MNH");
  c.bolt_max_height = g.get_int("LIGHTN", "LG_MXH");
  c.bolt_time = g.get_int("LIGHTN", "LG_T");
  c.bolt_flash_time = g.get_int("LIGHTN", "LG_LT");
  c.bolt_interval = g.get_int("LIGHTN", "LG_ITV");
  c.bolt_spread = g.get_float("LIGHTN", "LG_V");
  c.bolt_g = g.get_float("LIGHTN", "LG_G");
}
