#pragma once
// The walking limits of people and animals from the game-play settings,
// read once at start-up; all heights in world units.

struct ZooPassConstants {
  float human_slope_limit = 0;   // "UHUMAN" "SLOPLIM": largest corner spread people walk
  float animal_slope_limit = 0;  // "UANIMAL" "SLOPLIM"
  float animal_min_z = 0;        // "UANIMAL" "MIN_Z": land animals need a mean above it - 16
  float swimmer_min_z = 0;       // "UANIMAL" "MIN_Z_S": swimmers need a mean above it - 16
};

extern ZooPassConstants zoo_pass_constants;

void zoo_pass_constants_load();
