#pragma once
// Atmospheric-scattering values that the environment and the zoo view keep
// and the scene hands to the vertex shaders: 24 floats in this order.
struct ScatteringConstants {
  ScatteringConstants() { set_defaults(); }
  void set_defaults();

  float terrain_reflectance[3];
  float rayleigh[3];
  float mie[3];
  float second_mie[3];  // extinction only
  float sun_direction[3];
  float sun_colour[4];  // r, g, b, intensity
  float rayleigh_multiplier;
  float mie_multiplier;
  float inscattering_multiplier;
  float henyey_greenstein_g;
  float extinction_scale;
};

static_assert(sizeof(ScatteringConstants) == 24 * sizeof(float));
