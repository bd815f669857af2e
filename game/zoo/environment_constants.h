#pragma once
// The settings archive's constants of the zoo's light, clouds and lightning
// (sections LIGHT, CLOUD and LIGHTN); until loaded, the kit's values.
#include <cstdint>

struct EnvironmentConstants {
  float directional_brightness = 1.0f;  // D_BRIGHT, given to every directional light
  float cloud_layer_1_height = 1800.0f;    // CL_LAY1Z, above the camera
  float cloud_layer_2_height = 2400.0f;    // CL_LAY2Z
  // Lightning, at bolt factor 1: base distance in front of the camera, the
  // distance per unit of factor (and the largest sideways offset), lowest and
  // highest height above the focus, lifetime, flash time and the pause
  // between bolts in ms; the spread of the factor; a kept, unused value.
  std::int32_t bolt_distance = 3000;
  std::int32_t bolt_range = 600;
  std::int32_t bolt_min_height = 600;
  std::int32_t bolt_max_height = 900;
  std::int32_t bolt_time = 200;
  std::int32_t bolt_flash_time = 150;
  std::int32_t bolt_interval = 8000;
  float bolt_spread = 0.6f;
  float bolt_g = 0.8f;
};

extern EnvironmentConstants environment_constants;

void environment_constants_load();
